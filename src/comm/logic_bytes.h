#pragma once
#include "model/logic_record.h"

#include <array>
#include <cstdint>
#include <span>

namespace kamdex {

// A logic record as SET_LOGIC sends it and GET_LOGIC returns it, seven bytes B0..B6:
//   B0     output number, + 0x40 for a marker target, + 0x80 when inverted
//   B1..B4 input 1..4: number − 1 in bits 0..4 (0 for a number of 0 or less)
//   B1     bits 6..7: trigger (rising 0x00, falling 0x40, both 0x80)
//   B2..B4 bits 5..7: operator before input 2..4 (AND 0x40, OR 0x20, AND / 0x80, OR / 0x60)
//   B5     input kinds, two bits per input from bit 0 (N 0, E 1, M 2, S 3)
//   B6     delay
using TLogicBytes = std::array<uint8_t, 7>;

// The largest output number and the largest input number the bytes can carry.
inline constexpr int kLogicBytesMaxOutput = 31;
inline constexpr int kLogicBytesMaxInput = 32;
inline constexpr int kLogicBytesMaxDelay = 255;

// Packs a record. What the bytes cannot hold is refused, never cut down: an output above 31
// ("Output identifier expected"), an input in use above 32 or of kind "I/O" ("Number expected"),
// a delay above 255 ("Delay erwartet."), a trigger or operator outside its table ("Trigger
// expected", "AND or OR expected"). An input without an operator before it is not shown and not sent.
TLogicBytes PackLogicRecord(const TLogicRecord& record);

// The record of seven logic bytes. Its Size lets the text show the trigger and the delay that the
// bytes always carry.
TLogicRecord UnpackLogicRecord(std::span<const uint8_t, 7> bytes);

} // namespace kamdex
