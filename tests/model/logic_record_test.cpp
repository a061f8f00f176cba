/*
 * Tests of TLogicRecord: parsing one text line into a target, up to four operands joined by three
 * operators, a trigger and a delay; the error text raised for bad input; rendering back to display
 * text under a TLogicDisplayContext whose offsets shift the numbers shown; appending and removing
 * combinations, with messages going through a scripted user interaction; and the key that
 * identifies a record. Display texts are compared byte for byte, so their spacing and trailing
 * blanks are part of each expectation.
 */
#include "base/error.h"
#include "base/scripted_user_interaction.h"
#include "model/logic_record.h"
#include "model/texts.h"

#include <gtest/gtest.h>

#include <limits>

namespace kamdex {
namespace {

// Turns a parse into its message so that the parameterised cases can compare texts; a successful
// parse yields the empty string, which is how the last two cases state that their text is
// accepted.
std::string ParseError(const std::string& text)
{
    try {
        TLogicRecord::CreateFromText(text);
    } catch (const KamdexError& e) {
        return e.what();
    }
    return "";
}

TEST(LogicRecordParse, OutputRecordWithEveryPart)
{
    // An operator is stored in the slot of the operand it follows, so the slot after the last
    // operand stays kOperatorNone.
    const auto r = TLogicRecord::CreateFromText("/A5 = E2 AND NOT M3, Steigend, 20");
    EXPECT_TRUE(r.Negated);
    EXPECT_EQ(r.Kind, kLogicTargetOutput);
    EXPECT_EQ(r.Number, 5);
    EXPECT_EQ(r.Operands[0], (TLogicOperand{kOperandInput, 2}));
    EXPECT_EQ(r.Operators[0], kOperatorAndNot);
    EXPECT_EQ(r.Operands[1], (TLogicOperand{kOperandMarker, 3}));
    EXPECT_EQ(r.Operators[1], kOperatorNone);
    EXPECT_EQ(r.Trigger, kTriggerRisingEdge);
    EXPECT_EQ(r.Delay, 20);
}

TEST(LogicRecordParse, OperatorsTriggersAndTargets)
{
    // Spaces around "=" and "," are optional, keywords are read in any letter case ("not",
    // "fallend"), "/" before an operand gives the NOT form of the operator in front of it, and an
    // omitted delay reads as 0.
    const auto r = TLogicRecord::CreateFromText("M7=S1 OR/E4 AND N9 OR not M2,fallend");
    EXPECT_EQ(r.Kind, kLogicTargetMarker);
    EXPECT_EQ(r.Number, 7);
    EXPECT_FALSE(r.Negated);
    EXPECT_EQ(r.Operators, (std::array<uint8_t, 3>{kOperatorOrNot, kOperatorAnd, kOperatorOrNot}));
    EXPECT_EQ(r.Operands[0], (TLogicOperand{kOperandS, 1}));
    EXPECT_EQ(r.Operands[1], (TLogicOperand{kOperandInput, 4}));
    EXPECT_EQ(r.Operands[2], (TLogicOperand{kOperandCam, 9}));
    EXPECT_EQ(r.Operands[3], (TLogicOperand{kOperandMarker, 2}));
    EXPECT_EQ(r.Trigger, kTriggerFallingEdge);
    EXPECT_EQ(r.Delay, 0);
    // 65535 is accepted and the error cases refuse 65536, so the delay fits sixteen bits.
    EXPECT_EQ(TLogicRecord::CreateFromText("A1 = E1, BEIDE, 65535").Trigger, kTriggerBothEdges);
    EXPECT_EQ(TLogicRecord::CreateFromText("A1 = E1, BEIDE, 65535").Delay, 65535);
}

TEST(LogicRecordParse, TrivialRecordPassesTheCamThrough)
{
    const auto r = TLogicRecord::CreateFromText("A5 = N5");
    EXPECT_TRUE(r.IsTrivial(5));
    // Each following line changes one thing from the trivial case: the number asked for, a marker
    // target, negation, a trigger, a delay, the operand kind or a second operand.
    EXPECT_FALSE(r.IsTrivial(6));
    // A marker driven by a cam is a real function even when its numbers match.
    EXPECT_FALSE(TLogicRecord::CreateFromText("M5 = N5").IsTrivial(5));
    EXPECT_FALSE(TLogicRecord::CreateFromText("/A5 = N5").IsTrivial(5));
    EXPECT_FALSE(TLogicRecord::CreateFromText("A5 = N5, Fallend").IsTrivial(5));
    EXPECT_FALSE(TLogicRecord::CreateFromText("A5 = N5, Steigend, 1").IsTrivial(5));
    EXPECT_FALSE(TLogicRecord::CreateFromText("A5 = E5").IsTrivial(5));
    EXPECT_FALSE(TLogicRecord::CreateFromText("A5 = N5 AND N0").IsTrivial(5));
}

struct ErrorCase {
    const char* text;
    std::string expected;
};

class LogicRecordErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LogicRecordErrors, RaisesTheTextToShow)
{
    EXPECT_EQ(ParseError(GetParam().text), GetParam().expected) << GetParam().text;
}

// Empty, oversized or trailing-garbage numbers give the standard integer message; a comma with
// nothing after it counts as a missing trigger or delay, while "A5 =" parses without error.
INSTANTIATE_TEST_SUITE_P(Texts, LogicRecordErrors, ::testing::Values(
    ErrorCase{"A5 E2", std::string(kLogicEqualsExpected)},
    ErrorCase{"A5 = E2, Rising", std::string(kLogicTriggerExpected)},
    ErrorCase{"A5 = E2, 5", std::string(kLogicTriggerExpectedDot)},
    ErrorCase{"A5 = E2,", std::string(kLogicTriggerExpectedDot)},
    ErrorCase{"A5 = E2, Beide, x", std::string(kLogicDelayExpected)},
    ErrorCase{"A5 = E2, Beide,", std::string(kLogicDelayExpected)},
    ErrorCase{"A5 = E2, Beide, 65536", std::string(kLogicDelayExpected)},
    ErrorCase{"A5 = E2 XOR E3", std::string(kLogicOperatorExpected)},
    ErrorCase{"A5 = E1 AND E2 AND E3 AND E4 AND E5", std::string(kLogicOperatorExpected)},
    ErrorCase{"", "'' is not a valid integer value"},
    ErrorCase{"A = E1", "'' is not a valid integer value"},
    ErrorCase{"A99999 = E1", "'99999' is not a valid integer value"},
    ErrorCase{"A1x = E1", "'1x' is not a valid integer value"},
    ErrorCase{"A1 = E99999999999", "'99999999999' is not a valid integer value"},
    ErrorCase{"A5 = E2, Beide, 20", ""},
    ErrorCase{"A5 =", ""}));

TEST(LogicRecordText, PlainRecordsFollowTheContextOffsets)
{
    TLogicDisplayContext c;
    const auto r = TLogicRecord::CreateFromText("/A5 = E2 AND NOT M3, Steigend, 20");
    EXPECT_EQ(r.GetText(c), "/A5  :  E2 AND / M3     Steigend 20ms ");

    const auto trivialish = TLogicRecord::CreateFromText("A5 = N5 OR S2, Beide, 7");
    EXPECT_EQ(trivialish.GetText(c), "A5  :  N5 OR S2     Beide 7ms ");
    // With these offsets the target shows 5 + 8 = 13 and the cam 5 + 8 − 3 = 10; S2 keeps its
    // number.
    c.NumberOffset = 8;
    c.CamOffset = 3;
    // Number + offset exceeds Size 8: no trigger and delay.
    EXPECT_EQ(trivialish.GetText(c), "A13  :  N10 OR S2       ");
    c.IoDisplay = true;
    EXPECT_EQ(trivialish.GetText(c), "I/O13  :  N10 OR S2       ");
    // A negated output target is shown without the offset.
    c.IoDisplay = false;
    EXPECT_EQ(r.GetText(c).substr(0, 4), "/A5 ");

    auto marker = TLogicRecord::CreateFromText("M2 = M1, Fallend, 3");
    EXPECT_EQ(marker.GetText(TLogicDisplayContext{}), "M2  :  M1       Fallend 3ms ");
}

TEST(LogicRecordText, ModulePrefixedRecords)
{
    TLogicDisplayContext c;
    c.NumberOffset = 16;
    c.FieldbusStart = 10;
    c.MarkBase = 100;
    // An input below FieldbusStart shows its number plus NumberOffset (E4 becomes I/O20), one from
    // FieldbusStart on counts from 1 after it (E12 becomes PB-I/O3), a marker adds MarkBase (M1
    // becomes M101), and the cam adds NumberOffset (N3 becomes N19); the target keeps 3.
    auto r = TLogicRecord::CreateFromText("A3 = N3 AND E12 OR E4 AND M1, Beide, 9");
    r.ModulePrefix = true;
    r.Module = 2;
    EXPECT_EQ(r.GetText(c), "M2.A3  :  M2.N19 AND M2.PB-I/O3 OR M2.I/O20 AND M2.M101 Beide 9ms ");
    c.IoDisplay = true;
    EXPECT_EQ(r.GetText(c).substr(0, 9), "M2.I/O3  ");

    r.Kind = kLogicTargetMarker;       // markers with module prefix never show trigger and delay
    EXPECT_EQ(r.GetText(c), "M2.M3  :  M2.N19 AND M2.PB-I/O3 OR M2.I/O20 AND M2.M101   ");

    r.Kind = kLogicTargetOutput;
    r.Module = 0;
    r.Number = 9;                      // module 0: only numbers up to Size have timing
    EXPECT_EQ(r.GetText(c).substr(r.GetText(c).size() - 3), "   ");
    r.Number = 8;
    EXPECT_EQ(r.GetText(c).substr(r.GetText(c).size() - 10), "Beide 9ms ");
}

TEST(LogicRecordText, ValuesFromAnImageOutsideTheTablesDoNotBreakTheText)
{
    // A record set field by field, not parsed, can hold operand, operator and trigger codes that
    // no table names.
    TLogicRecord r;
    r.Number = 1;
    r.Operands[0].Type = 9;
    r.Operators[0] = 7;
    r.Trigger = 5;
    // The unknown operator still shows its operand; the unknown trigger has no name.
    EXPECT_EQ(r.GetText(TLogicDisplayContext{}), "A1  :  ?0  N0      0ms ");
}

TEST(LogicRecordText, ExtremeOffsetsDoNotOverflow)
{
    TLogicDisplayContext c;
    c.NumberOffset = std::numeric_limits<int>::max();
    c.CamOffset = std::numeric_limits<int>::min();
    // Target 65535 + 2147483647 gives 2147549182 and the cam 2147483647 + 2147483647 −
    // (−2147483648) gives 6442450942, so the expected texts show the sums are formed without
    // wrapping.
    const auto r = TLogicRecord::CreateFromText("A65535 = N2147483647");
    EXPECT_EQ(r.GetText(c).substr(0, 12), "A2147549182 ");
    EXPECT_NE(r.GetText(c).find("N6442450942"), std::string::npos);
}

TEST(LogicRecordText, UsesTheProcessWideContext)
{
    const auto r = TLogicRecord::CreateFromText("A5 = E1");
    // GetText() without an argument reads this process-wide context; the saved copy is put back so
    // later tests see the default again.
    const TLogicDisplayContext saved = LogicDisplayContext();
    LogicDisplayContext().IoDisplay = true;
    EXPECT_EQ(r.GetText().substr(0, 5), "I/O5 ");
    LogicDisplayContext() = saved;
    EXPECT_EQ(r.GetText().substr(0, 3), "A5 ");
}

TEST(LogicRecordCombinations, AppendAndRemoveWithinThreeOperators)
{
    TScriptedUserInteraction ui;
    auto r = TLogicRecord::Create(16);
    EXPECT_EQ(r.Size, 16);
    EXPECT_FALSE(r.RemoveCombination(ui));
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{std::string(kLogicNoCombinations)});
    ui.Clear();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(r.AppendCombination(ui));
    // Each append stores operator value 1; once all three slots are used, a fourth append leaves
    // the record as it was and reports kLogicNoMoreCombinations.
    EXPECT_EQ(r.Operators, (std::array<uint8_t, 3>{1, 1, 1}));
    const auto before = r;
    EXPECT_FALSE(r.AppendCombination(ui));
    EXPECT_EQ(r, before);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{std::string(kLogicNoMoreCombinations)});
    r.Operators[2] = kOperatorOrNot;
    // Removing clears the last used slot whatever operator it holds.
    EXPECT_TRUE(r.RemoveCombination(ui));
    EXPECT_EQ(r.Operators, (std::array<uint8_t, 3>{1, 1, 0}));
}

TEST(LogicRecordKey, IdentityIsProgramNumberModuleKind)
{
    auto a = TLogicRecord::CreateFromText("A5 = E1");
    auto b = TLogicRecord::CreateFromText("A5 = E2 AND E3, Beide, 4");
    // SameKey ignores operands, operators, trigger and delay; only program, number, module and
    // kind count, and "M5 = E1" differs in kind alone.
    EXPECT_TRUE(a.SameKey(b));
    b.Module = 1;
    EXPECT_FALSE(a.SameKey(b));
    b.Module = 0;
    b.Program = 3;
    EXPECT_FALSE(a.SameKey(b));
    EXPECT_FALSE(a.SameKey(TLogicRecord::CreateFromText("M5 = E1")));
}

} // namespace
} // namespace kamdex
