/*
 * Helpers for tests that work with raw file bytes: they write a vector to a file, read a whole
 * file back, and make filler data that can be reproduced from a seed.
 */
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kamdex::test {

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // trunc shrinks an existing file to exactly the new bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // istreambuf_iterator reads every byte without skipping whitespace, and a file that cannot be
    // opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A deterministic, non-trivial byte pattern of a given length.
inline std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    uint32_t x = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        // The same size and seed always give the same bytes. Each byte is bits 16 to 23 of the
        // running value after a step.
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 16);
    }
    return bytes;
}

} // namespace kamdex::test
