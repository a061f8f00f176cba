/*
 * Converts between UTF-8 and Latin-1, and measures or cuts UTF-8 by characters, all through
 * DecodeOne, which reads one sequence and moves the position past it. A malformed byte is read as
 * U+FFFD and consumed alone, so every loop advances at least one byte and ends. The ASCII case and
 * blank helpers work byte by byte.
 */
#include "base/text.h"

#include <cstdint>

namespace kamdex {

namespace {

// Decodes one UTF-8 sequence at `pos`; returns the code point (or U+FFFD for a malformed
// sequence) and advances `pos` past it.
char32_t DecodeOne(std::string_view s, size_t& pos)
{
    const auto lead = static_cast<uint8_t>(s[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // The last continuation byte sits at pos + extra, so that index must lie inside the text. A
    // sequence cut off at the end yields U+FFFD for its lead byte only, and the bytes after it are
    // read again as characters of their own.
    if (pos + static_cast<size_t>(extra) >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<uint8_t>(s[pos + static_cast<size_t>(i)]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

} // namespace

std::string Utf8ToLatin1(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = DecodeOne(utf8, pos);
        // U+FFFD from a malformed byte is above 0xFF as well, so it becomes '?' like any character
        // Latin-1 lacks.
        out.push_back(cp <= 0xFF ? static_cast<char>(cp) : '?');
    }
    return out;
}

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size() * 2);
    for (const char c : latin1) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else {
            // Bytes 0x80..0xFF need two UTF-8 bytes, and b >> 6 is then 2 or 3; for example, 0xE9
            // gives 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

size_t Utf8Length(std::string_view utf8)
{
    size_t count = 0;
    for (size_t pos = 0; pos < utf8.size(); ++count)
        DecodeOne(utf8, pos);
    return count;
}

std::string Utf8Left(std::string_view utf8, size_t maxChars)
{
    size_t pos = 0;
    // A malformed byte counts as one character here, as it does in Utf8Length, so the cut never
    // falls inside a sequence that DecodeOne accepted.
    for (size_t n = 0; n < maxChars && pos < utf8.size(); ++n)
        DecodeOne(utf8, pos);
    return std::string(utf8.substr(0, pos));
}

std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string AsciiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

std::string_view Trim(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace kamdex
