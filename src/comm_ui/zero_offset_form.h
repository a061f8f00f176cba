#pragma once
#include "comm/zero_offset_teach_in.h"

#include <QDialog>
#include <QPixmap>

#include <array>

class QLabel;
class QPushButton;

namespace kamdex {
class IUserInteraction;
}

namespace kamdex::comm_ui {

class TDeviceLink;

// The teach-in dialog: asks whether the device's current position becomes its zero point, then
// shows the four steps of the procedure with an icon each and the result.
class TZeroOffsetForm : public QDialog, private IZeroOffsetSteps {
    Q_OBJECT
public:
    TZeroOffsetForm(TDeviceLink& link, IUserInteraction& ui, QWidget* parent = nullptr);

    // Resets the dialog for device `id` and shows it modally without waiting.
    void Open(int id);
    int Id() const { return id_; }

    QPushButton* YesButton() const { return yes_; }
    QPushButton* NoButton() const { return no_; }
    QPushButton* CloseButton() const { return close_; }
    QLabel* StepText(int step) const { return stepTexts_.at(static_cast<size_t>(step - 1)); }
    TStepIcon Icon(int step) const { return icons_.at(static_cast<size_t>(step - 1)); }
    QLabel* ResultLine(int line) const { return results_.at(static_cast<size_t>(line - 1)); }
    const TZeroOffsetTeachIn& Procedure() const { return teachIn_; }

    // The step pictures, drawn here: a green tick and a red cross.
    static QPixmap DonePicture();
    static QPixmap FailedPicture();

public slots:
    // While the procedure runs the dialog stays: it shows how far the device got.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowStep(int step, const std::string& text) override;
    void SetIcon(int step, TStepIcon icon) override;
    void ShowResult(const std::string& first, const std::string& second) override;
    void Finished() override;
    void Yes();

    TZeroOffsetTeachIn teachIn_;
    int id_ = 0;
    QLabel* question_;
    std::array<QLabel*, 4> stepIcons_{};
    std::array<QLabel*, 4> stepTexts_{};
    std::array<TStepIcon, 4> icons_{};
    std::array<QLabel*, 2> results_{};
    QPushButton* yes_;
    QPushButton* no_;
    QPushButton* close_;
};

} // namespace kamdex::comm_ui
