#pragma once
#include "document/lineal.h"

#include <QString>
#include <QWidget>

#include <memory>

class QMenu;

namespace kamdex {
class TDocument;
}

namespace kamdex::ui {

class TColourTable;
struct TCamDrag;

// The cam graphic of the cam page: a ruler over the machine cycle in the top row and, in the rows
// of the data grid beside it, one band row per output with its cams. It paints from the model
// directly and only what is visible. A plain drag pans, the ruler zooms, and with Ctrl held a drag
// edits the cams of a row (one undo step per drag).
class TCamGraphic : public QWidget {
    Q_OBJECT
public:
    explicit TCamGraphic(const TColourTable& colours, QWidget* parent = nullptr);
    ~TCamGraphic() override;

    // Binds a document (nullptr: nothing but the ruler background). Takes the model's position
    // range as the ruler's range: left back to 0, the zoom value kept. Called again after undo or
    // redo replaced the document's filter. Binding another document (or none) lets go of the
    // previous one, which must still exist then; the graphic itself may end before or after the
    // document it shows.
    void SetDocument(TDocument* document);
    // The ruler row is as high as the grid's horizontal header, every band row as high as one
    // grid row.
    void SetRowGeometry(int headerHeight, int rowHeight);
    // Which outputs the band rows show (see document/cam_rows.h).
    void SetAxis(int axis);
    // The first band row shown at the top, as the grid's 0-based row index.
    void SetFirstRow(int index);
    int FirstRow() const { return firstRow_; }
    int Zoom() const { return lineal_.Zoom(); }
    void SetZoom(int zoom);        // repaints; does not emit ZoomChanged
    void ResetLeft();              // "Grundstellung": left position 0
    void RefreshOutput(int output);
    void RefreshAll();

    // The view's geometry, for the page and for tests.
    const TLineal& Lineal() const { return lineal_; }

signals:
    void ZoomChanged(int zoom);
    void StatusText(const QString& text);
    void FitColumnsRequested();
    void FirstRowRequested(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    // 0 for the ruler, the band row (from 1) under y, or -1 below the last row.
    int RowAt(int y) const;
    int RowCount() const;
    int OutputOfBandRow(int row) const;
    QRect BandRowRect(int row) const;
    void UpdateWidth();
    void ChangeZoom(int32_t zoom);
    void RulerReleased(const QPoint& at, Qt::MouseButton button);
    // The cam under `at` as the grid writes it; empty where there is none.
    QString CamTipAt(const QPoint& at) const;
    void Unbind();

    // Ctrl+drag editing.
    bool StartCamDrag(const QPoint& at);
    void MoveCamDrag(const QPoint& at);

    const TColourTable& colours_;
    TDocument* document_ = nullptr;
    int changedConnection_ = 0;
    TLineal lineal_;
    int headerHeight_ = 20;
    int rowHeight_ = 18;
    int axis_ = 0;
    int firstRow_ = 0;
    int wheelRest_ = 0;             // wheel turn below one notch, kept for the next event
    QMenu* menu_ = nullptr;

    // What the mouse did at its last press.
    struct TPress {
        QPoint at;
        Qt::MouseButton button = Qt::NoButton;
        int row = -1;
        int64_t left = 0;
        int lastX = 0;
        bool moved = false;
    } press_;
    std::unique_ptr<TCamDrag> drag_;
};

} // namespace kamdex::ui
