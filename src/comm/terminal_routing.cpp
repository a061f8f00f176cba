#include "comm/terminal_routing.h"

#include <algorithm>

namespace kamdex {

namespace {
// A record whose data starts with this byte and goes on is a telegram, not text.
constexpr uint8_t kTelegramStart = 11;
} // namespace

bool IsTerminalRecord(const TKAVNETDaten& record, const std::set<int>& categories, TLinkMode mode)
{
    if (record.Length() == 0)
        return false;
    if (record.Byte(2) == kTelegramStart && record.Length() > 1)
        return false;
    return mode == TLinkMode::Direct || categories.contains(record.Address());
}

std::string TerminalCharacters(const TKAVNETDaten& record)
{
    const size_t length = std::min<size_t>(record.Length(), TKAVNETDaten::kMaxDataLength);
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>(record.Byte(2 + i)));
    return text;
}

} // namespace kamdex
