#pragma once
#include "print/page_geometry.h"
#include "print/pdf_export.h"
#include "print/qarn_printer.h"

#include <QDialog>
#include <QPageLayout>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QStatusBar;

namespace kamdex {
class IUserInteraction;
class TQarnFilter;
}

namespace kamdex::print {

class TPrintOptionen;
class TPreviewPage;

// The print preview of one document: one page of the report at a time at a chosen zoom, with the
// page, the font, the orientation and the print style to choose, printing a range of pages and
// exporting the report as PDF. The document is bound when the preview is made. Without a printer
// the page is A4 and only printing itself is refused.
class TVorschau : public QDialog {
    Q_OBJECT
public:
    TVorschau(TQarnFilter& filter, const std::string& path, TPrintOptionen& options, QPrinter* printer,
              IUserInteraction& ui, QWidget* parent = nullptr);
    ~TVorschau() override;

    int Zoom() const { return zoom_; }
    // A zoom outside 1..10000 is ignored.
    void SetZoom(int zoom);
    int Page() const { return page_; }
    void SetPage(int page);
    int PageCount() const { return engine_.PageCount(); }
    const TPageGeometry& Geometry() const { return geometry_; }
    QPageLayout::Orientation Orientation() const { return orientation_; }
    void SetOrientation(QPageLayout::Orientation orientation);
    void SetReportFont(const QFont& font);
    QStatusBar* StatusBar() const { return status_; }
    TPreviewPage* PaperWidget() const { return paper_; }
    const TQarnPrinter& Engine() const { return engine_; }

    // Lays the report out again for the current paper, style and font and shows the current page.
    void Prepare();
    // Prints pages `from`..`to` (from 1) on `printer`, then shows the screen again.
    void PrintPages(QPrinter& printer, int from, int to);
    // Writes the whole report as PDF; false after telling the user why not.
    bool ExportPdf(const std::string& path);
    // Asks for the PDF's file name; a test puts an answer here instead.
    std::function<std::string()> choosePdfPath;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    TPaper Paper() const;
    void UpdateGeometry();
    void UpdatePaperSize();
    void ZoomEntered(const QString& text);
    void ShowPage();
    void ApplyOptions();
    void Print();
    void UpdateCaption();

    TQarnPrinter engine_;
    TPrintOptionen& options_;
    QPrinter* printer_;
    IUserInteraction& ui_;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QFont font_;
    TPageGeometry geometry_;
    int zoom_ = 100;
    int page_ = 1;
    std::string path_;
    QComboBox* zoomBox_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    TPreviewPage* paper_ = nullptr;
    QStatusBar* status_ = nullptr;
};

} // namespace kamdex::print
