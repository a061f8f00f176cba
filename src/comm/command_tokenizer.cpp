/*
 * Cuts a command text into tokens and turns number tokens into 64-bit integers. Next skips
 * separators and classifies what follows by its first character. Each token is a view into the
 * text given to the constructor, so that text must outlive the tokenizer and its tokens. Value
 * raises KamdexError with kNotAnInteger for a token that is no number or does not fit.
 */
#include "comm/command_tokenizer.h"

#include "base/error.h"
#include "base/format.h"
#include "base/hex_digit.h"
#include "base/text.h"
#include "comm/texts.h"

#include <limits>

namespace kamdex {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsSeparator(char c)
{
    return static_cast<uint8_t>(c) <= ' ' || c == '\x7F';
}
// Any of these after the leading digits makes the token Real, so "1.5", "2e3" and even "12-3" each
// come out as one Real token.
bool IsRealMark(char c)
{
    return c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

[[noreturn]] void NotAnInteger(std::string_view text)
{
    throw KamdexError(Sprintf(kNotAnInteger, std::string(text)));
}

} // namespace

bool TCommandToken::IsWord(std::string_view upperName) const
{
    return kind == Kind::Word && EqualsIgnoreCase(text, upperName);
}

int64_t TCommandToken::Value() const
{
    if (kind != Kind::Number || text.empty())
        NotAnInteger(text);
    // Leading zeros do not count as significant. "$0000FFFFFFFFFFFFFFFF" has 16 significant
    // digits, so it passes, and its bits give -1 as an int64. The tokenizer only puts hex digits
    // after "$".
    if (text[0] == '$') {
        uint64_t value = 0;
        int significant = 0;
        for (const char c : text.substr(1)) {
            if (significant > 0 || c != '0')
                ++significant;
            value = (value << 4) | static_cast<uint64_t>(HexDigitValue(c));
        }
        if (significant > 16)
            NotAnInteger(text);
        return static_cast<int64_t>(value);
    }
    const bool negative = text[0] == '-';
    // Accumulate towards the negative side, which holds one number more than the positive.
    int64_t value = 0;
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    for (const char c : text.substr(negative ? 1 : 0)) {
        const int digit = c - '0';
        // Checks that value * 10 - digit stays at or above kMin; the division truncates towards
        // zero. For the last digit of 9223372036854775808 the value is -922337203685477580: digit
        // 8 passes and digit 9 fails.
        if (value < (kMin + digit) / 10)
            NotAnInteger(text);
        value = value * 10 - digit;
    }
    if (!negative) {
        // The digits of kMin written without a minus have no positive counterpart, so they are
        // rejected before negating.
        if (value == kMin)
            NotAnInteger(text);
        value = -value;
    }
    return value;
}

TCommandTokenizer::TCommandTokenizer(std::string_view text) : text_(text)
{
    Next();
}

void TCommandTokenizer::Next()
{
    while (pos_ < text_.size() && IsSeparator(text_[pos_]))
        ++pos_;
    const size_t start = pos_;
    // Past the end this yields '\0', which is no letter, digit or real mark, so the scans stop
    // there.
    auto at = [&](size_t i) { return i < text_.size() ? text_[i] : '\0'; };
    auto finish = [&](TCommandToken::Kind kind) {
        current_ = {kind, text_.substr(start, pos_ - start)};
    };
    if (pos_ >= text_.size())
        return finish(TCommandToken::Kind::End);

    const char c = text_[pos_];
    if (IsLetter(c)) {
        while (IsLetter(at(pos_)) || IsDigit(at(pos_)))
            ++pos_;
        return finish(TCommandToken::Kind::Word);
    }
    if (c == '$' && HexDigitValue(at(pos_ + 1)) >= 0) {
        ++pos_;
        while (HexDigitValue(at(pos_)) >= 0)
            ++pos_;
        return finish(TCommandToken::Kind::Number);
    }
    // A "-" or "$" not followed by a digit of its kind falls through to a one-character Char
    // token.
    if (IsDigit(c) || (c == '-' && IsDigit(at(pos_ + 1)))) {
        ++pos_;
        while (IsDigit(at(pos_)))
            ++pos_;
        if (!IsRealMark(at(pos_)))
            return finish(TCommandToken::Kind::Number);
        while (IsDigit(at(pos_)) || IsRealMark(at(pos_)))
            ++pos_;
        return finish(TCommandToken::Kind::Real);
    }
    // Only the same quote closes the string. Without one, the string runs to the end of the text.
    if (c == '\'' || c == '"') {
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != c)
            ++pos_;
        if (pos_ < text_.size())
            ++pos_;
        return finish(TCommandToken::Kind::String);
    }
    ++pos_;
    finish(TCommandToken::Kind::Char);
}

} // namespace kamdex
