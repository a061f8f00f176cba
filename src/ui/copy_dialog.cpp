/*
 * Runs the modal dialog for copying or moving a program or an output, and checks the numbers the
 * user types. The caller sets the mode and limits and presets Numbers(), then calls Run, which
 * refills the fields through Prepare and opens the dialog. Typing in a program field checks the
 * program pair with CheckCopyPrograms and enables OK only when no problem text comes back; typing
 * in an output field checks only the source program. OK reads every field through ReadCopyFields:
 * a failure shows a warning and leaves the dialog open, while success stores the numbers and
 * accepts.
 */
#include "ui/copy_dialog.h"

#include "base/user_interaction.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kamdex::ui {

namespace {

// The field is owned by parent through Qt's parent-child tree, and its accessible name comes from
// the given text constant.
QLineEdit* NewField(QWidget* parent, std::string_view name)
{
    auto* field = new QLineEdit(parent);
    field->setAccessibleName(Q(name));
    return field;
}

} // namespace

// Every widget is parented to the dialog or its group box, so Qt deletes them with the dialog; the
// pointer members own nothing.
TCopyDialog::TCopyDialog(IUserInteraction& ui, QWidget* parent) : QDialog(parent), ui_(ui)
{
    setWindowTitle(Q(kCopyDialogDesignCaption));
    group_ = new QGroupBox(this);
    auto* grid = new QGridLayout(group_);
    fromProgram_ = NewField(group_, kCopyFromProgram);
    toProgram_ = NewField(group_, kCopyToProgram);
    fromOutput_ = NewField(group_, kCopyOutput);
    toOutput_ = NewField(group_, kCopyTargetOutputName);
    // The output labels are kept as members, unlike the program labels, so that SetMode can hide
    // them together with their fields.
    fromOutputLabel_ = new QLabel(Q(kCopyOutput), group_);
    toOutputLabel_ = new QLabel(Q(kCopyOutput), group_);
    grid->addWidget(new QLabel(Q(kCopyFromProgram), group_), 0, 0);
    grid->addWidget(fromProgram_, 0, 1);
    grid->addWidget(fromOutputLabel_, 0, 2);
    grid->addWidget(fromOutput_, 0, 3);
    grid->addWidget(new QLabel(Q(kCopyToProgram), group_), 1, 0);
    grid->addWidget(toProgram_, 1, 1);
    grid->addWidget(toOutputLabel_, 1, 2);
    grid->addWidget(toOutput_, 1, 3);

    withDeadTimes_ = new QCheckBox(Q(kCopyWithDeadTimes), this);
    withNames_ = new QCheckBox(Q(kCopyWithNames), this);
    notCarried_ = new QLabel(Q(kCopyOutputNotCarried), this);
    error_ = new QLabel(this);
    error_->setStyleSheet("color: red");
    auto* buttons = new QDialogButtonBox(this);
    // OK is connected to Confirm through its clicked signal rather than the box's accepted signal,
    // so a failed reading can keep the dialog open; Cancel goes through rejected.
    ok_ = buttons->addButton(Q(kCopyOk), QDialogButtonBox::AcceptRole);
    buttons->addButton(Q(kCopyCancel), QDialogButtonBox::RejectRole);
    // Enter presses OK only while it is enabled, and Prepare disables it until an edit passes the
    // check.
    ok_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group_);
    layout->addWidget(withDeadTimes_);
    layout->addWidget(withNames_);
    layout->addWidget(notCarried_);
    layout->addWidget(error_);
    layout->addWidget(buttons);

    // textEdited fires on user typing but not on setText, so Prepare's filling runs no check and
    // OK stays off until the user types.
    connect(fromProgram_, &QLineEdit::textEdited, this, &TCopyDialog::ProgramsEdited);
    connect(toProgram_, &QLineEdit::textEdited, this, &TCopyDialog::ProgramsEdited);
    connect(fromOutput_, &QLineEdit::textEdited, this, &TCopyDialog::OutputEdited);
    connect(toOutput_, &QLineEdit::textEdited, this, &TCopyDialog::OutputEdited);
    connect(ok_, &QPushButton::clicked, this, &TCopyDialog::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TCopyDialog::SetMode(TCopyMode mode)
{
    mode_ = mode;
    // The table is indexed by the mode's integer value, so the four captions must follow the enum
    // order, from OutputCopy as 0 to ProgramMove as 3.
    static constexpr std::string_view kCaptions[] = {kCopyCaptionOutputCopy, kCopyCaptionOutputMove,
                                                     kCopyCaptionProgramCopy, kCopyCaptionProgramMove};
    setWindowTitle(Q(kCaptions[static_cast<int>(mode)]));
    group_->setTitle(Q(IsMoveMode(mode) ? kCopyGroupMove : kCopyGroupCopy));
    // Both output modes show the output fields; both program modes hide them along with the names
    // option and the not-carried note.
    const bool outputs = !IsProgramMode(mode);
    // A program copy carries the curves and logic too; an output copy leaves them where they are.
    for (QWidget* w : std::initializer_list<QWidget*>{fromOutput_, toOutput_, fromOutputLabel_, toOutputLabel_,
                                                      withNames_, notCarried_})
        w->setVisible(outputs);
}

void TCopyDialog::SetProgramLimits(int low, int high)
{
    limits_.lowProgram = low;
    limits_.highProgram = high;
}

void TCopyDialog::SetOutputLimits(int low, int high)
{
    limits_.lowOutput = low;
    limits_.highOutput = high;
}

// The target output is cleared instead of being filled from numbers_. ReadCopyFields later
// receives numbers_ as well, so it decides what an empty target output means.
void TCopyDialog::Prepare()
{
    fromProgram_->setText(QString::number(numbers_.fromProgram));
    toProgram_->setText(QString::number(numbers_.toProgram));
    fromOutput_->setText(QString::number(numbers_.fromOutput));
    toOutput_->clear();
    withDeadTimes_->setChecked(numbers_.withDeadTimes);
    withNames_->setChecked(numbers_.withNames);
    error_->clear();
    ok_->setEnabled(false);
    fromProgram_->setFocus();
}

bool TCopyDialog::Run()
{
    Prepare();
    return exec() == QDialog::Accepted;
}

// Returns the raw texts in the order source program, target program, source output, target output;
// nothing is parsed here.
TCopyFields TCopyDialog::Fields() const
{
    return {S(fromProgram_->text()), S(toProgram_->text()), S(fromOutput_->text()), S(toOutput_->text())};
}

void TCopyDialog::ProgramsEdited()
{
    // An empty problem string means the pair is acceptable; any other text is shown in the red
    // error line.
    const std::string problem = CheckCopyPrograms(mode_, Fields(), limits_);
    error_->setText(Q(problem));
    ok_->setEnabled(problem.empty());
}

void TCopyDialog::OutputEdited()
{
    // The output numbers are checked by OK; here only the source program must hold.
    TCopyFields fields = Fields();
    // Example: with the fields "3", "7", "2", "" the check sees program 3 to 3 in OutputCopy mode,
    // so a bad target 7 does not disable OK here, and editing an output replaces an earlier
    // message about the target.
    fields.toProgram = fields.fromProgram;
    const std::string problem = CheckCopyPrograms(TCopyMode::OutputCopy, fields, limits_);
    error_->setText(Q(problem));
    ok_->setEnabled(problem.empty());
}

void TCopyDialog::Confirm()
{
    // ReadCopyFields also receives the current numbers_. On an error the warning goes through
    // IUserInteraction and the dialog stays open, with numbers_ unchanged.
    const TCopyReading reading = ReadCopyFields(mode_, Fields(), limits_, numbers_);
    if (!reading.error.empty()) {
        ui_.Message(reading.error, MessageKind::Warning);
        return;
    }
    numbers_ = reading.numbers;
    numbers_.withDeadTimes = withDeadTimes_->isChecked();
    // In program modes the names box is hidden, so a check left over from an output use is not
    // carried into the numbers.
    numbers_.withNames = !IsProgramMode(mode_) && withNames_->isChecked();
    accept();
}

} // namespace kamdex::ui
