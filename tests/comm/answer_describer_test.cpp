/*
 * Tests DescribeAnswer, which turns a received record into the one-line text shown for it. Records
 * are built from hex by test::Record. The cases cover acknowledgements and bare data, the decoded
 * answer of each command, unknown command codes, and counts that claim more bytes than the record
 * holds. Further tests compare logic answers with the logic record round trip and check the fields
 * DecodeMaxPara returns. A brute-force test checks that no mix of length, count and code yields an
 * empty text.
 */
#include "comm/answer_describer.h"
#include "comm/logic_bytes.h"
#include "hex_bytes.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::Record;

struct DescribeCase {
    const char* record;     // address, length and data up to the last argument; no checksum is read
    const char* text;
};

class DescribeAnswerTest : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeAnswerTest, DescribesTheRecord)
{
    const auto& c = GetParam();
    // The record hex is streamed on failure so the failing case can be identified.
    EXPECT_EQ(DescribeAnswer(Record(c.record)), c.text) << c.record;
}

// Records that are no command telegram: an empty payload reads as Acknowledge, and otherwise the
// bytes are shown as adapter response or binary data.
INSTANTIATE_TEST_SUITE_P(NoTelegram, DescribeAnswerTest, ::testing::Values(
    DescribeCase{"01 00", "Acknowledge"},
    DescribeCase{"0B 00", "Acknowledge"},
    DescribeCase{"53 00", "Acknowledge"},
    DescribeCase{"0B 04 61 31 32 33", "Adapter Response"},
    DescribeCase{"00 03 41 42 43", "Binary Data"},
    DescribeCase{"50 01 0B", "Binary Data"}));

// Multi-byte values are read high byte first, with an extra byte above them: 04 D2 is 1234, and 04
// D2 01 is 0x0104D2, 66770. Where shown, ID is the low digit of the first byte, such as 53 giving
// ID=3. Four-byte parameter values are signed, so FF FF FF FE is -2. A byte such as FC in a name
// comes out as its UTF-8 pair.
INSTANTIATE_TEST_SUITE_P(ValueFormats, DescribeAnswerTest, ::testing::Values(
    DescribeCase{"53 07 0B 04 00 08 04 D2", "GET_POSITION 1234 ID=3"},
    DescribeCase{"53 08 0B 05 00 08 04 D2 01", "GET_POSITION 66770 ID=3"},
    DescribeCase{"50 07 0B 04 00 01 05 A0", "GET_OUTPUT 05 A0  ID=0"},
    DescribeCase{"50 0B 0B 08 00 03 01 00 02 00 00 03", "GET_NEXT_CAM 256 512 3 ID=0"},
    DescribeCase{"50 0D 0B 0A 00 04 01 00 02 00 00 03 01 02", "GET_BACK_CAM 65792 131584 3 ID=0"},
    DescribeCase{"51 09 0B 06 00 05 00 64 01 00", "GET_IDLETIME 100 256 ID=1"},
    DescribeCase{"50 09 0B 06 00 06 18 31 32 33", "GET_TYPE QARN 24 ID=0"},
    DescribeCase{"00 09 0B 06 00 06 EE 31 32 33", "GET_TYPE Unknown ID=0"},
    DescribeCase{"50 0D 0B 0A 00 07 40 20 01 00 00 03 E7 01", "GET_MAXPARA 64 32 65536 999 1 ID=0"},
    DescribeCase{"50 07 0B 04 00 09 12 34", "GET_SPEED 4660 ID=0"},
    DescribeCase{"50 09 0B 06 00 0A 01 02 03 04", "GET_STATUS 1 2 3 4 ID=0"},
    DescribeCase{"55 0B 0B 08 00 0B 05 01 04 00 02 03", "GET_CONFIG_PARA 5 1 1024 2 3 ID=5"},
    DescribeCase{"50 05 0B 02 00 0C", "GET_SYSTEM_PARA not supported ID=0"},
    DescribeCase{"50 0D 0B 0A 00 0D 4D 6F 74 6F 72 00 00 00", "GET_OUT_NAME Motor ID=0"},
    DescribeCase{"50 0D 0B 0A 00 0D 4B FC 68 6C 20 31 32 33", "GET_OUT_NAME K\xC3\xBChl 123 ID=0"},
    DescribeCase{"50 0C 0B 09 00 0F 00 02 00 64 12 34 01", "GET_DISPLAY 0 2 100 70196 ID=0"},
    DescribeCase{"50 0B 0B 08 00 0F 00 02 00 64 12 34", "GET_DISPLAY 0 2 100 4660 ID=0"},
    DescribeCase{"52 06 0B 03 00 10 00", "SET_CAM_NEW 0 ID=2"},
    DescribeCase{"52 06 0B 03 00 1C 01", "SET_GATEWAY_ID 1 ID=2"},
    DescribeCase{"50 06 0B 03 00 32 01", "SET_OUTPUT_MATTE 1 ID=0"},
    DescribeCase{"51 08 0B 05 00 21 00 4E 00", "SET_PARAMETER RESTART 0 ID=1"},
    DescribeCase{"51 08 0B 05 00 21 00 07 02", "SET_PARAMETER unknown_Parameter(0007) 2 ID=1"},
    DescribeCase{"51 08 0B 05 00 21 12 3A 02", "SET_PARAMETER unknown_Parameter(123a) 2 ID=1"},
    DescribeCase{"01 06 0B 03 00 30 29", "Kavadap 3 Message: RX Error"},
    DescribeCase{"01 06 0B 03 00 30 C0", "Kavadap 3 Message: KAVNET Init"},
    DescribeCase{"01 06 0B 03 00 30 63", "Kavadap 3 Message: Unknown Error Code 99"},
    DescribeCase{"50 05 0B 02 00 31", "GET_OUTPUT_MATTE  ID=0"},
    DescribeCase{"50 06 0B 03 00 40 01", "GET_PROT_REC"},
    DescribeCase{"50 05 0B 02 00 42", "GET_GEAR_PARA"},
    DescribeCase{"50 07 0B 04 00 43 01 00", "GET_DATA_EXIST 1 0 ID=0"},
    DescribeCase{"50 06 0B 03 00 44 07", "GET_GATEWAY_ID 7 ID=0"},
    DescribeCase{"51 0C 0B 09 00 45 00 33 00 FF FF FF FE", "GET_PARAMETER ZEROPOINT_OFFSET actual_value_read_write -2 ID=1"},
    DescribeCase{"51 0C 0B 09 00 45 00 50 21 00 00 01 00", "GET_PARAMETER STATUS_FLAGS max_value_read_only 256 ID=1"},
    DescribeCase{"51 0C 0B 09 00 45 00 06 FF 00 00 00 00", "GET_PARAMETER SN value_does_not_exist 0 ID=1"},
    DescribeCase{"51 0C 0B 09 00 45 00 06 05 00 00 00 00", "GET_PARAMETER SN  0 ID=1"},
    DescribeCase{"50 0D 0B 0A 00 46 41 62 63 00 00 00 00 00", "GET_OUTPUT_NAME Abc ID=0"},
    DescribeCase{"50 07 0B 04 00 4A 05 A0", "GET_INPUT 00000101 10100000  ID=0"}));

// A code with no known format shows its data bytes in hex, each followed by a blank; with no data
// only the label remains.
INSTANTIATE_TEST_SUITE_P(Unknown, DescribeAnswerTest, ::testing::Values(
    DescribeCase{"50 07 0B 04 00 63 01 02", "Unknown Command: 01 02 "},
    DescribeCase{"50 06 0B 03 00 0E 7F", "Unknown Command: 7F "},
    DescribeCase{"50 05 0B 02 00 FF", "Unknown Command: "}));

// The count n comes from the device: only what the record holds is read.
INSTANTIATE_TEST_SUITE_P(ClampedCount, DescribeAnswerTest, ::testing::Values(
    DescribeCase{"50 07 0B FF 00 01 05 A0", "GET_OUTPUT 05 A0  ID=0"},
    DescribeCase{"50 04 0B FF 00 01", "GET_OUTPUT  ID=0"},
    DescribeCase{"50 0E 0B FF 00 01 01 02 03 04 05 06 07 08 09 0A", "GET_OUTPUT 01 02 03 04 05 06 07 08 09  ID=0"},
    DescribeCase{"50 0E 0B FF 00 63 01 02 03 04 05 06 07 08 09 0A", "Unknown Command: 01 02 03 04 05 06 07 08 09 "},
    // A short answer: the missing bytes are 0, not the checksums.
    DescribeCase{"53 05 0B 02 00 08 0E 5E", "GET_POSITION 0 ID=3"}));

// The expected display text is computed by packing and unpacking the same logic text. The
// describer must therefore agree with the logic record code, and the literal pins both.
TEST(DescribeAnswer, ALogicAnswerShowsTheUnpackedRecord)
{
    const auto expected = UnpackLogicRecord(PackLogicRecord(
        TLogicRecord::CreateFromText("/A5 = E2 AND NOT M3, Steigend, 20")));
    EXPECT_EQ(expected.GetText(TLogicDisplayContext{}),
              "/A5  :  E2 AND / M3     Steigend 20ms ");
    // A logic answer prints label and ID first, then the display text of the unpacked seven bytes.
    EXPECT_EQ(DescribeAnswer(Record("52 0C 0B 09 00 41 85 01 82 00 00 09 14")),
              "GET_LOGIC  ID=2 /A5  :  E2 AND / M3     Steigend 20ms ");
    // Trigger and delay are shown for every output the bytes can name.
    EXPECT_EQ(DescribeAnswer(Record("52 0C 0B 09 00 41 1F 41 00 00 00 01 01")),
              "GET_LOGIC  ID=2 A31  :  E2       Fallend 1ms ");
}

// 10 is 16 programs and 30 is 48 outputs. FF FF FF gives 0xFFFFFF, and 27 0F gives 9999.
TEST(DescribeAnswer, TheMaxParaAnswerGivesTheOutputCountInA1)
{
    const auto m = DecodeMaxPara(Record("50 0D 0B 0A 00 07 10 30 FF FF FF 27 0F 02"));
    EXPECT_EQ(m.programs, 16);
    EXPECT_EQ(m.outputs, 48);
    EXPECT_EQ(m.largestEncoderValue, 0xFFFFFFu);
    EXPECT_EQ(m.largestDeadTime, 9999);
    EXPECT_EQ(m.axes, 2);
}

// Brute force over lengths up to and past the record size, counts up to and past what fits, and
// every code byte, with the remaining bytes set to FF. A non-empty text for each combination shows
// that none of them throws or yields nothing.
TEST(DescribeAnswer, NeverReadsOutsideTheRecordWhateverItsBytes)
{
    TKAVNETDaten r;
    for (int length : {0, 1, 2, 3, 14, 15, 255}) {
        for (int count : {0, 1, 2, 11, 12, 255}) {
            for (int code = 0; code < 256; ++code) {
                r.SetLength(static_cast<uint8_t>(length));
                r.SetByte(2, 0x0B);
                r.SetByte(3, static_cast<uint8_t>(count));
                r.SetByte(5, static_cast<uint8_t>(code));
                // Bytes from 6 up to kSize are refilled with FF on every pass, whatever SetLength
                // did to them, so each combination starts from the same contents.
                for (size_t i = 6; i < TKAVNETDaten::kSize; ++i)
                    r.SetByte(i, 0xFF);
                EXPECT_FALSE(DescribeAnswer(r).empty());
            }
        }
    }
}

} // namespace
} // namespace kamdex
