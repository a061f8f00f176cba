#pragma once
#include "document/program_edits.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kamdex {
class IUserInteraction;
}

namespace kamdex::ui {

// The dialog of the program and output copy and move operations. It keeps its numbers and
// options from one use to the next; the caller sets mode and limits, presets the numbers it
// wants, runs it and reads the numbers back.
class TCopyDialog : public QDialog {
    Q_OBJECT
public:
    TCopyDialog(IUserInteraction& ui, QWidget* parent = nullptr);

    void SetMode(TCopyMode mode);
    TCopyMode Mode() const { return mode_; }
    void SetProgramLimits(int low, int high);
    void SetOutputLimits(int low, int high);
    // The numbers shown when the dialog opens, and after OK the numbers the user confirmed.
    TCopyNumbers& Numbers() { return numbers_; }

    // Fills the fields from the numbers, as every use starts.
    void Prepare();
    // Shows the dialog modally; true on OK.
    bool Run();

    QLineEdit* FromProgramField() const { return fromProgram_; }
    QLineEdit* ToProgramField() const { return toProgram_; }
    QLineEdit* FromOutputField() const { return fromOutput_; }
    QLineEdit* ToOutputField() const { return toOutput_; }
    QCheckBox* DeadTimesOption() const { return withDeadTimes_; }
    QCheckBox* NamesOption() const { return withNames_; }
    QLabel* ErrorLine() const { return error_; }
    QLabel* NotCarriedNote() const { return notCarried_; }
    QPushButton* OkButton() const { return ok_; }
    QGroupBox* Group() const { return group_; }

private:
    TCopyFields Fields() const;
    void ProgramsEdited();
    void OutputEdited();
    void Confirm();

    IUserInteraction& ui_;
    TCopyMode mode_ = TCopyMode::OutputCopy;
    TCopyLimits limits_;
    TCopyNumbers numbers_;
    QGroupBox* group_;
    QLineEdit* fromProgram_;
    QLineEdit* toProgram_;
    QLineEdit* fromOutput_;
    QLineEdit* toOutput_;
    QLabel* fromOutputLabel_;
    QLabel* toOutputLabel_;
    QCheckBox* withDeadTimes_;
    QCheckBox* withNames_;
    QLabel* notCarried_;
    QLabel* error_;
    QPushButton* ok_;
};

} // namespace kamdex::ui
