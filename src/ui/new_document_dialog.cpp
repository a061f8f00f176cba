/*
 * Lets the user pick a device model and its record and output counts for a new document.
 * NewDocumentModels keeps the device-table indices that are supported and have new-document
 * choices, and the dialog lists them. Filter narrows the list by the search text, and ModelChosen
 * refills the two count boxes from the current model's choices. Choice reads the visible current
 * row and the boxes. AskNewDocument runs the dialog modally and returns that choice only when it
 * is accepted.
 */
#include "ui/new_document_dialog.h"

#include "devices/new_document.h"
#include "image/device_table.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kamdex::ui {

namespace {

// The same lookup decides both which models are listed and which counts each one offers; an empty
// result means no new document can be made for that index.
std::optional<TNewDocumentChoices> ChoicesOf(int index)
{
    return NewDocumentChoices(index);
}

// Each item carries its number as item data so Choice can read it back with currentData. If chosen
// is not among the counts, findData gives -1 and max selects the first entry instead. A single
// count leaves the box disabled, so counts {8} shows 8 greyed out.
void FillCounts(QComboBox* box, const std::vector<int>& counts, int chosen)
{
    box->clear();
    for (const int n : counts)
        box->addItem(QString::number(n), n);
    box->setCurrentIndex(std::max(0, box->findData(chosen)));
    box->setEnabled(counts.size() > 1);
}

} // namespace

std::vector<int> NewDocumentModels()
{
    // Indices come out in device-table order, which is also the order of rows in the dialog's
    // list.
    std::vector<int> models;
    for (int index = 0; index < kDeviceCount; ++index)
        if (IsSupportedDevice(index) && ChoicesOf(index))
            models.push_back(index);
    return models;
}

TNewDocumentDialog::TNewDocumentDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Q(kNewDocumentCaption));
    search_ = new QLineEdit(this);
    search_->setAccessibleName(Q(kNewDocumentSearch));
    search_->setClearButtonEnabled(true);
    models_ = new QListWidget(this);
    models_->setAccessibleName(Q(kNewDocumentModel));
    // The item text holds both the long and the short name, so the search matches either one. The
    // device index is kept in UserRole because rows skip the unsupported devices and do not equal
    // indices.
    for (const int index : NewDocumentModels()) {
        auto* item = new QListWidgetItem(Q(LongName(index)) + "  (" + Q(ShortName(index)) + ")", models_);
        item->setData(Qt::UserRole, index);
    }
    records_ = new QComboBox(this);
    records_->setAccessibleName(Q(kNewDocumentRecords));
    outputs_ = new QComboBox(this);
    outputs_->setAccessibleName(Q(kNewDocumentOutputs));
    auto* hint = new QPushButton(Q(kNewDocumentHint), this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* form = new QFormLayout;
    form->addRow(Q(kNewDocumentSearch), search_);
    form->addRow(Q(kNewDocumentModel), models_);
    form->addRow(Q(kNewDocumentRecords), records_);
    form->addRow(Q(kNewDocumentOutputs), outputs_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint, 0, Qt::AlignLeft);
    layout->addWidget(buttons);

    connect(search_, &QLineEdit::textChanged, this, &TNewDocumentDialog::Filter);
    connect(models_, &QListWidget::currentRowChanged, this, &TNewDocumentDialog::ModelChosen);
    // A double-click accepts at once, with the clicked item as the current row.
    connect(models_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // The hint window is parented to the dialog's parent, not the dialog, so it stays open after
    // the dialog closes.
    connect(hint, &QPushButton::clicked, this, [this] { ShowNewHint(parentWidget()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Selecting row 0 emits currentRowChanged, so ModelChosen fills the count boxes before the
    // dialog is shown.
    models_->setCurrentRow(0);
    search_->setFocus();
    resize(420, 460);
}

// Hides every row whose text does not contain the trimmed search text, ignoring case; an empty
// search shows every row. If the current row became hidden, the first shown row becomes current,
// or none (-1) when nothing matches. ModelChosen is called directly because an unchanged current
// row emits no signal.
void TNewDocumentDialog::Filter(const QString& text)
{
    int first = -1;
    for (int row = 0; row < models_->count(); ++row) {
        QListWidgetItem* item = models_->item(row);
        const bool shown = item->text().contains(text.trimmed(), Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && first < 0)
            first = row;
    }
    QListWidgetItem* current = models_->currentItem();
    if (!current || current->isHidden())
        models_->setCurrentRow(first);
    ModelChosen();
}

// OK is enabled only while a visible row is current. Otherwise both count boxes are emptied, so
// Choice leaves the options unset.
void TNewDocumentDialog::ModelChosen()
{
    QListWidgetItem* item = models_->currentItem();
    const bool chosen = item && !item->isHidden();
    ok_->setEnabled(chosen);
    if (!chosen) {
        records_->clear();
        outputs_->clear();
        return;
    }
    if (const auto choices = ChoicesOf(item->data(Qt::UserRole).toInt())) {
        FillCounts(records_, choices->recordCounts, choices->defaultRecords);
        FillCounts(outputs_, choices->outputCounts, choices->defaultOutputs);
    }
}

// Returns none when no visible row is current. A count is set only when its box has entries;
// otherwise the options keep their defaults.
std::optional<TNewDocumentChoice> TNewDocumentDialog::Choice() const
{
    QListWidgetItem* item = models_->currentItem();
    if (!item || item->isHidden())
        return std::nullopt;
    TNewDocumentChoice choice;
    choice.deviceIndex = item->data(Qt::UserRole).toInt();
    if (records_->count() > 0)
        choice.options.records = records_->currentData().toInt();
    if (outputs_->count() > 0)
        choice.options.outputs = outputs_->currentData().toInt();
    return choice;
}

std::optional<TNewDocumentChoice> AskNewDocument(QWidget* parent)
{
    // exec blocks until the dialog closes. The dialog is destroyed on return, so Choice is read
    // before that.
    TNewDocumentDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

QWidget* ShowNewHint(QWidget* parent)
{
    // Qt::Window makes the widget a top-level window that is still owned by parent.
    // WA_DeleteOnClose frees it when closed, so the returned pointer is valid only until then.
    auto* window = new QWidget(parent, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(Q(kNewHintCaption));
    auto* text = new QPlainTextEdit(window);
    text->setReadOnly(true);
    text->setAccessibleName(Q(kNewHintCaption));
    QStringList lines;
    for (const auto line : kNewHintLines)
        lines << Q(line);
    text->setPlainText(lines.join('\n'));
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(text);
    // The width fits the third hint line plus a 60-pixel margin.
    window->resize(text->fontMetrics().horizontalAdvance(Q(kNewHintLines[2])) + 60, 200);
    window->show();
    return window;
}

} // namespace kamdex::ui
