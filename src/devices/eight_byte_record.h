#pragma once
#include "image/eerom.h"

#include <cstdint>

namespace kamdex {

// The records of the eight-byte layouts: two head bytes whose meaning each family gives, then the
// on value and the off value as 24-bit numbers.
struct TEightByteRecord {
    uint8_t head = 0;
    uint8_t second = 0;
    uint32_t on = 0;
    uint32_t off = 0;
};

// All zero without an image.
TEightByteRecord ReadEightByteRecord(const TEEROM* image, uint32_t address);
void WriteEightByteRecord(TEEROM& image, uint32_t address, const TEightByteRecord& record);

// A 24-bit header value kept as a word (bits 0..15) and a byte elsewhere (bits 16..23). Reads 0
// without an image; writing without one does nothing.
uint32_t GetSplitValue(const TEEROM* image, uint32_t lowWord, uint32_t highByte);
void SetSplitValue(TEEROM* image, uint32_t lowWord, uint32_t highByte, uint32_t value);

} // namespace kamdex
