/*
 * Tests how a device ID is chosen for a transfer. A direct line gives 0 without traffic, and no
 * open port gives kNoDevice; in both cases the chooser is never shown. On an adapter line the
 * selection asks all 16 IDs once and passes each ID's device index to a scripted chooser, then
 * returns its answer. Later selections reuse that scan until a KAVNET Init record clears it. A
 * selection made during the scan waits for that same scan. A table test maps device indices to
 * picture groups.
 */
#include "comm/device_selection.h"
#include "comm/network_fixture.h"
#include "image/device_table.h"

namespace kamdex::test {
namespace {

// Returns a preset answer; an empty answer stands for the user pressing Esc.
struct ScriptedChooser : IDeviceChooser {
    std::optional<int> answer;
    int shown = 0;
    // Device indices of the latest call, one per ID; tests read single slots from it.
    std::array<int, 16> lastShown{};
    std::optional<int> Choose(const std::array<int, 16>& indices) override
    {
        ++shown;
        lastShown = indices;
        return answer;
    }
};

class SelectionTest : public NetworkFixture {
protected:
    ScriptedChooser chooser;
    // Declared after chooser, so member order guarantees the chooser exists when the selection
    // takes its reference.
    TDeviceSelection selection{queue, chooser};
};

TEST_F(SelectionTest, DirectModeChoosesZeroWithoutTraffic)
{
    Open();
    EXPECT_EQ(selection.SelectDevice(), 0);
    EXPECT_TRUE(serial.written.empty());
    EXPECT_EQ(chooser.shown, 0);
}

TEST_F(SelectionTest, NoPortChoosesNothing)
{
    EXPECT_EQ(selection.SelectDevice(), kNoDevice);
    EXPECT_EQ(chooser.shown, 0);
}

TEST_F(SelectionTest, AdapterModeScansOnceAndAgainAfterKavnetInit)
{
    OpenAdapter();
    chooser.answer = 3;
    EXPECT_EQ(selection.SelectDevice(), 3);
    std::vector<int> all(16);
    for (int i = 0; i < 16; ++i)
        all[static_cast<size_t>(i)] = i;
    // The scan asked IDs 0 to 15, each once and in order.
    EXPECT_EQ(asked, all);
    // Each slot holds the index for that ID's type code; ID 0 gets index 0, and type code 0x7E
    // maps to an index whose picture group is Unknown.
    EXPECT_EQ(chooser.lastShown[3], TypeCodeToIndex(24));
    EXPECT_EQ(chooser.lastShown[9], TypeCodeToIndex(0x7E));
    EXPECT_EQ(chooser.lastShown[0], 0);
    EXPECT_EQ(PictureGroupOf(chooser.lastShown[9]), TPictureGroup::Unknown);

    asked.clear();
    chooser.answer.reset();                                // Esc
    // A cancelled choice returns kNoDevice without asking any ID again.
    EXPECT_EQ(selection.SelectDevice(), kNoDevice);
    EXPECT_TRUE(asked.empty());

    serial.Feed({0x01, 0x05, 0x0B, 0x03, 0x00, 0x30, 190, 0x00});   // KAVNET Init
    loop.RunPosted();
    // After the Init record is handled, the devices count as unscanned, so the next selection asks
    // all 16 IDs again.
    EXPECT_FALSE(queue.DevicesScanned());
    chooser.answer = 9;
    EXPECT_EQ(selection.SelectDevice(), 9);
    EXPECT_EQ(asked, all);
}

TEST_F(SelectionTest, ASelectionDuringTheScanWaitsForIt)
{
    OpenAdapter();
    chooser.answer = 3;
    int nested = -1;
    // The posted task runs while the outer selection waits for its scan; both get 3 and only 16
    // IDs are asked in all.
    loop.Post([&] { nested = selection.SelectDevice(); });     // runs inside the first scan's waiting
    EXPECT_EQ(selection.SelectDevice(), 3);
    EXPECT_EQ(nested, 3);
    EXPECT_EQ(asked.size(), 16u);                             // one scan, not two
}

TEST(PictureGroup, ByDeviceIndex)
{
    // Indices 2 and 33 have no group and map to Unknown; index 0 means no device.
    const std::pair<int, TPictureGroup> cases[] = {
        {0, TPictureGroup::NoDevice}, {4, TPictureGroup::Group1},      {8, TPictureGroup::Group7},
        {11, TPictureGroup::Group16}, {29, TPictureGroup::Group24},    {20, TPictureGroup::Group32},
        {39, TPictureGroup::Zelvo},   {37, TPictureGroup::Group2000}, {2, TPictureGroup::Unknown},
        {33, TPictureGroup::Unknown},
    };
    for (const auto& [index, group] : cases)
        EXPECT_EQ(PictureGroupOf(index), group) << index;
    EXPECT_EQ(DeviceButtonCaption(3, 4), "ID = 3\rQARN 1");
}

} // namespace
} // namespace kamdex::test
