#pragma once
#include <cstdint>
#include <string_view>

namespace kamdex {

// One token of a command text. `text` is the exact source text of the token (a string token with
// its quotes).
struct TCommandToken {
    enum class Kind {
        End,        // the end of the text
        Word,       // a letter or "_" followed by letters, digits and "_"
        Number,     // optional "-" and decimal digits, or "$" and hexadecimal digits
        Real,       // digits followed by ".", "e", "E", "+" or "-": not accepted as a number
        String,     // from a quote to the matching quote (or the end of the text)
        Char,       // any other single character: "=", ",", "/"
    };
    Kind kind = Kind::End;
    std::string_view text;

    bool IsWord(std::string_view upperName) const;   // a word equal to the name, any letter case
    bool IsChar(char c) const { return kind == Kind::Char && text.size() == 1 && text[0] == c; }
    // The value of a number token as a 64-bit integer. Decimal digits outside the 64-bit range
    // raise "'%s' is not a valid integer value"; hexadecimal digits keep their low 64 bits unless
    // more than 16 significant digits are given, which raise the same.
    int64_t Value() const;
};

// Cuts a command text into tokens. Blanks and control characters separate tokens.
class TCommandTokenizer {
public:
    explicit TCommandTokenizer(std::string_view text);

    const TCommandToken& Current() const { return current_; }
    void Next();

private:
    std::string_view text_;
    size_t pos_ = 0;
    TCommandToken current_;
};

} // namespace kamdex
