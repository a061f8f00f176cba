#pragma once
#include <cstdint>
#include <optional>

namespace kamdex {

// The version number of a GET_TYPE answer: the first two version characters as major * 10 + minor.
int SoftwareVersion(uint8_t majorChar, uint8_t minorChar);

// Whether a device of this index takes the teach-in with software version `version`.
bool TeachInAllowed(int deviceIndex, int version);

// Whether an encoder type, as GET_CONFIG_PARA reports it, is incremental: such an encoder counts
// from where it was switched on and has no zero point offset.
bool HasNoZeroPointOffset(int encoderType);

// The number of turns of a NUMBER_OF_TURNS value. Some models give it as a power of two; an
// exponent outside 0..30 gives nothing.
std::optional<int64_t> TurnsOf(int deviceIndex, int32_t value);

// The offset that makes `position` the new zero: (position + offset) modulo resolution * turns,
// never negative. Nothing when the range resolution * turns is not a positive 32-bit number.
std::optional<int32_t> NewZeroOffset(int64_t position, int64_t currentOffset, int64_t resolution, int64_t turns);

} // namespace kamdex
