/*
 * Checks the command-word layer: the tokenizer that cuts a line into words, numbers, reals,
 * strings and single characters, the 64-bit range of its numbers, and the lookups between names
 * and codes for commands, parameters, selectors and adapter messages. The Tokens helper runs a
 * tokenizer up to its End token and returns each kind with its text, so one expectation can
 * compare a whole line. Names are looked up in both directions, in lower case, and against words
 * that share a name's hash but not its spelling.
 */
#include "base/error.h"
#include "base/text.h"
#include "comm/adapter_message.h"
#include "comm/command_table.h"
#include "comm/command_tokenizer.h"
#include "comm/name_hash.h"
#include "comm/parameter_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kamdex {
namespace {

using Kind = TCommandToken::Kind;

std::vector<std::pair<Kind, std::string>> Tokens(std::string_view text)
{
    std::vector<std::pair<Kind, std::string>> tokens;
    // Current is read before each Next, so the first token comes from the newly built tokenizer
    // and the End token itself is never collected.
    for (TCommandTokenizer t(text); t.Current().kind != Kind::End; t.Next())
        tokens.emplace_back(t.Current().kind, std::string(t.Current().text));
    return tokens;
}

TEST(CommandTokenizer, CutsWordsNumbersRealsStringsAndCharacters)
{
    using V = std::vector<std::pair<Kind, std::string>>;
    EXPECT_EQ(Tokens("ID=3"), (V{{Kind::Word, "ID"}, {Kind::Char, "="}, {Kind::Number, "3"}}));
    // Digits followed by B end as the number 5 and then a word, but digits followed by E become
    // the real 5E, so E is taken as an exponent even with no exponent digits.
    EXPECT_EQ(Tokens("5B 5E 1.5 12e3"),
              (V{{Kind::Number, "5"}, {Kind::Word, "B"}, {Kind::Real, "5E"}, {Kind::Real, "1.5"},
                 {Kind::Real, "12e3"}}));
    // A minus sign joined to digits gives a negative number and a separated one is a character; a
    // dollar sign starts a hexadecimal number only when a hex digit follows it.
    EXPECT_EQ(Tokens("-7 - 7 $1f $"),
              (V{{Kind::Number, "-7"}, {Kind::Char, "-"}, {Kind::Number, "7"}, {Kind::Number, "$1f"},
                 {Kind::Char, "$"}}));
    // The control byte 0x01 separates A_1 from _b as whitespace would, and a quote still open at
    // the end yields a string token that runs to the end of the text.
    EXPECT_EQ(Tokens("\tA_1\x01_b 'x y' 'open"),
              (V{{Kind::Word, "A_1"}, {Kind::Word, "_b"}, {Kind::String, "'x y'"}, {Kind::String, "'open"}}));
    EXPECT_TRUE(Tokens(" \r\n ").empty());
}

TEST(CommandTokenizer, NumbersAreSixtyFourBitIntegers)
{
    struct Case { const char* text; int64_t value; };
    // $FFFFFFFFFFFFFFFF wraps to -1, zeros beyond sixteen hex digits are accepted, and the
    // negative bound is allowed although its magnitude is one above INT64_MAX.
    for (const auto& c : {Case{"9223372036854775807", INT64_MAX}, Case{"-9223372036854775808", INT64_MIN},
                          Case{"$FFFFFFFFFFFFFFFF", -1}, Case{"$000000000000000000001", 1}, Case{"-0", 0}}) {
        TCommandTokenizer t(c.text);
        EXPECT_EQ(t.Current().Value(), c.value) << c.text;
    }
    // Each text lies one past a bound: INT64_MAX plus 1, INT64_MIN minus 1, and seventeen
    // significant hex digits; Value throws instead of wrapping.
    for (const char* text : {"9223372036854775808", "-9223372036854775809", "$10000000000000000"}) {
        TCommandTokenizer t(text);
        EXPECT_THROW(t.Current().Value(), KamdexError) << text;
    }
}

TEST(NameLookup, EveryNameIsFoundInAnyCaseAndOnlyWholeNamesCount)
{
    std::set<uint32_t> hashes;
    for (const auto& row : CommandTable()) {
        hashes.insert(NameHash(row.name));
        EXPECT_EQ(FindCommand(AsciiLower(row.name)), &row);
        EXPECT_EQ(CommandName(static_cast<int>(row.code)), row.name);
    }
    // If two command names shared a hash, the set would hold fewer entries than the table.
    EXPECT_EQ(hashes.size(), CommandTable().size()) << "the command names have distinct hashes";
    for (const auto& row : ParameterTable()) {
        EXPECT_EQ(FindParameter(AsciiLower(row.name)), row.number);
        EXPECT_EQ(ParameterName(row.number), row.name);
    }

    // Words with the hash of a name are not that name.
    EXPECT_EQ(NameHash("GET_INXPUT"), NameHash("GET_OUTPUT"));
    // GET_INXPUT has the same hash as GET_OUTPUT yet is not found, so a matching hash alone does
    // not make a match.
    EXPECT_EQ(FindCommand("GET_INXPUT"), nullptr);
    EXPECT_EQ(NameHash("CALC_SPEED_STFOP"), NameHash("CALC_SPEED_START"));
    EXPECT_FALSE(FindParameter("CALC_SPEED_STFOP"));
    EXPECT_FALSE(FindSelector("ACTUAL"));
    EXPECT_EQ(FindSelector("max_value"), 2);
}

TEST(NameLookup, CodesWithoutANameHaveTheFallbackTexts)
{
    EXPECT_EQ(CommandName(2), "unknown");
    EXPECT_EQ(CommandName(48), "unknown");
    // 88 is 0x58: a parameter code without a name is shown as four lowercase hex digits inside the
    // fallback text.
    EXPECT_EQ(ParameterName(88), "unknown_Parameter(0058)");
    EXPECT_EQ(ParameterName(0xFFFF), "unknown_Parameter(ffff)");
    EXPECT_EQ(SelectorText(17), "min_value_read_only");
    EXPECT_EQ(SelectorText(2), "");
    EXPECT_EQ(AdapterMessageText(190), "KAVNET Init");
    EXPECT_EQ(AdapterMessageText(195), "RX Frame Error");
    // An adapter message code without a text is shown in decimal.
    EXPECT_EQ(AdapterMessageText(47), "Unknown Error Code 47");
}

} // namespace
} // namespace kamdex
