/*
 * Tests the pieces under the port: the virtual event loop, tick conversion, the fake serial port's
 * delivery service, and the map from COM numbers to device paths. The loop fixes the order of
 * timers and posted calls. The serial tests check what each delivery announces and hands out, data
 * and timer triggers, closing, line loss and input that arrives inside a handler. The map tests
 * check which source wins for a path and how names are ordered.
 */
#include "comm/port_map.h"
#include "comm/virtual_event_loop.h"
#include "comm/fake_serial_port.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace kamdex::test {
namespace {

// The virtual loop: the order of timers and posted calls decides every protocol test.
TEST(VirtualEventLoop, FiresTimersInDueOrderAndPostedCallsFirst)
{
    TVirtualEventLoop loop(0);
    std::vector<std::string> seen;
    // A repeating timer, created with false, runs every 300 ms. The one-shot, created with true,
    // posts a call that runs at 450, before the repeat due at 600.
    auto repeat = loop.CreateTimer([&] { seen.push_back("r" + std::to_string(loop.NowMs())); }, false);
    auto once = loop.CreateTimer([&] {
        seen.push_back("o" + std::to_string(loop.NowMs()));
        loop.Post([&] { seen.push_back("p" + std::to_string(loop.NowMs())); });
    }, true);
    repeat->Start(300);
    once->Start(450);
    loop.Advance(1000);
    EXPECT_EQ(seen, (std::vector<std::string>{"r300", "o450", "p450", "r600", "r900"}));
    EXPECT_EQ(loop.NowMs(), 1000);
    EXPECT_FALSE(once->IsActive());
    EXPECT_TRUE(repeat->IsActive());
}

TEST(VirtualEventLoop, DestroyedOrStoppedTimersNeverCallBack)
{
    TVirtualEventLoop loop(0);
    int calls = 0;
    auto a = loop.CreateTimer([&] { ++calls; }, true);
    auto b = loop.CreateTimer([&] { ++calls; }, true);
    // A callback that destroys another timer due at the same moment.
    auto killer = loop.CreateTimer([&] { a.reset(); }, true);
    killer->Start(10);
    a->Start(10);
    b->Start(10);
    b->Stop();
    loop.Advance(100);
    EXPECT_EQ(calls, 0);
}

TEST(VirtualEventLoop, RunUntilStopsWhenDoneOrWhenNothingCanHappen)
{
    TVirtualEventLoop loop(0);
    int ticks = 0;
    auto t = loop.CreateTimer([&] { ++ticks; }, false);
    t->Start(50);
    // The 50 ms timer reaches 3 calls at 150 ms, and RunUntil stops there.
    loop.RunUntil([&] { return ticks == 3; });
    EXPECT_EQ(loop.NowMs(), 150);
    t->Stop();
    // With the timer stopped, nothing is due, so RunUntil returns without moving time.
    loop.RunUntil([] { return false; });    // returns: nothing left that could make it true
    EXPECT_EQ(loop.NowMs(), 150);
}

TEST(SerialTicks, ConvertBothWays)
{
    // 1000 ms gives 18 ticks. 50 ms is less than a tick and gives 0, and negatives also give 0.
    // Whole tick counts convert back exactly.
    EXPECT_EQ(MsToTicks(1000), 18);
    EXPECT_EQ(MsToTicks(2000), 36);
    EXPECT_EQ(MsToTicks(50), 0);
    EXPECT_EQ(MsToTicks(-5), 0);
    for (int ticks : {1, 18, 36, 54, 1000})
        EXPECT_EQ(MsToTicks(TicksToMs(ticks)), ticks) << ticks;
}

class SerialServiceTest : public ::testing::Test {
protected:
    // SetEvents must come before Open so the first delivery already has a receiver.
    SerialServiceTest()
    {
        events.port = &port;
        port.SetEvents(&events);
        port.SetComNumber(1);
        port.Open();
    }
    TVirtualEventLoop loop{0};
    TFakeSerialPort port{loop};
    TRecordingEvents events;
};

TEST_F(SerialServiceTest, AnnouncesEveryDeliveryAndHandsOutTheBytes)
{
    port.Feed(Text("AB"));
    port.Feed(Text("CDE"));
    EXPECT_EQ(events.announced, (std::vector<int>{2, 3}));
    ASSERT_EQ(events.chunks.size(), 2u);
    EXPECT_EQ(events.chunks[1], Text("CDE"));
    EXPECT_EQ(port.InputCount(), 0);
}

// The two unread bytes stay queued. The next delivery announces 2 + 1 = 3 and hands out "ABC".
TEST_F(SerialServiceTest, BytesLeftUnreadAreAnnouncedAgainWithTheNextDelivery)
{
    events.read = false;
    port.Feed(Text("AB"));
    events.read = true;
    port.Feed(Text("C"));
    EXPECT_EQ(events.announced, (std::vector<int>{2, 3}));
    EXPECT_EQ(events.chunks.back(), Text("ABC"));
}

// The trigger text is matched across the split "ze2" | "32 v" and without regard to case. "ZE232
// X" differs in its last character and adds nothing.
TEST_F(SerialServiceTest, DataTriggerFindsItsTextAcrossDeliveriesIgnoringCase)
{
    const int handle = port.AddDataTrigger("ZE232 V", true);
    port.Feed(Text("xxze2"));
    EXPECT_TRUE(events.dataTriggers.empty());
    port.Feed(Text("32 v1.0"));
    EXPECT_EQ(events.dataTriggers, std::vector<int>{handle});
    port.Feed(Text("ZE232 X"));
    EXPECT_EQ(events.dataTriggers.size(), 1u);
}

// The trigger fires once at 18 ticks and not again. Re-arming with 5 ticks and then disarming with
// false leaves no call.
TEST_F(SerialServiceTest, TimerTriggerFiresOnceAfterItsTicks)
{
    const int handle = port.AddTimerTrigger();
    port.SetTimerTrigger(handle, 18, true);
    loop.Advance(TicksToMs(18) - 1);
    EXPECT_TRUE(events.timers.empty());
    loop.Advance(1);
    EXPECT_EQ(events.timers, std::vector<int>{handle});
    loop.Advance(10000);
    EXPECT_EQ(events.timers.size(), 1u);
    port.SetTimerTrigger(handle, 5, true);
    port.SetTimerTrigger(handle, 0, false);
    loop.Advance(10000);
    EXPECT_EQ(events.timers.size(), 1u);
}

// Closing stops the armed timer and discards unread input. Later feeds are not announced, and
// writes fail.
TEST_F(SerialServiceTest, ClosingDisarmsTimersAndDropsInput)
{
    const int handle = port.AddTimerTrigger();
    port.SetTimerTrigger(handle, 1, true);
    events.read = false;
    port.Feed(Text("AB"));
    port.Close();
    loop.Advance(1000);
    EXPECT_TRUE(events.timers.empty());
    EXPECT_EQ(port.InputCount(), 0);
    port.Feed(Text("C"));
    EXPECT_EQ(events.announced.size(), 1u);
    EXPECT_FALSE(port.Write(Text("x")));
}

// Dropping an already lost line reports nothing new.
TEST_F(SerialServiceTest, LineLostClosesAndReportsOnce)
{
    port.Drop("Input/output error");
    port.Drop("Input/output error");
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(events.lost, std::vector<std::string>{"Input/output error"});
}

TEST_F(SerialServiceTest, InputArrivingInsideAHandlerIsAnnouncedAfterIt)
{
    // A handler that writes, and the device answers at once: the answer must not be announced
    // inside the running notification.
    port.device = [&](std::vector<uint8_t>) { port.Feed(Text("answer")); };
    // Counts nesting around the base handler. The write on the first chunk makes the scripted
    // device answer at once.
    struct Nested : TRecordingEvents {
        int depth = 0, maxDepth = 0;
        void TriggerAvail(int count) override
        {
            maxDepth = std::max(maxDepth, ++depth);
            TRecordingEvents::TriggerAvail(count);
            if (chunks.size() == 1)
                port->Write(Text("q"));
            --depth;
        }
    } nested;
    nested.port = &port;
    port.SetEvents(&nested);
    port.Feed(Text("hello"));
    // Depth 1 shows the answer was announced only after the first handler returned, as a second
    // chunk.
    EXPECT_EQ(nested.maxDepth, 1);
    ASSERT_EQ(nested.chunks.size(), 2u);
    EXPECT_EQ(nested.chunks[1], Text("answer"));
}

TEST(PortMap, SystemOrderOverridesAndEnvironment)
{
    std::map<std::string, std::string> env{{"KAMDEX_COM2", "/dev/pts/7"}};
    // In natural order the system paths give COM 1 ttyS0, COM 2 ttyUSB2 and COM 3 ttyUSB10.
    // KAMDEX_COM2 replaces COM 2. Numbers past the list, 0 and 65 give "".
    TPortMap map({"/dev/ttyUSB10", "/dev/ttyS0", "/dev/ttyUSB2"},
                 [&](const std::string& name) -> std::optional<std::string> {
                     const auto it = env.find(name);
                     return it == env.end() ? std::nullopt : std::optional(it->second);
                 });
    EXPECT_EQ(map.PathOf(1), "/dev/ttyS0");
    EXPECT_EQ(map.PathOf(2), "/dev/pts/7");
    EXPECT_EQ(map.PathOf(3), "/dev/ttyUSB10");
    EXPECT_EQ(map.PathOf(4), "");
    map.SetOverride(3, "/dev/ttyACM0");
    map.SetOverride(2, "/dev/ttyACM1");
    EXPECT_EQ(map.PathOf(3), "/dev/ttyACM0");
    // An override beats the system list but not the environment. An empty override removes itself.
    EXPECT_EQ(map.PathOf(2), "/dev/pts/7");     // the environment wins
    map.SetOverride(3, "");
    EXPECT_EQ(map.PathOf(3), "/dev/ttyUSB10");
    EXPECT_EQ(map.PathOf(0), "");
    EXPECT_EQ(map.PathOf(65), "");
    EXPECT_EQ(map.Mapped().size(), 3u);
}

// Digit runs compare as numbers, so 2 < 10. Letters decide before digits (ACM < USB), and equal
// names are not less.
TEST(PortMap, NaturalOrder)
{
    EXPECT_TRUE(TPortMap::NaturalLess("/dev/ttyUSB2", "/dev/ttyUSB10"));
    EXPECT_FALSE(TPortMap::NaturalLess("/dev/ttyUSB10", "/dev/ttyUSB2"));
    EXPECT_TRUE(TPortMap::NaturalLess("/dev/ttyACM9", "/dev/ttyUSB0"));
    EXPECT_FALSE(TPortMap::NaturalLess("/dev/ttyS1", "/dev/ttyS1"));
}

} // namespace
} // namespace kamdex::test
