#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kamdex {

// One point of an analog curve: at `increment` of the cycle the output delivers `value` mV.
// Lists of points are kept as the model keeps them, lines "increment=value".
struct TAnalogPoint {
    int64_t increment = 0;
    int64_t value = 0;
};

// The text before the first "=" is the increment, the text after it the value; a part that is no
// number counts as 0.
TAnalogPoint ParseAnalogPoint(const std::string& line);

// A typed cell text: a decimal integer with an optional leading "-"; anything else reads as 0.
int64_t ReadTypedNumber(const std::string& text);

// The limits a cell edit keeps to.
struct TAnalogLimits {
    int64_t maxIncrement = 359;
    int64_t maxVoltage = 9999;
};

// What a cell edit of the analog table did. `entry` is the list index, the list's length being
// the spare column whose entry starts as "0=0" and joins the list once it differs from that.
struct TAnalogCellEdit {
    std::vector<std::string> lines;
    int64_t typed = 0;          // the number as typed, before limiting
    bool outOfRange = false;    // the typed number was limited
};

// Row 0 edits the increment (limited to 0 .. maxIncrement and kept unique within the list), row 1
// the value (limited to 0 .. maxVoltage). The other part of the entry stays.
TAnalogCellEdit EditAnalogCell(const std::vector<std::string>& lines, size_t entry, int row,
                               const std::string& text, const TAnalogLimits& limits);

// Ascending by increment; points with equal increments keep their order.
std::vector<std::string> SortAnalogPoints(std::vector<std::string> lines);

} // namespace kamdex
