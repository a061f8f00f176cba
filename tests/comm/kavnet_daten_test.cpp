/*
 * Checks TKAVNETDaten, the record of address, length, data and an XOR checksum, and the telegram
 * carried in its data. Records are built whole from wire bytes, byte by byte through AppendByte,
 * or from a received telegram. The tests cover the limit of 14 data bytes, the argument accessors,
 * and the address change and checksum applied before sending.
 */
#include "base/error.h"
#include "comm/kavnet_daten.h"
#include "comm/telegram.h"
#include "comm/texts.h"
#include "hex_bytes.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::HexBytes;
using test::Record;
using test::ToHex;

TEST(KavnetDaten, ANewRecordIsEmptyAndClearEmptiesAgain)
{
    TKAVNETDaten r;
    for (const uint8_t b : r.Bytes())
        EXPECT_EQ(b, 0);
    EXPECT_EQ(r.FillIndex(), 0);
    EXPECT_FALSE(r.IsComplete());

    r = Record("53 02 41 42 52");
    // 0x53 ^ 0x02 ^ 0x41 ^ 0x42 is 0x52, so the last byte is a matching checksum and the record
    // counts as complete.
    EXPECT_TRUE(r.IsComplete());
    r.Clear();
    EXPECT_EQ(r, TKAVNETDaten());
}

TEST(KavnetDaten, ChecksumIsTheXorOfAddressLengthAndData)
{
    auto r = Record("50 05 0B 02 01 06 05");
    // The wire length is the five data bytes plus address, length and checksum: 5 + 3 = 8.
    EXPECT_EQ(r.WireLength(), 8);
    r.ComputeChecksum();
    // 0x50 ^ 0x05 ^ 0x0B ^ 0x02 ^ 0x01 ^ 0x06 ^ 0x05 is 0x5E.
    EXPECT_EQ(r.Checksum(), 0x5E);
    EXPECT_EQ(ToHex(r.WireBytes()), "50 05 0B 02 01 06 05 5E");
    EXPECT_EQ(ToHex(r.DataBytes()), "0B 02 01 06 05");
}

TEST(KavnetDaten, ALengthAbove14CannotBeCompletedAndNothingIsWrittenOutside)
{
    TKAVNETDaten r;
    r.SetLength(15);
    const auto before = r;
    try {
        r.ComputeChecksum();
        FAIL() << "no exception";
    } catch (const KamdexError& e) {
        EXPECT_EQ(e.what(), kKavRecLengthWrong);
    }
    // The failed ComputeChecksum leaves every byte unchanged, including the checksum slot.
    EXPECT_EQ(r, before);
    EXPECT_THROW(r.WireBytes(), KamdexError);
    EXPECT_THROW(r.SetByte(17, 1), KamdexError);
    EXPECT_THROW(r.Byte(17), KamdexError);
    // Eighteen wire bytes would need a length of 15, one past the limit; a fifteen-byte telegram
    // is refused for the same reason.
    EXPECT_THROW(TKAVNETDaten::FromWire(std::vector<uint8_t>(18, 0)), KamdexError);
    EXPECT_THROW(TKAVNETDaten::FromTelegram(0, std::vector<uint8_t>(15, 0)), KamdexError);

    r.SetLength(14);
    r.ComputeChecksum();
    // 14 + 3 = 17 is the longest record on the wire.
    EXPECT_EQ(r.WireLength(), 17);
}

TEST(KavnetDaten, AssemblyTakesALengthByteAbove14AsANewAddress)
{
    TKAVNETDaten r;
    // 0x20 is above 14 and cannot be a length, so assembly takes it as a new address, then 0x53
    // likewise; only 53 02 41 42 52 forms the record, which is complete at its checksum byte.
    const auto bytes = HexBytes("57 20 53 02 41 42 52");
    for (size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(r.AppendByte(bytes[i]), i + 1 == bytes.size()) << i;
    EXPECT_EQ(r.Address(), 0x53);
    EXPECT_EQ(r.Length(), 2);
    EXPECT_EQ(ToHex(r.DataBytes()), "41 42");

    // The next byte starts the next record: here an acknowledge of the adapter.
    EXPECT_FALSE(r.AppendByte(0x01));
    EXPECT_FALSE(r.AppendByte(0x00));
    EXPECT_TRUE(r.AppendByte(0x01));
    EXPECT_EQ(r.Address(), 1);
    EXPECT_EQ(r.Length(), 0);
    // 01 00 01 is address 1, length 0 and checksum 1, so three bytes complete this record.
    EXPECT_EQ(r.FillIndex(), 3);
}

TEST(KavnetDaten, AReceivedTelegramBecomesTheDataOfAnAddress0Record)
{
    const auto r = TKAVNETDaten::FromTelegram(0, HexBytes("0B 06 01 06 18 31 32 33 29"));
    EXPECT_TRUE(r.IsComplete());
    EXPECT_EQ(r.Address(), 0);
    // FromTelegram puts the nine telegram bytes behind address 0, giving length 9.
    EXPECT_EQ(r.Length(), 9);
    EXPECT_TRUE(r.IsTelegram());
    EXPECT_EQ(r.CommandCode(), 6);
    // The count byte 06 minus two gives four arguments, 18 31 32 33; the final 29 is the telegram
    // checksum and not an argument.
    EXPECT_EQ(r.ArgumentCount(), 4);
    EXPECT_EQ(r.Argument(0), 0x18);
    EXPECT_EQ(r.Argument(3), 0x33);
    EXPECT_EQ(r.Argument(4), 0) << "the telegram checksum is no argument";
    // The record checksum covers address, length and the nine data bytes, eleven bytes in all.
    EXPECT_EQ(r.Checksum(), XorChecksum(r.Bytes().first(11)));
}

TEST(KavnetDaten, ArgumentsAreLimitedToWhatTheRecordHolds)
{
    struct Case { const char* hex; int count; };
    for (const auto& c : {
             // The argument count is the count byte minus two, capped by the room between the four
             // header bytes and the trailing telegram checksum, which is record length minus five:
             // in the 0x0E row 14 - 5 = 9 despite the count FF.
             Case{"50 07 0B 04 00 01 05 A0 00", 2},
             Case{"50 07 0B FF 00 01 05 A0 00", 2},       // count larger than the record
             Case{"50 03 0B 05 00", 0},                   // no room for any argument
             Case{"50 0E 0B FF 00 01 1 2 3 4 5 6 7 8 9 A", 9},
             Case{"50 05 0B 01 00 01 00", 0},             // a count below 2
         }) {
        const auto r = Record(c.hex);
        EXPECT_EQ(r.ArgumentCount(), c.count) << c.hex;
        EXPECT_EQ(r.Argument(c.count), 0) << c.hex;
    }
    const auto r = Record("50 0C 0B 09 00 45 00 33 00 FF FF FF FE 00");
    // Words and longs are read high byte first: arguments 00 33 give 0x33, and arguments 3 to 6,
    // FF FF FF FE, give 0xFFFFFFFE.
    EXPECT_EQ(r.ArgumentWord(0), 0x33u);
    EXPECT_EQ(r.ArgumentLong(3), 0xFFFFFFFEu);
}

TEST(KavnetDaten, ATelegramNeedsTheStartByteAndALengthAbove1)
{
    EXPECT_TRUE(Record("50 02 0B 00").IsTelegram());
    EXPECT_FALSE(Record("50 01 0B").IsTelegram());
    EXPECT_FALSE(Record("50 05 0C 02 01 06 05").IsTelegram());
}

TEST(KavnetDaten, SendingGivesARecordWithoutDeviceAddressAddress80)
{
    // An address below 80 gets 80 added; 83 is already at or above 80 and stays as it is.
    for (const auto& [from, to] : {std::pair{0, 80}, std::pair{3, 83}, std::pair{83, 83}}) {
        auto r = MakeTelegram(static_cast<uint8_t>(from), 0, 6, {});
        r.PrepareForSending();
        EXPECT_EQ(r.Address(), to);
        EXPECT_EQ(r.Checksum(), XorChecksum(r.Bytes().first(7)));
    }
}

TEST(Telegram, MakeTelegramSealsCountAndChecksum)
{
    const auto r = MakeTelegram(0x50, 1, 6, {});
    EXPECT_EQ(test::RecordHex(r), "50 05 0B 02 01 06 05");
    // The telegram checksum is the XOR of count, the byte after it and the command, 02 ^ 01 ^ 06 =
    // 05, without the start byte 0B.
    EXPECT_EQ(TelegramChecksum(r), 0x05);

    const std::vector<uint8_t> nine(9, 0x11);
    EXPECT_EQ(MakeTelegram(0x50, 1, 0x45, nine).Length(), 14);
    // Nine arguments give length 14, the limit; ten would need 15 and are refused.
    EXPECT_THROW(MakeTelegram(0x50, 1, 0x45, std::vector<uint8_t>(10, 0)), KamdexError);
}

} // namespace
} // namespace kamdex
