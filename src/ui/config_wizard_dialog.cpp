/*
 * Shows the current step of a TWizardSteps on stacked pages: a line edit for numbers, a drop-down
 * for choices, a table of keyed values, or a closing page. Each edit goes to the steps at once,
 * after which UpdateButtons asks the steps which buttons apply. Next and Back move the steps and
 * redraw the page with ShowStep. The handlers use steps_ without a check, so Run must set it
 * before any input arrives.
 */
#include "ui/config_wizard_dialog.h"

#include "devices/wizard_steps.h"
#include "devices/wizard_texts.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kamdex::ui {

namespace {

QPushButton* NewButton(std::string_view caption, QWidget* parent)
{
    auto* button = new QPushButton(Q(caption), parent);
    // A focused button does not take Enter; UpdateButtons decides the default button.
    button->setAutoDefault(false);
    return button;
}

// A drop-down of `choices` holding `value`, or none of them when the value is no choice.
void FillChoices(QComboBox* box, const std::vector<std::string>& choices, const std::string& value)
{
    box->clear();
    for (const std::string& c : choices)
        box->addItem(Q(c));
    // findText gives -1 when the value is not a choice, which leaves the box with no current item.
    box->setCurrentIndex(box->findText(Q(value), Qt::MatchExactly));
}

} // namespace

TConfigWizardDialog::TConfigWizardDialog(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    title_ = new QLabel(this);
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title_->setFont(bold);
    prompt_ = new QLabel(this);
    prompt_->setWordWrap(true);

    pages_ = new QStackedWidget(this);
    numberPage_ = new QWidget(pages_);
    number_ = new QLineEdit(numberPage_);
    range_ = new QLabel(numberPage_);
    auto* numberLayout = new QVBoxLayout(numberPage_);
    numberLayout->addWidget(number_);
    numberLayout->addWidget(range_);
    numberLayout->addStretch();

    auto* choicePage = new QWidget(pages_);
    choice_ = new QComboBox(choicePage);
    auto* choiceLayout = new QVBoxLayout(choicePage);
    choiceLayout->addWidget(choice_);
    choiceLayout->addStretch();

    gridPage_ = new QWidget(pages_);
    grid_ = new QTableWidget(0, 2, gridPage_);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    gridError_ = new QLabel(gridPage_);
    gridError_->setStyleSheet("color: red");
    auto* gridLayout = new QVBoxLayout(gridPage_);
    gridLayout->addWidget(grid_, 1);
    gridLayout->addWidget(gridError_);

    auto* endPage = new QWidget(pages_);
    endPrompt_ = new QLabel(endPage);
    auto* endLayout = new QVBoxLayout(endPage);
    endLayout->addWidget(endPrompt_);
    endLayout->addStretch();

    // ShowStep selects pages by widget, so their order in the stack carries no meaning.
    for (QWidget* page : {numberPage_, choicePage, gridPage_, endPage})
        pages_->addWidget(page);

    help_ = NewButton(kWizardHelp, this);
    back_ = NewButton(kWizardBack, this);
    next_ = NewButton(kWizardNext, this);
    ok_ = NewButton(kWizardOk, this);
    cancel_ = NewButton(kWizardCancel, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help_);
    buttons->addStretch();
    for (QPushButton* b : {back_, next_, ok_, cancel_})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(prompt_);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    resize(460, 320);

    connect(number_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The raw text goes to the steps on every keystroke; validity shows only through the
        // enabled buttons.
        steps_->SetAnswer(S(text));
        UpdateButtons();
    });
    connect(choice_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        steps_->SetAnswer(S(text));
        UpdateButtons();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        steps_->Next();
        ShowStep();
    });
    connect(back_, &QPushButton::clicked, this, [this] {
        steps_->Back();
        ShowStep();
    });
    // OK only closes the dialog; Run applies the answers after exec returns.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

TConfigWizardDialog::~TConfigWizardDialog() = default;

bool TConfigWizardDialog::Run(std::unique_ptr<TWizardSteps> steps, TQarnBasisFilter& filter)
{
    steps_ = std::move(steps);
    setWindowTitle(Q(steps_->Frame().caption));
    grid_->setHorizontalHeaderLabels({Q(kWizardKeyColumn), Q(steps_->Frame().valueColumn)});
    ShowStep();
    // Even an accepted dialog writes nothing unless the steps stand at their end.
    if (exec() != QDialog::Accepted || !steps_->AtEnd())
        return false;
    steps_->Confirm(filter);
    return true;
}

void TConfigWizardDialog::ShowStep()
{
    const TWizardStep step = steps_->Step();
    const TWizardFrame& frame = steps_->Frame();
    // The blockers stop the text that ShowStep fills in from coming back as a new answer.
    const QSignalBlocker blockNumber(number_);
    const QSignalBlocker blockChoice(choice_);
    switch (step.page) {
    case TWizardPage::Number:
        number_->setText(Q(steps_->Answer()));
        // For example, a minimum of 1 and a maximum of 64 show the frame's label followed by
        // 1..64.
        range_->setText(Q(frame.rangeLabel) + QString::number(step.minimum) + ".." + QString::number(step.maximum));
        number_->setAccessibleName(Q(step.title));
        pages_->setCurrentWidget(numberPage_);
        number_->setFocus();
        // Selecting the whole answer lets the first keystroke replace it.
        number_->selectAll();
        break;
    case TWizardPage::Choice:
        FillChoices(choice_, step.choices, steps_->Answer());
        choice_->setAccessibleName(Q(step.title));
        // The choice page has no member of its own and is reached through its drop-down's parent.
        pages_->setCurrentWidget(choice_->parentWidget());
        choice_->setFocus();
        break;
    case TWizardPage::Grid:
        FillGrid();
        pages_->setCurrentWidget(gridPage_);
        break;
    case TWizardPage::End:
        pages_->setCurrentWidget(endPrompt_->parentWidget());
        break;
    }
    const bool end = step.page == TWizardPage::End;
    title_->setText(Q(end ? frame.endTitle : step.title));
    prompt_->setText(Q(end ? frame.endText : step.prompt));
    endPrompt_->setText(Q(frame.endPrompt));
    help_->setEnabled(step.help);
    UpdateButtons();
}

void TConfigWizardDialog::FillGrid()
{
    const auto& lines = steps_->Lines();
    grid_->clearContents();
    grid_->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const TWizardLine& line = lines[static_cast<size_t>(row)];
        auto* key = new QTableWidgetItem(Q(line.key));
        key->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(row, 0, key);
        const std::vector<std::string> choices = steps_->LineChoices(static_cast<size_t>(row));
        // A line with no choices gets a text field, otherwise a drop-down, and each reports
        // changes with its own row captured by value.
        if (choices.empty()) {
            auto* field = new QLineEdit(Q(line.value), grid_);
            field->setAccessibleName(Q(line.key));
            connect(field, &QLineEdit::textChanged, this, [this, row](const QString& text) { LineEdited(row, text); });
            grid_->setCellWidget(row, 1, field);
        } else {
            auto* box = new QComboBox(grid_);
            // The box is filled before its handler is connected, so filling it reports no change.
            FillChoices(box, choices, line.value);
            box->setAccessibleName(Q(line.key));
            connect(box, &QComboBox::currentTextChanged, this, [this, row](const QString& text) { LineEdited(row, text); });
            grid_->setCellWidget(row, 1, box);
        }
    }
    grid_->resizeColumnToContents(0);
}

void TConfigWizardDialog::LineEdited(int line, const QString& text)
{
    steps_->SetLineValue(static_cast<size_t>(line), S(text));
    UpdateButtons();
}

void TConfigWizardDialog::UpdateButtons()
{
    const bool end = steps_->AtEnd();
    back_->setEnabled(steps_->CanBack());
    // Next needs both a further step and the approval of CanNext; on the end step only OK is
    // enabled.
    next_->setEnabled(!end && steps_->CanNext());
    ok_->setEnabled(end);
    // The grid error is refreshed only on grid steps; elsewhere the label keeps its last text on
    // its hidden page.
    if (steps_->Step().page == TWizardPage::Grid)
        gridError_->setText(Q(steps_->GridError()));
    // Enter goes on where the user can go on.
    next_->setDefault(!end);
    ok_->setDefault(end);
}

} // namespace kamdex::ui
