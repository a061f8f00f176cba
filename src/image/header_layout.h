#pragma once
#include <cstdint>

namespace kamdex {

// An item the model does not have. Such an item reads as 0 (or its stated default) and is never
// written: address 255 lies inside the record area of other layouts.
inline constexpr uint8_t kAbsent = 255;

constexpr bool IsPresent(uint8_t address)
{
    return address != kAbsent;
}

// Where a model keeps each header item in its image, and the geometry of its record area. The
// defaults are the base layout; a model filter lists only what it changes:
//     constexpr HeaderLayout kLayout = {.countRange = 4, .outputs = 7, .recordStart = 96, .recordSize = 8};
struct HeaderLayout {
    uint8_t softwareVersion = 0;        // high nibble major, low nibble minor
    uint8_t typeCode = 1;
    uint8_t headerSumFirst = 4;         // the header sum adds the bytes first .. last
    uint8_t headerSumLast = 13;
    uint8_t countRange = 4;             // word: bits 0..12 count range, bits 13..15 encoder type code
    uint8_t lockedOutputs = 6;
    uint8_t outputs = 7;
    uint8_t recordCount = 8;            // word
    uint8_t encoderResolution = kAbsent;    // word, models that keep the resolution apart
    uint8_t encoderTypeCode = kAbsent;      // byte, models that keep the encoder type apart
    uint8_t language = 12;
    uint8_t deadTimeMode = 13;
    uint8_t headerSum = 14;             // word
    uint8_t zeroOffset = 16;            // word
    uint8_t flags = 18;                 // bit 0 direction, 1 Run Control, 2 names stored, 3 fieldbus, 4..7 last program
    uint8_t partialDeadTimeStart = 19;  // word
    uint8_t partialDeadTimeStop = 21;   // word, a stored 0 reads as 65536
    uint8_t netId = 23;                 // 80 + ID
    uint8_t directionOutputs = 24;      // bit 7 enabled, bits 0..1 direction
    uint8_t logicInputs = kAbsent;
    uint8_t virtualResolution = kAbsent;    // word
    uint8_t displayFactor = 10;         // word: display factor, mode, timer resolution or divisor
    uint8_t fieldbus = 27;              // 5 bytes while the fieldbus flag is set
    uint8_t slowDownCamA = 28;          // word while the fieldbus flag is clear
    uint8_t slowDownCamB = 30;          // word while the fieldbus flag is clear
    uint8_t turnCount = kAbsent;        // byte n: 2^n turns
    uint8_t turnDirection = kAbsent;    // byte 0/1, replaces flags bit 0
    uint8_t analogEndValue = kAbsent;   // word
    uint8_t analogOutputs = kAbsent;
    uint8_t angleTimeOutputs = kAbsent;
    uint8_t angleTimeBase = kAbsent;    // word
    uint8_t versionNumber = kAbsent;    // word
    uint8_t serialNumber = kAbsent;     // word
    uint8_t highDynamicOutputs = kAbsent;
    uint8_t maxTurns = kAbsent;         // word, 1 when absent
    uint8_t maxIncrementsPerTurn = kAbsent; // word, 1 when absent
    uint8_t moduleOutputs = kAbsent;    // word
    uint8_t pdInMapping = kAbsent;      // 4 bytes, indices into the mapping list
    uint8_t pdOutMapping = kAbsent;     // 4 bytes
    // Availability markers of parameters the base cannot read or write.
    uint8_t resetCounter = kAbsent;
    uint8_t clearPulse = kAbsent;
    uint8_t lastProgram = kAbsent;
    uint8_t lastAxis = kAbsent;
    uint16_t recordStart = 32;          // address of record 1
    uint8_t recordSize = 4;             // bytes per record
};

} // namespace kamdex
