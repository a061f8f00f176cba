#pragma once
#include "document/cam_operations.h"
#include "model/cam_list.h"
#include "model/comfort_nsw.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace kamdex {
class IUserInteraction;
}

namespace kamdex::ui {

// The dialog of the cam operations on the selected output: move, new, delete and periodic cams,
// one page each. It changes a working copy of the output's cams; its fields start anew at every use.
// Cams it could not add are reported through the user interaction.
class TCamOperationDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCamOperationDlg(IUserInteraction& ui, QWidget* parent = nullptr);

    // What the operation starts from: the output's cams, the position range, the free records.
    void Load(const TCamOperationInput& input);
    // Shows the page with its fields as every use starts.
    void Prepare(TCamOperation page);
    // Shows the page modally; true when OK changed the cams, and the working list then holds them.
    bool Run(TCamOperation page);
    const TCamList& WorkingList() const { return working_; }

    QLineEdit* IncrementsField() const { return increments_; }
    QRadioButton* LeftChoice() const { return left_; }
    QRadioButton* RightChoice() const { return right_; }
    QLineEdit* FromField() const { return from_; }
    QLineEdit* ToField() const { return to_; }
    QLabel* ToLabel() const { return toLabel_; }
    QRadioButton* AngleAngleChoice() const { return angleAngle_; }
    QRadioButton* AngleTimeChoice() const { return angleTime_; }
    QListWidget* CamChoice() const { return cams_; }
    QLineEdit* CountField() const { return count_; }
    QLineEdit* StartField() const { return start_; }
    QLineEdit* PeriodField() const { return period_; }
    QLineEdit* DurationField() const { return duration_; }
    QLabel* ErrorLine() const { return error_; }
    QLabel* TopLine() const { return top_; }
    QPushButton* OkButton() const { return ok_; }
    QStackedWidget* Pages() const { return pages_; }

private:
    QWidget* BuildMovePage();
    QWidget* BuildNewPage();
    QWidget* BuildDeletePage();
    QWidget* BuildPeriodicPage();
    void ResetFields();
    TCamOperationFields Fields() const;
    TCamOperationLimits Limits() const;
    void Check();
    void Confirm();

    IUserInteraction& ui_;
    TCamOperationInput input_;
    TCamList working_;
    TCamOperation page_ = TCamOperation::Move;
    QLabel* top_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLineEdit* increments_ = nullptr;
    QRadioButton* left_ = nullptr;
    QRadioButton* right_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QLabel* toLabel_ = nullptr;
    QRadioButton* angleAngle_ = nullptr;
    QRadioButton* angleTime_ = nullptr;
    QListWidget* cams_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* period_ = nullptr;
    QLineEdit* duration_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace kamdex::ui
