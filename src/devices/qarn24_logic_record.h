#pragma once
#include "model/logic_record.h"

#include <array>
#include <cstdint>

namespace kamdex {

// A logic record of the eight-byte record family:
//   byte 0     bits 0..5 program
//   byte 1     0x80, + 0x20 negated, + 0x10 when the target is a mark; bits 0..3 target - 1 (1..16)
//   byte 2     bits 6..7 edge selector; bits 0..4 operand 1 - 1
//   bytes 3..5 bits 5..7 operator in front of operand 2..4 (1 OR, 2 AND, 3 OR /, 4 AND /);
//              bits 0..4 operand 2..4 - 1
//   byte 6     delay in ms
//   byte 7     operand kinds, two bits each from bit 0 (0 N, 1 E, 2 M, 3 S)
// Byte 1 never has bit 6 set, so a logic record is never taken for an empty one.
using TQarn24LogicBytes = std::array<uint8_t, 8>;

// Whether the record fits these bytes: program up to 63, target 1..16, operand numbers up to 32,
// delay up to 255, trigger and operators within their tables.
bool FitsQarn24LogicRecord(const TLogicRecord& record);
// The bytes of a record that fits. An operand number is written only when it is above 0, and the
// kind "I/O" is written as "N".
TQarn24LogicBytes PackQarn24LogicRecord(const TLogicRecord& record);
// The record of the bytes. An operand whose operator is none reads as "N" with number 0. `size`
// is the highest target number that shows trigger and delay.
TLogicRecord UnpackQarn24LogicRecord(const TQarn24LogicBytes& bytes, int32_t size);

} // namespace kamdex
