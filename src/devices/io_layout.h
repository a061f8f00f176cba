#pragma once
#include "image/header_layout.h"

#include <cstdint>

namespace kamdex {

// Where the header of an I/O-mapped image keeps the items that the base layout table has no
// place for. The single-module header and the header of each module image hold the same items
// at different addresses; kAbsent marks an item the model does not have. Words, triples and longs
// are big-endian.
struct TIoLayout {
    uint8_t maxIo = 4;                  // pins of the device (of the module)
    uint8_t programCount = 5;
    uint8_t programCountWidth = 1;      // byte or word
    uint8_t logicMarks = 10;
    uint8_t moduleLogicLimit = kAbsent; // a further logic limit of a module
    uint8_t encoderResolution = 16;     // word, also the timer's time base
    uint8_t turns = 18;                 // word, a plain number
    uint8_t countRange = 20;            // long
    uint8_t encoderTypeCode = 24;
    uint8_t secondFlags = kAbsent;
    uint8_t busMode = 27;
    uint8_t serialHigh = 28;            // word: the serial number is high x 10000 + low
    uint8_t serialLow = 30;             // word
    uint8_t eeromLength = 32;           // word
    uint8_t virtualCountRange = 34;     // long, also the virtual count range
    uint8_t zeroOffset = 38;            // long, also the incremental start value
    uint8_t angleTimeBase = 42;         // long
    uint8_t deadTimeBase = 48;          // word, microseconds
    uint8_t largestDeadTime = 50;       // word
    // Pin maps, each pinMapWidth bytes: one byte (255 = not mapped, v = pin v + 1) or two bytes
    // (module and pin index, 255 255 = not mapped).
    uint8_t pinMapWidth = 1;
    uint8_t programEnable = 52;
    uint8_t programStart = 53;
    uint8_t programBits = 54;           // program bit 1, 2, 4 ... one after the other
    uint8_t programBitCount = 6;
    uint8_t countEnable = 60;
    uint8_t outputEnable = 61;
    uint8_t preset1 = 62;
    uint8_t preset2 = 63;
    uint8_t presetPolarity1 = 64;
    uint8_t presetPolarity2 = 65;
    uint8_t profibusId = 66;
    uint8_t virtualResolutionPerTurn = 67;  // word
    uint8_t virtualTurns = 69;              // word
    uint8_t dynamicZeroShiftMap = 71;
    uint8_t runControlOutput = 72;
    uint8_t pllInitiator = 73;
    uint8_t pllSyncOutput = 74;
    uint8_t preDivider = 75;            // stored as value - 1
    uint8_t dtcFunction = 76;
    uint8_t interfaceMode = 79;         // ZELVO 100: the Run Control interval
    uint8_t runControlType = 80;
    uint8_t optionX = 81;
    uint8_t maxEncoderDifference = 125;
    uint8_t directionMaskA = 128;
    uint8_t directionMaskB = 134;
    uint8_t directionMaskBytes = 6;
    uint8_t dynamicZeroShift = 144;     // long
    uint8_t trackA = 148;               // pin of the encoder simulation (incremental track) A
    uint8_t trackB = 149;
    uint8_t trackLength = 150;          // word, increments per turn; 0 = off
    uint8_t trackSteps = 152;           // word, increments between A and B
    uint8_t trackOffset = 154;          // word
    uint8_t pllSyncWindow = 156;        // word
    uint8_t teachInCount = kAbsent;
    uint8_t firstTeachInInput = kAbsent;
    uint8_t firstTeachInOutput = kAbsent;
};

// Bits of the flag byte.
inline constexpr uint8_t kIoFlagFieldbus = 0x80;
inline constexpr uint8_t kIoFlagLogic = 0x40;
inline constexpr uint8_t kIoFlagDataInRamOnly = 0x20;
inline constexpr uint8_t kIoFlagPresetAnd = 0x10;
inline constexpr uint8_t kIoFlagCounterClockwise = 0x04;
inline constexpr uint8_t kIoFlagDataInRamOnlyEnabled = 0x02;
inline constexpr uint8_t kIoFlagEncoderMonitoring = 0x01;

} // namespace kamdex
