#pragma once
#include <QStyledItemDelegate>
#include <QTableView>

namespace kamdex::ui {

class TCamGridModel;

// Draws the cells of the cam grid: those an I/O-mapped output cannot take are hatched with a
// diagonal cross in the header colour. Editors commit on Enter or when they lose the focus;
// Escape restores the cell.
class TCamGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The cam page's data grid. A double-click in the turn-direction column steps the direction; a
// double-click on a column header fits that column, on the corner header every column.
class TCamGrid : public QTableView {
    Q_OBJECT
public:
    explicit TCamGrid(TCamGridModel& model, QWidget* parent = nullptr);

    TCamGridModel& Model() const { return model_; }
    // Width of the widest of the column's header and cells, plus 5 pixels.
    void FitColumn(int column);
    // "Spalten anpassen": every column fitted; when they are wider than the grid together, every
    // column but the labels gets its header's width.
    void FitColumns();
    // Where the text columns end in the viewport: the graphic takes the rest.
    int TextColumnsRight() const;

signals:
    // A press into the grid: the memory display is brought up to date.
    void Pressed();
    // The output of the current cell (the model's current output follows it).
    void CurrentOutputChanged(int output);
    void ColumnsFitted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    // The first row always starts at the top, also at the end of the scroll range, where the view
    // would otherwise show the last row at the bottom and cut the first: the graphic beside it
    // shows whole rows from the scroll value on.
    void AlignFirstRow();

    TCamGridModel& model_;
};

} // namespace kamdex::ui
