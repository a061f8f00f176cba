/*
 * Builds in-memory TEEROM images for the filter tests by writing each header field at a fixed
 * offset, so a test can change one field through designated initializers and keep workable
 * defaults for the rest. IoImage and MultiImage turn a layout into a sized image. PutRecord,
 * RecordBytes and Rec then write and read the eight-byte records that follow the header at
 * kIoRecordStart. MultiImage selects each module before FillModuleHeader writes to it, and it
 * leaves module 0 selected.
 */
#pragma once
// Hand-built images of the I/O-mapped and multi-module models, laid out byte by byte.
#include "base/scripted_user_interaction.h"
#include "image/eerom.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kamdex::test {

// The header of a single-module I/O-mapped image (QARN 100, QARN 90, ZELVO 100).
struct TIoImageLayout {
    // Written to byte 1; the tests pass 29 to open a QARN 90 and 19 to open a ZELVO 100.
    uint8_t typeCode = 10;
    // Written to byte 0; the default 0x25 shows as "V2.5" in the info line.
    uint8_t version = 0x25;
    uint8_t maxIo = 32;
    uint8_t outputs = 24;
    uint8_t angleTimeOutputs = 0;
    uint8_t logicInputs = 0;
    // Sets both how many records are filled with 0xFF and the image size: 100 records give 192 +
    // 800 = 992 bytes.
    uint16_t records = 100;
    uint8_t encoderCode = 2;            // incremental(24V)
    uint16_t resolution = 1000;
    uint32_t countRange = 1000;
    uint32_t virtualRange = 1000;
    uint8_t deadTimeMode = 2;           // bitwise
    uint16_t deadTimeBase = 100;        // µs
    uint8_t flags = 0;
};

// Pin map addresses of the single-module header.
inline constexpr uint32_t kMapProgramEnable = 52;
inline constexpr uint32_t kMapProgramStart = 53;
inline constexpr uint32_t kMapProgram1 = 54;
inline constexpr uint32_t kMapCountEnable = 60;
inline constexpr uint32_t kMapOutputEnable = 61;
inline constexpr uint32_t kMapPreset1 = 62;
inline constexpr uint32_t kMapPllInitiator = 73;
inline constexpr uint32_t kIoRecordStart = 192;

// Writes the header fields at their single-module offsets, with words and longs going through
// SetWord and SetLong; bytes 5, 18 and 46 get fixed values that no layout field controls.
inline void FillIoHeader(TEEROM& image, const TIoImageLayout& s)
{
    image.SetByte(0, s.version);
    image.SetByte(1, s.typeCode);
    image.SetByte(4, s.maxIo);
    image.SetByte(5, 64);
    image.SetByte(6, s.outputs);
    image.SetByte(8, s.angleTimeOutputs);
    image.SetByte(9, s.logicInputs);
    image.SetWord(11, s.records);
    image.SetWord(16, s.resolution);
    image.SetWord(18, 1);
    image.SetLong(20, s.countRange);
    image.SetByte(24, s.encoderCode);
    image.SetByte(25, s.deadTimeMode);
    image.SetByte(26, s.flags);
    image.SetLong(34, s.virtualRange);
    image.SetWord(46, 60);
    image.SetWord(48, s.deadTimeBase);
    // The pin map bytes from kMapProgramEnable past kMapPreset1, and those around
    // kMapPllInitiator, start as 0xFF, which the pin tests read back as "not mapped".
    for (uint32_t a = 52; a <= 63; ++a)
        image.SetByte(a, 0xFF);
    for (uint32_t a = 71; a <= 74; ++a)
        image.SetByte(a, 0xFF);
    // Twelve bytes from 128 start with every bit set; the pin tests read 133 and 139 as the last
    // bytes of two six-byte masks.
    for (uint32_t a = 128; a < 140; ++a)
        image.SetByte(a, 0xFF);
    for (uint32_t a = kIoRecordStart; a < kIoRecordStart + 8u * s.records; ++a)
        image.SetByte(a, 0xFF);
    // The image ends right after the last record, and its used size is set to the same length.
    image.SetSize(static_cast<int>(kIoRecordStart + 8u * s.records));
    image.SetRealUsedSize(image.Size());
}

// Returns a heap image ready for a filter's AttachImage.
inline std::unique_ptr<TEEROM> IoImage(const TIoImageLayout& s)
{
    auto image = std::make_unique<TEEROM>();
    FillIoHeader(*image, s);
    return image;
}

// Puts the eight bytes of record `n` (from 1) of the selected module.
inline void PutRecord(TEEROM& image, int n, const std::array<uint8_t, 8>& bytes)
{
    // Records count from 1, so record 1 starts at kIoRecordStart (192) and record 3 at 208, inside
    // whichever module is selected.
    const uint32_t at = kIoRecordStart + 8u * static_cast<uint32_t>(n - 1);
    for (uint32_t i = 0; i < 8; ++i)
        image.SetByte(at + i, bytes[i]);
}

// Reads the eight bytes at the same offset PutRecord writes to, so a test can compare them after a
// filter has stored a record.
inline std::array<uint8_t, 8> RecordBytes(const TEEROM& image, int n)
{
    std::array<uint8_t, 8> bytes{};
    const uint32_t at = kIoRecordStart + 8u * static_cast<uint32_t>(n - 1);
    for (uint32_t i = 0; i < 8; ++i)
        bytes[i] = image.GetByte(at + i);
    return bytes;
}

// A record from its two head bytes and its on and off triples.
inline std::array<uint8_t, 8> Rec(uint8_t b0, uint8_t b1, uint32_t on, uint32_t off)
{
    // Each position is stored as three bytes, most significant first, and bits above 24 are
    // dropped: on = 0x012345 gives the bytes 0x01, 0x23, 0x45.
    return {b0, b1, static_cast<uint8_t>(on >> 16), static_cast<uint8_t>(on >> 8), static_cast<uint8_t>(on),
            static_cast<uint8_t>(off >> 16), static_cast<uint8_t>(off >> 8), static_cast<uint8_t>(off)};
}

// The header of one module image of a multi-module model (QARN 2000, QARN 200).
struct TModuleLayout {
    // Per-module counts; each entry of TMultiImageLayout::modules gets its own header from these.
    uint8_t pins = 16;
    uint8_t outputs = 8;
    uint8_t angleTimeOutputs = 0;
    uint8_t logicInputs = 0;
    uint8_t marks = 0;
    uint16_t records = 50;
    uint8_t deadTimeMode = 2;
};

// Encoder and timing values shared by all modules; they are repeated into every module header.
struct TMultiImageLayout {
    uint8_t typeCode = 20;
    uint8_t version = 0x25;
    uint8_t encoderCode = 1;            // absolute parallel
    uint16_t resolution = 16;
    uint32_t virtualRange = 1000;
    uint16_t deadTimeBase = 100;
    // One default module, so a default layout yields a one-module image in the multi-module
    // format.
    std::vector<TModuleLayout> modules = {TModuleLayout{}};
};

// Follows the same scheme as FillIoHeader at the multi-module offsets; the resolution goes in
// twice, as a word at 32 and as a long at 36.
inline void FillModuleHeader(TEEROM& image, const TMultiImageLayout& s, const TModuleLayout& m)
{
    image.SetByte(0, s.version);
    image.SetByte(1, s.typeCode);
    image.SetByte(4, m.pins);
    image.SetWord(5, 256);
    image.SetByte(7, m.outputs);
    image.SetByte(9, m.angleTimeOutputs);
    image.SetByte(10, m.logicInputs);
    image.SetByte(11, m.marks);
    image.SetWord(13, m.records);
    image.SetWord(32, s.resolution);
    image.SetWord(34, 1);
    image.SetLong(36, s.resolution);
    image.SetByte(40, s.encoderCode);
    image.SetByte(41, m.deadTimeMode);
    image.SetLong(50, s.virtualRange);
    image.SetWord(62, 60);
    image.SetWord(64, s.deadTimeBase);
    for (uint32_t a = 68; a <= 95; ++a)
        image.SetByte(a, 0xFF);
    for (uint32_t a = 103; a <= 110; ++a)
        image.SetByte(a, 0xFF);
    for (uint32_t a = 128; a < 132; ++a)
        image.SetByte(a, 0xFF);
    for (uint32_t a = kIoRecordStart; a < kIoRecordStart + 8u * m.records; ++a)
        image.SetByte(a, 0xFF);
    image.SetSize(static_cast<int>(kIoRecordStart + 8u * m.records));
    image.SetRealUsedSize(image.Size());
}

inline std::unique_ptr<TEEROM> MultiImage(const TMultiImageLayout& s)
{
    auto image = std::make_unique<TEEROM>();
    // Module 0 is selected but never added, and each later module is added before it is selected;
    // with an empty modules list no header is written at all.
    for (size_t m = 0; m < s.modules.size(); ++m) {
        if (m > 0)
            image->AddModule(static_cast<int>(m));
        image->SelectModule(static_cast<int>(m));
        FillModuleHeader(*image, s, s.modules[m]);
    }
    // Leaves the first module selected, so callers start reading or writing module 0.
    image->SelectModule(0);
    return image;
}

} // namespace kamdex::test
