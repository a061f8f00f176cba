/*
 * Builds the list of port names a user can pick and converts between those names and port numbers.
 */
#include "comm/port_tool.h"

#include "base/format.h"
#include "base/text.h"
#include "comm/link_texts.h"

#include <algorithm>
#include <cctype>

namespace kamdex {

void TPortToolClass::Refresh()
{
    // Reset to a single entry, so "offline" always comes first and a refresh leaves no stale
    // names.
    names_.assign(1, std::string(kPortOffline));
    for (int n = 1; n <= kHighestPortNumber; ++n)
        if (service_.IsPortPresent(n))
            names_.push_back(NameOf(n));
}

std::string TPortToolClass::NameOf(int number)
{
    if (number == 0)
        return std::string(kPortOffline);
    if (number >= 1 && number <= kHighestPortNumber)
        return Sprintf(kPortNameFormat, std::string(kPortPrefix), number);
    return std::string(kPortUnknown);
}

int TPortToolClass::NumberOf(const std::string& name)
{
    if (name == kPortOffline)
        return 0;
    std::string compact = AsciiUpper(name);
    std::erase(compact, ' ');
    // The first three characters are taken as the prefix, so a name of three characters or fewer
    // has no number.
    if (compact.size() <= 3)
        return 0;
    // Up to two characters after the prefix are read. For example, "com 12" becomes "COM12", which
    // gives 12.
    const std::string digits = compact.substr(3, 2);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return 0;
    return std::stoi(digits);
}

} // namespace kamdex
