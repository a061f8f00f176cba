#pragma once
#include "document/cam_columns.h"

#include <QAbstractTableModel>

#include <vector>

namespace kamdex {
class TDocument;
}

namespace kamdex::ui {

class TColourTable;

// The cam page's rows as a table over the document: one row per output of the selected program
// and axis, the columns the model shows (document/cam_columns.h). Every cell is read from the
// model when it is shown; edits go to the document as one undo step each.
class TCamGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TCamGridModel(const TColourTable& colours, QObject* parent = nullptr);

    // Binds a document (again after undo or redo replaced its filter): columns and rows anew.
    void SetDocument(TDocument* document);
    void SetAxis(int axis);
    int Axis() const { return axis_; }
    // Every cell again, and the columns when the model's column set changed.
    void Refresh();

    const std::vector<TCamColumn>& Columns() const { return columns_; }
    // The grid column of a column kind, -1 when it is not shown.
    int ColumnOf(TCamColumn column) const;
    TCamColumn ColumnAt(int column) const { return columns_.at(static_cast<size_t>(column)); }
    int OutputOfRow(int row) const;
    // Whether a cell may be selected: I/O-mapped outputs only where they have the feature.
    bool IsSelectable(const QModelIndex& index) const;
    // Steps the turn direction of a row's output.
    void StepDirection(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The hint or error of the last edit, for status panel 3.
    void StatusText(const QString& text);
    // A row's cams changed: the graphic redraws its row and the memory display is updated.
    void CamsEdited(int output);

private:
    void CellsChanged(int row, bool allRows);

    const TColourTable& colours_;
    TDocument* document_ = nullptr;
    int axis_ = 0;
    std::vector<TCamColumn> columns_;
};

} // namespace kamdex::ui
