/*
 * Tests how the transfer queue paces, ends and times out upload and download orders. It plugs in a
 * protocol that only counts: it logs each upload record, download answer and download step with
 * its loop time, and ends a download after a set number of steps. The fixture builds each order
 * with its control byte at record byte 2 and address 80 plus the ID, and starts it on the queue.
 * The order's callbacks collect error results and a done count. Each test opens a direct or
 * adapter line, then moves the fake loop or feeds serial bytes and checks what the queue did.
 */
#include "comm/command_parser.h"
#include "comm/queue_fixture.h"

namespace kamdex::test {
namespace {

// A transfer protocol that only counts: each download step sends one record, the download ends
// after `stepsToEnd` steps; routed records are collected.
struct CountingProtocol : ITransferProtocol {
    // Counts every DownloadStep call, including steps whose send was refused; it is compared with
    // stepsToEnd only after a successful send.
    int steps = 0;
    int stepsToEnd = 1000;
    // Loop time of each step, so tests can check the pacing; two steps at the same time show that
    // one tick released both.
    std::vector<int64_t> stepTimes;
    std::vector<TKAVNETDaten> uploadRecords, downloadRecords;
    // Must point at the loop before any protocol call, because UploadData and DownloadStep read
    // NowMs from it; the fixture constructor sets it.
    IEventLoop* loop = nullptr;

    void UploadData(TNetBuffer&, TOrder& order, const TKAVNETDaten& record) override
    {
        uploadRecords.push_back(record);
        // Each arriving record moves the deadline kOrderTimeout ahead, which keeps a busy upload
        // alive; TransfersThatStallTimeOut depends on this.
        order.deadline = loop->NowMs() + TNetBuffer::kOrderTimeout;
    }
    void DownloadAnswer(TNetBuffer&, TOrder&, const TKAVNETDaten& record) override
    {
        downloadRecords.push_back(record);
    }
    void DownloadStep(TNetBuffer& queue, TOrder& order) override
    {
        ++steps;
        stepTimes.push_back(loop->NowMs());
        // Moving the deadline on every step is what stops a paced download from timing out.
        order.deadline = loop->NowMs() + TNetBuffer::kOrderTimeout;
        // The step's record is rebuilt from scratch: one byte, 'x', sent to the order's address,
        // at the same record byte the fixture uses for the control byte.
        order.record.Clear();
        order.record.SetAddress(order.address);
        order.record.SetLength(1);
        order.record.SetByte(2, 'x');
        // A refused send returns before the end check, so it never ends the download, even once
        // steps has reached stepsToEnd.
        if (!queue.SendOrderRecord(order))
            return;
        // Reaching the limit marks the order for result processing and stops it as the current
        // download; the tests then see no more steps.
        if (steps >= stepsToEnd) {
            order.state = TOrderState::ProcessResult;
            queue.StopCurrentDownload(order);
        }
    }
};

class TransferQueueTest : public QueueFixture {
protected:
    // Installs the protocol before any test opens a line, so the first order already uses it.
    TransferQueueTest()
    {
        protocol.loop = &loop;
        queue.SetTransferProtocol(&protocol);
    }
    TOrderPtr Start(uint8_t control, uint8_t id)
    {
        // The first callback runs on error and records the order's result; the second runs on
        // success and counts it.
        auto order = std::make_shared<TOrder>([this](TOrder& o) { errors.push_back(o.result); },
                                              [this](TOrder&) { ++done; });
        order->record.SetAddress(id);
        order->record.SetLength(1);
        order->record.SetByte(2, control);
        // Device address is 80 plus the ID, so ID 1 talks to address 81.
        order->address = static_cast<uint8_t>(80 + id);
        queue.StartOrder(order);
        return order;
    }
    CountingProtocol protocol;
    std::vector<int> errors;
    int done = 0;
};

TEST_F(TransferQueueTest, DirectModeTakesTwoStepsEveryFiftyMilliseconds)
{
    Open();
    protocol.stepsToEnd = 6;
    const auto order = Start(control::SimpleDownload, 1);
    EXPECT_EQ(order->state, TOrderState::Downloading);
    // In direct mode, starting a simple download writes only its control byte at once.
    EXPECT_EQ(serial.TakeWritten(), std::vector<uint8_t>{control::SimpleDownload});
    loop.Advance(150);
    // Six steps within 150 ms, two at each 50 ms tick and none at time 0.
    EXPECT_EQ(protocol.stepTimes, (std::vector<int64_t>{50, 50, 100, 100, 150, 150}));
    // The finished download is reported only on the next scan after its last step.
    loop.Advance(TNetBuffer::kScanInterval);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(errors.empty());
    loop.Advance(1000);
    EXPECT_EQ(protocol.steps, 6);       // pacing stopped with the download
}

TEST_F(TransferQueueTest, AdapterAcknowledgesReleaseTheNextStepAtOnce)
{
    // Here the third step is set off by the second acknowledge, not by a tick.
    OpenAdapter();
    protocol.stepsToEnd = 3;
    Start(control::ModuleDownload, 1);
    EXPECT_TRUE(serial.written.empty());      // a module download sends nothing at the start
    loop.Advance(50);                          // step 1 on the tick
    EXPECT_EQ(protocol.steps, 1);
    serial.Feed({0x01, 0x00, 0x01});           // step 2 on the acknowledge
    serial.Feed({0x01, 0x00, 0x01});           // step 3
    EXPECT_EQ(protocol.steps, 3);
    // All three steps ran at 50 ms, so acknowledges release steps without waiting for the next
    // tick.
    EXPECT_EQ(protocol.stepTimes.back(), 50);
    // Once the limit is reached, neither a further acknowledge nor 500 ms of ticks adds a step.
    serial.Feed({0x01, 0x00, 0x01});
    loop.Advance(500);
    EXPECT_EQ(protocol.steps, 3);
}

TEST_F(TransferQueueTest, AnUnknownIdEndsTheTransferWithCancelledAndStopsThePacing)
{
    OpenAdapter();
    const auto order = Start(control::SimpleDownload, 7);
    // Lets a couple of ticks' worth of steps run before the foreign record arrives.
    loop.Advance(100);
    const int before = protocol.steps;
    serial.Feed({0x01, 0x05, 0x0B, 0x03, 0x00, 0x30, 48, 0x00});
    // The fed record is handled by a posted task, so the posted queue must run before the result
    // shows.
    loop.RunPosted();
    // The order ends through its error callback with OperationCancelled and never reaches done.
    EXPECT_EQ(errors, std::vector<int>{result::OperationCancelled});
    EXPECT_EQ(done, 0);
    loop.Advance(1000);
    // No step after the cancel shows the pacing stopped, and no current download is left.
    EXPECT_EQ(protocol.steps, before);
    EXPECT_EQ(queue.CurrentDownload(), nullptr);
}

TEST_F(TransferQueueTest, ADownloadOnAPortChosenAnewEndsWithDownloadError)
{
    Open();
    Start(control::SimpleDownload, 1);
    loop.Advance(50);
    port.SetPortType(2);                       // another line: the rest must not go there
    // Clears earlier output so the check below sees only what was written after the port change.
    serial.TakeWritten();
    loop.Advance(50 + TNetBuffer::kScanInterval);
    // The download ends with DownloadError within one scan after the next tick, and nothing more
    // reaches the serial line.
    EXPECT_EQ(errors, std::vector<int>{result::DownloadError});
    EXPECT_TRUE(serial.written.empty());
}

TEST_F(TransferQueueTest, ADroppedLineEndsRunningTransfersAtOnce)
{
    Open();
    Start(control::SimpleUpload, 1);
    Start(control::SimpleDownload, 2);
    loop.Advance(100);
    // Drops the line while an upload and a download run together.
    serial.Drop("Input/output error");
    loop.Advance(TNetBuffer::kScanInterval);
    // Both end within one scan, in start order: the upload with UploadTimeout, the download with
    // DownloadError.
    EXPECT_EQ(errors, (std::vector<int>{result::UploadTimeout, result::DownloadError}));
}

TEST_F(TransferQueueTest, TransfersThatStallTimeOut)
{
    Open();
    // A simple upload starts in Uploading at phase 0, has an image allocated, is counted, and
    // writes only its control byte.
    const auto upload = Start(control::SimpleUpload, 1);
    EXPECT_EQ(upload->state, TOrderState::Uploading);
    EXPECT_EQ(upload->uploadPhase, 0);
    ASSERT_NE(upload->image, nullptr);
    EXPECT_EQ(queue.UploadCount(), 1);
    EXPECT_EQ(serial.TakeWritten(), std::vector<uint8_t>{control::SimpleUpload});
    // Data keep the upload alive; then the device falls silent.
    for (int i = 0; i < 5; ++i) {
        // Every 5000 ms a data record arrives; no error after 25000 ms means each gap is shorter
        // than kOrderTimeout, as each record moves the deadline.
        loop.Advance(5000);
        serial.Feed(Text("0A"));
    }
    EXPECT_TRUE(errors.empty());
    // One upload record per feed.
    EXPECT_EQ(protocol.uploadRecords.size(), 5u);
    // Silence for a full timeout plus a scan ends the upload with UploadTimeout.
    loop.Advance(TNetBuffer::kOrderTimeout + TNetBuffer::kScanInterval);
    EXPECT_EQ(errors, std::vector<int>{result::UploadTimeout});

    // Set so high that the protocol never ends the second download itself.
    protocol.stepsToEnd = 1000000;
    // No done callback; only a timeout error is expected from this order.
    auto stalled = std::make_shared<TOrder>([this](TOrder& o) { errors.push_back(o.result); }, nullptr);
    stalled->record.SetLength(1);
    stalled->record.SetByte(2, control::ModuleDownload);
    queue.StartOrder(stalled);
    queue.SetTransferProtocol(nullptr);        // no step moves the deadline
    loop.Advance(TNetBuffer::kOrderTimeout + TNetBuffer::kScanInterval);
    // Checks the last error, because the upload's UploadTimeout is still first in the list.
    EXPECT_EQ(errors.back(), result::DownloadTimeout);
}

TEST_F(TransferQueueTest, WhileATransferRunsTheLiveCheckDoesNotProbe)
{
    OpenAdapter();
    // With a 1000 ms live-check interval, ten silent seconds would normally bring several probes.
    port.SetLiveCheckingInterval(1000);
    serial.TakeWritten();
    const auto upload = Start(control::SimpleUpload, 1);
    protocol.loop = &loop;
    for (int i = 0; i < 10; ++i)
        loop.Advance(1000);                    // silent: no record re-arms the live check
    const auto written = serial.TakeWritten();
    // No probe is written while the upload is in the queue's list.
    EXPECT_EQ(std::search(written.begin(), written.end(), kProbe.begin(), kProbe.end()), written.end());
    loop.Advance(TNetBuffer::kOrderTimeout);   // the upload times out and leaves the list
    loop.Advance(2000);
    const auto later = serial.TakeWritten();
    // Within 2000 ms after the upload left, the probe is sent again.
    EXPECT_NE(std::search(later.begin(), later.end(), kProbe.begin(), kProbe.end()), later.end());
}

TEST_F(TransferQueueTest, AnOrderStartedTwiceIsFinished)
{
    Open();
    // An order built without callbacks, preset to a state past its start.
    auto order = std::make_shared<TOrder>();
    order->record = ParseCommand("GET_TYPE ID=1");
    order->state = TOrderState::ComProfile;
    queue.StartOrder(order);
    // The queue finishes such an order at once and keeps nothing active.
    EXPECT_EQ(order->state, TOrderState::Finished);
    EXPECT_EQ(queue.ActiveOrderCount(), 0);
}

} // namespace
} // namespace kamdex::test
