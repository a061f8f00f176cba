/*
 * Runs the print preview dialog, built from a toolbar, a scroll area holding the paper widget, and
 * a status bar. Every change of paper, orientation, font or print options follows one path:
 * UpdateGeometry recomputes geometry_ from the paper, the borders and the font size, and Prepare
 * lays the report out in engine_ and resyncs the page box and the shown page. Zoom only resizes
 * the paper widget. It converts geometry_, whose sizes are tenths of a millimetre (254 per inch),
 * to screen pixels. Printing and PDF export lay engine_ out for other paper, so both end by
 * preparing the screen layout again.
 */
#include "print/vorschau.h"

#include "base/error.h"
#include "base/format.h"
#include "base/user_interaction.h"
#include "platform/qt_text.h"
#include "print/preview_page.h"
#include "print/print_optionen.h"
#include "print/texts.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace kamdex::print {

namespace {

// These are the dots per inch of the A4 sheet the preview uses when it has no printer.
constexpr int kScreenResolution = 600;     // the dots of the A4 sheet shown when there is no printer
constexpr int kZoomStep = 10;
constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 10000;

} // namespace

TVorschau::TVorschau(TQarnFilter& filter, const std::string& path, TPrintOptionen& options, QPrinter* printer,
                     IUserInteraction& ui, QWidget* parent)
    : QDialog(parent), engine_(filter, path), options_(options), printer_(printer), ui_(ui), font_(DefaultReportFont()),
      path_(path)
{
    // Controls come first, because UpdateCaption, SetZoom and Prepare write to the status bar, the
    // zoom box and the page box.
    BuildControls();
    if (printer_)
        orientation_ = printer_->pageLayout().orientation();
    UpdateCaption();
    // Geometry must exist before SetZoom, since UpdatePaperSize sizes the paper from geometry_.
    UpdateGeometry();
    SetZoom(100);
    Prepare();
    // The connection is made last, so options applied while the preview is being built cannot
    // reach it half made.
    connect(&options_, &TPrintOptionen::Applied, this, &TVorschau::ApplyOptions);
}

TVorschau::~TVorschau()
{
    // Children still signal while they are torn down (the zoom field commits its text when it
    // loses the focus); none of that may reach a preview that is going away.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // options_ is not a child of the dialog, so the loop above does not reach its connection to
    // ApplyOptions.
    options_.disconnect(this);
}

void TVorschau::BuildControls()
{
    auto* bar = new QToolBar;
    zoomBox_ = new QComboBox;
    zoomBox_->setEditable(true);
    zoomBox_->addItems({"25 %", "50 %", "75 %", "100 %", "150 %", "200 %", Q(kZoomWidth), Q(kZoomHeight)});
    zoomBox_->setAccessibleName(Q(kZoomLabel));
    // Typed text is not added as an item; textActivated hands it to ZoomEntered, which parses it.
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    connect(zoomBox_, &QComboBox::textActivated, this, &TVorschau::ZoomEntered);
    bar->addWidget(new QLabel(Q(kZoomLabel)));
    bar->addWidget(zoomBox_);
    bar->addAction(QStringLiteral("−10"), this, [this] { SetZoom(zoom_ - kZoomStep); });
    bar->addAction(QStringLiteral("+10"), this, [this] { SetZoom(zoom_ + kZoomStep); });
    bar->addSeparator();
    pageBox_ = new QSpinBox;
    pageBox_->setRange(1, 1);
    pageBox_->setAccessibleName(Q(kPageLabel));
    // SetPage writes back to the box only when the value differs, so this connection does not
    // loop.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) { SetPage(page); });
    bar->addWidget(new QLabel(Q(kPageLabel)));
    bar->addWidget(pageBox_);
    bar->addSeparator();
    bar->addAction(Q(kPortrait), this, [this] { SetOrientation(QPageLayout::Portrait); });
    bar->addAction(Q(kLandscape), this, [this] { SetOrientation(QPageLayout::Landscape); });
    bar->addAction(Q(kFont), this, [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, font_, this, QString(), QFontDialog::ScalableFonts);
        if (ok)
            SetReportFont(font);
    });
    bar->addAction(Q(kPrinter), this, [this] {
        if (!printer_) {
            ui_.Message(std::string(kNoPrinter));
            return;
        }
        QPageSetupDialog setup(printer_, this);
        if (setup.exec() == QDialog::Accepted) {
            // The dialog may have turned the page, so orientation_ is read back before the
            // geometry is rebuilt.
            orientation_ = printer_->pageLayout().orientation();
            UpdateGeometry();
            Prepare();
        }
    });
    bar->addAction(Q(kPrintOptions), this, [this] { options_.exec(); });
    bar->addAction(Q(kPrint), this, &TVorschau::Print);
    bar->addAction(Q(kExportPdf), this, [this] {
        // A test's path function replaces the file dialog. An empty answer means the export was
        // cancelled.
        const std::string path = choosePdfPath
                                     ? choosePdfPath()
                                     : S(QFileDialog::getSaveFileName(this, Q(kExportPdf), QString(), Q(kPdfFilter)));
        if (!path.empty())
            ExportPdf(path);
    });
    paper_ = new TPreviewPage(engine_);
    connect(paper_, &TPreviewPage::MouseAt, this, [this](double x, double y) {
        status_->showMessage(Q(Sprintf(kMousePosition, x / 100.0, y / 100.0)));
    });
    scroll_ = new QScrollArea;
    scroll_->setWidget(paper_);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    status_ = new QStatusBar;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(scroll_, 1);
    layout->addWidget(status_);
    resize(900, 700);
}

void TVorschau::UpdateCaption()
{
    // The title names the selected print style, so ApplyOptions updates it whenever the style may
    // have changed.
    setWindowTitle(Q(std::string(kPreviewCaption) + " [" + options_.State().Selected().name + "]"));
}

TPaper TVorschau::Paper() const
{
    if (printer_) {
        // With a printer, the paper is its full and printable rectangles in its own pixels at its
        // resolution.
        const int dpi = printer_->resolution();
        const QPageLayout layout = printer_->pageLayout();
        const QRect full = layout.fullRectPixels(dpi);
        const QRect paint = layout.paintRectPixels(dpi);
        return {full.width(), full.height(), paint.x(), paint.y(), paint.width(), paint.height(), dpi, dpi};
    }
    return A4Sheet(orientation_, kScreenResolution);
}

void TVorschau::UpdateGeometry()
{
    geometry_ = MakePageGeometry(Paper(), options_.State().borders, font_.pointSizeF());
}

void TVorschau::UpdatePaperSize()
{
    // The paper at zoom 100 is as large as the sheet on a screen of this resolution.
    const long baseWidth = static_cast<long>(logicalDpiX()) * geometry_.pageWidth / 254;
    const long baseHeight = static_cast<long>(logicalDpiY()) * geometry_.pageHeight / 254;
    paper_->resize(static_cast<int>(zoom_ * baseWidth / 100), static_cast<int>(zoom_ * baseHeight / 100));
    paper_->update();
}

void TVorschau::SetZoom(int zoom)
{
    // When the value is out of range, the zoom and the box's text are left as they are.
    if (zoom < kMinZoom || zoom > kMaxZoom)
        return;
    zoom_ = zoom;
    zoomBox_->setEditText(QStringLiteral("%1 %").arg(zoom_));
    UpdatePaperSize();
}

void TVorschau::ZoomEntered(const QString& text)
{
    if (text == Q(kZoomWidth) && geometry_.pageWidth > 0) {
        // The zoom that fits the viewport: viewport pixels become tenths of a millimetre, and
        // those are divided by the page size. For example, 800 pixels at 96 dpi on a 2100-wide
        // page gives 800*254/2100 = 96, then 9600/96 = 100 %. The early integer division
        // truncates.
        SetZoom(static_cast<int>(static_cast<long>(scroll_->viewport()->width()) * 254 / geometry_.pageWidth * 100
                                 / std::max(1, logicalDpiX())));
        return;
    }
    if (text == Q(kZoomHeight) && geometry_.pageHeight > 0) {
        SetZoom(static_cast<int>(static_cast<long>(scroll_->viewport()->height()) * 254 / geometry_.pageHeight
                                 * 100 / std::max(1, logicalDpiY())));
        return;
    }
    // "150 %" loses its percent sign and its space and becomes 150. Text that is not a number puts
    // the current zoom back into the box.
    QString digits = text;
    digits.remove(QLatin1Char('%'));
    bool ok = false;
    const int zoom = digits.trimmed().toInt(&ok);
    if (ok)
        SetZoom(zoom);
    else
        SetZoom(zoom_);
}

void TVorschau::SetPage(int page)
{
    // The upper bound is at least 1, so page 1 is accepted even when the layout has no pages. Page
    // Up on page 1 asks for 0 and is ignored.
    if (page < 1 || page > std::max(1, PageCount()))
        return;
    page_ = page;
    if (pageBox_->value() != page)
        pageBox_->setValue(page);
    ShowPage();
}

void TVorschau::ShowPage()
{
    // When there are no pages, page 0 is passed.
    paper_->Show(&geometry_, PageCount() > 0 ? page_ : 0);
}

void TVorschau::Prepare()
{
    status_->showMessage(Q(Sprintf(kPreparePage, page_)));
    try {
        engine_.Prepare(options_.State().Selected(), geometry_, font_);
    } catch (const KamdexError& error) {
        status_->clearMessage();
        pageBox_->setRange(1, 1);
        pageBox_->setEnabled(false);
        ShowPage();
        ui_.Message(error.what(), MessageKind::Error);
        return;
    }
    status_->clearMessage();
    const int pages = std::max(1, PageCount());
    pageBox_->setRange(1, pages);
    pageBox_->setEnabled(pages > 1);
    // The page is kept where possible. If the report shrinks from 5 pages to 3 while page 5 is
    // shown, page 3 is shown instead.
    page_ = std::min(page_, pages);
    pageBox_->setValue(page_);
    UpdatePaperSize();
    ShowPage();
}

void TVorschau::SetOrientation(QPageLayout::Orientation orientation)
{
    orientation_ = orientation;
    // With a printer, Paper() reads the printer's layout and not orientation_, so the printer has
    // to be turned too.
    if (printer_)
        printer_->setPageOrientation(orientation);
    UpdateGeometry();
    Prepare();
}

void TVorschau::SetReportFont(const QFont& font)
{
    font_ = font;
    UpdateGeometry();
    Prepare();
}

void TVorschau::ApplyOptions()
{
    UpdateCaption();
    UpdateGeometry();
    Prepare();
}

void TVorschau::Print()
{
    if (!printer_) {
        ui_.Message(std::string(kNoPrinter));
        return;
    }
    QPrintDialog dialog(printer_, this);
    dialog.setMinMax(1, std::max(1, PageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool range = printer_->printRange() == QPrinter::PageRange;
    // Without a page range, pages 1 to the screen's page count are printed. PrintPages clamps the
    // range to the print layout.
    PrintPages(*printer_, range ? printer_->fromPage() : 1, range ? printer_->toPage() : PageCount());
}

void TVorschau::PrintPages(QPrinter& printer, int from, int to)
{
    // A full page puts the painter's origin at the paper's corner, matching the full rectangle the
    // geometry is built from.
    printer.setFullPage(true);
    const int dpi = printer.resolution();
    const QRect full = printer.pageLayout().fullRectPixels(dpi);
    const QRect paint = printer.pageLayout().paintRectPixels(dpi);
    // The geometry is built from the printer passed in, not from Paper(), so the layout matches
    // the device actually drawn on.
    const TPageGeometry page = MakePageGeometry(
        {full.width(), full.height(), paint.x(), paint.y(), paint.width(), paint.height(), dpi, dpi},
        options_.State().borders, font_.pointSizeF());
    try {
        engine_.Prepare(options_.State().Selected(), page, font_);
        const int count = engine_.PageCount();
        from = std::max(1, from);
        // After clamping, an empty range such as 4..2 prints nothing.
        to = std::min(to, count);
        QPainter painter;
        if (from <= to && painter.begin(&printer)) {
            // This is device pixels per tenth of a millimetre. For example, 4960 pixels across a
            // 2100-wide page gives about 2.36.
            const double scaleX = static_cast<double>(full.width()) / page.pageWidth;
            const double scaleY = static_cast<double>(full.height()) / page.pageHeight;
            for (int p = from; p <= to; ++p) {
                status_->showMessage(Q(Sprintf(kPrintingPage, p, count)));
                // Every page after the first starts a new sheet. When the printer refuses,
                // printing stops there.
                if (p > from && !printer.newPage())
                    break;
                if (printer.printerState() == QPrinter::Aborted)
                    break;
                engine_.DrawPage(painter, p, scaleX, scaleY);
            }
            painter.end();
        }
    } catch (const KamdexError& error) {
        ui_.Message(error.what(), MessageKind::Error);
    }
    // The screen shows its own layout again at the zoom it had.
    UpdateGeometry();
    Prepare();
}

bool TVorschau::ExportPdf(const std::string& path)
{
    try {
        // engine_ is handed to the export, so both paths below lay the screen out again before
        // returning.
        WriteReportPdf(engine_, path, {options_.State().Selected(), options_.State().borders, font_, orientation_});
    } catch (const KamdexError& error) {
        ui_.Message(error.what(), MessageKind::Error);
        UpdateGeometry();
        Prepare();
        return false;
    }
    UpdateGeometry();
    Prepare();
    return true;
}

void TVorschau::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp) {
        SetPage(page_ - 1);
        return;
    }
    if (event->key() == Qt::Key_PageDown) {
        SetPage(page_ + 1);
        return;
    }
    // Other keys, and Page Up or Page Down when the page does not change, still get the dialog's
    // default handling.
    QDialog::keyPressEvent(event);
}

} // namespace kamdex::print
