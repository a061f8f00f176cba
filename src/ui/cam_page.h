#pragma once
#include <QWidget>

namespace kamdex {
class TDocument;
}

namespace kamdex::ui {

class TCamGraphic;
class TCamGrid;
class TCamGridModel;
class TColourTable;

// The cam page of the program window: the data grid, with the cam graphic over the grid's area
// right of the text columns. Grid and graphic share one vertical scroll position.
class TCamPage : public QWidget {
    Q_OBJECT
public:
    TCamPage(const TColourTable& colours, QWidget* parent = nullptr);
    ~TCamPage() override;

    // Binds a document, again after undo or redo replaced its filter.
    void SetDocument(TDocument* document);
    void SetAxis(int axis);
    // Every visible row again (a program was selected, the model changed).
    void Refresh();
    void SetZoom(int zoom);
    int Zoom() const;

    TCamGrid* Grid() const { return grid_; }
    TCamGridModel* GridModel() const { return model_; }
    TCamGraphic* Graphic() const { return graphic_; }

signals:
    void StatusText(const QString& text);
    void ZoomChanged(int zoom);
    // A press into the grid or an edit of cams: the memory display is brought up to date.
    void MemoryChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceGraphic();
    void FitColumns();

    TDocument* document_ = nullptr;
    TCamGridModel* model_;
    TCamGrid* grid_;
    TCamGraphic* graphic_;
    // The columns are fitted again as the page grows until the user sizes one himself.
    bool userSized_ = false;
    bool fitting_ = false;
};

} // namespace kamdex::ui
