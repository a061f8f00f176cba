/*
 * Turns the stored "increment=value" lines of an analog output into the points a curve is drawn
 * through, and maps increments and values to pixel positions on a view. CurvePoints parses and
 * orders the lines, then walks the increments upward, each step jumping past the point just taken.
 * TAnalogScale is built once per view size and range and then answers X and Y for each point.
 */
#include "document/analog_curve.h"

#include <algorithm>
#include <cmath>

namespace kamdex {

std::vector<TAnalogPoint> CurvePoints(const std::vector<std::string>& lines, int64_t resolution)
{
    std::vector<TAnalogPoint> points;
    points.reserve(lines.size());
    for (const std::string& line : lines)
        points.push_back(ParseAnalogPoint(line));
    // The stable sort keeps list order among equal increments, so the lower_bound calls below find
    // the first listed point at an increment.
    std::stable_sort(points.begin(), points.end(),
                     [](const TAnalogPoint& a, const TAnalogPoint& b) { return a.increment < b.increment; });

    std::vector<TAnalogPoint> curve;
    auto next = std::lower_bound(points.begin(), points.end(), int64_t{0},
                                 [](const TAnalogPoint& p, int64_t at) { return p.increment < at; });
    curve.push_back(next != points.end() && next->increment == 0 ? *next : TAnalogPoint{0, 1});
    // Each step resumes one past the point taken. With resolution 360 and a last point at 300, at
    // becomes 301; nothing lies at or after it, so (359, 1) is pushed and at becomes 360, which
    // ends the loop.
    for (int64_t at = 1; at < resolution;) {
        next = std::lower_bound(next, points.end(), at,
                                [](const TAnalogPoint& p, int64_t a) { return p.increment < a; });
        const TAnalogPoint point = next != points.end() ? *next : TAnalogPoint{resolution - 1, 1};
        curve.push_back(point);
        at = point.increment + 1;
    }
    return curve;
}

TAnalogScale::TAnalogScale(int width, int height, int64_t resolution, int64_t minValue, int64_t maxValue)
    : right_(std::max(0, width - 1)), bottom_(std::max(0, height - 1)), resolution_(std::max<int64_t>(1, resolution)),
      minValue_(minValue), span_(std::max<int64_t>(1, maxValue - minValue))
{
}

int TAnalogScale::X(int64_t increment) const
{
    const double x = std::trunc(static_cast<double>(increment * right_) / static_cast<double>(resolution_));
    return static_cast<int>(std::clamp<double>(x, 0, static_cast<double>(right_)));
}

int TAnalogScale::Y(int64_t value) const
{
    const int64_t rows = bottom_ + 1;
    // Row 0 is the top: a value at minValue gives rows, which is clamped to bottom_, and a value
    // at maxValue gives 0.
    const double y = std::trunc(static_cast<double>(rows)
                                - static_cast<double>(rows * (value - minValue_)) / static_cast<double>(span_));
    return static_cast<int>(std::clamp<double>(y, 0, static_cast<double>(bottom_)));
}

} // namespace kamdex
