/*
 * Edits one output's cams through four stacked pages: move, new, delete and periodic. Load copies
 * the input and a working copy of the cams, and it must come before Prepare or Run. Every field
 * change runs Check, which asks CheckCamOperation about the page's fields and enables OK only when
 * no problem is reported. Confirm checks once more and applies the operation to the working copy.
 * The dialog is accepted only when the cams then differ from the loaded ones.
 */
#include "ui/cam_operation_dlg.h"

#include "base/user_interaction.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kamdex::ui {

namespace {

// A titled page with its fields in a form.
QGroupBox* NewPage(QWidget* parent, std::string_view title, QFormLayout*& form)
{
    // The title also serves as the accessible name, so screen readers announce the page.
    auto* page = new QGroupBox(Q(title), parent);
    page->setAccessibleName(Q(title));
    form = new QFormLayout(page);
    return page;
}

QLineEdit* AddField(QFormLayout* form, std::string_view label, QLabel** labelOut = nullptr)
{
    // The field and its caption belong to the page that owns the form.
    auto* field = new QLineEdit(form->parentWidget());
    field->setAccessibleName(Q(label));
    auto* caption = new QLabel(Q(label), form->parentWidget());
    // The buddy lets the caption's mnemonic move the focus to the field.
    caption->setBuddy(field);
    form->addRow(caption, field);
    // Callers keep the caption when they must change its text later, as the new page does for the
    // angle-time choice.
    if (labelOut)
        *labelOut = caption;
    return field;
}

} // namespace

TCamOperationDlg::TCamOperationDlg(IUserInteraction& ui, QWidget* parent) : QDialog(parent), ui_(ui)
{
    setWindowTitle(Q(kCamOpDesignCaption));
    top_ = new QLabel(this);
    pages_ = new QStackedWidget(this);
    // In the order of the pages' numbers: move, new, delete, periodic.
    pages_->addWidget(BuildMovePage());
    pages_->addWidget(BuildNewPage());
    pages_->addWidget(BuildDeletePage());
    pages_->addWidget(BuildPeriodicPage());
    error_ = new QLabel(this);
    // Problems from Check appear here in red; an empty text leaves the line blank.
    error_->setStyleSheet("color: red");
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(Q(kCamOpOk), QDialogButtonBox::AcceptRole);
    buttons->addButton(Q(kCamOpCancel), QDialogButtonBox::RejectRole);
    // The Help button is shown but can never be pressed.
    buttons->addButton(Q(kCamOpHelp), QDialogButtonBox::HelpRole)->setEnabled(false);
    ok_->setDefault(true);
    // OK is wired to Confirm rather than to accept, so Confirm alone decides whether the dialog is
    // accepted or rejected.
    connect(ok_, &QPushButton::clicked, this, &TCamOperationDlg::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top_);
    layout->addWidget(pages_);
    layout->addWidget(error_);
    layout->addWidget(buttons);
}

QWidget* TCamOperationDlg::BuildMovePage()
{
    QFormLayout* form = nullptr;
    QGroupBox* page = NewPage(this, kCamOpMovePage, form);
    increments_ = AddField(form, kCamOpIncrements);
    left_ = new QRadioButton(Q(kCamOpLeft), page);
    right_ = new QRadioButton(Q(kCamOpRight), page);
    form->addRow(left_);
    form->addRow(right_);
    // Check runs on every keystroke, so OK follows the field as it is typed.
    connect(increments_, &QLineEdit::textChanged, this, &TCamOperationDlg::Check);
    return page;
}

QWidget* TCamOperationDlg::BuildNewPage()
{
    QFormLayout* form = nullptr;
    QGroupBox* page = NewPage(this, kCamOpNewPage, form);
    from_ = AddField(form, kCamOpFrom);
    to_ = AddField(form, kCamOpTo, &toLabel_);
    angleAngle_ = new QRadioButton(Q(kCamOpAngleAngle), page);
    angleTime_ = new QRadioButton(Q(kCamOpAngleTime), page);
    form->addRow(angleAngle_);
    form->addRow(angleTime_);
    for (QLineEdit* field : {from_, to_})
        connect(field, &QLineEdit::textChanged, this, &TCamOperationDlg::Check);
    // The second number of an angle-time cam is how long it stays on.
    connect(angleTime_, &QRadioButton::toggled, this, [this](bool time) {
        // Relabelling also renames the field for screen readers.
        toLabel_->setText(Q(time ? kCamOpDuration : kCamOpTo));
        to_->setAccessibleName(toLabel_->text());
        // The same numbers may pass or fail depending on the mode, so they are checked again.
        Check();
    });
    return page;
}

QWidget* TCamOperationDlg::BuildDeletePage()
{
    QFormLayout* form = nullptr;
    QGroupBox* page = NewPage(this, kCamOpDeletePage, form);
    cams_ = new QListWidget(page);
    cams_->setAccessibleName(Q(kCamOpCam));
    form->addRow(Q(kCamOpCam), cams_);
    connect(cams_, &QListWidget::itemSelectionChanged, this, &TCamOperationDlg::Check);
    return page;
}

QWidget* TCamOperationDlg::BuildPeriodicPage()
{
    QFormLayout* form = nullptr;
    QGroupBox* page = NewPage(this, kCamOpPeriodicPage, form);
    count_ = AddField(form, kCamOpCount);
    start_ = AddField(form, kCamOpStart);
    period_ = AddField(form, kCamOpPeriod);
    duration_ = AddField(form, kCamOpDuration);
    for (QLineEdit* field : {count_, start_, period_, duration_})
        connect(field, &QLineEdit::textChanged, this, &TCamOperationDlg::Check);
    return page;
}

void TCamOperationDlg::Load(const TCamOperationInput& input)
{
    input_ = input;
    // The working copy is set only here. Without a new Load, a later Run starts from whatever the
    // previous operation left.
    working_ = input.cams;
    top_->setText(Q(kCamOpOutputNumber) + " " + QString::number(input.output));
    cams_->clear();
    for (const std::string& choice : DeleteChoices(working_))
        cams_->addItem(Q(choice));
    // On an empty list nothing gets selected, and Fields then reports -1.
    cams_->setCurrentRow(0);
}

void TCamOperationDlg::ResetFields()
{
    // A default-constructed field set holds the texts every use starts from.
    const TCamOperationFields start;
    const std::pair<QLineEdit*, const std::string*> fields[] = {
        {increments_, &start.increments}, {from_, &start.from}, {to_, &start.to}, {count_, &start.count},
        {start_, &start.start}, {period_, &start.period}, {duration_, &start.duration}};
    for (const auto& [field, text] : fields)
        field->setText(Q(*text));
    // Each use starts on the right direction and angle-angle mode. The angle choices can be
    // changed only when the input is an output.
    right_->setChecked(true);
    angleAngle_->setChecked(true);
    angleAngle_->setEnabled(input_.isOutput);
    angleTime_->setEnabled(input_.isOutput);
}

void TCamOperationDlg::Prepare(TCamOperation page)
{
    page_ = page;
    // The page's enum value is the stack index, so the pages must be added in the enum's order.
    pages_->setCurrentIndex(static_cast<int>(page));
    ResetFields();
    Check();
    // The delete page has no line edit, so the focus stays where it was.
    if (QWidget* first = pages_->currentWidget()->findChild<QLineEdit*>())
        first->setFocus();
}

bool TCamOperationDlg::Run(TCamOperation page)
{
    Prepare(page);
    // Prepare resets the page before the modal loop starts, so every Run begins with fresh fields.
    return exec() == QDialog::Accepted;
}

TCamOperationFields TCamOperationDlg::Fields() const
{
    TCamOperationFields f;
    f.increments = S(increments_->text());
    f.right = right_->isChecked();
    f.from = S(from_->text());
    f.to = S(to_->text());
    f.angleTime = angleTime_->isChecked();
    const QList<QListWidgetItem*> chosen = cams_->selectedItems();
    // The list selects one row at most; -1 means no cam is chosen.
    f.deleteItem = chosen.isEmpty() ? -1 : cams_->row(chosen.front());
    f.count = S(count_->text());
    f.start = S(start_->text());
    f.period = S(period_->text());
    f.duration = S(duration_->text());
    return f;
}

TCamOperationLimits TCamOperationDlg::Limits() const
{
    // The cam count comes from the working copy, not from the loaded input.
    return {input_.positionRange, input_.freeRecords, working_.Count()};
}

void TCamOperationDlg::Check()
{
    // The builders connect Check before OK exists, so text set during construction is ignored.
    if (!ok_)
        return;
    // An empty problem text means the page's fields are acceptable.
    const std::string problem = CheckCamOperation(page_, Fields(), Limits());
    error_->setText(Q(problem));
    ok_->setEnabled(problem.empty());
}

void TCamOperationDlg::Confirm()
{
    // The fields as they stand now, not as they were when OK became enabled.
    Check();
    // A failed check leaves the dialog open with its error shown.
    if (!ok_->isEnabled())
        return;
    // This changes the working copy in place. The returned text names cams that could not be
    // added; they are reported as a warning, but the operation still goes ahead.
    const std::string notAdded = ApplyCamOperation(page_, Fields(), working_, input_.positionRange);
    if (!notAdded.empty())
        ui_.Message(notAdded, MessageKind::Warning);
    // OK that left the cams as they were is no change to the document.
    if (working_.Cams() == input_.cams.Cams())
        reject();
    else
        accept();
}

} // namespace kamdex::ui
