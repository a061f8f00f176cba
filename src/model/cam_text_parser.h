#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kamdex {

class TCamList;

// Kinds of the tokens of a cam line, numbered as the messages order them.
enum class TCamTokenKind : uint8_t {
    Integer = 0, Real = 1, End = 2, Identifier = 3, Unknown = 4,
    Semicolon = 5, Minus = 6, Comma = 7, Hash = 8, Less = 9, Greater = 10,
};

struct TCamToken {
    TCamTokenKind kind = TCamTokenKind::End;
    std::string text;           // the characters of the token
    uint32_t value = 0;         // integers, saturated at the largest 32-bit value
    int position = 0;           // 1-based character position of the token's start
};

// Splits a cam line into tokens; the end of the text is a token of its own.
std::vector<TCamToken> TokenizeCamText(std::string_view text);

// Reads a cam line into a cam list: adds the cams it recognises and leaves Hint, ErrorText,
// ErrorCount and ErrorPosition in the list. Never raises for user text.
class TCamTextParser {
public:
    explicit TCamTextParser(TCamList& list) : list_(list) {}
    void Parse(std::string_view text);

private:
    enum class Flow { Continue, Stop };

    const TCamToken& Current() const { return tokens_[pos_]; }
    bool Is(TCamTokenKind kind) const { return Current().kind == kind; }
    void Next();
    bool IsWord(std::string_view word) const;
    void SyntaxError(std::initializer_list<TCamTokenKind> expected);
    void SkipToSemicolon();
    // One cam starting at the current token; Stop when the whole parse has to end.
    Flow ParseCam();
    Flow ParseAfterOn(uint32_t on);
    void ParsePeriodic();
    void ParseAngleAngle(uint32_t on);
    void ParseHashTime(uint32_t on);
    void ParseBracketTime(uint32_t on);
    // Reads the next token, which must be an integer; on a syntax error answers false.
    bool ReadInteger(uint32_t& value);
    bool ReadComma();
    void RequireLineEnd();

    TCamList& list_;
    std::vector<TCamToken> tokens_;
    size_t pos_ = 0;
};

} // namespace kamdex
