/*
 * Control strip for one document: a program field with step buttons and a quick-select popup, an
 * axis spin box, a memory gauge with a usage label, and a comment-language box. SetDocument loads
 * them from the document's filter with updating_ set, so the change handlers stay silent. After
 * that, typed or stepped programs reach the filter through SelectProgram, and axis or language
 * changes emit signals. The program text is coloured only after ApplyColours has given a colour
 * table, and UpdateMemory recomputes the gauge and that colour after records change.
 */
#include "ui/program_panel.h"

#include "base/format.h"
#include "document/document.h"
#include "image/config_params.h"
#include "image/param_values.h"
#include "ui/colour_table.h"
#include "platform/qt_text.h"
#include "ui/quick_select.h"
#include "ui/texts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace kamdex::ui {

TProgramPanel::TProgramPanel(QWidget* parent) : QWidget(parent)
{
    auto* programLabel = new QLabel(Q(kLabelProgram), this);
    program_ = new QLineEdit("0", this);
    program_->setMaximumWidth(60);
    program_->setAccessibleName(Q(kLabelProgram));
    programLabel->setBuddy(program_);
    // The event filter turns the Up and Down keys in the field into program steps.
    program_->installEventFilter(this);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAccessibleName("Programm zurück");
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAccessibleName("Programm vor");
    quickSelect_ = new QToolButton(this);
    quickSelect_->setText("...");
    quickSelect_->setAccessibleName("Schnellauswahl");
    // Clicking it must not take the focus from the open field, which would hide it first.
    quickSelect_->setFocusPolicy(Qt::NoFocus);
    // The field lies in front of the window's other controls, so it belongs to the window.
    quick_ = new TQuickSelect(parent ? parent : this);
    quick_->hide();

    axisLabel_ = new QLabel(Q(kLabelAxis), this);
    axis_ = new QSpinBox(this);
    axis_->setAccessibleName(Q(kLabelAxis));
    axisLabel_->setBuddy(axis_);

    auto* memoryLabel = new QLabel(Q(kLabelMemory), this);
    gauge_ = new QProgressBar(this);
    gauge_->setTextVisible(false);
    gauge_->setFixedWidth(120);
    gauge_->setAccessibleName(Q(kLabelMemory));
    usage_ = new QLabel(Q(kUsageDesign), this);
    // The minimum width fits a sample of the widest usage text.
    usage_->setMinimumWidth(usage_->fontMetrics().horizontalAdvance("00000/00000/00"));

    language_ = new QComboBox(this);
    language_->setAccessibleName("Sprache");
    for (int l = 0; l < kLanguageCount; ++l)
        language_->addItem(Q(LanguageName(l)));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(programLabel);
    layout->addWidget(program_);
    layout->addWidget(down_);
    layout->addWidget(up_);
    layout->addWidget(quickSelect_);
    layout->addSpacing(12);
    layout->addWidget(axisLabel_);
    layout->addWidget(axis_);
    layout->addSpacing(12);
    layout->addWidget(memoryLabel);
    layout->addWidget(gauge_);
    layout->addWidget(usage_);
    layout->addStretch();
    layout->addWidget(language_);

    connect(program_, &QLineEdit::textChanged, this, &TProgramPanel::ProgramTextChanged);
    connect(up_, &QToolButton::clicked, this, [this] { StepProgram(1); });
    connect(down_, &QToolButton::clicked, this, [this] { StepProgram(-1); });
    // Either step button also closes the quick-select popup.
    for (QToolButton* spin : {up_, down_})
        connect(spin, &QToolButton::clicked, quick_, &QWidget::hide);
    connect(quickSelect_, &QToolButton::clicked, this, &TProgramPanel::ToggleQuickSelect);
    // A picked program is written into the field; textChanged then selects it through
    // ProgramTextChanged.
    connect(quick_, &TQuickSelect::Selected, this, [this](int program) { program_->setText(QString::number(program)); });
    // The axis picks which outputs the cam page's rows show; the model keeps no current axis.
    connect(axis_, &QSpinBox::valueChanged, this, [this](int axis) {
        if (!updating_)
            emit AxisChanged(axis);
    });
    connect(language_, &QComboBox::currentTextChanged, this, [this](const QString& language) {
        if (!updating_ && document_) {
            document_->SetCommentLanguage(S(language));
            emit LanguageChanged();
        }
    });
}

// The document is used without a null check, so it must be non-null. updating_ silences the
// program, axis and language handlers while filling, so loading emits nothing and does not write
// the language back. An empty filter language shows the default one. The quick-select range is 0
// to count - 1, with a floor of 0.
void TProgramPanel::SetDocument(TDocument* document, bool multiModuleIo)
{
    document_ = document;
    multiModuleIo_ = multiModuleIo;
    updating_ = true;
    TQarnFilter& f = document_->Filter();
    const int axes = f.AxisCount();
    axisLabel_->setVisible(axes > 1);
    axis_->setVisible(axes > 1);
    axis_->setRange(0, std::max(0, axes - 1));
    axis_->setValue(0);
    std::string language = f.Language();
    if (language.empty())
        language = LanguageName(kDefaultLanguage);
    language_->setCurrentText(Q(language));
    program_->setText(QString::number(f.CurrentProgram()));
    quick_->hide();
    quick_->SetRange(0, std::max(0, f.GetProgramCount() - 1));
    updating_ = false;
    UpdateProgramColour();
    UpdateMemory();
}

void TProgramPanel::ApplyColours(const TColourTable& colours)
{
    // Only a pointer is kept, so the colour table must outlive its use by the panel.
    colours_ = &colours;
    QPalette p = program_->palette();
    p.setColor(QPalette::Base, colours.Colour(TColourTable::InputBackground));
    program_->setPalette(p);
    QPalette g = gauge_->palette();
    g.setColor(QPalette::Highlight, colours.Colour(TColourTable::MemoryFill));
    gauge_->setPalette(g);
    UpdateProgramColour();
}

// A second click closes the popup. Otherwise the popup marks every non-empty program, sits just
// below the field in its parent's coordinates, and takes the focus.
void TProgramPanel::ToggleQuickSelect()
{
    if (quick_->isVisible() || !document_) {
        quick_->hide();
        return;
    }
    TQarnFilter& f = document_->Filter();
    quick_->ClearMarks();
    for (int p = 0; p < f.GetProgramCount(); ++p)
        quick_->SetMarked(p, !f.IsProgramEmpty(p));
    if (colours_)
        quick_->SetColours(colours_->Colour(TColourTable::UsedPrograms), colours_->Colour(TColourTable::UnusedPrograms));
    QWidget* window = quick_->parentWidget();
    quick_->move(program_->mapTo(window, QPoint(0, program_->height())));
    quick_->resize(quick_->sizeHint());
    quick_->raise();
    quick_->show();
    quick_->setFocus();
}

void TProgramPanel::UpdateProgramColour()
{
    if (!document_ || !colours_)
        return;
    TQarnFilter& f = document_->Filter();
    QPalette p = program_->palette();
    // The program number is drawn in the unused colour when the current program is empty, and in
    // the used colour otherwise.
    p.setColor(QPalette::Text, colours_->Colour(f.IsProgramEmpty(f.CurrentProgram()) ? TColourTable::UnusedPrograms
                                                                                     : TColourTable::UsedPrograms));
    program_->setPalette(p);
}

// With used 1200 and maximum 1000, the label shows 1200 of 1000, the gauge stays full, and the
// panel beeps and emits the hint. On a multi-module device, a module holding 300 records with 700
// free shows 300 of 1000; a negative free count counts as 0. The gauge range is at least 1, so a
// maximum of 0 still gives a valid range.
void TProgramPanel::UpdateMemory()
{
    if (!document_)
        return;
    TQarnFilter& f = document_->Filter();
    int used = f.UsedRecordCount();
    int maximum = f.UsableRecords();
    QString label;
    if (multiModuleIo_) {
        // The records of the current output's module, out of that module's capacity.
        const int module = f.ModuleOfOutput(f.CurrentOutput());
        used = f.ModuleRecordCount(module);
        maximum = used + std::max(0, f.FreeRecordCount());
        label = Q(Sprintf(kModuleUsage, module, used, maximum));
    } else {
        label = Q(Sprintf(kUsage, used, maximum));
    }
    usage_->setText(label);
    gauge_->setRange(0, std::max(1, maximum));
    gauge_->setValue(std::clamp(used, 0, std::max(1, maximum)));
    if (used > maximum) {
        f.UserInteraction().Beep();
        emit Hint(Q(kTooManyRecords));
    }
    // A change of the records can leave the program empty or make it used.
    UpdateProgramColour();
}

// Text that cannot be parsed beeps and keeps the selection. With 200 programs, "-3" selects
// program 0, while "250" selects nothing and the text stays as typed.
void TProgramPanel::ProgramTextChanged()
{
    if (updating_ || !document_)
        return;
    TQarnFilter& f = document_->Filter();
    const int64_t typed = ParseParamNumber(S(program_->text()));
    if (typed == kInvalidNumber) {
        f.UserInteraction().Beep();
        return;
    }
    // Below 0 counts as 0; the program count and above select nothing.
    const int64_t program = std::max<int64_t>(typed, 0);
    if (program >= f.GetProgramCount())
        return;
    f.SelectProgram(static_cast<int>(program));
    UpdateProgramColour();
    emit ProgramChanged();
}

// Steps only within 0 to count - 1, and does nothing at either end. It sets the text, so the
// selection goes through ProgramTextChanged just like typing.
void TProgramPanel::StepProgram(int delta)
{
    if (!document_)
        return;
    const TQarnFilter& f = document_->Filter();
    const int next = f.CurrentProgram() + delta;
    if (next >= 0 && next < f.GetProgramCount())
        program_->setText(QString::number(next));
}

bool TProgramPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == program_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Up and Down are consumed so the line edit does not also handle them.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepProgram(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kamdex::ui
