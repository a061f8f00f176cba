#include "devices/qarn24_logic_record.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

// Parsed builds a record from its text and then sets Program, which the text does not carry; the
// cast to uint16_t lets the test pass 64 for the too-large program case.
TLogicRecord Parsed(const char* text, int program)
{
    TLogicRecord record = TLogicRecord::CreateFromText(text);
    record.Program = static_cast<uint16_t>(program);
    return record;
}

TEST(Qarn24LogicRecord, PacksEveryField)
{
    const TLogicRecord record = Parsed("/M12 = E2 AND NOT M3 OR S32 OR NOT E1, Beide, 250", 63);
    const TQarn24LogicBytes bytes = PackQarn24LogicRecord(record);
    // Byte 0 is the program and byte 6 the delay (250). Each operand byte puts its operator code
    // in the top three bits and the operand number less one in the low five, so S32 is (1 << 5) |
    // 31. The last byte packs four two-bit fields.
    const TQarn24LogicBytes expected = {
        63,
        0x80 | 0x20 | 0x10 | 11,        // negated mark 12
        0x80 | 1,                        // both edges, E2
        (4 << 5) | 2,                    // AND / M3
        (1 << 5) | 31,                   // OR S32
        (3 << 5) | 0,                    // OR / E1
        250,
        0x01 | 0x02 << 2 | 0x03 << 4 | 0x01 << 6,
    };
    EXPECT_EQ(bytes, expected);
    // A 0xFF in byte 1 would read as an empty record, as the record-family tests show, so a valid
    // record must never produce it.
    EXPECT_NE(bytes[1], 0xFF);
    const TLogicRecord back = UnpackQarn24LogicRecord(bytes, record.Size);
    EXPECT_EQ(back.GetText(), record.GetText());
    EXPECT_EQ(back.Key(), record.Key());
    EXPECT_EQ(back.Operands, record.Operands);
    EXPECT_EQ(back.Operators, record.Operators);
}

TEST(Qarn24LogicRecord, ReadsOperandsWithoutOperatorAsNothing)
{
    // Operator codes 5..7 read as none, and so does their operand.
    const TQarn24LogicBytes bytes = {1, 0x80 | 4, 6, (5 << 5) | 7, (2 << 5) | 3, 0, 0, 0xFF};
    // Size 16 is passed explicitly because these bytes come from no parsed record.
    const TLogicRecord record = UnpackQarn24LogicRecord(bytes, 16);
    EXPECT_EQ(record.Program, 1);
    EXPECT_EQ(record.Number, 5);
    EXPECT_EQ(record.Kind, kLogicTargetOutput);
    EXPECT_FALSE(record.Negated);
    EXPECT_EQ(record.Operands[0], (TLogicOperand{kOperandS, 7}));
    EXPECT_EQ(record.Operators[0], kOperatorNone);
    EXPECT_EQ(record.Operands[1], (TLogicOperand{kOperandCam, 0}));
    EXPECT_EQ(record.Operators[1], kOperatorAnd);
    EXPECT_EQ(record.Operands[2], (TLogicOperand{kOperandS, 4}));
    EXPECT_EQ(record.Operands[3], (TLogicOperand{kOperandCam, 0}));
}

TEST(Qarn24LogicRecord, RefusesWhatTheBytesCannotHold)
{
    struct Case { const char* text; int program; bool fits; };
    // The fitting rows sit at each limit: A16, E32, delay 255 and program 63. Each refused row
    // goes one step past a single limit: A17, E33, M33, delay 256 or program 64.
    for (const Case c : {Case{"A16 = E32, Steigend, 255", 63, true}, Case{"A17 = E1", 0, false},
                         Case{"A1 = E33", 0, false}, Case{"A1 = E1 AND M33", 0, false}, Case{"A1 = E1, Beide, 256", 0, false},
                         Case{"A1 = E1", 64, false}, Case{"A1 = E1", 0, true}})
        EXPECT_EQ(FitsQarn24LogicRecord(Parsed(c.text, c.program)), c.fits) << c.text;
}

} // namespace
} // namespace kamdex
