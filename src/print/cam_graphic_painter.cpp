/*
 * Paints the cam graphic's ruler and output rows with Qt, turning positions into pixels through
 * the lineal's geometry. Each drawing step walks the cycles the view reaches through ForEachCycle
 * and adds the cycle start to offsets within the cycle. A band row first gathers every cam band
 * into a per-column difference array (AddBand, through PixelSpan), then paints the covered runs in
 * one call (PaintBands). Angle-time markers, zero lines and the label are drawn after the bands,
 * so they lie on top.
 */
#include "print/cam_graphic_painter.h"

#include "model/cam_list.h"
#include "document/cam_graphic_bands.h"
#include "document/lineal.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kamdex::print {

TCamGraphicPainter::TCamGraphicPainter(QPainter& painter, const TLineal& lineal, const TCamGraphicColours& colours)
    : painter_(painter), lineal_(lineal), colours_(colours)
{
}

void TCamGraphicPainter::PaintRuler(const QRect& rect, const QColor& background)
{
    painter_.fillRect(rect, background);
    painter_.setPen(Qt::black);
    painter_.drawLine(rect.bottomLeft(), rect.bottomRight());
    const QFontMetrics metrics = painter_.fontMetrics();
    const int32_t range = lineal_.Range();
    // The ruler stays bare when even the widest label, the range itself, would not fit across the
    // row.
    if (lineal_.IsEmpty() || metrics.horizontalAdvance(QString::number(range)) > rect.width())
        return;
    // Tick spacing is chosen from the width of one digit; a step below 1 cannot space ticks, so
    // nothing more is drawn.
    const TRulerScale scale = lineal_.Scale(metrics.horizontalAdvance(QLatin1Char('9')));
    if (scale.minorStep < 1 || scale.labelStep < 1)
        return;
    const int y0 = rect.top() + 1;
    const int h = rect.height();
    const int64_t left = lineal_.Left();
    const int64_t right = lineal_.Right();
    // Ticks restart at every cycle start, so labels name the position within the cycle.
    ForEachCycle(left, right, range, [&](int64_t start) {
        // Index of the last tick before the next cycle start: range 360 with step 10 gives 35,
        // position 350, since position 360 is the next cycle's 0.
        const int64_t lastInCycle = (range - 1) / scale.minorStep;
        // First tick at or after the left edge, rounded up: left − start = 25 with step 10 gives
        // (25 + 9) / 10 = 3, position 30. A cycle that begins inside the view starts at tick 0.
        const int64_t first = std::max<int64_t>(0, (left - start + scale.minorStep - 1) / scale.minorStep);
        const int64_t last = std::min(lastInCycle, (right - start) / scale.minorStep);
        // Pixel of the next cycle start, so that a label never runs into that cycle's 0.
        const int cycleEnd = rect.left() + static_cast<int>(lineal_.PixelOfPosition(start + range));
        for (int64_t i = first; i <= last; ++i) {
            const int64_t inCycle = i * scale.minorStep;
            const int x = rect.left() + static_cast<int>(lineal_.PixelOfPosition(start + inCycle));
            if (x < rect.left() || x > rect.right())
                continue;
            // Unlabelled ticks are a quarter of the row high, labelled ones half.
            if (inCycle % scale.labelStep != 0) {
                painter_.drawLine(x, y0, x, y0 + h / 4);
                continue;
            }
            painter_.drawLine(x, y0, x, y0 + h / 2);
            const QString text = QString::number(inCycle);
            const int textEnd = x + 2 + metrics.horizontalAdvance(text);
            if (textEnd < rect.right() && textEnd < cycleEnd)
                painter_.drawText(x + 2, y0 + h / 5 + metrics.ascent(), text);
        }
    });
}

void TCamGraphicPainter::PaintBandRow(const QRect& rect, const QColor& background, const TCamList* cams,
                                      const QString& label)
{
    painter_.fillRect(rect, background);
    if (lineal_.IsEmpty())
        return;
    if (cams) {
        // A low zoom shows a hundred cycles of every cam: the bands are first collected as the
        // pixel columns they cover, then drawn as one rectangle per covered run.
        std::vector<int> coverChange(static_cast<size_t>(rect.width()) + 1, 0);
        // coverChange has one slot more than the row is wide, so the −1 of a band that reaches the
        // right edge still has a place. Angle-time cams are left to the marker pass.
        for (const TCam& cam : cams->Cams()) {
            if (cam.IsAngleTime())
                continue;
            for (const TCamSpan& span : CamSpans(cam, lineal_.Range()))
                ForEachCycle(lineal_.Left(), lineal_.Right(), lineal_.Range(), [&](int64_t start) {
                    AddBand(rect, start + span.from, start + span.to, coverChange);
                });
        }
        PaintBands(rect, coverChange);
        for (const TCam& cam : cams->Cams())
            if (cam.IsAngleTime())
                PaintAngleTimeMarker(rect, cam.On, cam.Off);
    }
    PaintZeroLines(rect);
    if (!label.isEmpty()) {
        painter_.setPen(Qt::black);
        painter_.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, label);
    }
}

bool TCamGraphicPainter::PixelSpan(int64_t from, int64_t to, int left, int& x1, int& x2) const
{
    // The stretch is clipped to the view. A stretch that only touches the view at one end is
    // rejected, while a zero-length stretch inside it is kept and drawn 2 pixels wide.
    const int64_t a = std::max(from, lineal_.Left());
    const int64_t b = std::min(to, lineal_.Right());
    if (a > b || (a == b && from != to))
        return false;
    x1 = left + static_cast<int>(std::floor(lineal_.PixelOfPosition(a)));
    x2 = left + static_cast<int>(std::floor(lineal_.PixelOfPosition(b)));
    // The narrowest cam stays visible.
    x2 = std::max(x2, x1 + 2);
    return true;
}

void TCamGraphicPainter::AddBand(const QRect& rect, int64_t from, int64_t to, std::vector<int>& coverChange) const
{
    int x1 = 0;
    int x2 = 0;
    if (!PixelSpan(from, to, rect.left(), x1, x2))
        return;
    // x2 may equal right + 1, whose offset is the row width, the last slot of coverChange.
    x1 = std::max(x1, rect.left());
    x2 = std::min(x2, rect.right() + 1);
    if (x1 >= x2)
        return;
    // Summed from the left, these changes give each column the number of bands covering it.
    ++coverChange[static_cast<size_t>(x1 - rect.left())];
    --coverChange[static_cast<size_t>(x2 - rect.left())];
}

void TCamGraphicPainter::PaintBands(const QRect& rect, const std::vector<int>& coverChange)
{
    QList<QRect> runs;
    const int middle = rect.top() + rect.height() / 2;
    int cover = 0;
    int runStart = 0;
    // Example: bands over offsets [2, 5) and [4, 8) leave +1 at 2 and 4 and −1 at 5 and 8. The sum
    // is nonzero from 2 to 7, so one rectangle 6 pixels wide is drawn. Each +1 has its −1 inside
    // the vector, so every run is closed by the end.
    for (int x = 0; x < static_cast<int>(coverChange.size()); ++x) {
        const int before = cover;
        cover += coverChange[static_cast<size_t>(x)];
        if (before == 0 && cover > 0)
            runStart = x;
        else if (before > 0 && cover == 0)
            runs.append(QRect(rect.left() + runStart, middle, x - runStart, rect.bottom() - middle + 1));
    }
    // save and restore keep the empty pen and the cam brush from reaching later drawing.
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(colours_.cams);
    painter_.drawRects(runs);
    painter_.restore();
}

void TCamGraphicPainter::PaintAngleTimeMarker(const QRect& rect, int64_t on, uint32_t time)
{
    const QColor colour = colours_.angleTimeCams;
    // The marker fills the upper half. The text is one pixel smaller, so it fits the white box
    // under the 1-pixel bar.
    const int half = std::max(1, rect.height() / 2);
    QFont font = painter_.font();
    font.setPixelSize(std::max(1, half - 1));
    painter_.save();
    painter_.setFont(font);
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral(" %1 ").arg(time);
    const int textWidth = metrics.horizontalAdvance(text);
    // The bar runs past the text by the width of three spaces plus a tenth of the half height; the
    // arrow sits at its end.
    const int barLength = textWidth + metrics.horizontalAdvance(QStringLiteral("   ")) + half / 10;
    const int arrow = std::max(2, half / 2);
    ForEachCycle(lineal_.Left(), lineal_.Right(), lineal_.Range(), [&](int64_t start) {
        int x1 = 0;
        int x2 = 0;
        // A marker stands on a stretch one position wide from `on`; an `on` outside the cycle
        // draws nothing.
        if (on >= lineal_.Range() || !PixelSpan(start + on, start + on + 1, rect.left(), x1, x2))
            return;
        // A marker that would reach outside the row is left out rather than clipped.
        if (x1 < rect.left() || x2 > rect.right() + 1)
            return;
        painter_.fillRect(QRect(x1, rect.top(), x2 - x1, half), colour);
        painter_.fillRect(QRect(x2, rect.top(), barLength, 1), colour);
        painter_.fillRect(QRect(x2 + 1, rect.top() + 1, textWidth, half - 1), Qt::white);
        painter_.setPen(Qt::black);
        painter_.drawText(QRect(x2 + 1, rect.top() + 1, textWidth, half - 1), Qt::AlignLeft | Qt::AlignVCenter, text);
        const int tip = x2 + barLength;
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour);
        // A right triangle at the bar's end: its long side runs along the top, its short upright
        // side is at the tip.
        painter_.drawPolygon(QPolygon({QPoint(tip, rect.top()), QPoint(tip - arrow, rect.top()),
                                       QPoint(tip, rect.top() + std::max(1, arrow / 3))}));
    });
    painter_.restore();
}

void TCamGraphicPainter::PaintZeroLines(const QRect& rect)
{
    QList<QLine> lines;
    ForEachCycle(lineal_.Left(), lineal_.Right(), lineal_.Range(), [&](int64_t start) {
        // A cycle that began left of the view has its zero line off the row.
        if (start < lineal_.Left())
            return;
        const int x = rect.left() + static_cast<int>(lineal_.PixelOfPosition(start));
        if (x <= rect.right())
            lines.append(QLine(x, rect.top(), x, rect.bottom()));
    });
    painter_.setPen(colours_.zeroLine);
    painter_.drawLines(lines);
}

} // namespace kamdex::print
