#pragma once
#include <QColor>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

namespace kamdex {
class TCamList;
class TLineal;
}

namespace kamdex::print {

// The colours the cam graphic is drawn in; the screen takes them from the user's colour table,
// the report from its own black-and-white choice.
struct TCamGraphicColours {
    QColor cams;
    QColor angleTimeCams;
    QColor zeroLine;
};

// Draws the rows of the cam graphic through the ruler's geometry. Every loop is bounded by what
// is visible: ticks and bands outside [L, right edge] are never visited.
class TCamGraphicPainter {
public:
    TCamGraphicPainter(QPainter& painter, const TLineal& lineal, const TCamGraphicColours& colours);

    // The ruler: ticks every minor step, labels with the position within the cycle.
    void PaintRuler(const QRect& rect, const QColor& background);
    // One output's row: the cams as bands in the lower half, angle-time cams as markers in the
    // upper half, a zero line at every cycle start, and `label` (a pin's name) at the left.
    void PaintBandRow(const QRect& rect, const QColor& background, const TCamList* cams, const QString& label);

private:
    // The pixel span [x1, x2) of the stretch [from, to) of the view, at least 2 pixels wide;
    // false when nothing of it lies in the view.
    bool PixelSpan(int64_t from, int64_t to, int left, int& x1, int& x2) const;
    // Counts the pixel columns of the stretch [from, to) of the view as covered: +1 where its
    // band begins, -1 after it ends.
    void AddBand(const QRect& rect, int64_t from, int64_t to, std::vector<int>& coverChange) const;
    // The covered columns as bands in the lower half of the row.
    void PaintBands(const QRect& rect, const std::vector<int>& coverChange);
    void PaintAngleTimeMarker(const QRect& rect, int64_t on, uint32_t time);
    void PaintZeroLines(const QRect& rect);

    QPainter& painter_;
    const TLineal& lineal_;
    TCamGraphicColours colours_;
};

} // namespace kamdex::print
