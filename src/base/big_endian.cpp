/*
 * Reads and writes unsigned values of 1 to 4 bytes, most significant byte first, behind a shared
 * check that throws std::out_of_range.
 */
#include "base/big_endian.h"

#include <cassert>
#include <stdexcept>

namespace kamdex {

namespace {
void CheckRange(size_t size, size_t offset, int width)
{
    // Testing offset > size first keeps size - offset from wrapping; for example size 4, offset 3,
    // width 2 throws.
    if (width < 1 || width > 4 || offset > size || size - offset < static_cast<size_t>(width))
        throw std::out_of_range("big-endian access outside the buffer");
}
} // namespace

uint32_t GetBigEndian(std::span<const uint8_t> bytes, size_t offset, int width)
{
    CheckRange(bytes.size(), offset, width);
    uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | bytes[offset + static_cast<size_t>(i)];
    return value;
}

void SetBigEndian(std::span<uint8_t> bytes, size_t offset, int width, uint32_t value)
{
    CheckRange(bytes.size(), offset, width);
    // Filling from the last byte backwards drops any bits of value above the width.
    for (int i = width - 1; i >= 0; --i) {
        bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

} // namespace kamdex
