/*
 * Drives the order queue on the fixture's scripted devices: blocking requests, requests with
 * callbacks, routing of answers, timeouts, shutdown, port settings, the manual command page and
 * the statistics rows. Request runs the virtual loop until its order ends, and the caller must
 * then Finish it. The queue scans its orders every kScanInterval, so end times are checked against
 * that step. In adapter mode answers are matched by address. In direct mode they go to the first
 * order waiting for that command code.
 */
#include "comm/answer_describer.h"
#include "comm/command_parser.h"
#include "comm/link_texts.h"
#include "comm/manual_command.h"
#include "comm/queue_fixture.h"

namespace kamdex::test {
namespace {

// Command codes as the fixture's devices map keys them. Its Answer looks them up at byte 3 of a
// telegram, or byte 5 of a record.
constexpr uint8_t kGetType = 6;
constexpr uint8_t kGetPosition = 8;

// Codes 21 and 23 fall back to the unknown text while 22 is "Timeout". 255 and -1 fall back as
// well instead of indexing.
TEST(OrderResults, TextsComeFromTheTableAndNeverReadPastIt)
{
    EXPECT_EQ(ResultText(0), "OK");
    EXPECT_EQ(ResultText(3), "EEROM-Länge ist falsch");
    EXPECT_EQ(ResultText(17), "Zeitüberschreitung bei Download ");
    EXPECT_EQ(ResultText(21), "Unbekannter Fehler ");
    EXPECT_EQ(ResultText(22), "Timeout");
    EXPECT_EQ(ResultText(23), "Unbekannter Fehler ");
    EXPECT_EQ(ResultText(255), "Unbekannter Fehler ");
    EXPECT_EQ(ResultText(-1), "Unbekannter Fehler ");
}

// No device is configured, so the order waits out its 1000 ms and is found on the next scan, at
// most one interval late. It then stays in WaitUser, counted active, until Finish. The following
// scan removes it.
TEST_F(QueueFixture, AnUnansweredRequestTimesOutWithinOneScan)
{
    Open();
    const int64_t start = loop.NowMs();
    const TOrderPtr order = queue.Request("GET_TYPE ID=3", 1000);
    EXPECT_EQ(order->result, result::Timeout);
    EXPECT_FALSE(order->answer);
    EXPECT_EQ(order->state, TOrderState::WaitUser);
    EXPECT_GT(loop.NowMs() - start, 1000);
    EXPECT_LE(loop.NowMs() - start, 1000 + TNetBuffer::kScanInterval);
    // The caller's order stays until the caller finishes it.
    loop.Advance(5000);
    EXPECT_EQ(queue.ActiveOrderCount(), 1);
    queue.Finish(*order);
    loop.Advance(TNetBuffer::kScanInterval);
    EXPECT_EQ(queue.ActiveOrderCount(), 0);
    EXPECT_EQ(order->state, TOrderState::Finished);
}

// The answer arguments 0x04, 0xD2 read as 4 × 256 + 210 = 1234. ID=0 maps to address 80. With a 20
// ms answer delay the request ends well under 100 ms.
TEST_F(QueueFixture, ARequestGetsItsAnswerInDirectMode)
{
    devices[0][kGetPosition] = {0x04, 0xD2};
    Open();
    const TOrderPtr order = queue.Request("GET_POSITION ID=0", 2000);
    ASSERT_TRUE(order->answer);
    EXPECT_EQ(order->result, result::Ok);
    EXPECT_EQ(order->address, 80);
    EXPECT_EQ(DescribeAnswer(*order->answer), "GET_POSITION 1234 ID=0");
    EXPECT_LT(loop.NowMs(), 100);
    queue.Finish(*order);
}

// Without an ID, the command goes to address 80. The simulated adapter answers from 80 because 80
// − 80 is device 0.
TEST_F(QueueFixture, ARequestWithoutIdGoesToAddress80AndIsAnsweredThroughTheAdapter)
{
    devices[0][kGetType] = {0x18, '1', '2', '3'};
    OpenAdapter();
    const TOrderPtr order = queue.Request("GET_TYPE", 2000);
    EXPECT_EQ(order->record.Address(), 80);
    EXPECT_EQ(order->address, 80);
    ASSERT_TRUE(order->answer);
    EXPECT_EQ(order->answer->Address(), 80);
    queue.Finish(*order);
}

// StartRequest returns at once and reports through onEnd from the loop: first the answer, then the
// timeout. Ended orders leave within a scan without Finish. A text that fails to parse raises.
TEST_F(QueueFixture, AStartedRequestReportsOnceWithoutWaitingAndLeavesTheList)
{
    devices[0][kGetPosition] = {0x04, 0xD2};
    Open();
    std::vector<std::pair<int, std::string>> ends;
    auto onEnd = [&](TOrder& o) { ends.emplace_back(o.result, o.answer ? DescribeAnswer(*o.answer) : ""); };
    queue.StartRequest("GET_POSITION ID=0", 2000, onEnd);
    queue.StartRequest("GET_TYPE ID=3", 1000, onEnd);
    EXPECT_TRUE(ends.empty()) << "nothing is reported inside the call";
    loop.Advance(3000);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0], (std::pair<int, std::string>{result::Ok, "GET_POSITION 1234 ID=0"}));
    EXPECT_EQ(ends[1].first, result::Timeout);
    loop.Advance(TNetBuffer::kScanInterval);
    EXPECT_EQ(queue.ActiveOrderCount(), 0);
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_THROW(queue.StartRequest("GET_TYPE 3", 1000, onEnd), KamdexError);
}

// A parse failure throws before any order is counted or any byte written.
TEST_F(QueueFixture, AParseFailureReachesTheCallerAndPlacesNothing)
{
    Open();
    EXPECT_THROW(queue.Request("GET_TYPE 3", 1000), KamdexError);
    EXPECT_EQ(queue.TotalOrders(), 0);
    EXPECT_TRUE(serial.written.empty());
}

// Orders with callbacks, placed without waiting, so that several wait at once.
class RoutingTest : public QueueFixture {
protected:
    // Errors and completions are collected so tests can check which callback saw which order.
    TOrderPtr Place(const std::string& text)
    {
        auto order = std::make_shared<TOrder>([this](TOrder& o) { errors.push_back(&o); },
                                              [this](TOrder& o) { done.push_back(&o); });
        order->record = ParseCommand(text);
        queue.StartOrder(order);
        return order;
    }
    std::vector<TOrder*> errors, done;
};

// The answers arrive in the opposite order to the requests. Each one reaches its order by address:
// 82 carries argument 2, and 81 carries argument 1.
TEST_F(RoutingTest, AdapterAnswersAreRoutedByAddress)
{
    OpenAdapter();
    answerDelay = 1000000;        // the test feeds the answers itself
    const auto one = Place("GET_POSITION ID=1");
    const auto two = Place("GET_POSITION ID=2");
    serial.Feed(RecordBytes(82, TelegramBytes(82, kGetPosition, {0, 2})));
    serial.Feed(RecordBytes(81, TelegramBytes(81, kGetPosition, {0, 1})));
    loop.Advance(TNetBuffer::kScanInterval);
    ASSERT_TRUE(one->answer && two->answer);
    EXPECT_EQ(one->answer->Argument(1), 1);
    EXPECT_EQ(two->answer->Argument(1), 2);
    EXPECT_EQ(done.size(), 2u);
}

// Only the first waiting GET_TYPE order takes the answer. The GET_POSITION order and the later
// GET_TYPE order stay unanswered.
TEST_F(RoutingTest, DirectAnswersGoToTheFirstOrderWithTheirCommandCode)
{
    Open();
    answerDelay = 1000000;
    const auto position = Place("GET_POSITION ID=1");
    const auto type = Place("GET_TYPE ID=2");
    const auto type2 = Place("GET_TYPE ID=3");
    serial.Feed(TelegramBytes(0, kGetType, {0x18, '1', '2', '3'}));
    EXPECT_FALSE(position->answer);
    EXPECT_TRUE(type->answer);
    EXPECT_FALSE(type2->answer);
    EXPECT_EQ(type->state, TOrderState::ProcessResult);
}

// Records no order takes are dropped while OnUnsolicited is unset, and handed to it once set. A
// text record reads as "Binary Data".
TEST_F(RoutingTest, RecordsNoOrderTakesGoToTheUnsolicitedHandler)
{
    Open();
    serial.Feed(Text("terminal"));                 // no handler: dropped without effect
    std::vector<std::string> seen;
    queue.OnUnsolicited = [&](const TKAVNETDaten& r) { seen.push_back(DescribeAnswer(r)); };
    serial.Feed(Text("text"));
    serial.Feed(TelegramBytes(0, kGetPosition, {0, 5}));
    EXPECT_EQ(seen, (std::vector<std::string>{"Binary Data", "GET_POSITION 5 ID=0"}));
}

// The completion callback runs a blocking Request for a device that stays silent. Its nested wait
// must still time out, and finishing both orders empties the list.
TEST_F(RoutingTest, CallbacksRunAfterTheWalkAndMayPlaceRequests)
{
    Open();
    devices[0][kGetType] = {0x18, '1', '2', '3'};
    TOrderPtr nested;
    auto order = std::make_shared<TOrder>(nullptr, [&](TOrder& o) {
        // A callback that waits for a device that never answers: timeouts must still work.
        nested = queue.Request("GET_POSITION ID=0", 1000);
        queue.Finish(*nested);
        queue.Finish(o);
    });
    order->record = ParseCommand("GET_TYPE ID=0");
    queue.StartOrder(order);
    loop.Advance(3000);
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->result, result::Timeout);
    loop.Advance(1000);
    EXPECT_EQ(queue.ActiveOrderCount(), 0);
}

// The unanswered order reports through its error callback within kOrderTimeout plus one scan. It
// is gone two scans later.
TEST_F(RoutingTest, TimeoutsOfOrdersWithCallbacksAreReported)
{
    Open();
    const auto order = Place("GET_TYPE ID=4");
    loop.Advance(TNetBuffer::kOrderTimeout + TNetBuffer::kScanInterval);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->result, result::Timeout);
    loop.Advance(TNetBuffer::kScanInterval * 2);
    EXPECT_EQ(queue.ActiveOrderCount(), 0);
}

// OnListEmpty fires when the last order leaves, but not after the port is closed with
// SetPortType(0).
TEST_F(RoutingTest, TheLastOrderLeavingNotifiesOnlyWithThePortOpen)
{
    int notified = 0;
    queue.OnListEmpty = [&] { ++notified; };
    devices[0][kGetType] = {0x18, '1', '2', '3'};
    Open();
    auto order = queue.Request("GET_TYPE ID=0", 1000);
    queue.Finish(*order);
    loop.Advance(1000);
    EXPECT_EQ(notified, 1);
    port.SetPortType(0);
    order = queue.Request("GET_TYPE ID=0", 1000);
    queue.Finish(*order);
    loop.Advance(1000);
    EXPECT_EQ(notified, 1);
}

// With no port open, the request ends with Timeout within the first scan instead of waiting 5000
// ms.
TEST_F(QueueFixture, ARequestOnAClosedPortEndsAtOnce)
{
    const TOrderPtr order = queue.Request("GET_TYPE ID=0", 5000);
    EXPECT_EQ(order->result, result::Timeout);
    EXPECT_LE(loop.NowMs(), TNetBuffer::kScanInterval);
    queue.Finish(*order);
}

// The loop starts 500 ms before 2^32, so the 1000 ms deadline lies past 2^32. The request still
// waits the full time and ends at or after 2^32 + 500.
TEST_F(QueueFixture, DeadlinesHoldBeyondThirtyTwoBitTickCounts)
{
    TVirtualEventLoop late((int64_t(1) << 32) - 500);
    TFakeSerialPort line(late);
    TKAVNETPort p(line);
    TNetBuffer q(late, p, ui);
    p.SetPortType(1);
    const auto order = q.Request("GET_TYPE ID=1", 1000);
    EXPECT_EQ(order->result, result::Timeout);
    EXPECT_GE(late.NowMs(), (int64_t(1) << 32) + 500);
}

// Shutdown from a timer at 500 ms ends the waiting request at that moment. It closes the port and
// shows no message. Later requests come back already finished.
TEST_F(QueueFixture, ShutdownInsideAWaitReleasesTheWaitingCaller)
{
    Open();
    auto stopper = loop.CreateTimer([&] { queue.Shutdown(); }, true);
    stopper->Start(500);
    const TOrderPtr order = queue.Request("GET_TYPE ID=5", 10000);
    EXPECT_EQ(loop.NowMs(), 500);
    EXPECT_EQ(order->state, TOrderState::Finished);
    EXPECT_FALSE(port.KommOpen());
    EXPECT_TRUE(queue.ShuttingDown());
    EXPECT_TRUE(ui.Messages().empty());
    // After shutdown a request returns at once.
    EXPECT_EQ(queue.Request("GET_TYPE ID=5", 10000)->state, TOrderState::Finished);
}

// The fixture answers ID 9, address 89, with adapter message 48. The request ends as Timeout in
// under 1000 ms and counts one UnknownID.
TEST_F(QueueFixture, UnknownIdEndsTheRequestForThatAddress)
{
    OpenAdapter();
    const int64_t start = loop.NowMs();
    const TOrderPtr order = queue.Request("GET_TYPE ID=9", 5000);
    EXPECT_EQ(order->result, result::Timeout);
    EXPECT_FALSE(order->answer);
    EXPECT_LT(loop.NowMs() - start, 1000);
    EXPECT_EQ(Count(TLinkCounter::UnknownID), 1);
    queue.Finish(*order);
}

// The drop at 300 ms ends the 10000 ms request by the next scan, and the state text shows the
// reason.
TEST_F(QueueFixture, ALineDroppedWhileARequestWaitsEndsItAtOnce)
{
    Open();
    auto dropper = loop.CreateTimer([&] { serial.Drop("Input/output error"); }, true);
    dropper->Start(300);
    const TOrderPtr order = queue.Request("GET_TYPE ID=0", 10000);
    EXPECT_EQ(order->result, result::Timeout);
    EXPECT_LE(loop.NowMs(), 300 + TNetBuffer::kScanInterval);
    EXPECT_EQ(port.StateText(), "line lost: Input/output error");
}

TEST_F(QueueFixture, PortSettingsChooseThePortAndTheLiveCheck)
{
    struct Case {
        const char* port;
        bool check;
        const char* interval;
        int expectPort;
        int expectInterval;
    };
    // Each row gives the port name, the live-check flag, the interval text and the expected port
    // and interval. Turning the check off, or text that is not a number, gives 0. Spaces around
    // digits are accepted, and "" chooses port 0.
    const Case cases[] = {
        {"COM 3", true, "1000", 3, 1000}, {"COM 3", false, "1000", 3, 0}, {"COM 2", true, "abc", 2, 0},
        {"COM 2", true, "-5", 2, 0}, {"COM 12", true, " 250 ", 12, 250}, {"", true, "1000", 0, 1000},
        {"offline", true, "7x", 0, 0},
    };
    for (const auto& c : cases) {
        queue.ApplyPortSettings({c.port, c.check, c.interval, false});
        EXPECT_EQ(port.PortType(), c.expectPort) << c.port;
        EXPECT_EQ(port.LiveCheckingInterval(), c.expectInterval) << c.interval;
    }
    queue.ApplyPortSettings({"COM 3", true, "1000", true});
    EXPECT_TRUE(port.StopAfterConnect());
    serial.openFailure = "Device or resource busy";
    // A port that fails to open raises, and the port number falls back to 0.
    EXPECT_THROW(queue.ApplyPortSettings({"COM 2", true, "500", false}), KamdexError);
    EXPECT_EQ(port.PortType(), 0);
}

TEST_F(QueueFixture, ManualCommandShowsTheAnswerOrNoData)
{
    devices[0][kGetPosition] = {0x00, 0x2A};
    Open();
    TManualCommand page(queue);
    std::vector<std::string> shown;
    page.OnResultText = [&](const std::string& t) { shown.push_back(t); };
    // The first answer reads 0x00, 0x2A = 42. GET_SPEED has no simulated answer, so the page shows
    // "No RCV Data". Each send first shows "wait...".
    EXPECT_EQ(page.Send("GET_POSITION ID=0"), "GET_POSITION 42 ID=0");
    EXPECT_EQ(page.Send("GET_SPEED ID=0"), "No RCV Data");
    EXPECT_EQ(shown, (std::vector<std::string>{"wait...", "GET_POSITION 42 ID=0", "wait...", "No RCV Data"}));
    // The first order finished while the second was waiting. The second order leaves only on a
    // later scan.
    EXPECT_EQ(page.ActiveOrdersText(), "Aktive Befehle: 1");   // the first left during the second
    loop.Advance(TNetBuffer::kScanInterval * 3);
    EXPECT_EQ(page.ActiveOrdersText(), "Aktive Befehle: 0");
    EXPECT_THROW(page.Send("GET_TYPE ID=16"), KamdexError);
    EXPECT_EQ(TManualCommand::PreparedCommands().size(), 12u);
    EXPECT_EQ(TManualCommand::InitialCommand(), "Get_Logic ID=0 0 1 0");
}

TEST_F(QueueFixture, StatisticsRowsShowTheirOwnCounters)
{
    OpenAdapter();
    serial.Feed({0x01, 0x05, 0x0B, 0x03, 0x00, 0x30, 41, 0x00});   // RX error
    serial.Feed({0x01, 0x05, 0x0B, 0x03, 0x00, 0x30, 40, 0x00});   // TX error
    serial.Feed({0x01, 0x05, 0x0B, 0x03, 0x00, 0x30, 40, 0x00});
    // Each row is a caption with its value. The one RX and two TX messages must show up under
    // their own captions.
    const auto rows = StatisticsRows(queue, port);
    ASSERT_EQ(rows.size(), 15u);
    std::map<std::string, int64_t> byCaption(rows.begin(), rows.end());
    EXPECT_EQ(byCaption["RX Fehler"], 1);
    EXPECT_EQ(byCaption["TX Fehler"], 2);
    EXPECT_EQ(rows.back().first, "Befehle insgesamt\t");
}

} // namespace
} // namespace kamdex::test
