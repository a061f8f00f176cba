#pragma once
#include "image/eerom.h"

#include <cstdint>

namespace kamdex {

// The four-byte record of the base format:
//   byte 0: bits 0..3 program, bits 4..7 output - 1
//   byte 1: bits 11..4 of the on value
//   byte 2: bits 3..0 of the on value (high nibble), bits 11..8 of the off value (low nibble)
//   byte 3: bits 7..0 of the off value
// Positions are 12 bits wide: values from 4096 on cannot be kept.
inline constexpr int kBaseRecordSize = 4;
inline constexpr uint32_t kBaseRecordValueLimit = 4096;

struct TBaseRecord {
    int program = 0;
    int output = 1;             // 1-based
    uint32_t on = 0;
    uint32_t off = 0;
};

TBaseRecord ReadBaseRecord(const TEEROM& image, uint32_t address);
// Bits beyond the fields are cut off, as the device's format demands; callers check the range.
void WriteBaseRecord(TEEROM& image, uint32_t address, const TBaseRecord& record);

// A dead-time record keeps one value in both fields. The off dead time is told from the on dead
// time by bit 11 of both fields: its record reads value + 2048.
inline constexpr uint32_t kOffDeadTimeMarker = 2048;
// An equal pair up to this is an on dead time, one with the off marker an off dead time. A device
// keeps on dead times below 1000; a larger one read from an image stays an on dead time, so that
// it is written back as it was read.
inline constexpr uint32_t kLargestOnDeadTime = kOffDeadTimeMarker - 1;
void WriteBaseDeadTimeRecord(TEEROM& image, uint32_t address, int program, int output, uint32_t value,
                             bool isOff);

// A record is empty when every byte after byte 0 is 0xFF.
bool IsRecordEmptyAt(const TEEROM& image, uint32_t address, int recordSize);

} // namespace kamdex
