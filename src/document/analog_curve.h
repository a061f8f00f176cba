#pragma once
#include "document/analog_points.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kamdex {

// The points an analog curve runs through, in increment order: increment 0 first (with the value
// of the first point at 0, else 1), then for each increment the first point at or after it in
// list order, and where the points end before the last increment, (resolution − 1, 1). The curve
// starts and ends on the bottom row, at the value 1.
std::vector<TAnalogPoint> CurvePoints(const std::vector<std::string>& lines, int64_t resolution);

// Pixel positions of a curve on a view of `width` × `height`. Products are formed in 64 bits and
// every position stays on the view, so a value of 0 lies on the bottom row rather than below it,
// and an empty value span or resolution draws flat instead of dividing by zero.
class TAnalogScale {
public:
    TAnalogScale(int width, int height, int64_t resolution, int64_t minValue, int64_t maxValue);
    int X(int64_t increment) const;
    int Y(int64_t value) const;

private:
    int64_t right_;
    int64_t bottom_;
    int64_t resolution_;
    int64_t minValue_;
    int64_t span_;
};

} // namespace kamdex
