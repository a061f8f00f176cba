#pragma once
#include "image/eerom.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace kamdex::test {

// A base-format image made by hand from the byte layout: type code, count range word (encoder
// type in bits 15..13), outputs, record count, dead-time mode and flags; the record area is
// empty (0xFF), stored names are empty and the size is what the type's length rule gives.
struct TBaseImageLayout {
    uint8_t typeCode = 2;           // QARN 2
    uint8_t version = 0x23;
    uint16_t countRangeWord = 360;  // absolute parallel, 360 positions
    uint8_t outputs = 16;
    uint16_t records = 500;
    uint8_t deadTimeMode = 0;
    uint8_t flags = 0;
};

inline std::unique_ptr<TEEROM> BaseImage(const TBaseImageLayout& layout = {})
{
    auto image = std::make_unique<TEEROM>();
    image->SetByte(0, layout.version);
    image->SetByte(1, layout.typeCode);
    image->SetWord(4, layout.countRangeWord);
    image->SetByte(7, layout.outputs);
    image->SetWord(8, layout.records);
    image->SetByte(13, layout.deadTimeMode);
    image->SetByte(18, layout.flags);
    for (uint32_t a = 32; a < 32 + 4u * layout.records && a < kImageCapacity; ++a)
        image->SetByte(a, 0xFF);
    // Stored names follow the usable records and are padded with zero bytes.
    if ((layout.flags & 4) && layout.records >= 64)
        for (uint32_t a = 32 + 4u * (layout.records - 64u); a < 32 + 4u * (layout.records - 64u) + 16u * layout.outputs; ++a)
            image->SetByte(a, 0);
    const int size = image->ImageSizeForType();
    image->SetSize(size < 0 ? 1024 : size);
    image->SetRealUsedSize(image->Size());
    return image;
}

// Puts the bytes of record n (numbered from 1) of the base format.
inline void PutRecord(TEEROM& image, int n, std::initializer_list<uint8_t> bytes)
{
    uint32_t at = 32 + 4u * static_cast<uint32_t>(n - 1);
    for (const uint8_t b : bytes)
        image.SetByte(at++, b);
}

// Writes a name slot of the base format: the characters, then zero bytes up to `length`.
inline void PutName(TEEROM& image, uint32_t at, const std::string& latin1, int length = 16)
{
    for (int i = 0; i < length; ++i)
        image.SetByte(at + static_cast<uint32_t>(i),
                      i < static_cast<int>(latin1.size()) ? static_cast<uint8_t>(latin1[static_cast<size_t>(i)]) : 0);
}

inline uint32_t RecordBytes(const TEEROM& image, int n)
{
    return image.GetLong(32 + 4u * static_cast<uint32_t>(n - 1));
}

} // namespace kamdex::test
