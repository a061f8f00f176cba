#pragma once
#include "ui/window_entry.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kamdex {
class IUserInteraction;
}

namespace kamdex::ui {

// Copies the programs of one program window into another, empty one. While a transfer runs the
// window repaints but takes no input: Start is off and the dialog does not close.
class TDataTransferDialog : public QDialog {
    Q_OBJECT
public:
    TDataTransferDialog(std::vector<TWindowEntry> windows, IUserInteraction& ui, QWidget* parent = nullptr);

    QComboBox* FromList() const { return from_; }
    QComboBox* ToList() const { return to_; }
    QPushButton* StartButton() const { return start_; }
    QPushButton* CloseButton() const { return close_; }
    QLabel* StatusLine() const { return status_; }
    QPlainTextEdit* LogView() const { return log_; }
    bool Running() const { return running_; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const TWindowEntry* Chosen(const QComboBox* list) const;
    void ApplyStartRule();
    void Start();

    std::vector<TWindowEntry> windows_;
    IUserInteraction& ui_;
    QComboBox* from_;
    QComboBox* to_;
    QPushButton* start_;
    QLabel* status_;
    QPlainTextEdit* log_;
    QPushButton* close_;
    bool running_ = false;
};

} // namespace kamdex::ui
