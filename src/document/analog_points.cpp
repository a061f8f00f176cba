/*
 * Parses, edits and orders the "increment=value" lines that hold an analog output's curve points.
 * EditAnalogCell reads the typed text with ReadTypedNumber and clamps it. For an increment it then
 * moves the number to a free one with FreeIncrement, and it writes the entry back as a line.
 * SortAnalogPoints orders the lines by their parsed increment.
 */
#include "document/analog_points.h"

#include "base/text.h"

#include <algorithm>

namespace kamdex {

namespace {

int64_t NumberOrZero(const std::string& text)
{
    return ParseInteger<int64_t>(text).value_or(0);
}

std::string Entry(int64_t increment, int64_t value)
{
    return std::to_string(increment) + "=" + std::to_string(value);
}

bool IncrementTaken(const std::vector<std::string>& lines, size_t except, int64_t increment)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (i != except && ParseAnalogPoint(lines[i]).increment == increment)
            return true;
    return false;
}

// The nearest free increment above the wanted one, else below it; when every one is taken the
// wanted one is kept (drawing and sorting accept equal increments).
int64_t FreeIncrement(const std::vector<std::string>& lines, size_t entry, int64_t wanted, int64_t max)
{
    // Example: other lines hold 5 and 6, wanted is 5 and max is 359, so up climbs to 7 and is
    // returned. Only when up stops at max and max is still taken does the search go down toward 0.
    int64_t up = wanted;
    while (IncrementTaken(lines, entry, up) && up < max)
        ++up;
    if (!IncrementTaken(lines, entry, up))
        return up;
    int64_t down = wanted;
    while (IncrementTaken(lines, entry, down) && down > 0)
        --down;
    return IncrementTaken(lines, entry, down) ? wanted : down;
}

} // namespace

TAnalogPoint ParseAnalogPoint(const std::string& line)
{
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return {NumberOrZero(line), 0};
    return {NumberOrZero(line.substr(0, equals)), NumberOrZero(line.substr(equals + 1))};
}

int64_t ReadTypedNumber(const std::string& text)
{
    // At most 18 digits after an optional minus always fit in int64_t; empty text or a lone "-"
    // reads as 0.
    const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == digits || text.size() - digits > 18)
        return 0;
    return NumberOrZero(text);
}

TAnalogCellEdit EditAnalogCell(const std::vector<std::string>& lines, size_t entry, int row,
                               const std::string& text, const TAnalogLimits& limits)
{
    TAnalogCellEdit edit;
    edit.lines = lines;
    edit.typed = ReadTypedNumber(text);
    // The spare column passes lines.size() as the excluded index, one past the end, so every
    // existing line counts as taken for it.
    const bool spare = entry >= lines.size();
    TAnalogPoint point = spare ? TAnalogPoint{} : ParseAnalogPoint(lines[entry]);
    const int64_t max = row == 0 ? limits.maxIncrement : limits.maxVoltage;
    const int64_t limited = std::clamp<int64_t>(edit.typed, 0, std::max<int64_t>(0, max));
    edit.outOfRange = limited != edit.typed;
    if (row == 0)
        point.increment = FreeIncrement(lines, spare ? lines.size() : entry, limited, max);
    else
        point.value = limited;

    if (!spare)
        edit.lines[entry] = Entry(point.increment, point.value);
    else if (point.increment != 0 || point.value != 0)
        edit.lines.push_back(Entry(point.increment, point.value));
    return edit;
}

std::vector<std::string> SortAnalogPoints(std::vector<std::string> lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return ParseAnalogPoint(a).increment < ParseAnalogPoint(b).increment;
    });
    return lines;
}

} // namespace kamdex
