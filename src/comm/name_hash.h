#pragma once
#include "base/text.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace kamdex {

// The key of a command or parameter word: from 0, for each character of the upper-cased word,
// rotate left by 2 bits and XOR the character code.
uint32_t NameHash(std::string_view word);

// Names looked up by their hash, without regard to letter case. Different words can share a hash
// ("GET_INXPUT" and GET_OUTPUT do), so a hit counts only when the whole name matches.
template <typename Value>
class THashedNames {
public:
    THashedNames() = default;
    THashedNames(std::initializer_list<std::pair<std::string_view, Value>> entries)
    {
        for (const auto& [name, value] : entries)
            Add(name, value);
    }

    // `name` is kept by reference: a name of a constant table.
    void Add(std::string_view name, Value value) { entries_.emplace(NameHash(name), std::pair(name, value)); }

    std::optional<Value> Find(std::string_view word) const
    {
        const auto [first, last] = entries_.equal_range(NameHash(word));
        for (auto it = first; it != last; ++it)
            if (EqualsIgnoreCase(it->second.first, word))
                return it->second.second;
        return std::nullopt;
    }

private:
    std::unordered_multimap<uint32_t, std::pair<std::string_view, Value>> entries_;
};

} // namespace kamdex
