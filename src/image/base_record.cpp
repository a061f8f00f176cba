/*
 * Packs and unpacks a four-byte base record in a TEEROM image. The head byte holds the program in
 * its low nibble and the output minus one in its high nibble; the next three bytes hold two 12-bit
 * values, on and off. A dead time record writes one value into both fields and marks an off dead
 * time by setting bit 11 of each.
 */
#include "image/base_record.h"

namespace kamdex {

TBaseRecord ReadBaseRecord(const TEEROM& image, uint32_t address)
{
    const uint8_t head = image.GetByte(address);
    const uint8_t b1 = image.GetByte(address + 1);
    const uint8_t b2 = image.GetByte(address + 2);
    const uint8_t b3 = image.GetByte(address + 3);
    TBaseRecord r;
    r.program = head & 0x0F;
    // The output is stored minus one, so it reads back as 1..16.
    r.output = (head >> 4) + 1;
    // Bytes 12 34 56 after the head give on 0x123 and off 0x456.
    r.on = (static_cast<uint32_t>(b1) << 4) | (b2 >> 4);
    r.off = (static_cast<uint32_t>(b2 & 0x0F) << 8) | b3;
    return r;
}

void WriteBaseRecord(TEEROM& image, uint32_t address, const TBaseRecord& record)
{
    const auto program = static_cast<uint32_t>(record.program);
    const auto output = static_cast<uint32_t>(record.output - 1);
    image.SetByte(address, static_cast<uint8_t>((program & 0x0F) + 16 * output));
    image.SetByte(address + 1, static_cast<uint8_t>(record.on >> 4));
    // The byte cast keeps on's low nibble above off's top nibble, so values above 0xFFF lose their
    // high bits.
    image.SetByte(address + 2, static_cast<uint8_t>((record.on << 4) + ((record.off >> 8) & 0x0F)));
    image.SetByte(address + 3, static_cast<uint8_t>(record.off));
}

void WriteBaseDeadTimeRecord(TEEROM& image, uint32_t address, int program, int output, uint32_t value,
                             bool isOff)
{
    WriteBaseRecord(image, address, {program, output, value, value});
    if (isOff) {
        // 0x80 in byte 1 is bit 11 of on, 0x08 in byte 2 bit 11 of off, so an off dead time reads
        // back with 0x800 added to both.
        image.SetByte(address + 1, static_cast<uint8_t>(image.GetByte(address + 1) | 0x80));
        image.SetByte(address + 2, static_cast<uint8_t>(image.GetByte(address + 2) | 0x08));
    }
}

bool IsRecordEmptyAt(const TEEROM& image, uint32_t address, int recordSize)
{
    // The head byte is not checked: a record counts as empty when the bytes after it, up to
    // recordSize, are all 0xFF.
    for (int i = 1; i < recordSize; ++i)
        if (image.GetByte(address + static_cast<uint32_t>(i)) != 0xFF)
            return false;
    return true;
}

} // namespace kamdex
