/*
 * Checks the live check: the probes a port sends under virtual time to see whether something is
 * still attached. The fixture's scripted device records the time of each write that equals the
 * probe. The tests check when probes go out and when no-device is reported. They also check what
 * defers or ends probing and what an unanswered probe does in adapter mode. Times are in ticks:
 * 1000 ms is 18 ticks and the answer timer is 36.
 */
#include "comm/link_texts.h"
#include "comm/port_fixture.h"

namespace kamdex::test {
namespace {

using Bytes = std::vector<uint8_t>;
const Bytes kProbeBytes(kProbe.begin(), kProbe.end());

// The times (in ticks from the start) at which probes went out.
class LiveCheckTest : public PortFixture {
protected:
    LiveCheckTest()
    {
        // Writes other than the probe are not recorded, so only probe times land in probes.
        serial.device = [this](const Bytes& b) {
            if (b == kProbeBytes)
                probes.push_back(loop.NowMs());
        };
    }
    std::vector<int64_t> probes;
};

// First probe at 0, then one at 18 ticks. The unanswered second probe gives no-device at 18 + 36 =
// 54. After that the cycle is 18 + 36 = 54 ticks, with probes at 72, 126 and 180, which is 5
// probes before 54 + 162 = 216.
TEST_F(LiveCheckTest, NothingAttachedProbesEveryFiftyFourTicks)
{
    port.SetPortType(3);                     // probe at 0, answer timer 36 ticks
    port.SetLiveCheckingInterval(1000);      // live check in 18 ticks
    loop.Advance(TicksToMs(18) - 1);
    EXPECT_EQ(probes, std::vector<int64_t>{0});
    loop.Advance(1);
    EXPECT_EQ(probes, (std::vector<int64_t>{0, TicksToMs(18)}));
    EXPECT_EQ(port.StateText(), "");
    loop.Advance(TicksToMs(36) - 1);
    EXPECT_EQ(port.StateText(), "");
    loop.Advance(1);
    EXPECT_EQ(port.StateText(), kStateNoDevice);
    const int64_t noDevice = loop.NowMs();
    loop.Advance(TicksToMs(54) * 3);
    ASSERT_EQ(probes.size(), 5u);
    EXPECT_EQ(probes[2], noDevice + TicksToMs(18));
    EXPECT_EQ(probes[3] - probes[2], TicksToMs(18) + TicksToMs(36));
    EXPECT_EQ(port.ConnectionKind(), TConnectionKind::None);
}

// With no live check, the single probe still times out after 36 ticks, and nothing probes again.
TEST_F(LiveCheckTest, AnUnansweredProbeGivesNoDeviceAlsoWithoutLiveCheck)
{
    port.SetPortType(3);
    loop.Advance(TicksToMs(36) - 1);
    EXPECT_EQ(port.StateText(), "");
    loop.Advance(1);
    EXPECT_EQ(port.StateText(), kStateNoDevice);
    loop.Advance(60000);
    EXPECT_EQ(probes.size(), 1u);            // no live check: no further probe
}

// The answer stops the 36-tick timer, so no-device never shows. A record every 10 ticks restarts
// the 18-tick wait, so only 18 ticks of quiet bring the next probe.
TEST_F(LiveCheckTest, AnAnswerDisarmsTheProbeTimerAndTrafficDefersTheLiveCheck)
{
    port.SetPortType(3);
    port.SetLiveCheckingInterval(1000);
    serial.Feed({0x0B, 0x06, 0x00, 0x06, 0x18, '1', '2', '3', 0x00});
    EXPECT_EQ(port.StateText(), "QARN 24 V1.23");
    // A record every 10 ticks keeps the live check from probing.
    for (int i = 0; i < 10; ++i) {
        loop.Advance(TicksToMs(10));
        serial.Feed(Text("x"));
    }
    EXPECT_EQ(probes.size(), 1u);
    loop.Advance(TicksToMs(18));
    EXPECT_EQ(probes.size(), 2u);
    EXPECT_EQ(port.StateText(), "QARN 24 V1.23");
}

// With StopAfterConnect set, one answered probe ends all live checking.
TEST_F(LiveCheckTest, StopAfterConnectEndsProbingOnceSomethingAnswered)
{
    port.SetStopAfterConnect(true);
    port.SetPortType(3);
    port.SetLiveCheckingInterval(1000);
    serial.Feed({0x0B, 0x06, 0x00, 0x06, 0x18, '1', '2', '3', 0x00});
    loop.Advance(60000);
    EXPECT_EQ(probes.size(), 1u);
}

// While Busy returns true, each due check just re-arms without probing or firing OnLiveChecking.
// The first due check after busy clears does both.
TEST_F(LiveCheckTest, WhileOrdersAreQueuedTheLiveCheckOnlyReArms)
{
    bool busy = true;
    port.Busy = [&] { return busy; };
    port.SetPortType(3);
    serial.Feed({0x0B, 0x06, 0x00, 0x06, 0x18, '1', '2', '3', 0x00});
    port.SetLiveCheckingInterval(1000);
    int checks = 0;
    port.OnLiveChecking.Connect([&] { ++checks; });
    loop.Advance(TicksToMs(18) * 5);
    EXPECT_EQ(probes.size(), 1u);
    EXPECT_EQ(checks, 0);
    busy = false;
    loop.Advance(TicksToMs(18));
    EXPECT_EQ(probes.size(), 2u);
    EXPECT_EQ(checks, 1);
}

// The gateway's text announcement drops back to direct mode and sends one probe. A later adapter
// answer switches to adapter mode again.
TEST_F(LiveCheckTest, AGatewayAnnouncementReturnsToDirectModeAndProbes)
{
    OpenAdapter();
    probes.clear();
    serial.Feed(Text("ze232 V2.1\r\n"));
    EXPECT_EQ(port.Mode(), TLinkMode::Direct);
    EXPECT_EQ(probes.size(), 1u);
    serial.Feed({0x0B, 0x06, 0x00, 0x06, 0x61, '1', '2', '3', 0x00});
    EXPECT_EQ(port.Mode(), TLinkMode::Kavnet);
}

// In adapter mode, a probe after 18 ticks left unanswered for 36 more returns to direct mode with
// the no-device text.
TEST_F(LiveCheckTest, AnUnansweredProbeFallsBackToDirectMode)
{
    OpenAdapter();
    port.SetLiveCheckingInterval(1000);
    loop.Advance(TicksToMs(18) + TicksToMs(36));
    EXPECT_EQ(port.Mode(), TLinkMode::Direct);
    EXPECT_EQ(port.StateText(), kStateNoDevice);
}

// 10 ms converts to 0 ticks and is raised to 1, so a probe follows after one tick. A negative
// interval is stored as 0, and then no probe follows.
TEST_F(LiveCheckTest, TheIntervalIsAtLeastOneTickAndNegativeMeansOff)
{
    port.SetPortType(3);
    serial.Feed({0x0B, 0x06, 0x00, 0x06, 0x18, '1', '2', '3', 0x00});
    port.SetLiveCheckingInterval(10);
    loop.Advance(TicksToMs(1));
    EXPECT_EQ(probes.size(), 2u);
    port.SetLiveCheckingInterval(-5);
    EXPECT_EQ(port.LiveCheckingInterval(), 0);
    serial.Feed({0x0B, 0x06, 0x00, 0x06, 0x18, '1', '2', '3', 0x00});
    loop.Advance(60000);
    EXPECT_EQ(probes.size(), 2u);
}

} // namespace
} // namespace kamdex::test
