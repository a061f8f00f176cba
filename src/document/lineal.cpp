/*
 * Maps between positions in the cycle and pixels of a view that shows span counts starting at the
 * left position. UpdateSpan derives the span from range and zoom whenever either changes. Every
 * conversion first checks IsEmpty, so it never divides by a zero width or span. Scale picks the
 * ruler's tick steps from the pixel width and the width of the labels.
 */
#include "document/lineal.h"

#include <cmath>

namespace kamdex {

void TLineal::SetRange(int32_t range)
{
    range_ = range;
    left_ = 0;
    UpdateSpan();
}

void TLineal::SetZoom(int32_t zoom)
{
    if (zoom == zoom_ || zoom == 0)
        return;
    zoom_ = zoom;
    UpdateSpan();
}

void TLineal::UpdateSpan()
{
    if (range_ < 1 || zoom_ < 1) {
        span_ = 0;
        return;
    }
    // For example, range 3600 at zoom 200 gives a span of 1800. The span never drops below 1, so a
    // very large zoom cannot empty the view.
    span_ = static_cast<int64_t>(range_) * 100 / zoom_;
    if (span_ < 1)
        span_ = 1;
}

void TLineal::SetLeft(int64_t position)
{
    if (range_ < 1) {
        left_ = 0;
        return;
    }
    // The double modulo also folds negative positions: with range 100, -30 gives ((-30 % 100) +
    // 100) % 100 = 70.
    left_ = ((position % range_) + range_) % range_;
}

void TLineal::SetPixelWidth(int pixels)
{
    pixels_ = pixels;
}

double TLineal::CountsPerPixel() const
{
    return IsEmpty() ? 0.0 : static_cast<double>(span_) / pixels_;
}

int64_t TLineal::UnfoldedPositionOfPixel(int x) const
{
    if (IsEmpty())
        return 0;
    return static_cast<int64_t>(std::trunc(CountsPerPixel() * x)) + left_;
}

int64_t TLineal::PositionOfPixel(int x) const
{
    if (IsEmpty())
        return 0;
    return ((UnfoldedPositionOfPixel(x) % range_) + range_) % range_;
}

double TLineal::PixelOfPosition(int64_t p) const
{
    if (IsEmpty())
        return 0.0;
    return static_cast<double>(p - left_) / CountsPerPixel();
}

TRulerScale TLineal::Scale(int digitWidth) const
{
    if (IsEmpty() || digitWidth < 1)
        return {};
    // Labels need more room the more digits the largest visible position has.
    int digits = 1;
    for (int64_t value = Right(); value >= 10; value /= 10)
        ++digits;
    // Worked example: span 1000 over 500 pixels with 8-pixel digits. Right is 1000, which has 4
    // digits, so the spacing is 48 pixels and 10 labels fit. Leading is 100, which reduces to 1
    // with power 100, giving label step 200 and minor step 100.
    const int spacing = digitWidth * (digits <= 4 ? 6 : digits <= 10 ? 12 : 18);
    const int labels = pixels_ / spacing;
    if (labels < 1)
        return {};
    int64_t leading = span_ / labels;
    if (leading < 1)
        leading = 1;
    int64_t power = 1;
    while (leading > 9) {
        leading /= 10;
        power *= 10;
    }
    const int64_t factor = leading == 1 ? 2 : leading <= 4 ? 5 : 10;
    return {factor * power, power};
}

} // namespace kamdex
