#pragma once
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace kamdex {

// Internally every text is UTF-8. Files and devices keep ISO-8859-1; convert exactly at that
// boundary. A character that Latin-1 cannot hold becomes '?', and so does a malformed UTF-8 byte.
std::string Utf8ToLatin1(std::string_view utf8);
std::string Latin1ToUtf8(std::string_view latin1);

// Length limits count characters, not bytes.
size_t Utf8Length(std::string_view utf8);
// The first `maxChars` characters; never cuts a character in two.
std::string Utf8Left(std::string_view utf8, size_t maxChars);

// ASCII-only case folding for keyword comparisons ("full", "Period", "MS").
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

std::string_view Trim(std::string_view text);

// The whole text as a decimal integer of type T, independent of the locale; none when the text is
// empty, holds anything else (a blank too) or does not fit into T.
template <typename T>
std::optional<T> ParseInteger(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end)
        return std::nullopt;
    return value;
}

} // namespace kamdex
