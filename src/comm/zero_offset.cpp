#include "comm/zero_offset.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kamdex {

namespace {

struct TMinimumVersion {
    std::array<int, 6> indices;     // 0 ends a shorter list
    int above;                      // the version must be above this; -1 means always
};

// The oldest software that knows the zero point offset, by device index.
constexpr std::array<TMinimumVersion, 4> kMinimumVersions = {{
    {{6}, 31},
    {{12, 14, 15}, 19},
    {{13, 27, 28, 29, 30}, 29},
    {{31, 32, 36, 37, 38, 39}, -1},
}};
constexpr int kOtherDevicesAbove = 40;

// These models give NUMBER_OF_TURNS as a power of two.
constexpr std::array<int, 3> kTurnsAsExponent = {27, 28, 29};
constexpr int32_t kLargestExponent = 30;

constexpr std::array<int, 8> kIncrementalEncoders = {2, 5, 7, 8, 9, 10, 11, 12};

} // namespace

int SoftwareVersion(uint8_t majorChar, uint8_t minorChar)
{
    return (majorChar - '0') * 10 + (minorChar - '0');
}

bool TeachInAllowed(int deviceIndex, int version)
{
    for (const auto& row : kMinimumVersions)
        if (deviceIndex != 0 && std::find(row.indices.begin(), row.indices.end(), deviceIndex) != row.indices.end())
            return version > row.above;
    return version > kOtherDevicesAbove;
}

bool HasNoZeroPointOffset(int encoderType)
{
    return std::find(kIncrementalEncoders.begin(), kIncrementalEncoders.end(), encoderType)
        != kIncrementalEncoders.end();
}

std::optional<int64_t> TurnsOf(int deviceIndex, int32_t value)
{
    if (std::find(kTurnsAsExponent.begin(), kTurnsAsExponent.end(), deviceIndex) == kTurnsAsExponent.end())
        return value;
    if (value < 0 || value > kLargestExponent)
        return std::nullopt;
    return int64_t{1} << value;
}

std::optional<int32_t> NewZeroOffset(int64_t position, int64_t currentOffset, int64_t resolution, int64_t turns)
{
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    // The values come from 32-bit answers, so their product fits in 64 bits.
    constexpr int64_t kLargestFactor = int64_t{1} << 32;
    if (resolution < -kLargestFactor || resolution > kLargestFactor || turns < -kLargestFactor || turns > kLargestFactor)
        return std::nullopt;
    const int64_t range = resolution * turns;
    if (range <= 0 || range > kLargest)
        return std::nullopt;
    const int64_t offset = (position + currentOffset) % range;
    return static_cast<int32_t>(offset < 0 ? offset + range : offset);
}

} // namespace kamdex
