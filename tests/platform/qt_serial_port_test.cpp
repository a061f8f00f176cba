/*
 * Tests the Qt serial port against a pseudo-terminal whose master side the test drives, and tests
 * the Qt event loop on its own. The fixture maps port 1 to the pseudo-terminal and port 2 to a
 * path that does not exist; other numbers have no mapping. A Recorder receives the port's events
 * and pulls the bytes through ReadBlock on each data-available event. Every wait goes through
 * PumpUntil, so the port's Qt notifiers and timers run only while a test pumps.
 */
#include "base/error.h"
#include "comm/link_texts.h"
#include "platform/qt_event_loop.h"
#include "platform/qt_serial_port.h"
#include "platform/pty.h"
#include "platform/qt_app.h"

#include <gtest/gtest.h>

#include <map>

namespace kamdex::test {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

struct Recorder : ISerialEvents {
    TSerialPort* port = nullptr;
    std::vector<uint8_t> received;
    int avail = 0;
    std::vector<int> triggers, timers;
    std::vector<std::string> lost;
    // Reads as many bytes as the event announces, then trims the chunk to what ReadBlock really
    // returned.
    void TriggerAvail(int count) override
    {
        ++avail;
        std::vector<uint8_t> chunk(static_cast<size_t>(count));
        chunk.resize(static_cast<size_t>(port->ReadBlock(chunk)));
        received.insert(received.end(), chunk.begin(), chunk.end());
    }
    void TriggerData(int handle) override { triggers.push_back(handle); }
    void TriggerTimer(int handle) override { timers.push_back(handle); }
    void TriggerLineLost(const std::string& reason) override { lost.push_back(reason); }
};

// A Qt serial port whose COM 1 is a fresh pseudo-terminal.
class QtSerialPortTest : public ::testing::Test {
protected:
    // The map's lambda reads pty when a port is opened. pty is declared before port, so it is
    // built first and destroyed last.
    QtSerialPortTest()
        : port(loop, TPortMap({}, [this](const std::string& name) -> std::optional<std::string> {
              if (name == "KAMDEX_COM1")
                  return pty.Path();
              if (name == "KAMDEX_COM2")
                  return std::string("/nonexistent/tty");
              return std::nullopt;
          }))
    {
        QtApp();
        // The recorder needs the port to read from before any data event can reach it.
        recorder.port = &port;
        port.SetEvents(&recorder);
        port.SetComNumber(1);
    }
    TPty pty;
    TQtEventLoop loop;
    TQtSerialPort port;
    Recorder recorder;
};

TEST_F(QtSerialPortTest, MovesBytesBothWaysAndWatchesForATriggerText)
{
    port.Open();
    ASSERT_TRUE(port.IsOpen());
    // The trigger text is upper case while the line later sends lower case, and the test expects
    // the trigger to fire.
    const int trigger = port.AddDataTrigger("ZE232 V", true);
    ASSERT_TRUE(port.Write(Bytes("\x0B\x02\x01\x06\x05")));
    std::vector<uint8_t> out;
    ASSERT_TRUE(PumpUntil([&] {
        // Read(0) only polls; PumpUntil does the waiting, and the five bytes may arrive in several
        // pieces.
        const auto got = pty.Read(0);
        out.insert(out.end(), got.begin(), got.end());
        return out.size() >= 5;
    }, kEventWaitMs));
    EXPECT_EQ(out, Bytes("\x0B\x02\x01\x06\x05"));

    pty.Write(Bytes("hello ze232 v1.2"));
    ASSERT_TRUE(PumpUntil([&] { return recorder.received.size() >= 16; }, kEventWaitMs));
    EXPECT_EQ(recorder.received, Bytes("hello ze232 v1.2"));
    ASSERT_TRUE(PumpUntil([&] { return !recorder.triggers.empty(); }, kEventWaitMs));
    EXPECT_EQ(recorder.triggers, std::vector<int>{trigger});
}

TEST_F(QtSerialPortTest, BinaryBytesPassUnchanged)
{
    port.Open();
    std::vector<uint8_t> all;
    // All 256 byte values, control bytes and zero included, must arrive untranslated by the
    // terminal layer.
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<uint8_t>(i));
    pty.Write(all);
    ASSERT_TRUE(PumpUntil([&] { return recorder.received.size() >= all.size(); }, kEventWaitMs));
    EXPECT_EQ(recorder.received, all);
}

TEST_F(QtSerialPortTest, ALineThatGoesAwayIsClosedAndReportedOnce)
{
    port.Open();
    const int timer = port.AddTimerTrigger();
    port.SetTimerTrigger(timer, 100, true);
    // Closing the master takes the line away under the open port, which must report the loss once,
    // close itself and disarm the running timer.
    pty.CloseMaster();
    ASSERT_TRUE(PumpUntil([&] { return !recorder.lost.empty(); }, kEventWaitMs));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.TimerArmed(timer));
    // The line stays quiet afterwards: no second report, no error storm.
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(recorder.lost.size(), 1u);
    EXPECT_FALSE(port.Write(Bytes("x")));
}

TEST_F(QtSerialPortTest, OpenFailuresNameThePortAndTheReason)
{
    port.SetComNumber(2);
    try {
        // Port 2 maps to a missing path, and the error text must contain that path.
        port.Open();
        FAIL() << "opened a missing device";
    } catch (const KamdexError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/tty"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(port.IsOpen());
    // Port 5 has no mapping at all; opening it also raises, and IsPortPresent answers the same
    // three cases.
    port.SetComNumber(5);
    EXPECT_THROW(port.Open(), KamdexError);
    EXPECT_TRUE(port.IsPortPresent(1));
    EXPECT_FALSE(port.IsPortPresent(2));
    EXPECT_FALSE(port.IsPortPresent(5));
}

TEST_F(QtSerialPortTest, TimerTriggersFireOnceInRealTime)
{
    port.Open();
    const int timer = port.AddTimerTrigger();
    QElapsedTimer clock;
    clock.start();
    port.SetTimerTrigger(timer, 2, true);       // two ticks, about 110 ms
    ASSERT_TRUE(PumpUntil([&] { return !recorder.timers.empty(); }, kEventWaitMs));
    EXPECT_GE(clock.elapsed(), TicksToMs(2) - 5);
    // Pumping 250 ms more shows that the single-shot timer does not fire a second time.
    PumpUntil([] { return false; }, 250);
    EXPECT_EQ(recorder.timers, std::vector<int>{timer});
}

TEST(QtEventLoop, PostedCallsRunAfterTheCallerAndRunUntilWaits)
{
    QtApp();
    TQtEventLoop loop;
    std::vector<int> order;
    // The posted call runs only once events are processed, after the caller's own push of 1.
    loop.Post([&] { order.push_back(2); });
    order.push_back(1);
    int fired = 0;
    auto timer = loop.CreateTimer([&] { ++fired; }, false);
    const int64_t start = loop.NowMs();
    timer->Start(20);
    // Three firings of a 20 ms repeating timer take at least about 60 ms; 55 leaves room for timer
    // granularity.
    loop.RunUntil([&] { return fired >= 3; });
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_GE(loop.NowMs() - start, 55);
    timer->Stop();
    EXPECT_FALSE(timer->IsActive());
}

TEST(QtEventLoop, PostedCallsDieWithTheLoop)
{
    QtApp();
    bool ran = false;
    {
        TQtEventLoop loop;
        // The loop is destroyed before any event is processed, so the posted call must be dropped,
        // never run later.
        loop.Post([&] { ran = true; });
    }
    PumpUntil([] { return false; }, 30);
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace kamdex::test
