/*
 * Edits analog points in a two-row table, one column per point string, with the increment in row 0
 * and the value in row 1. values_ is the list itself, and Fill writes it into the cells under
 * filling_, so those writes are not taken as user edits. A committed cell runs through
 * EditAnalogCell with limits_; Typed reports the range check, and Change stores the new list,
 * refills the cells and emits ValuesEdited only when the list differs. The keyboard opens and
 * closes one spare column after the last point.
 */
#include "ui/analog_grid.h"

#include "base/user_interaction.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kamdex::ui {

namespace {

constexpr int kColumnWidth = 50;
constexpr int kLabelWidth = 90;

// Cells take a whole number with an optional leading minus: a minus or a number out of range is
// limited and reported, other characters never reach the list.
class TNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]{0,9}"), line));
        return editor;
    }
};

} // namespace

// Starts as two rows and one column. Fill(1) shows the spare column of the empty list.
TAnalogGrid::TAnalogGrid(QWidget* parent) : QTableWidget(2, 1, parent)
{
    horizontalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->resizeSection(0, 18);
    verticalHeader()->resizeSection(1, 22);
    setItemDelegate(new TNumberDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts editing, so typing a number replaces the cell without a double click first.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    SetRowLabels(Q(kAnalogIncrementLabel), Q(kAnalogVoltageLabel));
    connect(this, &QTableWidget::itemChanged, this, &TAnalogGrid::CellCommitted);
    Fill(1);
}

void TAnalogGrid::SetRowLabels(const QString& increment, const QString& value)
{
    setVerticalHeaderLabels({increment, value});
    // The labels' column is 90 pixels wide unless a label needs more.
    const QFontMetrics metrics = verticalHeader()->fontMetrics();
    // The widest label plus 12 pixels. For example, labels of 70 and 100 pixels need 112; two
    // labels of 50 need 62, so the width stays at 90.
    const int needed = std::max(metrics.horizontalAdvance(increment), metrics.horizontalAdvance(value)) + 12;
    verticalHeader()->setFixedWidth(std::max(kLabelWidth, needed));
}

void TAnalogGrid::SetValues(const std::vector<std::string>& values)
{
    values_ = values;
    // An empty list shows one spare column. A list of 3 points shows exactly 3 columns, so a spare
    // column that was open is closed again.
    Fill(static_cast<int>(values_.size()) + (values_.empty() ? 1 : 0));
}

void TAnalogGrid::Fill(int columns)
{
    filling_ = true;
    // The current cell is remembered because setColumnCount may remove its column. It is restored
    // clamped: column 3 with 3 columns becomes column 2.
    const QModelIndex current = currentIndex();
    setColumnCount(columns);
    for (int c = 0; c < columns; ++c) {
        const TAnalogPoint p =
            c < static_cast<int>(values_.size()) ? ParseAnalogPoint(values_[static_cast<size_t>(c)]) : TAnalogPoint{};
        for (int row = 0; row < 2; ++row) {
            // Cells are kept and only their texts set: an editor open on one keeps what is typed
            // into it when the same list is shown again.
            const QString text = QString::number(row == 0 ? p.increment : p.value);
            if (QTableWidgetItem* existing = item(row, c)) {
                existing->setText(text);
                continue;
            }
            auto* cell = new QTableWidgetItem(text);
            cell->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            setItem(row, c, cell);
        }
    }
    if (current.isValid())
        setCurrentCell(current.row(), std::min(current.column(), columns - 1));
    filling_ = false;
}

void TAnalogGrid::Change(std::vector<std::string> values)
{
    // The comparison is made before the move, while both lists still exist.
    const bool changed = values != values_;
    values_ = std::move(values);
    Fill(static_cast<int>(values_.size()) + (values_.empty() ? 1 : 0));
    if (changed)
        emit ValuesEdited();
}

void TAnalogGrid::CellCommitted(QTableWidgetItem* item)
{
    if (filling_)
        return;
    // Passes the point index, the row and the typed text. The result holds the new list and
    // whether the number was out of limits.
    const TAnalogCellEdit edit = EditAnalogCell(values_, static_cast<size_t>(item->column()), item->row(),
                                                item->text().toStdString(), limits_);
    emit Typed(edit.outOfRange);
    const bool spare = item->column() >= static_cast<int>(values_.size());
    if (spare && edit.lines.size() == values_.size()) {
        // The spare column still holds "0=0": it stays open and shows that again.
        Fill(columnCount());
        return;
    }
    Change(edit.lines);
}

void TAnalogGrid::DeleteColumn(int column)
{
    // Without a user interaction nothing can be confirmed, so nothing is deleted. The spare column
    // and invalid columns are ignored as well.
    if (!ui_ || column < 0 || column >= static_cast<int>(values_.size()))
        return;
    if (ui_->Confirm(std::string(kAnalogDeleteQuestion), Buttons::YesNo) != Answer::Yes)
        return;
    std::vector<std::string> values = values_;
    values.erase(values.begin() + column);
    Change(std::move(values));
}

void TAnalogGrid::Sort()
{
    Change(SortAnalogPoints(values_));
}

void TAnalogGrid::keyPressEvent(QKeyEvent* event)
{
    const int column = currentColumn();
    const int points = static_cast<int>(values_.size());
    if (state() != EditingState && event->modifiers() == Qt::NoModifier) {
        // Only outside an editor and without modifiers. Right on the last point opens the spare
        // column if needed and moves into it. An empty list needs no such step, because it already
        // shows its spare column.
        if (event->key() == Qt::Key_Right && points > 0 && column == points - 1) {
            if (!HasSpareColumn())
                Fill(points + 1);
            setCurrentCell(currentRow(), column + 1);
            return;
        }
        if (event->key() == Qt::Key_Left && points > 0 && column == points && HasSpareColumn()) {
            // The cursor moves back before Fill drops the spare column, so it is never left on a
            // removed column.
            setCurrentCell(currentRow(), column - 1);
            Fill(points);
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            // Returns even when the column holds no point, so Delete never reaches the table's
            // default handling.
            DeleteColumn(column);
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace kamdex::ui
