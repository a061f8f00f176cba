/*
 * Tests ParseCommand, which turns a line of text into a record of address, length and data.
 * test::RecordHex renders the record so each case compares against the expected bytes. The groups
 * cover the ID clause, argument lists, cam points, parameter names and selectors, logic text and
 * raw hex. Failure cases check that each bad input raises KamdexError with a fixed message,
 * including numbers that overflow and data too long for one record. A last test checks the length
 * of the largest raw record before and after PrepareForSending.
 */
#include "base/error.h"
#include "comm/command_parser.h"
#include "comm/texts.h"
#include "hex_bytes.h"
#include "model/texts.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::RecordHex;

struct ParseCase {
    const char* text;
    const char* record;     // address, length and data
};

class ParseCommandTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandTest, BuildsTheRecord)
{
    const auto& c = GetParam();
    EXPECT_EQ(RecordHex(ParseCommand(c.text)), c.record) << c.text;
}

// With an ID clause, the first byte carries the device number as its low digit and the fifth byte
// becomes 01, where a bare command gives 00 and 00, and the last byte changes with them. Mixed
// case, blanks around = and a $ hex prefix are all accepted.
INSTANTIATE_TEST_SUITE_P(IdClause, ParseCommandTest, ::testing::Values(
    ParseCase{"GET_TYPE ID=0", "50 05 0B 02 01 06 05"},
    ParseCase{"get_type id = 3", "53 05 0B 02 01 06 05"},
    ParseCase{"GET_TYPE", "00 05 0B 02 00 06 04"},
    ParseCase{"  GET_TYPE\tID=\x01" "15 ", "5F 05 0B 02 01 06 05"},
    ParseCase{"GET_TYPE ID=$F", "5F 05 0B 02 01 06 05"}));

// 258 is 0x102, so only 02 is sent, and -1 becomes FF.
INSTANTIATE_TEST_SUITE_P(Arguments, ParseCommandTest, ::testing::Values(
    ParseCase{"GET_IDLETIME ID=0 2 3", "50 07 0B 04 01 05 02 03 01"},
    ParseCase{"GET_DATA_EXIST ID=0 2 3", "50 07 0B 04 01 43 02 03 47"},
    ParseCase{"GET_OUTPUT_NAME ID=4 7 2", "54 07 0B 04 01 46 07 02 46"},
    // The output type of GET_LOGIC and the position of GET_OUT_POS are read but not sent.
    ParseCase{"GET_LOGIC ID=0 1 5 0", "50 07 0B 04 01 41 01 05 40"},
    ParseCase{"GET_OUT_POS ID=0 1234", "50 05 0B 02 01 0E 0D"},
    // Program and output keep the low 8 bits of their number.
    ParseCase{"GET_IDLETIME ID=0 258 -1", "50 07 0B 04 01 05 02 FF FD"}));

// FIRST_CAM in any case is sent as 7F 00. For a number, 70000 has quotient 273, kept as 11, and
// low byte 70. For SET_CAM_CHANGE_SHORT, -300 has quotient -1, sent as FF, and low byte D4. MT
// adds data bytes and raises the length to match.
INSTANTIATE_TEST_SUITE_P(Points, ParseCommandTest, ::testing::Values(
    ParseCase{"GET_NEXT_CAM ID=0 1 2 FIRST_CAM MT", "50 0A 0B 07 01 03 01 02 7F 00 FF 86"},
    ParseCase{"GET_NEXT_CAM ID=0 1 2 first_cam", "50 09 0B 06 01 03 01 02 7F 00 78"},
    ParseCase{"GET_NEXT_CAM ID=0 1 2 70000", "50 09 0B 06 01 03 01 02 11 70 66"},
    ParseCase{"GET_NEXT_CAM ID=0 1 2 70000 mt", "50 0A 0B 07 01 03 01 02 11 70 01 66"},
    // Another token in the place of MT is dropped.
    ParseCase{"GET_BACK_CAM ID=0 1 2 70000 X", "50 09 0B 06 01 04 01 02 11 70 61"},
    ParseCase{"SET_CAM_NEW ID=2 3 4 100 70000 MT", "52 0D 0B 0A 01 10 03 04 00 64 11 70 00 01 18"},
    ParseCase{"SET_CAM_NEW ID=2 3 4 100 70000", "52 0B 0B 08 01 10 03 04 00 64 11 70 1B"},
    // Each value as its quotient by 256 (truncated toward zero) and its low 8 bits.
    ParseCase{"SET_CAM_CHANGE_SHORT ID=1 300 -300 5", "51 0B 0B 08 01 1B 01 2C FF D4 00 05 11"}));

// Names and numbers are interchangeable: ZEROPOINT_OFFSET and 51 (0x33) give the same bytes.
// Selector words map to a byte, such as min_value to 01 and MAX_VALUE to 02. SET_PARAMETER values
// go as four bytes, so 9278 is 00 00 24 3E and -1 is FF FF FF FF.
INSTANTIATE_TEST_SUITE_P(Parameters, ParseCommandTest, ::testing::Values(
    ParseCase{"GET_PARAMETER ID=1 ZEROPOINT_OFFSET 0", "51 08 0B 05 01 45 00 33 00 72"},
    ParseCase{"GET_PARAMETER ID=1 51 actual_value", "51 08 0B 05 01 45 00 33 00 72"},
    ParseCase{"GET_PARAMETER ID=1 Status_Flags MAX_VALUE", "51 08 0B 05 01 45 00 50 02 13"},
    ParseCase{"GET_PARAMETER ID=1 7 min_value", "51 08 0B 05 01 45 00 07 01 47"},
    // Decimal digits are a decimal number: 86342 is 0x15146.
    ParseCase{"SET_PARAMETER ID=1 RESTART 86342", "51 0B 0B 08 01 21 00 4E 00 01 51 46 70"},
    ParseCase{"SET_PARAMETER ID=1 RESTART 9278", "51 0B 0B 08 01 21 00 4E 00 00 24 3E 7C"},
    ParseCase{"SET_PARAMETER ID=0 $10 -1", "50 0B 0B 08 01 21 00 10 FF FF FF FF 38"}));

// Lower case and missing blanks around = and commas give the same seven logic bytes as the spaced
// form, with program 2 sent before them.
INSTANTIATE_TEST_SUITE_P(Logic, ParseCommandTest, ::testing::Values(
    ParseCase{"SET_LOGIC ID=1 2 /A5 = E2 AND NOT M3, Steigend, 20",
              "51 0D 0B 0A 01 18 02 85 01 82 00 00 09 14 0A"},
    ParseCase{"set_logic id=1 2 /a5=e2 and / m3,steigend,20", "51 0D 0B 0A 01 18 02 85 01 82 00 00 09 14 0A"}));

// RAW sends its hex pairs as data after the header, whether spaced or run together, and ten pairs
// fill the record with length 0E. An unrecognised command word such as FOO is handled the same
// way.
INSTANTIATE_TEST_SUITE_P(Raw, ParseCommandTest, ::testing::Values(
    // "5B" is the number 5 and the word B; the texts are joined again.
    ParseCase{"RAW ID=0 21 00 5B 00 00 12 34", "50 0B 0B 08 01 21 00 5B 00 00 12 34 55"},
    ParseCase{"RAW ID=0 21005B00001234", "50 0B 0B 08 01 21 00 5B 00 00 12 34 55"},
    // "5E" reads like the start of a real number; its text is what counts.
    ParseCase{"RAW ID=0 5E 06", "50 06 0B 03 01 5E 06 5A"},
    ParseCase{"FOO ID=2 06", "52 05 0B 02 01 06 05"},
    ParseCase{"RAW ID=0 01 02 03 04 05 06 07 08 09 0a", "50 0E 0B 0B 01 01 02 03 04 05 06 07 08 09 0A 01"},
    // Words that share a hash with a command are no command.
    ParseCase{"GET_INXPUT ID=0 01", "50 05 0B 02 01 01 02"}));

// Pairs an input with the exact message its KamdexError must carry.
struct FailCase {
    const char* text;
    std::string_view message;
};

class ParseFailureTest : public ::testing::TestWithParam<FailCase> {};

TEST_P(ParseFailureTest, RaisesTheMessage)
{
    const auto& c = GetParam();
    // Reaching the next line means no exception was thrown. Any exception other than KamdexError
    // escapes the catch and fails the test as well.
    try {
        ParseCommand(c.text);
        ADD_FAILURE() << "no failure for " << c.text;
    } catch (const KamdexError& e) {
        EXPECT_EQ(e.what(), c.message) << c.text;
    }
}

// One case per message, in the order the parser checks things. First the ID clause, its =, its
// number and the range 0 to 15. Then each argument in the order the command takes it. Last,
// anything left over after the command is complete.
INSTANTIATE_TEST_SUITE_P(EveryMessage, ParseFailureTest, ::testing::Values(
    FailCase{"GET_TYPE 3", kIdClauseExpected},
    FailCase{"GET_TYPE ID 3", kEqualsExpected},
    FailCase{"GET_TYPE ID=x", kNumberExpected},
    FailCase{"GET_TYPE ID=1.5", kNumberExpected},
    FailCase{"GET_TYPE ID=16", kIdRangeExpected},
    FailCase{"GET_TYPE ID=-1", kIdRangeExpected},
    FailCase{"GET_TYPE ID=$FFFFFFFFFFFFFFFF", kIdRangeExpected},
    FailCase{"GET_IDLETIME ID=0 x", kProgramExpected},
    FailCase{"GET_IDLETIME", kProgramExpected},
    FailCase{"GET_IDLETIME ID=0 1", kOutputExpected},
    FailCase{"GET_NEXT_CAM ID=0 1 2 LAST", kOnPointOrFirstCamExpected},
    FailCase{"GET_NEXT_CAM ID=0 1 2 =", kLastOnPointExpected},
    FailCase{"GET_OUT_POS ID=0", kScaledPositionExpected},
    FailCase{"SET_CAM_NEW ID=0 1 2", kOnPointExpected},
    FailCase{"SET_CAM_NEW ID=0 1 2 10", kOffPointExpected},
    FailCase{"SET_CAM_CHANGE_SHORT ID=0 1.5", kShortOnPointExpected},
    FailCase{"SET_CAM_CHANGE_SHORT ID=0 1 x", kShortOffPointExpected},
    FailCase{"SET_CAM_CHANGE_SHORT ID=0 1 2", kCamNumberExpected},
    FailCase{"SET_PARAMETER ID=0 RESTART", kValueExpected},
    FailCase{"GET_LOGIC ID=0 1 2", kOutputTypeExpected},
    FailCase{"GET_PARAMETER ID=0 NO_SUCH 0", kParameterExpected},
    FailCase{"GET_PARAMETER ID=0 CALC_SPEED_STFOP 0", kParameterExpected},
    FailCase{"GET_PARAMETER ID=0 = 0", kParameterNumberOrNameExpected},
    FailCase{"GET_PARAMETER ID=0 SN CURRENT", kSelectorWordExpected},
    FailCase{"GET_PARAMETER ID=0 SN", kSelectorExpected},
    FailCase{"GET_OUTPUT_NAME ID=0 1", kPointerExpected},
    FailCase{"RAW ID=0 1 23", kHexPairsExpected},
    FailCase{"GET_TYPE ID=0 5", kEndOfCommandExpected},
    FailCase{"SET_ERROR_QUIT ID=0 1", kEndOfCommandExpected},
    FailCase{"GET_NEXT_CAM ID=0 1 2 3 MT 4", kEndOfCommandExpected}));

// $FFFFFFFFFFFFFFFF above still fits 64 bits and so gets the ID range message. $10000000000000000
// needs 65 bits and is refused as no integer at all.
INSTANTIATE_TEST_SUITE_P(Numbers, ParseFailureTest, ::testing::Values(
    FailCase{"RAW ID=0 0G", "'0G' is not a valid integer value"},
    FailCase{"RAW ID=0 +1", "'+1' is not a valid integer value"},
    FailCase{"GET_TYPE ID=99999999999999999999", "'99999999999999999999' is not a valid integer value"},
    FailCase{"GET_TYPE ID=$10000000000000000", "'$10000000000000000' is not a valid integer value"}));

// Eleven bytes do not fit a record; the parser refuses them before anything is sent.
INSTANTIATE_TEST_SUITE_P(TooLong, ParseFailureTest, ::testing::Values(
    FailCase{"RAW ID=0 01 02 03 04 05 06 07 08 09 0A 0B", kKavRecLengthWrong},
    FailCase{"RAW ID=0 0102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F", kKavRecLengthWrong}));

// The logic record parser's messages pass through; what the seven bytes cannot hold is refused.
INSTANTIATE_TEST_SUITE_P(Logic, ParseFailureTest, ::testing::Values(
    FailCase{"SET_LOGIC ID=0 1 A5 E2", kLogicEqualsExpected},
    FailCase{"SET_LOGIC ID=0 1 A5 = E2, Rising", kLogicTriggerExpected},
    FailCase{"SET_LOGIC ID=0 1 A5 = E2, Beide, x", kLogicDelayExpected},
    FailCase{"SET_LOGIC ID=0 x A5 = E2", kProgramExpected},
    FailCase{"SET_LOGIC ID=0 1 A32 = E2", kOutputExpected},
    FailCase{"SET_LOGIC ID=0 1 A5 = E33", kNumberExpected},
    FailCase{"SET_LOGIC ID=0 1 A5 = E2 AND M33", kNumberExpected},
    FailCase{"SET_LOGIC ID=0 1 A5 = E2, Beide, 256", kLogicDelayExpected}));

// Ten raw data bytes give length 14, shown as 0E above. After PrepareForSending the wire length is
// 17, three bytes more.
TEST(ParseCommand, RawFillsTheLargestRecordExactly)
{
    const auto r = ParseCommand("RAW ID=15 01 02 03 04 05 06 07 08 09 0A");
    EXPECT_EQ(r.Length(), 14);
    auto sent = r;
    sent.PrepareForSending();
    EXPECT_EQ(sent.WireLength(), 17);
}

} // namespace
} // namespace kamdex
