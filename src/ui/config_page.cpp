/*
 * Lists, in a two-column table, the parameters that ListedParameters picks for the filter and the
 * five check boxes. The table is rebuilt whenever a box toggles, a document is set or a value is
 * committed. rows_ maps each table row to a parameter id, and the value-column delegate reaches
 * PropsOfRow, EditsAsPickList and Commit through it. Selecting a row emits a hint, and filling_
 * stops the row changes made by Fill from emitting one.
 */
#include "ui/config_page.h"

#include "base/format.h"
#include "document/config_listing.h"
#include "document/document.h"
#include "ui/param_delegate.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kamdex::ui {

namespace {

enum Column { kCaptionColumn = 0, kValueColumn = 1 };

// Categories 1 and 2 share green, and any category not listed here, including 0, is black.
QColor CategoryColour(uint8_t category)
{
    switch (category) {
    case 1:
    case 2: return QColor(0, 128, 0);
    case 3: return QColor(0, 0, 255);
    default: return QColor(0, 0, 0);
    }
}

} // namespace

TConfigPage::TConfigPage(QWidget* parent) : QWidget(parent)
{
    table_ = new QTableWidget(0, 2, this);
    table_->setAccessibleName(Q(kActShowConfig).remove('&'));
    table_->setHorizontalHeaderLabels({Q(kConfigColumnParameter), Q(kConfigColumnValue)});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    table_->setItemDelegateForColumn(kValueColumn, new TParamDelegate(*this, table_));
    // Row changes made while Fill rebuilds the table emit no hint.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!filling_)
            RowSelected(row);
    });

    auto* boxes = new QVBoxLayout;
    for (const auto caption : {kBoxVariable, kBoxWizard, kBoxFixed, kBoxSoftware, kBoxHardware}) {
        auto* box = new QCheckBox(Q(caption), this);
        boxes_.push_back(box);
        boxes->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] { Fill(); });
    }
    // Variable and wizard parameters are listed at first; the other three boxes start unchecked.
    boxes_[0]->setChecked(true);
    boxes_[1]->setChecked(true);
    wizard_ = new QPushButton(Q(kButtonDeviceConfiguration), this);
    // Enabled by the program window for models that have a configuration wizard.
    wizard_->setEnabled(false);
    boxes->addWidget(wizard_);
    boxes->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_, 1);
    layout->addLayout(boxes);
}

void TConfigPage::SetDocument(TDocument* document)
{
    document_ = document;
    Fill();
}

TParamPageFilter TConfigPage::Boxes() const
{
    TParamPageFilter f;
    f.variable = boxes_[0]->isChecked();
    f.wizard = boxes_[1]->isChecked();
    f.fixed = boxes_[2]->isChecked();
    f.software = boxes_[3]->isChecked();
    f.hardware = boxes_[4]->isChecked();
    return f;
}

int TConfigPage::ParameterOfRow(int row) const
{
    // Stale rows and -1 rows map to -1 instead of reading outside rows_.
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)] : -1;
}

TConfigParamProps TConfigPage::PropsOfRow(int row) const
{
    const int id = ParameterOfRow(row);
    // Outside the list, or without a document, the props are default-constructed.
    return id < 0 || !document_ ? TConfigParamProps{} : document_->Filter().GetParamProps(id);
}

bool TConfigPage::EditsAsPickList(int row) const
{
    // A module's values are all picked from lists.
    return PropsOfRow(row).IsPickList() || (document_ && document_->Filter().CurrentModule() != 0);
}

void TConfigPage::Fill()
{
    if (!document_)
        return;
    filling_ = true;
    // The current row is read before the rows are replaced, so it can be restored afterwards.
    const int current = table_->currentRow();
    TQarnFilter& filter = document_->Filter();
    rows_ = ListedParameters(filter, Boxes());
    table_->setRowCount(static_cast<int>(rows_.size()));
    const QColor buttonFace = palette().color(QPalette::Button);
    const QColor window = palette().color(QPalette::Base);
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        const int id = rows_[static_cast<size_t>(row)];
        const TConfigParamProps props = filter.GetParamProps(id);
        auto* caption = new QTableWidgetItem(Q(ParamCaption(id)));
        caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        caption->setBackground(buttonFace);
        auto* value = new QTableWidgetItem(Q(filter.GetParamText(id)));
        // The first row is the fixed one; a read-only value is shown, never edited.
        const bool editable = row > 0 && (!props.ReadOnly || EditsAsPickList(row));
        // Through EditsAsPickList, a read-only parameter is still editable when it is a pick list
        // or when a module other than 0 is current.
        value->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled);
        value->setForeground(CategoryColour(props.Category));
        // Hardware values take the button colour, other rows light grey, and the first row the
        // base colour.
        value->setBackground(props.Hardware ? buttonFace : (row > 0 ? QColor(238, 238, 238) : window));
        table_->setItem(row, kCaptionColumn, caption);
        table_->setItem(row, kValueColumn, value);
    }
    table_->resizeColumnToContents(kCaptionColumn);
    // Row 0 is never restored. A current row that is lost, or was the first, falls to row 1. For
    // example, current 5 after the list shrank to 3 rows gives row 1, and a table of one row or
    // none gets -1.
    const int row = current > 0 && current < table_->rowCount() ? current : (table_->rowCount() > 1 ? 1 : -1);
    table_->setCurrentCell(row, kValueColumn);
    filling_ = false;
}

void TConfigPage::RowSelected(int row)
{
    const int id = ParameterOfRow(row);
    if (id < 0)
        return;
    const TConfigParamProps props = PropsOfRow(row);
    const std::string caption(ParamCaption(id));
    // The pick-list case is checked first, so a read-only pick list invites a choice instead of
    // being reported read-only.
    if (EditsAsPickList(row))
        emit Hint(Q(std::string(kSelectValueFor) + caption));
    else if (props.ReadOnly)
        emit Hint(Q(caption + " " + std::string(kReadOnly)));
    else
        emit Hint(Q(Sprintf(kValueRange, caption, props.Minimum, static_cast<int64_t>(props.Maximum))));
}

void TConfigPage::Commit(int row, const QString& text)
{
    const int id = ParameterOfRow(row);
    if (id < 0 || !document_)
        return;
    // The pick-list flag tells the document to read the text as a list choice when the editor was
    // a drop-down.
    const TParamAcceptance result = document_->SetParamValue(id, S(text), EditsAsPickList(row));
    emit Hint(Q(result.message));
    // The list is built anew after the editor has closed: a value may change what else is listed.
    QTimer::singleShot(0, this, [this] { Fill(); });
}

} // namespace kamdex::ui
