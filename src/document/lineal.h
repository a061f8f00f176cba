#pragma once
#include <cstdint>

namespace kamdex {

// The tick spacing of the ruler: a label every `labelStep` counts, a minor tick every
// `minorStep`; both 0 when no label fits.
struct TRulerScale {
    int64_t labelStep = 0;
    int64_t minorStep = 0;
};

// The geometry of the cam graphic: which positions of the cycle are visible across how many
// pixels. Every band row and the ruler are drawn through it, so they always agree. The range R is
// one cycle; the zoom Z in percent shows R × 100 / Z counts across the width (100: one cycle).
// A range below 1 or a width below one pixel makes the view empty: nothing is drawn and no
// position is computed by dividing by it.
class TLineal {
public:
    static constexpr int32_t kInitialRange = 100;
    static constexpr int32_t kInitialZoom = 100;

    int32_t Range() const { return range_; }
    int32_t Zoom() const { return zoom_; }
    // The first visible position, 0 ≤ L < R.
    int64_t Left() const { return left_; }
    // The visible span in counts.
    int64_t Span() const { return span_; }
    int64_t Right() const { return left_ + span_; }
    int PixelWidth() const { return pixels_; }

    // A new cycle: the view starts at 0 again and the span follows from the zoom kept.
    void SetRange(int32_t range);
    // Zoom 0 keeps the span as it is.
    void SetZoom(int32_t zoom);
    // Any position, also a negative one or one beyond the cycle, names its place in the cycle.
    void SetLeft(int64_t position);
    void SetPixelWidth(int pixels);

    bool IsEmpty() const { return range_ < 1 || pixels_ < 1 || span_ < 1; }
    double CountsPerPixel() const;
    // The position in the cycle under pixel `x` (counted from the drawing's left edge).
    int64_t PositionOfPixel(int x) const;
    // As PositionOfPixel, but counted on from L without folding into the cycle: two pixels give
    // the span between them.
    int64_t UnfoldedPositionOfPixel(int x) const;
    // The pixel (from the drawing's left edge) where unfolded position `p` lies.
    double PixelOfPosition(int64_t p) const;

    // The tick spacing when a digit of the label font is `digitWidth` pixels wide.
    TRulerScale Scale(int digitWidth) const;

private:
    void UpdateSpan();

    int32_t range_ = kInitialRange;
    int32_t zoom_ = kInitialZoom;
    int64_t left_ = 0;
    int64_t span_ = kInitialRange;
    int pixels_ = 0;
};

} // namespace kamdex
