#include "comm/device_selection.h"
#include "comm/link_texts.h"
#include "image/device_table.h"
#include "platform/transfer_link.h"

namespace kamdex::test {
namespace {

struct Chooser : IDeviceChooser {
    std::optional<int> answer;
    std::array<int, 16> shown{};
    std::optional<int> Choose(const std::array<int, 16>& indices) override
    {
        shown = indices;
        return answer;
    }
};

TEST(DeviceScan, AdapterScansInOrderOnceAndAgainAfterKavnetInit)
{
    // The adapter reports "KAVNET Init" ten seconds after it identified itself: long after the
    // scan, however loaded the machine.
    TransferLink link({"--adapter", "--ids", "2,9", "--type", "QARN 48", "--adapter-message", "190@10000"});
    ASSERT_TRUE(link.Settled());
    Chooser chooser;
    TDeviceSelection selection(link.queue, chooser);
    std::vector<int> all(16);
    for (int i = 0; i < 16; ++i)
        all[static_cast<size_t>(i)] = i;

    chooser.answer = 9;
    EXPECT_EQ(selection.SelectDevice(), 9);
    EXPECT_EQ(TypeRequests(link.Received()), all);
    const int qarn48 = TypeCodeToIndex(IndexToTypeCode(*DeviceIndexByName("QARN 48")));
    for (int id = 0; id < 16; ++id)
        EXPECT_EQ(chooser.shown[static_cast<size_t>(id)], id == 2 || id == 9 ? qarn48 : 0) << id;
    ASSERT_EQ(link.port.Counter(TLinkCounter::KavnetInit), 0) << "the scan took too long for this test";

    chooser.answer.reset();
    EXPECT_EQ(selection.SelectDevice(), kNoDevice);
    EXPECT_EQ(TypeRequests(link.Received()).size(), 16u);

    ASSERT_TRUE(PumpUntil([&] { return link.port.Counter(TLinkCounter::KavnetInit) == 1; }, 10000 + kEventWaitMs));
    chooser.answer = 2;
    EXPECT_EQ(selection.SelectDevice(), 2);
    std::vector<int> twice = all;
    twice.insert(twice.end(), all.begin(), all.end());
    EXPECT_EQ(TypeRequests(link.Received()), twice);
    EXPECT_TRUE(link.QueueEmpties());
}

TEST(DeviceScan, AScanOverALineThatWentAwayIsDoneAgainOnTheNewLine)
{
    // The line goes away after the answers of the first few IDs; the rest of the scan finds the
    // port closed. What it gathered says nothing about the network behind the new line.
    TransferLink link({"--adapter", "--ids", "1,9", "--drop-after-sent", "40"}, TransferLink::FaultsOff);
    ASSERT_TRUE(link.Settled());
    Chooser chooser;
    TDeviceSelection selection(link.queue, chooser);
    link.Faults(true);
    EXPECT_EQ(selection.SelectDevice(), kNoDevice);
    link.Faults(false);
    EXPECT_FALSE(link.port.KommOpen());
    EXPECT_EQ(chooser.shown[9], 0);

    ASSERT_TRUE(link.Reconnect()) << link.port.StateText();
    chooser.answer = 9;
    EXPECT_EQ(selection.SelectDevice(), 9);
    EXPECT_NE(chooser.shown[9], 0);
    EXPECT_NE(chooser.shown[1], 0);
}

} // namespace
} // namespace kamdex::test
