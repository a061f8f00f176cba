/*
 * Checks the packing of a logic record into its seven bytes and back again. Each parameterised
 * case parses a text line, compares the packed hex with the expected bytes, unpacks them, compares
 * every field, then packs once more and expects the same bytes. Further tests list values the
 * bytes cannot hold, each with its exact error text, and unpack bytes taken at the ends of the
 * trigger and operator ranges.
 */
#include "base/error.h"
#include "comm/logic_bytes.h"
#include "comm/texts.h"
#include "hex_bytes.h"
#include "model/texts.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::ToHex;

struct PackCase {
    const char* text;
    const char* bytes;
};

class LogicBytesTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(LogicBytesTest, PacksAndUnpacksTheRecord)
{
    const auto& c = GetParam();
    const TLogicRecord record = TLogicRecord::CreateFromText(c.text);
    const TLogicBytes bytes = PackLogicRecord(record);
    EXPECT_EQ(ToHex(bytes), c.bytes);

    const TLogicRecord back = UnpackLogicRecord(bytes);
    EXPECT_EQ(back.Number, record.Number);
    EXPECT_EQ(back.Kind, record.Kind);
    EXPECT_EQ(back.Negated, record.Negated);
    EXPECT_EQ(back.Trigger, record.Trigger);
    EXPECT_EQ(back.Delay, record.Delay);
    EXPECT_EQ(back.Operators, record.Operators);
    EXPECT_EQ(back.Operands[0], record.Operands[0]);
    // Operands behind a missing operator are not stored, so after the round trip only operands
    // that follow a real operator are compared.
    for (int k = 0; k < TLogicRecord::kOperatorCount; ++k) {
        if (record.Operators[k] != kOperatorNone) {
            EXPECT_EQ(back.Operands[k + 1], record.Operands[k + 1]) << k;
        }
    }
    // Packing the unpacked record again must reproduce the same seven bytes, so nothing is lost in
    // either direction.
    EXPECT_EQ(PackLogicRecord(back), bytes);
}

// In these cases the first byte holds the target number in its low bits, with 0x80 added for a
// negated target and 0x40 for a marker: /A5 gives 85, A5 gives 05, M7 gives 47, A31 gives 1F; the
// delay is the last byte, so 20 gives 14 and 255 gives FF.
INSTANTIATE_TEST_SUITE_P(Records, LogicBytesTest, ::testing::Values(
    PackCase{"/A5 = E2 AND NOT M3, Steigend, 20", "85 01 82 00 00 09 14"},
    PackCase{"A5 = N5", "05 04 00 00 00 00 00"},
    PackCase{"M7 = E1 OR S32 OR / M2 AND E3, Beide, 255", "47 80 3F 61 42 6D FF"},
    PackCase{"A31 = E2, Fallend, 1", "1F 41 00 00 00 01 01"},
    PackCase{"A0 = N1", "00 00 00 00 00 00 00"}));

TEST(LogicBytes, WhatTheBytesCannotHoldIsRefused)
{
    struct Case { TLogicRecord record; std::string_view message; };
    // These records are parsed and then changed by hand, reaching values the text parser does not
    // produce: an operand of type kOperandIo, trigger 3 and operator 5.
    auto io = TLogicRecord::CreateFromText("A5 = E2");
    io.Operands[0].Type = kOperandIo;
    auto trigger = TLogicRecord::CreateFromText("A5 = E2");
    trigger.Trigger = 3;
    auto op = TLogicRecord::CreateFromText("A5 = E2 AND E3");
    op.Operators[0] = 5;
    for (const auto& c : {
             // A32 needs more than the five bits that A31 already fills, E33 and M33 exceed the
             // operand numbers, and 256 does not fit the single delay byte.
             Case{TLogicRecord::CreateFromText("A32 = E2"), kOutputExpected},
             Case{TLogicRecord::CreateFromText("A5 = E33"), kNumberExpected},
             Case{TLogicRecord::CreateFromText("A5 = E1 OR E2 AND M33"), kNumberExpected},
             Case{TLogicRecord::CreateFromText("A5 = E2, Beide, 256"), kLogicDelayExpected},
             Case{io, kNumberExpected},
             Case{trigger, kLogicTriggerExpected},
             Case{op, kLogicOperatorExpected},
         }) {
        try {
            PackLogicRecord(c.record);
            ADD_FAILURE() << "packed " << c.record.GetText();
        } catch (const KamdexError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // An input without an operator before it is neither shown nor sent, whatever it holds.
    auto unused = TLogicRecord::CreateFromText("A5 = E2");
    unused.Operands[2] = {kOperandIo, 99};
    // Operand 2 holds an I/O operand numbered 99, which would be refused above, yet packing
    // succeeds because no operator stands before it.
    EXPECT_EQ(ToHex(PackLogicRecord(unused)), "05 01 00 00 00 01 00");
}

TEST(LogicBytes, UnpackingReadsTriggerAndOperatorRanges)
{
    struct Case { const char* bytes; uint8_t trigger; std::array<uint8_t, 3> operators; };
    for (const auto& c : {
             // The rows use values at the ends of ranges, such as 3F and 40, 9F and A0, BF and C0,
             // and the C0 row shows a value past the both-edges row unpacking as a rising edge
             // again.
             Case{"00 3F 40 20 80", kTriggerRisingEdge, {kOperatorAnd, kOperatorOr, kOperatorAndNot}},
             Case{"00 40 60 9F 00", kTriggerFallingEdge, {kOperatorOrNot, kOperatorAndNot, kOperatorNone}},
             Case{"00 BF A0 E0 FF", kTriggerBothEdges, {kOperatorNone, kOperatorNone, kOperatorNone}},
             Case{"00 C0 00 00 00", kTriggerRisingEdge, {kOperatorNone, kOperatorNone, kOperatorNone}},
         }) {
        auto raw = test::HexBytes(c.bytes);
        // Shorter hex rows are padded with zeros up to the seven packed bytes.
        raw.resize(7, 0);
        TLogicBytes bytes{};
        std::copy(raw.begin(), raw.end(), bytes.begin());
        const auto r = UnpackLogicRecord(bytes);
        EXPECT_EQ(r.Trigger, c.trigger) << c.bytes;
        EXPECT_EQ(r.Operators, c.operators) << c.bytes;
    }
    const TLogicBytes bytes{0xDF, 0x1F, 0x00, 0x00, 0x00, 0xE4, 0x07};
    const auto r = UnpackLogicRecord(bytes);
    // 0xDF less 0x80 and 0x40 leaves 0x1F, so number 31, negated, and a marker target, as in the
    // packed cases.
    EXPECT_EQ(r.Number, 31);
    EXPECT_TRUE(r.Negated);
    EXPECT_EQ(r.Kind, kLogicTargetMarker);
    EXPECT_EQ(r.Operands[0], (TLogicOperand{kOperandCam, 32}));
    EXPECT_EQ(r.Operands[1], (TLogicOperand{kOperandInput, 1}));
    EXPECT_EQ(r.Operands[2], (TLogicOperand{kOperandMarker, 1}));
    EXPECT_EQ(r.Operands[3], (TLogicOperand{kOperandS, 1}));
    // The delay is taken from the last byte, 07.
    EXPECT_EQ(r.Delay, 7);
}

} // namespace
} // namespace kamdex
