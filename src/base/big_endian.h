#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace kamdex {

// Big-endian reading and writing of 1..4-byte unsigned values in a byte span. The caller keeps
// the offset inside the span; the functions check it and read nothing outside.
uint32_t GetBigEndian(std::span<const uint8_t> bytes, size_t offset, int width);
void SetBigEndian(std::span<uint8_t> bytes, size_t offset, int width, uint32_t value);

inline uint16_t GetWordBE(std::span<const uint8_t> bytes, size_t offset)
{
    return static_cast<uint16_t>(GetBigEndian(bytes, offset, 2));
}
inline void SetWordBE(std::span<uint8_t> bytes, size_t offset, uint16_t value)
{
    SetBigEndian(bytes, offset, 2, value);
}
inline uint32_t GetTripleBE(std::span<const uint8_t> bytes, size_t offset)
{
    return GetBigEndian(bytes, offset, 3);
}
inline void SetTripleBE(std::span<uint8_t> bytes, size_t offset, uint32_t value)
{
    SetBigEndian(bytes, offset, 3, value);
}
inline uint32_t GetLongBE(std::span<const uint8_t> bytes, size_t offset)
{
    return GetBigEndian(bytes, offset, 4);
}
inline void SetLongBE(std::span<uint8_t> bytes, size_t offset, uint32_t value)
{
    SetBigEndian(bytes, offset, 4, value);
}

} // namespace kamdex
