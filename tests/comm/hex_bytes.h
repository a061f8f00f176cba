#pragma once
#include "comm/kavnet_daten.h"

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kamdex::test {

// "50 05 0B" -> {0x50, 0x05, 0x0B}
inline std::vector<uint8_t> HexBytes(std::string_view hex)
{
    std::vector<uint8_t> bytes;
    std::istringstream in{std::string(hex)};
    std::string pair;
    while (in >> pair)
        bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
    return bytes;
}

inline std::string ToHex(std::span<const uint8_t> bytes)
{
    std::string text;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

// A record from its address, length and data (and optionally its checksum).
inline TKAVNETDaten Record(std::string_view hex)
{
    return TKAVNETDaten::FromWire(HexBytes(hex));
}

// Address, length and data of a record: everything but the record checksum.
inline std::string RecordHex(const TKAVNETDaten& r)
{
    return ToHex(r.Bytes().first(static_cast<size_t>(r.Length()) + 2));
}

} // namespace kamdex::test
