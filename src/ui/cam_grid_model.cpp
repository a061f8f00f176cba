/*
 * Adapts the document's filter to a flat Qt table for the cam grid. The column kinds are taken
 * once per reset, and the rows come from the filter's row count. Every cell is read through
 * CamCellText and the colour helpers for the selected axis. Edits go back through the document's
 * setters, and the model then announces the changed rows, the status text and cam edits. Refresh
 * only resets the model when the column set or the row count requires it.
 */
#include "ui/cam_grid_model.h"

#include "document/cam_cells.h"
#include "document/cam_rows.h"
#include "document/document.h"
#include "ui/cam_row_colour.h"
#include "ui/colour_table.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QPalette>

namespace kamdex::ui {

TCamGridModel::TCamGridModel(const TColourTable& colours, QObject* parent)
    : QAbstractTableModel(parent), colours_(colours)
{
}

void TCamGridModel::SetDocument(TDocument* document)
{
    // The reset makes the view drop its cached rows and columns. A null document leaves no columns
    // and no rows.
    beginResetModel();
    document_ = document;
    columns_ = document_ ? CamColumns(document_->Filter()) : std::vector<TCamColumn>{};
    const int axes = document_ ? document_->Filter().AxisCount() : 1;
    // An axis beyond the new filter's axis count falls back to 0; without a document only axis 0
    // survives.
    if (axis_ >= axes)
        axis_ = 0;
    endResetModel();
}

void TCamGridModel::SetAxis(int axis)
{
    // The axis is not checked against the filter here.
    axis_ = axis;
    Refresh();
}

void TCamGridModel::Refresh()
{
    if (!document_)
        return;
    // A changed column set, or a table that had no rows, needs a full reset. Otherwise every row
    // is repainted in place.
    if (CamColumns(document_->Filter()) != columns_ || rowCount() == 0) {
        SetDocument(document_);
        return;
    }
    CellsChanged(0, true);
}

int TCamGridModel::ColumnOf(TCamColumn column) const
{
    // Linear search; the first matching grid column wins.
    for (size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c] == column)
            return static_cast<int>(c);
    return -1;
}

int TCamGridModel::OutputOfRow(int row) const
{
    // The document counts rows from 1, so grid row 0 asks for row 1. Without a document the result
    // is 0.
    return document_ ? kamdex::OutputOfRow(document_->Filter(), axis_, row + 1) : 0;
}

int TCamGridModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() || !document_ ? 0 : CamRowCount(document_->Filter());
}

int TCamGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

bool TCamGridModel::IsSelectable(const QModelIndex& index) const
{
    if (!document_ || !index.isValid())
        return false;
    const TCamColumn column = ColumnAt(index.column());
    // Label cells are never selectable, whatever the output's features.
    return column != TCamColumn::Label
           && CamCellSelectable(document_->Filter(), OutputOfRow(index.row()), CamColumnFeature(column));
}

QVariant TCamGridModel::data(const QModelIndex& index, int role) const
{
    if (!document_ || !index.isValid())
        return {};
    const TCamColumn column = ColumnAt(index.column());
    const int output = OutputOfRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    // Display and edit share one text, so an editor opens with exactly what the cell shows.
    case Qt::EditRole: return Q(CamCellText(document_->Filter(), output, axis_, column));
    case Qt::BackgroundRole:
        // Label cells take the palette's button colour; other cells take the colour of their row's
        // output.
        if (column == TCamColumn::Label)
            return QApplication::palette().color(QPalette::Button);
        return CamRowColour(document_->Filter(), output, colours_);
    case Qt::ForegroundRole: return colours_.Colour(TColourTable::Font);
    default: return {};
    }
}

QVariant TCamGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0
        || section >= static_cast<int>(columns_.size()))
        return {};
    return Q(CamColumnHeader(ColumnAt(section)));
}

Qt::ItemFlags TCamGridModel::flags(const QModelIndex& index) const
{
    // Label cells stay enabled but cannot be selected. Other unselectable cells get no flags,
    // which the delegate hatches.
    if (!IsSelectable(index))
        return ColumnAt(index.column()) == TCamColumn::Label ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The turn direction is stepped by a double-click, never typed.
    if (ColumnAt(index.column()) != TCamColumn::Direction)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TCamGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The flags already refuse a missing document, label cells, unselectable cells and the
    // direction column.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const std::string text = S(value.toString());
    // An unchanged text touches nothing in the document, so no undo step and no status text
    // result.
    if (text == S(data(index, Qt::EditRole).toString()))
        return true;
    const int output = OutputOfRow(index.row());
    const TCamColumn column = ColumnAt(index.column());
    TCellEdit edit;
    switch (column) {
    case TCamColumn::Names: edit = document_->SetOutputName(output, text); break;
    case TCamColumn::Cams: edit = document_->SetCamText(output, text); break;
    case TCamColumn::Itc:
    case TCamColumn::DeadTimeOn:
    // The three dead-time columns share one setter and are told apart by CamColumnDeadTime.
    case TCamColumn::DeadTimeOff: edit = document_->SetDeadTime(output, CamColumnDeadTime(column), text); break;
    case TCamColumn::Remark: edit = document_->SetRemark(output, text); break;
    default: return false;
    }
    // The status text of every applied edit is emitted, including an empty one.
    emit StatusText(Q(edit.status));
    // Some edits change other rows as well; the document reports this in allRows.
    CellsChanged(index.row(), edit.allRows);
    // Only cam text edits make the graphic and the memory display update.
    if (column == TCamColumn::Cams)
        emit CamsEdited(output);
    return true;
}

void TCamGridModel::StepDirection(int row)
{
    const int column = ColumnOf(TCamColumn::Direction);
    // Nothing happens without a document, when the direction column is not shown, or when the
    // row's direction cell is unselectable.
    if (!document_ || column < 0 || !IsSelectable(index(row, column)))
        return;
    const TCellEdit edit = document_->StepDirection(OutputOfRow(row));
    CellsChanged(row, edit.allRows);
}

void TCamGridModel::CellsChanged(int row, bool allRows)
{
    const int rows = rowCount();
    // With no rows or columns the indexes below would be invalid, so nothing is emitted.
    if (rows == 0 || columns_.empty())
        return;
    // For example, row 4 of a six-column grid gives the range (4,0) to (4,5); with allRows it
    // spans from row 0 to the last row.
    emit dataChanged(index(allRows ? 0 : row, 0), index(allRows ? rows - 1 : row, columnCount() - 1));
}

} // namespace kamdex::ui
