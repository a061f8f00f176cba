/*
 * Turns a text line of cams into entries of a cam list. Decode splits the UTF-8 text into code
 * points that keep their byte offsets. TokenizeCamText groups these code points into tokens with
 * 1-based character positions and always ends the list with an End token. TCamTextParser::Parse
 * resets the list's hint and error fields and then reads semicolon-separated items: an on point
 * followed by "-", "#" or "<", the full word, or the periodic word. While a part is being read,
 * the sub-parsers leave a hint in the list saying what should come next; on a syntax error they
 * record the count, position and text, then skip to the next semicolon.
 */
#include "model/cam_text_parser.h"

#include "base/format.h"
#include "base/text.h"
#include "model/cam.h"
#include "model/cam_list.h"
#include "model/texts.h"

#include <limits>

namespace kamdex {

namespace {

// Keeps the byte offset of each character so that token text can be cut from the original bytes
// rather than rebuilt from code points.
struct CodePoint {
    char32_t cp;
    size_t byteStart;
};

// The text as code points, so that positions count characters. A malformed byte is one U+FFFD.
std::vector<CodePoint> Decode(std::string_view s)
{
    std::vector<CodePoint> out;
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const size_t start = i;
        // The number of continuation bytes is read from the lead byte's high bits, for example
        // 0xC3 gives 1. A stray continuation byte, or a lead of 0xF8 or above, gives -1.
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
        // The whole sequence must fit in the text. For "\xC3" alone, i=0, extra=1 and size=1, so
        // 0+1<1 is false and the character becomes U+FFFD.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (ok) {
            i += static_cast<size_t>(extra) + 1;
        } else {
            // Only the lead byte is consumed on failure, so a following ASCII byte is still read
            // as its own character.
            cp = 0xFFFD;
            ++i;
        }
        out.push_back({cp, start});
    }
    return out;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool IsUnknownChar(char32_t c)
{
    static constexpr std::u32string_view kUnknown =
        U"!\"$%&'()*+/:=?@[]\\^{}\u00A7\u00B0\u00C4\u00D6\u00DC\u00DF\u00E4\u00F6\u00FC";
    return kUnknown.find(c) != std::u32string_view::npos;
}

TCamTokenKind SingleCharKind(char32_t c)
{
    switch (c) {
    case ';': return TCamTokenKind::Semicolon;
    case '-': return TCamTokenKind::Minus;
    case ',': return TCamTokenKind::Comma;
    case '#': return TCamTokenKind::Hash;
    case '<': return TCamTokenKind::Less;
    case '>': return TCamTokenKind::Greater;
    default: return TCamTokenKind::End;   // not a single-character token
    }
}

// Indexed by the enum's numeric value, so the array order must follow TCamTokenKind from Integer=0
// to Greater=10; Unknown has an empty name.
std::string_view TokenName(TCamTokenKind kind)
{
    static constexpr std::string_view kNames[] = {
        kTokenNameInteger, kTokenNameReal, kTokenNameEnd, kTokenNameIdentifier, "", ";", "-", ",", "#", "<", ">"};
    return kNames[static_cast<size_t>(kind)];
}

} // namespace

std::vector<TCamToken> TokenizeCamText(std::string_view text)
{
    const auto cps = Decode(text);
    std::vector<TCamToken> tokens;
    size_t i = 0;
    // Cuts from the first byte of code point `from` up to the first byte of `to`, or to the end of
    // the text when `to` is past the last code point, so malformed bytes keep their original form.
    const auto textOf = [&](size_t from, size_t to) {
        const size_t b = cps[from].byteStart;
        const size_t e = to < cps.size() ? cps[to].byteStart : text.size();
        return std::string(text.substr(b, e - b));
    };
    const auto runWhile = [&](auto pred) {
        while (i < cps.size() && pred(cps[i].cp))
            ++i;
    };
    while (i < cps.size()) {
        const char32_t c = cps[i].cp;
        const size_t start = i;
        TCamToken t;
        // Counts code points, not bytes: in "ä-5" the two-byte "ä" is one character, so "-" is at
        // position 2.
        t.position = static_cast<int>(start) + 1;
        if (IsDigit(c)) {
            uint64_t value = 0;
            for (; i < cps.size() && IsDigit(cps[i].cp); ++i)
                value = std::min<uint64_t>(value * 10 + (cps[i].cp - '0'), std::numeric_limits<uint32_t>::max());
            t.kind = TCamTokenKind::Integer;
            t.value = static_cast<uint32_t>(value);
            // A dot starts a Real only when a digit follows it. "12.5" is a Real with value 12 and
            // text "12.5"; in "12." the dot is skipped as an unclassified character.
            if (i + 1 < cps.size() && cps[i].cp == '.' && IsDigit(cps[i + 1].cp)) {
                ++i;
                runWhile(IsDigit);
                t.kind = TCamTokenKind::Real;
            }
        } else if (IsLetter(c)) {
            // Digits end an identifier, so "ms2" gives the Identifier "ms" followed by the Integer
            // 2.
            runWhile(IsLetter);
            t.kind = TCamTokenKind::Identifier;
        } else if (IsUnknownChar(c)) {
            // A run such as "$%" becomes one Unknown token.
            runWhile(IsUnknownChar);
            t.kind = TCamTokenKind::Unknown;
        } else if (SingleCharKind(c) != TCamTokenKind::End) {
            ++i;
            t.kind = SingleCharKind(c);
        } else {
            ++i;    // blanks, tabs and the like separate tokens; other characters are passed over
            continue;
        }
        t.text = textOf(start, i);
        tokens.push_back(std::move(t));
    }
    // The closing token has an empty text, value 0 and the position one past the last character;
    // the parser relies on it as a stopping point.
    TCamToken end;
    end.position = static_cast<int>(cps.size()) + 1;
    tokens.push_back(end);
    return tokens;
}

// Never moves past the last token, which is always End. Current() therefore stays valid, and
// calling Next at the end does nothing.
void TCamTextParser::Next()
{
    if (pos_ + 1 < tokens_.size())
        ++pos_;
}

bool TCamTextParser::IsWord(std::string_view word) const
{
    return Is(TCamTokenKind::Identifier) && EqualsIgnoreCase(Current().text, word);
}

// Leaves the semicolon as the current token so that Parse can see the item boundary.
void TCamTextParser::SkipToSemicolon()
{
    while (!Is(TCamTokenKind::Semicolon) && !Is(TCamTokenKind::End))
        Next();
}

// The error count accumulates, but the text and position are overwritten, so the last error is the
// one shown. With one expected kind at End the text stays empty and the hint speaks instead.
void TCamTextParser::SyntaxError(std::initializer_list<TCamTokenKind> expected)
{
    ++list_.errorCount_;
    list_.errorPosition_ = Current().position;
    std::string text;
    if (expected.size() == 0) {
        text = std::string(kUnknownReason) + Current().text;
    } else if (expected.size() == 1) {
        // An incomplete line is no error: the hint tells what comes next.
        if (!Is(TCamTokenKind::End))
            text = Current().text + std::string(kFoundBut) + std::string(TokenName(*expected.begin()))
                   + std::string(kExpected);
    } else {
        // With several expected kinds, the offending text is named only when it is an Unknown
        // token.
        if (Is(TCamTokenKind::Unknown))
            text = Current().text + std::string(kFoundBut);
        for (const auto kind : expected)
            text += " \"" + std::string(TokenName(kind)) + "\", ";
        text += kExpected;
    }
    list_.errorText_ = text;
    SkipToSemicolon();
}

// Only the hint and error fields are reset here; the cams already in the list are not removed by
// this method.
void TCamTextParser::Parse(std::string_view text)
{
    list_.hint_.clear();
    list_.errorText_.clear();
    list_.errorCount_ = 0;
    list_.errorPosition_ = 0;
    tokens_ = TokenizeCamText(text);
    pos_ = 0;

    while (Is(TCamTokenKind::Semicolon))
        Next();
    for (;;) {
        // After a cam, reading continues only at a semicolon. Error recovery stops at a semicolon
        // or End, so anything else ends the parse.
        if (ParseCam() == Flow::Stop || !Is(TCamTokenKind::Semicolon))
            return;
        while (Is(TCamTokenKind::Semicolon))
            Next();
        // Trailing semicolons therefore never start an empty item.
        if (Is(TCamTokenKind::End))
            return;
    }
}

TCamTextParser::Flow TCamTextParser::ParseCam()
{
    if (Is(TCamTokenKind::Integer)) {
        const uint32_t on = Current().value;
        // With maxPosition_ 360, an on point of 360 reports 359 as the maximum and stops the whole
        // parse; later items are not read and the error count is not raised.
        if (on >= list_.maxPosition_) {
            list_.errorText_ = Sprintf(kValueExceedsMaximum, int64_t{on}, int64_t{list_.maxPosition_} - 1);
            return Flow::Stop;
        }
        Next();
        return ParseAfterOn(on);
    }
    // An empty item is accepted; Parse then returns because End is not a semicolon.
    if (Is(TCamTokenKind::End))
        return Flow::Continue;
    if (IsWord(kWordFull)) {
        list_.errorText_.clear();
        list_.InsertFull();
        Next();
    } else if (IsWord(kWordPeriod)) {
        ParsePeriodic();
    } else if (Is(TCamTokenKind::Identifier)) {
        // Any other word gets a message naming both accepted words; this path does not raise the
        // error count.
        list_.errorText_ = std::string(kWordFull) + std::string(kOr) + std::string(kWordPeriod) + " "
                           + std::string(kExpected);
        SkipToSemicolon();
    } else {
        SyntaxError({TCamTokenKind::Integer, TCamTokenKind::End, TCamTokenKind::Identifier});
    }
    return Flow::Continue;
}

TCamTextParser::Flow TCamTextParser::ParseAfterOn(uint32_t on)
{
    if (Is(TCamTokenKind::Minus)) {
        ParseAngleAngle(on);
    } else if (Is(TCamTokenKind::Hash) || Is(TCamTokenKind::Less)) {
        // Angle-time forms are refused for the whole line when the list does not allow them.
        if (!list_.angleTimeAllowed_) {
            list_.errorText_ = std::string(kAngleTimeNotAllowed);
            return Flow::Stop;
        }
        if (Is(TCamTokenKind::Hash))
            ParseHashTime(on);
        else
            ParseBracketTime(on);
    } else {
        SyntaxError({TCamTokenKind::Minus, TCamTokenKind::Hash, TCamTokenKind::Less});
    }
    return Flow::Continue;
}

bool TCamTextParser::ReadInteger(uint32_t& value)
{
    // Advances first, so the caller leaves the current token on the one just before the integer.
    // On failure SyntaxError has already skipped to the semicolon.
    Next();
    if (!Is(TCamTokenKind::Integer)) {
        SyntaxError({TCamTokenKind::Integer});
        return false;
    }
    value = Current().value;
    return true;
}

bool TCamTextParser::ReadComma()
{
    Next();
    // The comma hint stays in the list after success until the caller sets the next one.
    list_.hint_ = std::string(kHintComma);
    if (!Is(TCamTokenKind::Comma)) {
        SyntaxError({TCamTokenKind::Comma});
        return false;
    }
    return true;
}

void TCamTextParser::RequireLineEnd()
{
    if (!Is(TCamTokenKind::Semicolon) && !Is(TCamTokenKind::End))
        SyntaxError({TCamTokenKind::End, TCamTokenKind::Semicolon});
}

void TCamTextParser::ParseAngleAngle(uint32_t on)
{
    // If the text ends right after "-", ReadInteger's error has an empty text and this hint
    // remains as the message.
    list_.hint_ = std::string(kHintOffPoint);
    uint32_t off = 0;
    if (!ReadInteger(off))
        return;
    list_.hint_.clear();
    const uint32_t max = list_.maxPosition_;
    // The value errors only set a message and do not raise the error count. The cam is still
    // inserted unless on equals off: with maxPosition_ 360, "10-400" keeps the cam (10,400)
    // together with the off error.
    if (max < on)
        list_.errorText_ = std::string(kOnAboveMaximum);
    else if (off >= max)
        list_.errorText_ = std::string(kOffAboveMaximum);
    else if (on == off)
        list_.errorText_ = std::string(kOnEqualsOff);
    else
        list_.errorText_.clear();
    // A cam whose off lies beyond the cycle is kept, so the user sees it and can mend it.
    if (on != off)
        list_.InsertCam(TCam(on, off));
    // Steps past the off integer so that RequireLineEnd looks at what follows it.
    Next();
    RequireLineEnd();
}

void TCamTextParser::ParseHashTime(uint32_t on)
{
    list_.hint_ = std::string(kHintOffPoint);
    uint32_t time = 0;
    if (!ReadInteger(time))
        return;
    // A time above kLongestAngleTime still inserts the cam, carrying an error text.
    if (time > kLongestAngleTime)
        list_.errorText_ = std::string(kOffAboveMaximum);
    list_.InsertCam(TCam(on, time, kCamAngleTime));
    list_.hint_.clear();
    Next();
    RequireLineEnd();
}

void TCamTextParser::ParseBracketTime(uint32_t on)
{
    list_.hint_ = std::string(kHintOnIncrements);
    uint32_t time = 0;
    if (!ReadInteger(time))
        return;
    // Between the time and ">", the unit word is optional: both "5<20ms>" and "5<20>" are
    // accepted.
    list_.hint_ = std::string(kHintEnter) + " \"" + std::string(kWordMs) + "\" or \">\"";
    Next();
    if (Is(TCamTokenKind::Identifier)) {
        if (!IsWord(kWordMs)) {
            // A wrong unit word is counted as an error, but reading goes on and the word is
            // consumed.
            list_.errorText_ = fmt::format("\"{}\"{}{}{}", kWordMs, kExpected, Current().text, kFound);
            ++list_.errorCount_;
        } else {
            list_.hint_ = std::string(kHintGreater);
        }
        Next();
    } else {
        list_.hint_ = std::string(kHintGreater);
    }
    if (Is(TCamTokenKind::Greater)) {
        list_.hint_.clear();
        Next();
        RequireLineEnd();
    } else {
        SyntaxError({TCamTokenKind::Greater});
    }
    // The cam is inserted even after a missing ">" error, because the time has already been read.
    list_.InsertCam(TCam(on, time, kCamAngleTime));
}

void TCamTextParser::ParsePeriodic()
{
    // The text order is repetitions, start, period, duration, but InsertPeriodic takes the
    // duration before the period.
    uint32_t repetitions = 0, start = 0, period = 0, duration = 0;
    list_.hint_ = std::string(kHintRepetitions);
    if (!ReadInteger(repetitions) || !ReadComma())
        return;
    list_.hint_ = std::string(kHintStart);
    if (!ReadInteger(start) || !ReadComma())
        return;
    list_.hint_ = std::string(kHintPeriod);
    if (!ReadInteger(period) || !ReadComma())
        return;
    list_.hint_ = std::string(kHintDuration);
    if (!ReadInteger(duration))
        return;
    // Steps past the duration; no line-end check follows, and Parse then decides by whether the
    // current token is a semicolon.
    Next();
    list_.hint_.clear();
    list_.InsertPeriodic(repetitions, start, duration, period);
}

} // namespace kamdex
