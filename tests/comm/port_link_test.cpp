/*
 * Drives one port component, from the shared fixture, through scripted serial input and checks
 * what it passes on, counts and reports. Opening a port sends a probe and starts in direct mode. A
 * particular answer to that probe switches reception to adapter record framing, and from then on
 * acknowledges and adapter messages only move counters. The send tests check that each mode frames
 * outgoing records differently. Later tests cover a failing handler, input larger than one read
 * portion, a lost line, and the 32-bit wrap of a counter.
 */
#include "comm/link_texts.h"
#include "comm/port_fixture.h"
#include "comm/telegram.h"

namespace kamdex::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The five probe bytes count as one record out. A port number above 64 is ignored and the old port
// stays chosen, while 0 closes the line and clears the mode.
TEST_F(PortFixture, ChoosingAPortOpensItAndProbes)
{
    port.SetPortType(3);
    EXPECT_EQ(serial.written, (Bytes{0x0B, 0x02, 0x01, 0x06, 0x05}));
    EXPECT_EQ(Count(TLinkCounter::BytesOut), 5);
    EXPECT_EQ(Count(TLinkCounter::recordsOut), 1);
    EXPECT_TRUE(port.KommOpen());
    EXPECT_EQ(port.Mode(), TLinkMode::Direct);
    EXPECT_EQ(port.PortType(), 3);
    EXPECT_EQ(port.StateText(), "");

    port.SetPortType(65);                 // above 64: nothing happens
    EXPECT_EQ(port.PortType(), 3);
    port.SetPortType(0);
    EXPECT_FALSE(port.KommOpen());
    EXPECT_FALSE(serial.IsOpen());
    EXPECT_EQ(port.Mode(), TLinkMode::Unknown);
    EXPECT_EQ(port.StateText(), kStateUnconnected);
}

// When the open fails, the exception reaches the caller, the port number falls back to 0 and no
// probe is written.
TEST_F(PortFixture, APortThatCannotBeOpenedFallsBackToOfflineAndRaises)
{
    serial.openFailure = "busy";
    EXPECT_THROW(port.SetPortType(2), KamdexError);
    EXPECT_EQ(port.PortType(), 0);
    EXPECT_EQ(port.StateText(), kStateUnconnected);
    EXPECT_EQ(port.Mode(), TLinkMode::Unknown);
    EXPECT_TRUE(serial.written.empty());
}

// Asking for an open link with no port chosen, or with a port whose reopen fails, leaves the link
// closed and shows the unassigned text instead of raising.
TEST_F(PortFixture, OpeningTheLinkWithoutAPortOrFailingGivesUnassigned)
{
    port.SetKommOpen(true);
    EXPECT_FALSE(port.KommOpen());
    EXPECT_EQ(port.StateText(), kStateUnassigned);
    Open();
    port.SetKommOpen(false);
    EXPECT_FALSE(port.KommOpen());
    serial.openFailure = "gone";
    port.SetKommOpen(true);
    EXPECT_FALSE(port.KommOpen());
    EXPECT_EQ(port.Mode(), TLinkMode::Unknown);
    EXPECT_EQ(port.StateText(), kStateUnassigned);
}

// The record keeps address 0 and all nine bytes as data. Data() skips the two header bytes, so the
// checksum covers 2 + 9 = 11 bytes. The 0x18 (24) and the digits '1', '2', '3' come back as "QARN
// 24 V1.23", and the connection counts as a device.
TEST_F(PortFixture, DirectModeTelegramBecomesOneRecordAndIdentifiesTheDevice)
{
    Open();
    serial.Feed({0x0B, 0x06, 0x01, 0x06, 0x18, 0x31, 0x32, 0x33, 0x29});
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].Address(), 0);
    EXPECT_EQ(passed[0].Length(), 9);
    EXPECT_EQ(Data(passed[0]), (Bytes{0x0B, 0x06, 0x01, 0x06, 0x18, 0x31, 0x32, 0x33, 0x29}));
    EXPECT_EQ(passed[0].Checksum(), XorChecksum(std::span(passed[0].Bytes().data(), 11)));
    EXPECT_EQ(port.ConnectionKind(), TConnectionKind::Device);
    EXPECT_EQ(port.StateText(), "QARN 24 V1.23");
    EXPECT_EQ(port.Mode(), TLinkMode::Direct);
    EXPECT_EQ(Count(TLinkCounter::recordsIn), 1);
    EXPECT_EQ(Count(TLinkCounter::BytesIn), 9);
}

// Four bytes alone are held back. The next delivery completes the nine-byte telegram, and the two
// bytes left over become a second record as text.
TEST_F(PortFixture, ATelegramSpanningNotificationsStaysOneRecord)
{
    Open();
    serial.Feed({0x0B, 0x06, 0x01, 0x06});
    EXPECT_TRUE(passed.empty());
    serial.Feed({0x18, 0x31, 0x32, 0x33, 0x29, 'O', 'K'});
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_EQ(passed[0].Length(), 9);
    EXPECT_EQ(Data(passed[1]), Text("OK"));
}

// The adapter's answer and a three-byte acknowledge arrive in one delivery. The bytes after the
// switch are read with record framing, so both count as records in, but only the answer is passed
// on.
TEST_F(PortFixture, AdapterAnswerSwitchesModesInTheMiddleOfANotification)
{
    Open();
    // The adapter's GET_TYPE answer, then at once an acknowledge in record framing.
    serial.Feed({0x0B, 0x06, 0x00, 0x06, 0x61, '1', '0', '2', 0x00, 0x01, 0x00, 0x01});
    EXPECT_EQ(port.Mode(), TLinkMode::Kavnet);
    EXPECT_TRUE(port.KommOpen());
    EXPECT_EQ(passed.size(), 1u);
    EXPECT_EQ(Count(TLinkCounter::PositiveAcknowledge), 1);
    EXPECT_EQ(Count(TLinkCounter::recordsIn), 2);
}

// Sixteen characters in one delivery give 14 + 2. The same sixteen in two deliveries of 8 give two
// records of 8, because each delivery ends the current record.
TEST_F(PortFixture, TextIsCutAtFourteenCharactersAndAtNotificationBoundaries)
{
    Open();
    serial.Feed(Text("HELLO WORLD 1234"));
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_EQ(Data(passed[0]), Text("HELLO WORLD 12"));
    EXPECT_EQ(Data(passed[1]), Text("34"));
    passed.clear();
    serial.Feed(Text("HELLO WO"));
    serial.Feed(Text("RLD 1234"));
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_EQ(Data(passed[0]), Text("HELLO WO"));
    EXPECT_EQ(Data(passed[1]), Text("RLD 1234"));
    EXPECT_EQ(port.StateText(), "");
}

// With Mmode off, the bytes that switch modes elsewhere pass as one nine-byte record. No
// identification follows, so the kind stays None and the state text stays empty.
TEST_F(PortFixture, WithoutMmodeBinaryDataPassAsTextAndNeverSwitchModes)
{
    Open();
    port.SetMmode(false);
    // Module data that happen to look like the adapter's answer.
    serial.Feed({0x0B, 0x06, 0x00, 0x06, 0x61, '1', '2', '3', 0x00});
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].Length(), 9);
    EXPECT_EQ(port.Mode(), TLinkMode::Direct);
    EXPECT_EQ(port.ConnectionKind(), TConnectionKind::None);
    EXPECT_EQ(port.StateText(), "");
}

// After the switch, the three-byte acknowledge and the message record only move counters. The
// record with length 2 lies in the ignored range 1..4, so nothing is passed on. The four records
// in are the answer plus these three.
TEST_F(PortFixture, AdapterModeAcknowledgeAndMessagesAreCountedNotPassedOn)
{
    OpenAdapter();
    serial.Feed({0x01, 0x00, 0x01});
    EXPECT_EQ(Count(TLinkCounter::PositiveAcknowledge), 1);
    serial.Feed({0x01, 0x05, 0x0B, 0x03, 0x00, 0x30, 0x29, 0x00});   // code 41 at byte 6
    EXPECT_EQ(Count(TLinkCounter::RXError), 1);
    serial.Feed({0x01, 0x02, 0x0B, 0x03, 0x00});                     // L 1..4: ignored
    EXPECT_TRUE(passed.empty());
    EXPECT_EQ(Count(TLinkCounter::recordsIn), 4);    // the adapter's answer included
}

// One row of the table below: a message code and the single counter it should raise.
struct MessageCase {
    uint8_t code;
    TLinkCounter counter;
};

class AdapterMessageTest : public PortFixture, public ::testing::WithParamInterface<MessageCase> {};

// Each code is sent in the same message record at byte 6. The four traffic counters are skipped
// because the records themselves move them. Every other counter must be 0, except the row's own
// counter, which must be 1.
TEST_P(AdapterMessageTest, EachCodeAddsToItsCounter)
{
    OpenAdapter();
    const auto c = GetParam();
    serial.Feed({0x01, 0x05, 0x0B, 0x03, 0x00, 0x30, c.code, 0x00});
    for (int i = 0; i < kLinkCounterCount; ++i) {
        const auto counter = static_cast<TLinkCounter>(i);
        if (counter == TLinkCounter::recordsIn || counter == TLinkCounter::BytesIn
            || counter == TLinkCounter::recordsOut || counter == TLinkCounter::BytesOut)
            continue;
        EXPECT_EQ(Count(counter), counter == c.counter ? 1 : 0) << LinkCounterName(counter);
    }
}

// 190 and 192 both count as KavnetInit. 77, which no other row uses, counts as a KavnetError. The
// loop skips recordsOut, so the rows for 194 and 195 require every checked counter to stay 0.
INSTANTIATE_TEST_SUITE_P(Codes, AdapterMessageTest, ::testing::Values(
    MessageCase{40, TLinkCounter::TXError}, MessageCase{41, TLinkCounter::RXError},
    MessageCase{42, TLinkCounter::DoubledID}, MessageCase{43, TLinkCounter::KavnetError},
    MessageCase{44, TLinkCounter::RXOverrun}, MessageCase{48, TLinkCounter::UnknownID},
    MessageCase{190, TLinkCounter::KavnetInit}, MessageCase{192, TLinkCounter::KavnetInit},
    MessageCase{191, TLinkCounter::AcknowledgeError}, MessageCase{193, TLinkCounter::MessageNr},
    MessageCase{77, TLinkCounter::KavnetError},
    // 194 and 195 are not counted: the recordsOut row stands for "none" here.
    MessageCase{194, TLinkCounter::recordsOut}, MessageCase{195, TLinkCounter::recordsOut}));

// Code 48 reports the address of the last record sent, here 0x53 from the SendShort just before,
// through OnUnknownID.
TEST_F(PortFixture, UnknownIdReportsTheLastAddressSent)
{
    OpenAdapter();
    std::vector<uint8_t> reported;
    port.OnUnknownID.Connect([&](uint8_t a) { reported.push_back(a); });
    port.SendShort(0x53, 0x16);
    serial.Feed({0x01, 0x05, 0x0B, 0x03, 0x00, 0x30, 48, 0x00});
    EXPECT_EQ(reported, Bytes{0x53});
}

// 0x20 cannot be a length, so it is taken as an address, and the same happens to 0x53. 0x02 is
// then the length, so the record from 0x53 carries 0x41 and 0x42, followed by their XOR checksum.
TEST_F(PortFixture, ALengthByteAboveFourteenIsTakenAsANewAddress)
{
    OpenAdapter();
    serial.Feed({0x57, 0x20, 0x53, 0x02, 0x41, 0x42, 0x53 ^ 0x02 ^ 0x41 ^ 0x42});
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].Address(), 0x53);
    EXPECT_EQ(passed[0].Length(), 2);
    EXPECT_EQ(Data(passed[0]), (Bytes{0x41, 0x42}));
}

// A second identification answer sets the kind to Adapter. A shorter answer sets the kind back to
// None with the unknown-connection text. Neither answer is passed on.
TEST_F(PortFixture, AdapterIdentificationSetsTheConnectionKind)
{
    OpenAdapter();
    serial.Feed({0x0B, 0x06, 0x00, 0x06, 0x61, '1', '2', '3', 0x00});
    EXPECT_EQ(port.ConnectionKind(), TConnectionKind::Adapter);
    EXPECT_EQ(port.StateText(), "Kavadap 3 V1.23");
    serial.Feed({0x0B, 0x03, 0x00, 0x06, 0x62, 0x00});
    EXPECT_EQ(port.ConnectionKind(), TConnectionKind::None);
    EXPECT_EQ(port.StateText(), kStateUnknownConnection);
    EXPECT_TRUE(passed.empty());
}

// Direct mode writes only the telegram, so BytesOut is 5 from the probe plus 5. Adapter mode adds
// address 0x50, length 5 and an XOR over all seven bytes: 0x50^0x05^0x0B^0x02^0x01^0x06^0x05 =
// 0x5E. Length 15 raises before anything is written or counted, and a refused write returns false.
TEST_F(PortFixture, RecordsAreFramedForTheMode)
{
    TKAVNETDaten r = MakeTelegram(0x50, 1, 6, {});
    r.ComputeChecksum();
    EXPECT_FALSE(port.SendRecord(r));          // no port yet
    Open();
    EXPECT_TRUE(port.SendRecord(r));
    EXPECT_EQ(serial.TakeWritten(), (Bytes{0x0B, 0x02, 0x01, 0x06, 0x05}));
    EXPECT_EQ(Count(TLinkCounter::BytesOut), 5 + 5);
    OpenAdapter();
    EXPECT_TRUE(port.SendRecord(r));
    EXPECT_EQ(serial.TakeWritten(), (Bytes{0x50, 0x05, 0x0B, 0x02, 0x01, 0x06, 0x05, 0x5E}));
    EXPECT_EQ(port.LastSentAddress(), 0x50);

    TKAVNETDaten tooLong;
    tooLong.SetLength(15);
    const int32_t before = Count(TLinkCounter::recordsOut);
    EXPECT_THROW(port.SendRecord(tooLong), KamdexError);
    EXPECT_TRUE(serial.written.empty());
    EXPECT_EQ(Count(TLinkCounter::recordsOut), before);

    serial.acceptWrites = false;
    EXPECT_FALSE(port.SendRecord(r));
}

// A short record is address, length 1, the byte and the XOR. Thirteen characters of text give 13 +
// 3 bytes. Fourteen are refused without a write. "ü" and "ß" go out as the single bytes 0xFC and
// 0xDF, so "Grüße" has length 5.
TEST_F(PortFixture, ShortAndTextRecords)
{
    OpenAdapter();
    EXPECT_TRUE(port.SendShort(0x51, 'x'));
    EXPECT_EQ(serial.TakeWritten(), (Bytes{0x51, 0x01, 'x', 0x51 ^ 0x01 ^ 'x'}));
    EXPECT_TRUE(port.SendText(0x51, "ABCDEFGHIJKLM"));
    EXPECT_EQ(serial.TakeWritten().size(), 13u + 3);
    EXPECT_FALSE(port.SendText(0x51, "ABCDEFGHIJKLMN"));
    EXPECT_TRUE(serial.written.empty());
    EXPECT_TRUE(port.SendText(0x51, "Grüße"));    // five characters as ISO-8859-1
    EXPECT_EQ(serial.TakeWritten(), (Bytes{0x51, 0x05, 'G', 'r', 0xFC, 0xDF, 'e',
                                           0x51 ^ 0x05 ^ 'G' ^ 'r' ^ 0xFC ^ 0xDF ^ 'e'}));
}

// The handler's exception is contained: the second record is still passed on, and both records are
// counted.
TEST_F(PortFixture, AFailingHandlerDoesNotStopReception)
{
    Open();
    int calls = 0;
    port.OnDataAvail = [&](TKAVNETDaten) {
        ++calls;
        throw KamdexError("handler failed");
    };
    serial.Feed(Text("ONE"));
    serial.Feed(Text("TWO"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Count(TLinkCounter::recordsIn), 2);
}

// The input is drained in portions, and every byte is counted. A portion boundary ends a record
// like a delivery boundary does, so the last 10 bytes form their own record. Later input is read
// normally.
TEST_F(PortFixture, InputLargerThanTheReceiveBufferIsReadInPortions)
{
    Open();
    std::vector<uint8_t> big(kReceivePortion + 10, 'a');
    serial.Feed(big);
    EXPECT_EQ(serial.InputCount(), 0);
    EXPECT_EQ(Count(TLinkCounter::BytesIn), kReceivePortion + 10);
    // 32001 bytes are 2285 records of 14 and one of 11; the last 10 bytes end their own.
    ASSERT_EQ(passed.size(), 2285u + 1 + 1);
    EXPECT_EQ(passed.back().Length(), 10);
    serial.Feed(Text("next"));
    EXPECT_EQ(Data(passed.back()), Text("next"));
}

// A dropped line reports its reason once. It closes the link, resets port type and mode, and puts
// the reason into the state text. A new session value lets older work tell that the line changed.
// Sending fails, and no timer changes the text later.
TEST_F(PortFixture, ALostLineLeavesThePortOfflineWithAClearStateText)
{
    OpenAdapter();
    std::vector<std::string> lost;
    port.OnLineLost.Connect([&](const std::string& reason) { lost.push_back(reason); });
    const auto session = port.Session();
    serial.Drop("Input/output error");
    EXPECT_EQ(lost, std::vector<std::string>{"Input/output error"});
    EXPECT_FALSE(port.KommOpen());
    EXPECT_EQ(port.PortType(), 0);
    EXPECT_EQ(port.Mode(), TLinkMode::Unknown);
    EXPECT_EQ(port.StateText(), "line lost: Input/output error");
    EXPECT_NE(port.Session(), session);
    EXPECT_FALSE(port.SendShort(0x50, 1));
    loop.Advance(60000);                       // no timer left running on a dead line
    EXPECT_EQ(port.StateText(), "line lost: Input/output error");
}

// Each counter reports its new value 0 through OnCounter, so the number of events equals
// kLinkCounterCount.
TEST_F(PortFixture, ResettingTheStatisticsFiresEveryCounterEvent)
{
    Open();
    int events = 0;
    port.OnCounter.Connect([&](TLinkCounter, int32_t v) { events += v == 0; });
    port.ResetStatistics();
    EXPECT_EQ(events, kLinkCounterCount);
    EXPECT_EQ(Count(TLinkCounter::BytesOut), 0);
}

// Adding 1 to 0x7FFFFFFF yields INT32_MIN instead of saturating or failing.
TEST(LinkCounter, WrapsLikeA32BitNumber)
{
    TCustomCounter c;
    c.SetCounter(TLinkCounter::BytesIn, 0x7FFFFFFF);
    c.AddCounter(TLinkCounter::BytesIn);
    EXPECT_EQ(c.Counter(TLinkCounter::BytesIn), INT32_MIN);
}

} // namespace
} // namespace kamdex::test
