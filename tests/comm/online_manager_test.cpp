/*
 * Checks the on-line manager that polls devices and feeds one window per device. A view factory
 * logs each window created, destroyed and updated into a TViewLog, and the fixture's simulated
 * devices answer the type, maximum-parameter, output and display commands. The manager is told
 * whenever the queue runs empty, and the tests follow each device from its type through its output
 * count into alternating display and output polls, then cover closing windows, direct mode, a
 * silent device, too many outputs and a record replaced while its request is out. The last tests
 * call DisplayedOutputs and ProcessOnlineAnswer directly on telegrams built by AnswerOf.
 */
#include "comm/online_manager.h"
#include "comm/queue_fixture.h"
#include "comm/texts.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace kamdex::test {
namespace {

// Windows that count what happened to them; the log outlives them.
struct TViewLog {
    std::vector<int> created;
    std::vector<int> destroyed;
    std::map<int, int> updates;
    // Holds the latest device copy per window, so a test can read the state that was shown at the
    // last update.
    std::map<int, TSingleDevice> last;
};

class TFakeView : public IOnlineView {
public:
    TFakeView(TViewLog& log, int id) : log_(log), id_(id) {}
    ~TFakeView() override { log_.destroyed.push_back(id_); }
    void ShowAgain() override {}
    void Update(const TSingleDevice& device) override
    {
        ++log_.updates[id_];
        log_.last.insert_or_assign(id_, device);
    }

private:
    TViewLog& log_;
    int id_;
};

class TFakeViews : public IOnlineViews {
public:
    TViewLog log;
    std::unique_ptr<IOnlineView> Create(int id) override
    {
        log.created.push_back(id);
        return std::make_unique<TFakeView>(log, id);
    }
};

// Command codes of the on-line requests; kGetType matches the code 6 that the network fixture
// watches for.
constexpr uint8_t kGetType = 6, kGetMaxPara = 7, kGetOutput = 1, kGetDisplay = 15;

class OnlineManagerTest : public QueueFixture {
protected:
    // Hooks the queue's empty event to the manager so that it can send its next request each time
    // the queue drains.
    OnlineManagerTest() { queue.OnListEmpty = [this] { manager.QueueEmpty(); }; }

    // A QARN 24 (type code 24) with `outputs` outputs, outputs 1 and 3 on, position 0x011234.
    void Device(int id, uint8_t outputs = 20)
    {
        devices[id][kGetType] = {24, '1', '2', '3'};
        // The output count sits in the second byte of this answer; 20 outputs are shown as 24.
        devices[id][kGetMaxPara] = {4, outputs, 0, 0x0F, 0xFF};
        // 0x05 sets bits 0 and 2 of the first byte, outputs 1 and 3, and 0x80 in the third byte is
        // output 24.
        devices[id][kGetOutput] = {0x05, 0x00, 0x80};
        // Speed bytes 0x00 60 give 60, and position bytes 12 34 01, high byte last, give 0x011234.
        devices[id][kGetDisplay] = {0, 1, 0x00, 60, 0x12, 0x34, 0x01};
    }
    // Polls sent to each ID, read from what went out on the line (adapter records).
    std::map<int, int> PollsByAddress()
    {
        std::map<int, int> polls;
        const auto bytes = serial.TakeWritten();
        // i + 5 < size keeps the reads of bytes i to i + 2 and a minimal record inside the buffer;
        // a match skips address, length byte, data and checksum, bytes[i + 1] + 3 in all, while
        // anything else moves on by one byte.
        for (size_t i = 0; i + 5 < bytes.size();) {
            if (bytes[i] >= 80 && bytes[i + 2] == kTelegramStart) {
                ++polls[bytes[i] - 80];
                i += bytes[i + 1] + 3u;
            } else {
                ++i;
            }
        }
        return polls;
    }

    TFakeViews views;
    T_Online_Manager manager{queue, ui, views};
};

TEST_F(OnlineManagerTest, AdapterDevicesAreAskedTypeOutputsThenDisplayAndOutputsInTurn)
{
    Device(1);
    Device(2, 40);
    OpenAdapter();
    manager.SetLinkMode(TLinkMode::Kavnet);
    manager.AddDevice(1);
    manager.AddDevice(2);
    manager.Start();
    loop.Advance(3000);

    EXPECT_EQ(views.log.created, (std::vector<int>{1, 2}));
    for (const int id : {1, 2}) {
        const TSingleDevice& d = views.log.last.at(id);
        // The caption is built from the ID and the type name for type code 24.
        EXPECT_EQ(d.caption, Sprintf("ID %d QARN 24", id));
        EXPECT_TRUE(d.valuesKnown);
        EXPECT_EQ(d.position, 0x011234);
        EXPECT_EQ(d.speed, 60);
        EXPECT_TRUE(d.Output(1));
        EXPECT_FALSE(d.Output(2));
        EXPECT_TRUE(d.Output(3));
        EXPECT_TRUE(d.Output(24));
        // More than ten updates within 3000 show that display and output polls keep alternating
        // after setup.
        EXPECT_GT(views.log.updates[id], 10) << "display and outputs go on alternating";
    }
    // 20 reported outputs round up to 24, a whole number of bytes; 40 stays 40.
    EXPECT_EQ(views.log.last.at(1).outputCount, 24);
    EXPECT_EQ(views.log.last.at(2).outputCount, 40);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(OnlineManagerTest, ClosingOneWindowKeepsTheOtherDevicesPolled)
{
    Device(1);
    Device(2);
    Device(5);
    OpenAdapter();
    manager.SetLinkMode(TLinkMode::Kavnet);
    for (const int id : {1, 2, 5})
        manager.AddDevice(id);
    manager.Start();
    loop.Advance(1000);
    serial.TakeWritten();

    manager.WindowClosed(2);
    loop.Advance(1000);
    EXPECT_EQ(views.log.destroyed, (std::vector<int>{2})) << "released once, at its turn";
    EXPECT_EQ(manager.Device(2), nullptr);
    serial.TakeWritten();
    const int before1 = views.log.updates[1], before5 = views.log.updates[5];
    loop.Advance(2000);
    // Polls are counted only from the bytes written during the last 2000, since earlier output was
    // discarded with TakeWritten.
    const auto polls = PollsByAddress();
    EXPECT_EQ(polls.count(2), 0u);
    EXPECT_GT(polls.at(1), 10);
    EXPECT_GT(polls.at(5), 10);
    EXPECT_GT(views.log.updates[1], before1);
    EXPECT_GT(views.log.updates[5], before5);

    // Closing the last windows stops the cycle; going on line again makes a new record and window.
    manager.WindowClosed(1);
    manager.WindowClosed(5);
    loop.Advance(1000);
    serial.TakeWritten();
    loop.Advance(1000);
    // One step of 1000 is allowed after the closings before the written bytes are dropped; after
    // that no further polls go out.
    EXPECT_TRUE(PollsByAddress().empty());
    EXPECT_EQ(views.log.destroyed.size(), 3u);
    manager.AddDevice(2);
    manager.Start();
    loop.Advance(1000);
    EXPECT_EQ(views.log.created.back(), 2);
    // Adding ID 2 again after its window was released creates a fourth window instead of reusing
    // the old one.
    EXPECT_EQ(views.log.created.size(), 4u);
    EXPECT_EQ(views.log.last.at(2).position, 0x011234);
}

TEST_F(OnlineManagerTest, DirectModePollsOnlySlotZero)
{
    Device(0);
    OpenDevice();
    manager.SetLinkMode(TLinkMode::Direct);
    manager.AddDevice(3);
    manager.Start();
    loop.Advance(1000);
    // In direct mode ID 3 is not polled at all and nothing is written.
    EXPECT_TRUE(views.log.created.empty());
    EXPECT_TRUE(serial.TakeWritten().empty());

    manager.AddDevice(0);
    manager.Start();
    loop.Advance(1000);
    EXPECT_EQ(views.log.created, (std::vector<int>{0}));
    EXPECT_EQ(views.log.last.at(0).position, 0x011234);
}

TEST_F(OnlineManagerTest, ASilentDeviceIsAskedTheSameAgainAndTheOthersGoOn)
{
    Device(1);
    devices[4][0xEE] = {};        // ID 4 knows none of the on-line commands: it never answers
    OpenAdapter();
    manager.SetLinkMode(TLinkMode::Kavnet);
    manager.AddDevice(1);
    manager.AddDevice(4);
    manager.Start();
    loop.Advance(5000);
    const TSingleDevice* silent = manager.Device(4);
    ASSERT_NE(silent, nullptr);
    // Without an answer device 4 never leaves the Type phase, while device 1 still gets its
    // values, so one silent device does not hold up the cycle.
    EXPECT_EQ(silent->phase, TOnlinePhase::Type);
    EXPECT_EQ(views.log.updates.count(4), 0u);
    EXPECT_TRUE(views.log.last.at(1).valuesKnown);
}

TEST_F(OnlineManagerTest, MoreThanSixtyFourOutputsAreToldOnceAndSixtyFourShown)
{
    Device(1, 70);
    OpenAdapter();
    manager.SetLinkMode(TLinkMode::Kavnet);
    manager.AddDevice(1);
    manager.Start();
    loop.Advance(1000);
    // The message appears once although the device is polled repeatedly during 1000.
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{std::string(kOnlineTooManyOutputs)}));
    EXPECT_EQ(views.log.last.at(1).outputCount, 64);
}

TEST_F(OnlineManagerTest, ARecordReleasedWhileItsRequestRunsIsNotTouchedByTheAnswer)
{
    Device(1);
    OpenAdapter();
    // Answers arrive 100 after each request, so RemoveDevice and AddDevice run while the type
    // request for ID 1 is still out.
    answerDelay = 100;
    manager.SetLinkMode(TLinkMode::Kavnet);
    manager.AddDevice(1);
    manager.Start();
    ASSERT_TRUE(manager.Polling());
    manager.RemoveDevice(1);
    manager.AddDevice(1);        // a new record in the same slot, not yet asked anything
    loop.Advance(150);
    ASSERT_NE(manager.Device(1), nullptr);
    // By 150 the old request's answer has arrived, yet the new record's caption is still empty, so
    // that answer was not applied to it.
    EXPECT_TRUE(manager.Device(1)->caption.empty());
    EXPECT_EQ(views.log.destroyed, (std::vector<int>{1}));
    loop.Advance(1000);
    EXPECT_EQ(manager.Device(1)->caption, "ID 1 QARN 24") << "the new record is polled in its turn";
}

TKAVNETDaten AnswerOf(uint8_t code, std::vector<uint8_t> arguments)
{
    // Builds a reply telegram from address 83 with the given command code and arguments, in the
    // form ProcessOnlineAnswer takes.
    return MakeTelegram(83, 83, code, arguments);
}

TEST(OnlineAnswerTest, OutputsDisplayedAreWholeBytesFromSixteenToSixtyFour)
{
    struct Case { int reported; int shown; bool tooMany; };
    // Shown counts are the reported count rounded up to whole bytes of eight, at least 16 and at
    // most 64: 17 gives 24, 8 and 0 give 16, and 65 and 255 give 64 and set tooMany.
    for (const Case c : {Case{20, 24, false}, Case{40, 40, false}, Case{8, 16, false}, Case{0, 16, false},
                         Case{64, 64, false}, Case{65, 64, true}, Case{255, 64, true}, Case{17, 24, false}}) {
        bool tooMany = false;
        EXPECT_EQ(DisplayedOutputs(c.reported, tooMany), c.shown) << c.reported;
        EXPECT_EQ(tooMany, c.tooMany) << c.reported;
    }
}

TEST(OnlineAnswerTest, OutputAndDisplayAnswersFillTheRecord)
{
    TSingleDevice d(3);
    d.phase = TOnlinePhase::Outputs;
    // Eight argument bytes cover outputs 1 to 64: 0x80 in the eighth byte is output 64, and the
    // ninth byte, 0xFF, is ignored.
    ProcessOnlineAnswer(d, AnswerOf(kGetOutput, {0x05, 0, 0, 0, 0, 0, 0, 0x80, 0xFF}));
    EXPECT_TRUE(d.Output(1));
    EXPECT_FALSE(d.Output(2));
    EXPECT_TRUE(d.Output(3));
    EXPECT_TRUE(d.Output(64));
    EXPECT_FALSE(d.Output(65)) << "at most eight bytes are taken";
    // An output answer moves the record on to the display phase, and a display answer moves it
    // back to outputs.
    EXPECT_EQ(d.phase, TOnlinePhase::Display);

    // A short position without its high byte; then one with it.
    ProcessOnlineAnswer(d, AnswerOf(kGetDisplay, {7, 1, 0x01, 0x02, 0x12, 0x34}));
    // With six arguments the error is 7, the speed 0x0102, and the position comes from 12 34
    // alone.
    EXPECT_EQ(d.position, 0x1234);
    EXPECT_EQ(d.speed, 0x0102);
    EXPECT_EQ(d.error, 7);
    ProcessOnlineAnswer(d, AnswerOf(kGetDisplay, {0, 1, 0, 0, 0x12, 0x34, 0x01}));
    // With the seventh byte 0x01 as high byte the position is 0x011234, which is 70196.
    EXPECT_EQ(d.position, 70196);
    EXPECT_EQ(d.phase, TOnlinePhase::Outputs);

    // An answer to something else leaves the record alone.
    const TSingleDevice before = d;
    // Command 8 is neither the output nor the display command, so position and phase stay as they
    // were.
    ProcessOnlineAnswer(d, AnswerOf(8, {0x55, 0x55}));
    EXPECT_EQ(d.position, before.position);
    EXPECT_EQ(d.phase, before.phase);
}

} // namespace
} // namespace kamdex::test
