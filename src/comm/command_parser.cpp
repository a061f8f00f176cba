/*
 * Parses one line of the command language into a sealed KAVNET telegram. TCommandParser reads the
 * tokenizer once, from start to end. The command word picks a row and its argument syntax, and the
 * ID clause sets the address and the addressed flag. A syntax-specific method then appends payload
 * bytes, and only the end token may be left over. Put is the only writer of payload bytes and
 * keeps count_, which Parse stores as the telegram count before sealing. Each error is a
 * KamdexError naming what was expected.
 */
#include "comm/command_parser.h"

#include "base/error.h"
#include "base/format.h"
#include "base/hex_digit.h"
#include "base/text.h"
#include "comm/command_table.h"
#include "comm/command_tokenizer.h"
#include "comm/logic_bytes.h"
#include "comm/parameter_table.h"
#include "comm/telegram.h"
#include "comm/texts.h"

#include <vector>

namespace kamdex {

namespace {

using Kind = TCommandToken::Kind;

// FIRST_CAM asks for the first cam: the point 0x7F00, with MT 0xFF7F00.
constexpr int64_t kFirstCamPoint = 0xFF7F00;
// Network IDs run from 0 to 15.
constexpr int kMaxNetworkId = 15;
// One byte fewer than the telegram count, because P0 already takes one place.
constexpr int kMaxRawBytes = kMaxTelegramCount - 1;

[[noreturn]] void Fail(std::string_view message)
{
    throw KamdexError(std::string(message));
}

class TCommandParser {
public:
    explicit TCommandParser(std::string_view text) : tokens_(text) {}

    TKAVNETDaten Parse()
    {
        record_.SetByte(2, kTelegramStart);
        // A first token that is not a word, or an unknown word, selects the raw syntax. In that
        // case no command code is put, and the raw bytes start at P1.
        const TCommandRow* row = FindCommand(Token().kind == Kind::Word ? Token().text : "");
        const ArgumentSyntax syntax = row ? row->syntax : ArgumentSyntax::Raw;
        if (syntax != ArgumentSyntax::Raw)
            Put(Code(row->code));
        // The first token is consumed whatever it was.
        tokens_.Next();
        IdClause();
        Arguments(syntax);
        if (Token().kind != Kind::End)
            Fail(kEndOfCommandExpected);
        // count_ includes P0. A command with no arguments, such as "GET_POSITION ID=3", has P0 and
        // the code, giving a count of 2.
        record_.SetByte(kTelegramCountByte, static_cast<uint8_t>(count_));
        SealTelegram(record_);
        return record_;
    }

private:
    const TCommandToken& Token() const { return tokens_.Current(); }

    // Stores the next payload byte P(n) at record byte 4 + n.
    void Put(int64_t value)
    {
        // Bytes past the telegram's capacity fail with the length error instead of being written.
        if (count_ >= kMaxTelegramCount)
            Fail(kKavRecLengthWrong);
        // Only the low byte is kept, so -1 becomes 0xFF and 300 becomes 0x2C.
        record_.SetByte(static_cast<size_t>(4 + count_), static_cast<uint8_t>(value & 0xFF));
        ++count_;
    }
    void PutWord(int64_t value)
    {
        // The high byte goes first, so 0x1234 is put as 0x12 and then 0x34.
        Put(value >> 8);
        Put(value);
    }

    // message tells what was expected when the current token is not a number. A number is consumed
    // only on success.
    int64_t Number(std::string_view message)
    {
        if (Token().kind != Kind::Number)
            Fail(message);
        const int64_t value = Token().Value();
        tokens_.Next();
        return value;
    }

    // "ID = n" after the command word; without it the address stays 0 and P0 stays 0.
    void IdClause()
    {
        // Any token other than the end must start "ID =", so arguments can follow only after an ID
        // clause.
        if (Token().kind == Kind::End)
            return;
        if (!Token().IsWord("ID"))
            Fail(kIdClauseExpected);
        tokens_.Next();
        if (!Token().IsChar('='))
            Fail(kEqualsExpected);
        tokens_.Next();
        const int64_t id = Number(kNumberExpected);
        if (id < 0 || id > kMaxNetworkId)
            Fail(kIdRangeExpected);
        // The addressed flag goes into P0, and the address is the device base plus the ID.
        record_.SetByte(kAddressedFlagByte, 1);
        record_.SetAddress(static_cast<uint8_t>(TKAVNETDaten::kDeviceAddressBase + id));
    }

    // The word MT after a point asks for bits 16..23; any other token in its place is dropped.
    bool OptionalMT()
    {
        if (Token().kind == Kind::End)
            return false;
        const bool mt = Token().IsWord("MT");
        tokens_.Next();
        return mt;
    }

    void ProgramAndOutput()
    {
        Put(Number(kProgramExpected));
        Put(Number(kOutputExpected));
    }

    void Parameter()
    {
        if (Token().kind == Kind::Word) {
            const auto number = FindParameter(Token().text);
            if (!number)
                Fail(kParameterExpected);
            tokens_.Next();
            PutWord(*number);
        } else if (Token().kind == Kind::Number) {
            PutWord(Number(kParameterNumberOrNameExpected));
        } else {
            Fail(kParameterNumberOrNameExpected);
        }
    }

    // FIRST_CAM puts the word 0x7F00, and with MT the byte 0xFF. A point of 70000 (0x11170) puts
    // 0x11 and 0x70, and with MT also 0x01.
    void CamSearch()
    {
        ProgramAndOutput();
        int64_t point = 0;
        if (Token().kind == Kind::Word) {
            if (!Token().IsWord("FIRST_CAM"))
                Fail(kOnPointOrFirstCamExpected);
            tokens_.Next();
            point = kFirstCamPoint;
        } else {
            point = Number(kLastOnPointExpected);
        }
        PutWord(point);
        if (OptionalMT())
            Put(point >> 16);
    }

    // Both 16-bit points come first. Their high bytes follow only after MT, on point first.
    void CamNew()
    {
        ProgramAndOutput();
        const int64_t on = Number(kOnPointExpected);
        const int64_t off = Number(kOffPointExpected);
        PutWord(on);
        PutWord(off);
        if (OptionalMT()) {
            Put(on >> 16);
            Put(off >> 16);
        }
    }

    // The token texts are joined in upper case with blanks, so the logic text is rebuilt from
    // tokens rather than taken verbatim.
    void Logic()
    {
        Put(Number(kProgramExpected));
        std::string text;
        for (; Token().kind != Kind::End; tokens_.Next())
            text += AsciiUpper(Token().text) + " ";
        for (const uint8_t b : PackLogicRecord(TLogicRecord::CreateFromText(text)))
            Put(b);
    }

    void CamChangeShort()
    {
        // Each value is put as value/256 followed by its low byte, so 300 becomes 1 and then 44.
        for (const auto message : {kShortOnPointExpected, kShortOffPointExpected, kCamNumberExpected}) {
            const int64_t value = Number(message);
            Put(value / 256);
            Put(value);
        }
    }

    // The value is put as four bytes, most significant first: 0x12345678 becomes 12 34 56 78.
    void SetParameter()
    {
        Parameter();
        const int64_t value = Number(kValueExpected);
        PutWord(value >> 16);
        PutWord(value);
    }

    // The selector may be given as a known word or as a plain number.
    void GetParameter()
    {
        Parameter();
        if (Token().kind == Kind::Word) {
            const auto selector = FindSelector(Token().text);
            if (!selector)
                Fail(kSelectorWordExpected);
            tokens_.Next();
            Put(*selector);
        } else {
            Put(Number(kSelectorExpected));
        }
    }

    // The exact texts of the remaining tokens joined, read as pairs of hexadecimal digits; the
    // bytes replace the command code from P1 on.
    void Raw()
    {
        std::string hex;
        for (; Token().kind != Kind::End; tokens_.Next())
            hex += Token().text;
        // Because the texts are joined first, "21 0A" and "210A" give the same bytes. An odd digit
        // count fails before any byte is put.
        if (hex.size() % 2 != 0)
            Fail(kHexPairsExpected);
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < hex.size(); i += 2)
            bytes.push_back(HexPair(hex.substr(i, 2)));
        // The length is checked before any raw byte is put.
        if (bytes.size() > static_cast<size_t>(kMaxRawBytes))
            Fail(kKavRecLengthWrong);
        for (const uint8_t b : bytes)
            Put(b);
    }

    // Converts two hex digits, so "3F" gives 3*16+15, which is 63. A non-hex character fails with
    // the not-an-integer text.
    static uint8_t HexPair(std::string_view pair)
    {
        const int high = HexDigitValue(pair[0]);
        const int low = HexDigitValue(pair[1]);
        if (high < 0 || low < 0)
            throw KamdexError(Sprintf(kNotAnInteger, std::string(pair)));
        return static_cast<uint8_t>(high * 16 + low);
    }

    void Arguments(ArgumentSyntax syntax)
    {
        switch (syntax) {
        case ArgumentSyntax::None: break;
        case ArgumentSyntax::CamSearch: CamSearch(); break;
        case ArgumentSyntax::ProgramOutput: ProgramAndOutput(); break;
        case ArgumentSyntax::ScaledPosition: Number(kScaledPositionExpected); break;
        case ArgumentSyntax::CamNew: CamNew(); break;
        case ArgumentSyntax::Logic: Logic(); break;
        case ArgumentSyntax::CamChangeShort: CamChangeShort(); break;
        case ArgumentSyntax::SetParameter: SetParameter(); break;
        case ArgumentSyntax::GetLogic:
            ProgramAndOutput();
            Number(kOutputTypeExpected);
            break;
        case ArgumentSyntax::GetParameter: GetParameter(); break;
        case ArgumentSyntax::OutputName:
            Put(Number(kOutputExpected));
            Put(Number(kPointerExpected));
            break;
        case ArgumentSyntax::Raw: Raw(); break;
        }
    }

    TCommandTokenizer tokens_;
    TKAVNETDaten record_;
    int count_ = 1;     // n: the addressed flag P0 is in place
};

} // namespace

// Each call builds a fresh parser, so no state carries over from one text to the next.
TKAVNETDaten ParseCommand(std::string_view text)
{
    return TCommandParser(text).Parse();
}

} // namespace kamdex
