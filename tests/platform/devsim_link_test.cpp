#include "base/scripted_user_interaction.h"
#include "comm/answer_describer.h"
#include "comm/command_parser.h"
#include "comm/link_texts.h"
#include "comm/net_buffer.h"
#include "image/filter_test_image.h"
#include "platform/devsim_process.h"
#include "platform/qt_app.h"
#include "platform/qt_event_loop.h"
#include "platform/qt_serial_port.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <filesystem>

namespace kamdex::test {
namespace {

// The whole link on a real serial device file: Qt serial port, port component and order queue
// talking to kamdex-devsim through a pseudo-terminal.
class DevsimLink {
public:
    // A controller that answers is given far longer than the program's 2000 ms for the probe, so
    // that a loaded machine never takes it for "No device".
    explicit DevsimLink(const std::vector<std::string>& options, int probeTimeOut = kEventWaitMs)
        : sim((std::filesystem::path(KAMDEX_CLI).parent_path() / "kamdex-devsim").string(), options),
          serial(loop, TPortMap({}, [this](const std::string& name) -> std::optional<std::string> {
                     if (name == "KAMDEX_COM1")
                         return sim.Path();
                     return std::nullopt;
                 }))
    {
        QtApp();
        port.SetTimeOut(probeTimeOut);
        port.SetPortType(1);
    }
    // Waits for the probe's outcome: a device, the adapter, or "No device".
    bool Settled(int ms)
    {
        return PumpUntil([this] {
            return port.StateText() == kStateNoDevice
                || (port.ConnectionKind() != TConnectionKind::None
                    && (port.ConnectionKind() == TConnectionKind::Adapter || port.Mode() == TLinkMode::Direct));
        }, ms);
    }
    std::string Ask(const std::string& text, int timeout = kEventWaitMs)
    {
        const TOrderPtr order = queue.Request(text, timeout);
        const std::string shown = order->answer ? DescribeAnswer(*order->answer) : "no answer " + std::to_string(order->result);
        queue.Finish(*order);
        return shown;
    }

    TDevsimProcess sim;
    TQtEventLoop loop;
    TQtSerialPort serial;
    TKAVNETPort port{serial};
    TScriptedUserInteraction ui;
    TNetBuffer queue{loop, port, ui};
};

TEST(DevsimLink, FindsADirectlyAttachedControllerAndAsksIt)
{
    DevsimLink link({"--type", "24", "--version", "123"});
    ASSERT_TRUE(link.Settled(kEventWaitMs)) << link.port.StateText();
    EXPECT_EQ(link.port.StateText(), "QARN 24 V1.23");
    EXPECT_EQ(link.port.ConnectionKind(), TConnectionKind::Device);
    EXPECT_EQ(link.port.Mode(), TLinkMode::Direct);
    EXPECT_EQ(link.Ask("GET_TYPE ID=0"), "GET_TYPE QARN 24 ID=0");
    EXPECT_EQ(link.Ask("GET_PARAMETER ID=0 NUMBER_OUTPUTS actual_value"),
              "GET_PARAMETER NUMBER_OUTPUTS actual_value_read_only 32 ID=0");
    EXPECT_EQ(link.Ask("SET_PARAMETER ID=0 ACTIVE_PROGRAM 3"), "SET_PARAMETER ACTIVE_PROGRAM 0 ID=0");
    EXPECT_EQ(link.Ask("GET_STATUS ID=0"), "GET_STATUS 0 3 0 1 ID=0");
}

TEST(DevsimLink, OutputsAndCamsComeFromTheImage)
{
    // QARN 2 with 360 positions: output 1 on from 0 to 180, output 2 from 90 to 270, program 0.
    TTempDir dir;
    auto image = BaseImage();
    PutRecord(*image, 1, {0x00, 0x00, 0x00, 0xB4});
    PutRecord(*image, 2, {0x10, 0x05, 0xA1, 0x0E});
    const auto& module = image->Module(0);
    WriteBytes(dir.File("A.KDX"), std::vector<uint8_t>(module.Data.begin(), module.Data.begin() + module.Size));
    // A standing axis: the position is the zero offset's doing alone.
    DevsimLink link({"--image", dir.File("A.KDX"), "--rpm", "0"});
    ASSERT_TRUE(link.Settled(kEventWaitMs));
    EXPECT_EQ(link.port.StateText(), "QARN 2 V1.23");
    EXPECT_EQ(link.Ask("GET_POSITION ID=0"), "GET_POSITION 0 ID=0");
    EXPECT_EQ(link.Ask("GET_OUTPUT ID=0"), "GET_OUTPUT 01 00  ID=0");
    EXPECT_EQ(link.Ask("SET_PARAMETER ID=0 ZEROPOINT_OFFSET 260"), "SET_PARAMETER ZEROPOINT_OFFSET 0 ID=0");
    EXPECT_EQ(link.Ask("GET_POSITION ID=0"), "GET_POSITION 100 ID=0");
    EXPECT_EQ(link.Ask("GET_OUTPUT ID=0"), "GET_OUTPUT 03 00  ID=0");
    EXPECT_EQ(link.Ask("GET_NEXT_CAM ID=0 0 2 FIRST_CAM"), "GET_NEXT_CAM 90 270 1 ID=0");
    EXPECT_EQ(link.Ask("GET_DATA_EXIST ID=0 0 1"), "GET_DATA_EXIST 1 0 ID=0");
    EXPECT_EQ(link.Ask("SET_PARAMETER ID=0 ZEROPOINT_OFFSET 360"), "SET_PARAMETER ZEROPOINT_OFFSET 1 ID=0");
}

TEST(DevsimLink, FindsTheAdapterAndRoutesAnswersOfSeveralControllers)
{
    DevsimLink link({"--adapter", "--ids", "1,4", "--type", "QARN 48"});
    ASSERT_TRUE(link.Settled(kEventWaitMs)) << link.port.StateText();
    EXPECT_EQ(link.port.ConnectionKind(), TConnectionKind::Adapter);
    EXPECT_EQ(link.port.StateText(), "Kavadap 3 V3.10");
    EXPECT_EQ(link.port.Mode(), TLinkMode::Kavnet);
    EXPECT_EQ(link.Ask("GET_PARAMETER ID=4 KAVNET_ID actual_value"),
              "GET_PARAMETER KAVNET_ID actual_value_read_only 4 ID=4");
    EXPECT_EQ(link.Ask("GET_PARAMETER ID=1 KAVNET_ID actual_value"),
              "GET_PARAMETER KAVNET_ID actual_value_read_only 1 ID=1");
    EXPECT_EQ(link.Ask("GET_TYPE ID=1"), "GET_TYPE QARN 48 ID=1");
    EXPECT_GE(link.port.Counter(TLinkCounter::PositiveAcknowledge), 3);
    // A controller that is not there: the adapter says so and the request ends long before its
    // time is up.
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(link.Ask("GET_TYPE ID=9", 4 * kEventWaitMs), "no answer 22");
    EXPECT_LT(clock.elapsed(), 2 * kEventWaitMs);
    EXPECT_EQ(link.port.Counter(TLinkCounter::UnknownID), 1);
}

TEST(DevsimLink, LateAnswersAndTheRealLineRateTakeTheirTime)
{
    DevsimLink link({"--late", "200", "--line-rate"});
    ASSERT_TRUE(link.Settled(kEventWaitMs));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(link.Ask("GET_TYPE ID=0"), "GET_TYPE QARN 24 ID=0");
    // Five bytes out are not timed; the nine bytes of the answer take 9.4 ms at 9600 baud.
    EXPECT_GE(clock.elapsed(), 200 + 9);
}

TEST(DevsimLink, AdapterMessagesReachTheirCounters)
{
    DevsimLink link({"--adapter", "--adapter-message", "41", "--adapter-message", "190"});
    ASSERT_TRUE(link.Settled(kEventWaitMs));
    EXPECT_TRUE(PumpUntil([&] {
        return link.port.Counter(TLinkCounter::RXError) == 1 && link.port.Counter(TLinkCounter::KavnetInit) == 1;
    }, 2000));
}

TEST(DevsimLink, ACallbackMayWaitForARequestOfItsOwn)
{
    // OnDone runs from the queue's scan; a request inside it runs the Qt loop, whose timers and
    // posted scans must still end that request.
    DevsimLink link({});
    ASSERT_TRUE(link.Settled(kEventWaitMs));
    TOrderPtr nested;
    auto order = std::make_shared<TOrder>(nullptr, [&](TOrder& o) {
        nested = link.queue.Request("RAW ID=0 63", 300);      // a code the controller ignores
        link.queue.Finish(*nested);
        link.queue.Finish(o);
    });
    order->record = ParseCommand("GET_TYPE ID=0");
    QElapsedTimer clock;
    clock.start();
    link.queue.StartOrder(order);
    ASSERT_TRUE(PumpUntil([&] { return nested != nullptr; }, kEventWaitMs));
    EXPECT_EQ(nested->result, result::Timeout);
    EXPECT_LT(clock.elapsed(), kEventWaitMs);
    EXPECT_TRUE(PumpUntil([&] { return link.queue.ActiveOrderCount() == 0; }, kEventWaitMs));
}

TEST(DevsimLink, ASilentControllerGivesNoDeviceAndTimeouts)
{
    DevsimLink link({"--silent"}, 300);
    ASSERT_TRUE(link.Settled(kEventWaitMs));
    EXPECT_EQ(link.port.StateText(), kStateNoDevice);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(link.Ask("GET_POSITION ID=0", 400), "no answer 22");
    // Not before its time; when it ends to the scan period is for the virtual clock to show.
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_LT(clock.elapsed(), kEventWaitMs);
}

TEST(DevsimLink, ALineDroppedWhileAnOrderWaitsEndsTheOrderAndTheLink)
{
    // The probe is five bytes, the request five more: the simulator drops the line on the request.
    DevsimLink link({"--drop-after", "10"});
    ASSERT_TRUE(link.Settled(kEventWaitMs));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(link.Ask("GET_POSITION ID=0", 4 * kEventWaitMs), "no answer 22");
    EXPECT_LT(clock.elapsed(), 2 * kEventWaitMs);
    EXPECT_EQ(link.port.StateText().rfind("line lost: ", 0), 0u) << link.port.StateText();
    EXPECT_FALSE(link.port.KommOpen());
    EXPECT_EQ(link.port.PortType(), 0);
}

} // namespace
} // namespace kamdex::test
