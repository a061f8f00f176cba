/*
 * Renders a report as an A4 PDF. The layout geometry comes from a computed A4 sheet, the printer
 * is prepared with it, and each page is drawn onto the PDF writer, scaled from tenths of a
 * millimetre to the writer's pixels. Output goes through a QSaveFile, so `path` is replaced only
 * by a committed file.
 */
#include "print/pdf_export.h"

#include "base/error.h"
#include "base/format.h"
#include "platform/qt_text.h"
#include "print/qarn_printer.h"
#include "print/texts.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

namespace kamdex::print {

namespace {

constexpr int kPdfResolution = 600;

} // namespace

QFont DefaultReportFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    return font;
}

TPaper A4Sheet(QPageLayout::Orientation orientation, int dpi)
{
    QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        mm.transpose();
    // 210 mm at 600 dpi gives 4960.6, rounded to 4961 dots.
    const int width = static_cast<int>(std::lround(mm.width() * dpi / 25.4));
    const int height = static_cast<int>(std::lround(mm.height() * dpi / 25.4));
    return {width, height, 0, 0, width, height, dpi, dpi};
}

int WriteReportPdf(TQarnPrinter& printer, const std::string& path, const TReportFormat& format)
{
    const auto failed = [&] { return KamdexError(Sprintf(kPdfWriteFailed, path)); };
    QSaveFile file(Q(path));
    if (!file.open(QIODevice::WriteOnly))
        throw failed();
    QPdfWriter writer(&file);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), format.orientation, QMarginsF(0, 0, 0, 0)));
    // With zero margins this is the whole sheet, at the same resolution as the computed geometry.
    const QRect paper = writer.pageLayout().fullRectPixels(kPdfResolution);
    const TPageGeometry page = MakePageGeometry(A4Sheet(format.orientation, kPdfResolution), format.borders, format.font.pointSizeF());
    printer.Prepare(format.style, page, format.font);
    // Writer pixels per tenth of a millimetre: about 4961 / 2100 ≈ 2.36 across a portrait sheet.
    const double scaleX = static_cast<double>(paper.width()) / page.pageWidth;
    const double scaleY = static_cast<double>(paper.height()) / page.pageHeight;
    QPainter painter;
    if (!painter.begin(&writer))
        throw failed();
    for (int p = 1; p <= printer.PageCount(); ++p) {
        // The writer already stands on the first page, so only each later page is opened before it
        // is drawn.
        if (p > 1)
            writer.newPage();
        printer.DrawPage(painter, p, scaleX, scaleY);
    }
    painter.end();
    if (!file.commit())
        throw failed();
    return printer.PageCount();
}

} // namespace kamdex::print
