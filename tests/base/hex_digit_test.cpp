#include "base/hex_digit.h"

#include <gtest/gtest.h>

#include <utility>

namespace kamdex {
namespace {

// Both cases of the letters, the digits, and the characters just outside each range.
TEST(HexDigit, ValueOrMinusOne)
{
    const std::pair<char, int> cases[] = {
        {'0', 0}, {'9', 9}, {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
        {'/', -1}, {':', -1}, {'@', -1}, {'G', -1}, {'`', -1}, {'g', -1}, {' ', -1}, {'\0', -1},
    };
    for (const auto& [c, value] : cases)
        EXPECT_EQ(HexDigitValue(c), value) << c;
    // A byte from a telegram: one above 0x7F is no digit.
    EXPECT_EQ(HexDigitValue(static_cast<unsigned char>('B')), 11);
    EXPECT_EQ(HexDigitValue(static_cast<unsigned char>(0xC1)), -1);
}

} // namespace
} // namespace kamdex
