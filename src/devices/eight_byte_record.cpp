/*
 * Converts between image bytes and a TEightByteRecord or a split 24-bit value, with every on and
 * off value stored high byte first.
 */
#include "devices/eight_byte_record.h"

#include <array>

namespace kamdex {

TEightByteRecord ReadEightByteRecord(const TEEROM* image, uint32_t address)
{
    if (!image)
        return {};
    return {image->GetByte(address), image->GetByte(address + 1), image->GetTriple(address + 2),
            image->GetTriple(address + 5)};
}

void WriteEightByteRecord(TEEROM& image, uint32_t address, const TEightByteRecord& record)
{
    // On and off are laid out high byte first and cut to 24 bits: on 0x012345 becomes 01 23 45,
    // and any bits above 23 are lost.
    image.SetBytes(address, std::array<uint8_t, 8>{
        record.head, record.second,
        static_cast<uint8_t>(record.on >> 16), static_cast<uint8_t>(record.on >> 8), static_cast<uint8_t>(record.on),
        static_cast<uint8_t>(record.off >> 16), static_cast<uint8_t>(record.off >> 8), static_cast<uint8_t>(record.off)});
}

uint32_t GetSplitValue(const TEEROM* image, uint32_t lowWord, uint32_t highByte)
{
    return image ? uint32_t{image->GetByte(highByte)} << 16 | image->GetWord(lowWord) : 0;
}

void SetSplitValue(TEEROM* image, uint32_t lowWord, uint32_t highByte, uint32_t value)
{
    if (!image)
        return;
    // For 0x123456 the byte at highByte gets 0x12 and the word at lowWord gets 0x3456;
    // GetSplitValue joins them back in the same way.
    image->SetByte(highByte, static_cast<uint8_t>(value >> 16));
    image->SetWord(lowWord, static_cast<uint16_t>(value));
}

} // namespace kamdex
