/*
 * Draws the report on any QPainter. Prepare builds the report tables from the bound filter,
 * measures text in the given font and keeps a TReportLayout. DrawPage then renders one cached
 * page, scaling the layout's tenths of a millimetre into device units. Each placed line becomes
 * the expanded page header, a single left-aligned text, or cells at its table's tab stops with an
 * optional cam drawing in one column, and then gets its frame rules. DrawPage draws nothing until
 * Prepare has succeeded.
 */
#include "print/qarn_printer.h"

#include "document/lineal.h"
#include "image/qarn_filter.h"
#include "platform/qt_text.h"
#include "print/cam_graphic_painter.h"
#include "print/report_content.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace kamdex::print {

namespace {

constexpr std::string_view kVersionText = "Kamdex/32";

// A length of the layout in device units.
int Device(int tenths, double scale)
{
    // Truncates toward zero; for example 15 tenths at scale 2.5 gives 37 units.
    return static_cast<int>(tenths * scale);
}

QFont HeadFont(QFont font)
{
    font.setBold(true);
    font.setItalic(true);
    return font;
}

// Text widths in tenths of a millimetre: at a pixel size equal to the text height in tenths, one
// pixel is one tenth of a millimetre.
TTextMeasure MeasureIn(const QFont& base, int textHeight)
{
    QFont plain = base;
    plain.setPixelSize(std::max(1, textHeight));
    const QFontMetricsF plainMetrics(plain);
    const QFontMetricsF headMetrics(HeadFont(plain));
    // The metrics are captured by value, so the returned measure outlives this call; widths are
    // rounded up to whole tenths.
    return [plainMetrics, headMetrics](const std::string& text, bool bold) {
        return static_cast<int>(std::ceil((bold ? headMetrics : plainMetrics).horizontalAdvance(Q(text))));
    };
}

// The pen is at least one device unit wide, and each rule is moved half a pen inward so the stroke
// stays inside the slot; flat caps keep the rule ends at the slot corners.
void DrawFrame(QPainter& painter, const QRect& slot, uint8_t frame, double scaleX)
{
    if (frame == 0)
        return;
    const int pen = std::max(1, Device((frame & kFrameThick) ? kThickPen : kThinPen, scaleX));
    painter.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::FlatCap));
    const int half = pen / 2;
    if (frame & kFrameLeft)
        painter.drawLine(slot.left() + half, slot.top(), slot.left() + half, slot.bottom());
    if (frame & kFrameRight)
        painter.drawLine(slot.right() - half, slot.top(), slot.right() - half, slot.bottom());
    if (frame & kFrameTop)
        painter.drawLine(slot.left(), slot.top() + half, slot.right(), slot.top() + half);
    if (frame & kFrameBottom)
        painter.drawLine(slot.left(), slot.bottom() - half, slot.right(), slot.bottom() - half);
}

} // namespace

TQarnPrinter::TQarnPrinter(TQarnFilter& filter, std::string path) : filter_(filter), path_(std::move(path)) {}

THeaderValues TQarnPrinter::HeaderValues() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QFileInfo file(Q(path_));
    // A missing file gives an invalid time, which leaves the file date and time empty below.
    const QDateTime modified = file.exists() ? file.lastModified() : QDateTime();
    THeaderValues values;
    values.date = S(now.toString(QStringLiteral("dd.MM.yyyy")));
    values.time = S(now.toString(QStringLiteral("HH:mm:ss")));
    values.fullPath = path_;
    values.fileName = S(file.fileName());
    values.fileDate = modified.isValid() ? S(modified.toString(QStringLiteral("dd.MM.yyyy"))) : "";
    values.fileTime = modified.isValid() ? S(modified.toString(QStringLiteral("HH:mm:ss"))) : "";
    values.version = std::string(kVersionText);
    return values;
}

void TQarnPrinter::Prepare(const TPrintSettings& style, const TPageGeometry& page, const QFont& font)
{
    // Dropping the old layout first means a throw from building or laying out leaves no pages at
    // all.
    layout_.reset();
    font_ = font;
    std::vector<TReportTable> tables = BuildReportTables(filter_, style.options, filter_.GetComment());
    // The measure uses the text height in tenths as the pixel size, so widths come out in tenths,
    // matching the geometry.
    layout_ = std::make_unique<TReportLayout>(std::move(tables), style, HeaderValues(), page,
                                              MeasureIn(font, page.textHeight));
}

void TQarnPrinter::DrawPage(QPainter& painter, int page, double scaleX, double scaleY) const
{
    // A missing layout or a page outside 1..PageCount draws nothing.
    if (!layout_ || page < 1 || page > layout_->PageCount())
        return;
    const TPageGeometry& g = layout_->Geometry();
    QFont plain = font_;
    plain.setPixelSize(std::max(1, Device(g.textHeight, scaleY)));
    const QFont head = HeadFont(plain);
    const int thick = kThickPen;
    const int left = Device(g.left, scaleX);
    const int right = Device(g.left + g.width, scaleX);
    painter.save();
    for (const TPlacedLine& placed : layout_->Page(page).lines) {
        // Both edges are scaled from tenths separately, so neighbouring slots share a boundary
        // line.
        const int top = Device(g.top + g.lineHeight * placed.slot, scaleY);
        const int bottom = Device(g.top + g.lineHeight * (placed.slot + 1), scaleY);
        const QRect slot(QPoint(left, top), QPoint(right, bottom));
        painter.setFont(placed.head ? head : plain);
        painter.setPen(Qt::black);
        const TReportLine& line = *placed.line;
        if (placed.pageHeader) {
            const int align = layout_->Style().alignment;
            const Qt::Alignment h = align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft;
            // The header is inset by a thick pen plus 20 tenths on each side; alignment 1 centres,
            // 2 right-aligns, and any other value aligns left.
            painter.drawText(slot.adjusted(Device(thick + 20, scaleX), 0, -Device(thick + 20, scaleX), 0),
                             h | Qt::AlignVCenter, Q(layout_->HeaderText(page)));
        } else if (!line.tabbed || placed.table < 0) {
            // An untabbed line, or one not tied to a table, shows only its first cell, starting a
            // thick pen from the left border.
            painter.drawText(QRect(QPoint(Device(g.left + thick, scaleX), top), QPoint(right, bottom)),
                             Qt::AlignLeft | Qt::AlignVCenter, Q(line.cells.empty() ? "" : line.cells.front()));
        } else {
            const TTabStops& tabs = layout_->Stops(placed.table);
            // Cells beyond the table's stops are not drawn; every stop after the first gets a thin
            // vertical rule, and the pen is then reset to plain black for the text.
            for (size_t i = 0; i < line.cells.size() && i < tabs.stops.size(); ++i) {
                const int x = Device(tabs.stops[i], scaleX);
                const int next = i + 1 < tabs.stops.size() ? Device(tabs.stops[i + 1], scaleX)
                                                           : Device(tabs.rightEdge, scaleX);
                if (i > 0) {
                    painter.setPen(QPen(Qt::black, std::max(1, Device(kThinPen, scaleX))));
                    painter.drawLine(x, top, x, bottom);
                    painter.setPen(Qt::black);
                }
                // The graphic's column gets no text; its drawing is made after the loop.
                if (line.graphic && line.graphic->column == static_cast<int>(i))
                    continue;
                // Text starts a thick pen plus 20 tenths after its stop and ends at the next stop,
                // or at the right edge for the last cell.
                const QRect cell(QPoint(Device(tabs.stops[i] + thick + 20, scaleX), top), QPoint(next, bottom));
                painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, Q(line.cells[i]));
            }
            // The drawing spans from its stop to the right edge, one device unit inside the slot
            // at top and bottom; a column past the last stop is skipped.
            if (line.graphic && static_cast<size_t>(line.graphic->column) < tabs.stops.size())
                DrawGraphic(painter, *line.graphic,
                            QRect(QPoint(Device(tabs.stops[static_cast<size_t>(line.graphic->column)] + thick, scaleX),
                                         top + 1),
                                  QPoint(Device(tabs.rightEdge, scaleX), bottom - 1)));
        }
        DrawFrame(painter, slot, placed.frame, scaleX);
    }
    painter.restore();
}

void TQarnPrinter::DrawGraphic(QPainter& painter, const TGrafikdruck& order, const QRect& rect) const
{
    // A rectangle narrower or lower than 2 units is skipped. The ruler is scaled so that the
    // filter's position range fills the rectangle's width.
    if (rect.width() < 2 || rect.height() < 2)
        return;
    // A drawing that fails leaves its part out; the text of the report stays.
    painter.save();
    painter.setClipRect(rect);
    try {
        TLineal lineal;
        lineal.SetRange(static_cast<int32_t>(filter_.GetPositionRange()));
        lineal.SetPixelWidth(rect.width());
        const TCamGraphicColours colours{Qt::black, Qt::darkGray, Qt::gray};
        TCamGraphicPainter drawing(painter, lineal, colours);
        if (!order.cams) {
            drawing.PaintRuler(rect, Qt::white);
        } else {
            const TOutput* output = filter_.Output(order.program, order.output);
            // A missing output still paints an empty band row, with a null cam list.
            drawing.PaintBandRow(rect, Qt::white, output ? &output->CamList() : nullptr, QString());
        }
    } catch (const std::exception&) {
    }
    // The restore runs after the catch, so the clip is undone even when drawing fails.
    painter.restore();
}

} // namespace kamdex::print
