/*
 * Builds the case-insensitive key of a word by rotating and XORing its upper-cased character
 * codes.
 */
#include "comm/name_hash.h"

#include <bit>

namespace kamdex {

uint32_t NameHash(std::string_view word)
{
    uint32_t hash = 0;
    for (const char c : word) {
        const auto upper = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        hash = std::rotl(hash, 2) ^ upper;
    }
    return hash;
}

} // namespace kamdex
