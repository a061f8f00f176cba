/*
 * Shows the cam grid model as a table next to the cam graphic. The delegate hatches cells the
 * model gives no flags, rather than drawing their text. The view fits columns to their contents on
 * request, keeps the vertical scroll in whole rows with the first row at the top, and steps the
 * turn direction on a double-click. Presses, fitted columns and changes of the current cell leave
 * as signals for the page to connect.
 */
#include "ui/cam_grid.h"

#include "ui/cam_grid_model.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QAction>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kamdex::ui {

namespace {
constexpr int kFitMargin = 5;
} // namespace

void TCamGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The model gives label cells ItemIsEnabled, so only unselectable non-label cells have no
    // flags at all and get hatched.
    const bool hatched = index.flags() == Qt::NoItemFlags;
    if (!hatched) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The row colour goes down first and the cross pattern over it, so the colour shows between
    // the lines; no text is drawn.
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
    painter->fillRect(option.rect, QBrush(option.palette.color(QPalette::Button), Qt::DiagCrossPattern));
}

TCamGrid::TCamGrid(TCamGridModel& model, QWidget* parent) : QTableView(parent), model_(model)
{
    setModel(&model_);
    setItemDelegate(new TCamGridDelegate(this));
    // One row per scroll step: the scroll value is the first row, shared with the graphic.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing any key into a cell starts its editor, but only on cells whose flags include
    // ItemIsEditable.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    // Every row keeps the default section size, which the page hands to the graphic as its row
    // height.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        // A double-click on the first column's header fits all columns; any other header fits only
        // its own column.
        if (section == 0)
            FitColumns();
        else
            FitColumn(section);
    });
    // With ActionsContextMenu this action is the grid's whole context menu.
    auto* fit = new QAction(Q(kActFitColumns), this);
    connect(fit, &QAction::triggered, this, &TCamGrid::FitColumns);
    addAction(fit);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TCamGrid::FitColumn(int column)
{
    if (column < 0 || column >= model_.columnCount())
        return;
    // The cells' widths as the delegate draws them, with the style's text margins.
    int width = horizontalHeader()->sectionSizeHint(column);
    // Every row is measured, so the time this takes grows with the row count.
    for (int row = 0; row < model_.rowCount(); ++row)
        width = std::max(width, sizeHintForIndex(model_.index(row, column)).width());
    // For example, a header hint of 40 and a widest cell of 73 give 78.
    setColumnWidth(column, width + kFitMargin);
}

void TCamGrid::FitColumns()
{
    int total = 0;
    for (int c = 0; c < model_.columnCount(); ++c) {
        FitColumn(c);
        total += columnWidth(c);
    }
    // When the fitted columns fill the viewport, every column but the first falls back to its
    // header width plus the margin. This leaves room for the graphic.
    if (total >= viewport()->width())
        for (int c = 1; c < model_.columnCount(); ++c)
            setColumnWidth(c, horizontalHeader()->sectionSizeHint(c) + kFitMargin);
    // Emitted whether or not the widths fell back, so the page can place the graphic again.
    emit ColumnsFitted();
}

int TCamGrid::TextColumnsRight() const
{
    const int last = model_.columnCount() - 1;
    if (last < 0)
        return 0;
    // This is a viewport position after horizontal scrolling, so it can be negative or lie beyond
    // the viewport; the page clamps it.
    return columnViewportPosition(last) + columnWidth(last);
}

void TCamGrid::mousePressEvent(QMouseEvent* event)
{
    // Emitted before the base class moves the selection or the current cell.
    emit Pressed();
    QTableView::mousePressEvent(event);
}

void TCamGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // The event is accepted even when the model's StepDirection ignores an unselectable cell, so
    // no editor opens there either.
    if (index.isValid() && model_.ColumnAt(index.column()) == TCamColumn::Direction) {
        model_.StepDirection(index.row());
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TCamGrid::AlignFirstRow()
{
    // In per-item scrolling the scroll value is a row index; that row's pixel position becomes the
    // header offset. A negative position leaves the offset unchanged.
    const int offset = verticalHeader()->sectionPosition(verticalScrollBar()->value());
    if (offset >= 0 && offset != verticalHeader()->offset()) {
        verticalHeader()->setOffset(offset);
        viewport()->update();
    }
}

void TCamGrid::scrollContentsBy(int dx, int dy)
{
    // The base class sets its own offset first, so the alignment has to come after it.
    QTableView::scrollContentsBy(dx, dy);
    AlignFirstRow();
}

void TCamGrid::updateGeometries()
{
    QTableView::updateGeometries();
    AlignFirstRow();
}

void TCamGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // A cleared current index emits nothing.
    if (current.isValid())
        emit CurrentOutputChanged(model_.OutputOfRow(current.row()));
}

} // namespace kamdex::ui
