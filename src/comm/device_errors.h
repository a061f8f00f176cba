#pragma once
#include <span>
#include <string_view>

namespace kamdex {

// An error number a cam controller reports (1..255) with its English explanation.
struct TErrorType {
    int number;
    std::string_view text;
};

// The table in ascending order of the number; numbers not listed have no text.
std::span<const TErrorType> DeviceErrorTable();

// The text of an error number, or the empty text when the number is not in the table.
std::string_view ErrorText(int number);

} // namespace kamdex
