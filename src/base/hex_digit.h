#pragma once

namespace kamdex {

// The value of a hexadecimal digit, "0".."9", "A".."F" or "a".."f"; -1 for any other character.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The same for a byte of a telegram or a text.
constexpr int HexDigitValue(unsigned char c)
{
    return HexDigitValue(static_cast<char>(c));
}

} // namespace kamdex
