/*
 * Checks the scan that asks each ID behind the adapter for its device type. Over the adapter it
 * asks IDs 0 to 15 one after another, reports each through OnAsked, signals OnEnd once and fills
 * the queue's device types. In direct mode it ends inside Start without sending anything, and a
 * scan destroyed part way lets only the request already sent run out.
 */
#include "comm/device_scan.h"
#include "comm/network_fixture.h"
#include "image/device_table.h"

namespace kamdex::test {
namespace {

class DeviceScanTest : public NetworkFixture {
protected:
    std::vector<int> reported;
    int ends = 0;
};

TEST_F(DeviceScanTest, AsksEveryIdInTurnWithoutWaitingAndMarksTheNetworkScanned)
{
    OpenAdapter();
    TDeviceScan scan(queue);
    scan.OnAsked.Connect([this](int id) { reported.push_back(id); });
    scan.OnEnd.Connect([this] { ++ends; });
    scan.Start();
    EXPECT_TRUE(scan.Running());
    EXPECT_TRUE(reported.empty()) << "nothing is reported inside the call";
    scan.Start();     // a second start while it runs starts nothing
    // 16 * 1500 gives each of the sixteen requests up to 1500 of loop time, so the whole scan can
    // finish.
    loop.Advance(16 * 1500);
    EXPECT_FALSE(scan.Running());
    std::vector<int> all(16);
    for (int i = 0; i < 16; ++i)
        all[static_cast<size_t>(i)] = i;
    EXPECT_EQ(asked, all);
    EXPECT_EQ(reported, all);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(queue.DevicesScanned());
    EXPECT_EQ(queue.DeviceTypes()[3], TypeCodeToIndex(24));
    EXPECT_EQ(queue.DeviceTypes()[9], TypeCodeToIndex(0x7E));
    // The fixture has no device at ID 0, so its type stays 0.
    EXPECT_EQ(queue.DeviceTypes()[0], 0);
}

TEST_F(DeviceScanTest, DirectModeEndsAtOnceWithoutTraffic)
{
    OpenDevice();
    serial.written.clear();
    TDeviceScan scan(queue);
    scan.OnEnd.Connect([this] { ++ends; });
    scan.Start();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(scan.Running());
    loop.Advance(2000);
    EXPECT_TRUE(serial.written.empty());
}

TEST_F(DeviceScanTest, AScanThatGoesAwayReportsNothingMore)
{
    OpenAdapter();
    {
        TDeviceScan scan(queue);
        scan.OnAsked.Connect([this](int id) { reported.push_back(id); });
        scan.Start();
    }
    loop.Advance(16 * 1500);
    EXPECT_TRUE(reported.empty());
    // Only the request to the first ID went out before the scan object was destroyed.
    EXPECT_EQ(asked.size(), 1u) << "the request under way ends, no further one is sent";
    EXPECT_FALSE(queue.DevicesScanned());
}

} // namespace
} // namespace kamdex::test
