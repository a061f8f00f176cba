/*
 * Tests TTransfers, which starts upload and download orders on the queue and reports progress
 * through a factory. It refuses a transfer when the line has no known device or another transfer
 * blocks it. It runs the simple and module protocols over the fake serial line. The fixture
 * collects error results, a done count, the uploaded image and a log of progress calls. Many tests
 * install a serial device hook that acknowledges each written record and feeds the answers a
 * device would give. The tests then check the bytes sent, the results and the Mmode switching.
 */
#include "base/error.h"
#include "comm/link_texts.h"
#include "comm/queue_fixture.h"
#include "comm/transfer_texts.h"
#include "comm/transfers.h"

namespace kamdex::test {
namespace {

// Shared with the orders: they may outlive the fixture's members in the queue's list.
struct RecordingProgress : ITransferProgress {
    std::shared_ptr<std::vector<std::string>> log;
    explicit RecordingProgress(std::shared_ptr<std::vector<std::string>> l) : log(std::move(l)) {}
    void Close() override { log->push_back("close"); }
    void SetCaption(const std::string& c) override { log->push_back("caption " + c); }
    void SetModule(int n, int last) override { log->push_back(Sprintf("module %d/%d", n, last)); }
    void SetBytes(int64_t done, int64_t total) override { log->push_back(Sprintf("bytes %d/%d", done, total)); }
};

class TransferOrdersTest : public QueueFixture {
protected:
    TransferOrdersTest()
    {
        // Each order gets its own progress object writing to the shared log; the lambda reads
        // progressLog only when called, after construction.
        transfers.MakeProgress = [this](const TOrder&) { return std::make_unique<RecordingProgress>(progressLog); };
    }
    TOrder::Callback OnError()
    {
        return [this](TOrder& o) { errors.push_back(o.result); };
    }
    TOrder::Callback OnDone()
    {
        return [this](TOrder& o) {
            ++done;
            // Keeps a copy of an upload's own image, so tests can inspect it after the order has
            // ended.
            if (o.ownImage)
                uploaded = *o.ownImage;
        };
    }
    // A two-module image: module 0 of `n0` bytes, module 1 of 3 bytes.
    static TEEROM TwoModules(int n0)
    {
        // Module 0 holds byte i as i*7 truncated to eight bits; module 1 holds 0xAA and two zeros.
        TEEROM image;
        image.SetRealUsedSize(n0);
        image.SetSize(n0);
        for (int i = 0; i < n0; ++i)
            image.SetByte(static_cast<uint32_t>(i), static_cast<uint8_t>(i * 7));
        image.AddModule(1);
        image.SelectModule(1);
        image.SetRealUsedSize(3);
        image.SetSize(3);
        image.SetByte(0, 0xAA);
        // Reselects module 0, so callers start from the first module.
        image.SelectModule(0);
        return image;
    }

    // progress is declared after progressLog, so the reference binds to an already constructed
    // vector.
    TTransfers transfers{queue, ui};
    std::shared_ptr<std::vector<std::string>> progressLog = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& progress = *progressLog;
    std::vector<int> errors;
    int done = 0;
    TEEROM uploaded;
};

TEST_F(TransferOrdersTest, SimpleDownloadSendsHexTextAndTheSum)
{
    OpenDevice();
    TEEROM image;
    image.SetSize(3);
    image.SetByte(0, 0x0A);
    image.SetByte(1, 0xFF);
    image.SetByte(2, 0x10);
    transfers.StartSimpleDownload(1, image, OnError(), OnDone());
    loop.Advance(100 + TNetBuffer::kScanInterval);
    // A leading 0x04 byte, the data as hex text and a CR, then the sum as four hex digits and a
    // CR: 0x0A + 0xFF + 0x10 = 281 = 0x0119.
    EXPECT_EQ(serial.TakeWritten(), Text("\x04" "0aff10\r0119\r"));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(errors.empty());
    // The first progress call sets the caption with the device ID.
    EXPECT_EQ(progress.front(), "caption Download ID=1");
}

// Every way of starting a transfer, by the device's ID.
struct StartCall {
    const char* name;
    std::function<TOrderPtr(TTransfers&, TEEROM&, TOrder::Callback)> start;
};

// Each entry starts a different transfer kind for device 0, passing one callback as both error and
// done.
const StartCall kStartCalls[] = {
    {"simple upload", [](TTransfers& t, TEEROM&, TOrder::Callback cb) { return t.StartSimpleUpload(0, cb, cb); }},
    {"module upload", [](TTransfers& t, TEEROM&, TOrder::Callback cb) { return t.StartModuleUpload(0, cb, cb); }},
    {"simple download",
     [](TTransfers& t, TEEROM& image, TOrder::Callback cb) { return t.StartSimpleDownload(0, image, cb, cb); }},
    {"module download",
     [](TTransfers& t, TEEROM& image, TOrder::Callback cb) { return t.StartModuleDownload(0, image, cb, cb); }},
    {"upload by protocol", [](TTransfers& t, TEEROM&, TOrder::Callback cb) { return t.StartUpload(0, cb, cb); }},
    {"download by protocol",
     [](TTransfers& t, TEEROM& image, TOrder::Callback cb) { return t.StartDownload(0, image, cb, cb); }},
};

TEST_F(TransferOrdersTest, OnALineWhereNothingAnsweredEveryTransferIsRefusedBeforeAnythingIsSent)
{
    struct Line {
        const char* name;
        std::function<void()> make;
        std::string stateText;
    };
    // Five line states, from no port at all to a dropped line; each must refuse every start with
    // its own state text.
    const Line lines[] = {
        {"no port chosen", [] {}, std::string(kStateNoDevice)},
        {"probe not answered yet", [this] { Open(); }, std::string(kStateNoDevice)},
        {"probe unanswered",
         [this] {
             Open();
             // Waits past the port's timeout, so the probe counts as unanswered.
             loop.Advance(port.TimeOut() + 100);
         },
         std::string(kStateNoDevice)},
        {"unknown identification",
         [this] {
             OpenAdapter();
             // Adapter identification with a content the port does not know.
             serial.Feed({TKAVNETDaten::kAdapterIdentAddress, 6, 0x00, 0x06, 'x', '3', '1', '0', 0x00});
         },
         std::string(kStateUnknownConnection)},
        {"line lost",
         [this] {
             OpenDevice();
             serial.Drop("gone");
         },
         Sprintf(kStateLineLost, "gone")},
    };
    TEEROM image = TwoModules(4);
    for (const Line& line : lines) {
        line.make();
        // An empty state text counts as no device.
        ASSERT_EQ(port.StateText().empty() ? std::string(kStateNoDevice) : port.StateText(), line.stateText)
            << line.name;
        serial.TakeWritten();
        for (const StartCall& call : kStartCalls) {
            try {
                // Every start must throw KamdexError carrying the state text, write nothing and
                // leave no active order.
                call.start(transfers, image, OnError());
                ADD_FAILURE() << line.name << ": " << call.name << " started";
            } catch (const KamdexError& e) {
                EXPECT_EQ(e.what(), line.stateText) << line.name << ": " << call.name;
            }
            EXPECT_TRUE(serial.written.empty()) << line.name << ": " << call.name;
            EXPECT_EQ(queue.ActiveOrderCount(), 0) << line.name << ": " << call.name;
        }
        // Resets the port before building the next line state.
        port.SetPortType(0);
    }
    // Refused starts leave nothing that could report later, even after a full timeout.
    loop.Advance(TNetBuffer::kOrderTimeout);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(done, 0);
}

TEST_F(TransferOrdersTest, ATransferWhoseFirstBytesTheLineRefusesKeepsItsCaption)
{
    struct Case {
        const char* name;
        size_t call;            // index into kStartCalls
        const char* caption;
        int result;
    };
    // Indices 0 and 2 in kStartCalls are the simple upload and simple download.
    for (const Case& c : {Case{"upload", 0, "caption Upload ID=0", result::UploadTimeout},
                          Case{"download", 2, "caption Download ID=0", result::DownloadError}}) {
        OpenDevice();
        progress.clear();
        errors.clear();
        // The line refuses writes, so the transfer's first bytes cannot go out.
        serial.acceptWrites = false;
        TEEROM image = TwoModules(4);
        kStartCalls[c.call].start(transfers, image, OnError());
        // Within one scan the order ends with its kind's error; progress shows the caption first
        // and close last.
        loop.Advance(TNetBuffer::kScanInterval);
        EXPECT_EQ(errors, std::vector<int>{c.result}) << c.name;
        ASSERT_FALSE(progress.empty()) << c.name;
        EXPECT_EQ(progress.front(), c.caption) << c.name;
        EXPECT_EQ(progress.back(), "close") << c.name;
        serial.acceptWrites = true;
        port.SetPortType(0);
    }
}

TEST_F(TransferOrdersTest, SimpleDownloadCarriesSevenBytesARecord)
{
    OpenAdapter();
    TEEROM image;
    // 15 zero bytes, split into records of at most seven data bytes each.
    image.SetSize(15);
    transfers.StartSimpleDownload(2, image, OnError(), OnDone());
    std::vector<int> lengths;
    // Installed after the start call, so the start byte does not reach the hook; byte 1 of each
    // write is its length.
    serial.device = [&](const std::vector<uint8_t>& bytes) {
        lengths.push_back(bytes[1]);
        // Acknowledges every record 1 ms later, which releases the next step.
        serial.FeedAfter(1, {0x01, 0x00, 0x01});
    };
    loop.Advance(1000);
    // The start byte went out before the device listened; then 7 + 7 + 1 bytes and the sum.
    EXPECT_EQ(lengths, (std::vector<int>{14, 14, 2, 6}));
    EXPECT_EQ(done, 1);
}

TEST_F(TransferOrdersTest, SimpleUploadThroughTheQueue)
{
    OpenDevice();
    transfers.StartSimpleUpload(0, OnError(), OnDone());
    EXPECT_EQ(serial.TakeWritten(), std::vector<uint8_t>{control::SimpleUpload});
    // The hex text arrives split across two feeds, inside a byte pair.
    serial.Feed(Text("01"));
    serial.Feed(Text("02\r\n3\r\n"));
    loop.Advance(TNetBuffer::kScanInterval);
    ASSERT_EQ(done, 1);
    // Two bytes were read: 0x01 and 0x02.
    EXPECT_EQ(uploaded.Size(), 2);
    EXPECT_EQ(uploaded.GetByte(1), 2);
    EXPECT_EQ(progress.back(), "close");
}

TEST_F(TransferOrdersTest, CancelSendsTheFourBytesAndReportsNothing)
{
    OpenDevice();
    auto order = transfers.StartSimpleUpload(0, OnError(), OnDone());
    serial.TakeWritten();
    serial.Feed(Text("0102"));
    // Cancel writes two ESC and two CR bytes at once.
    transfers.Cancel(*order);
    EXPECT_EQ(serial.TakeWritten(), (std::vector<uint8_t>{0x1B, 0x1B, 0x0D, 0x0D}));
    // Data arriving after the cancel is ignored, and the order reports neither error nor done.
    serial.Feed(Text("\r3\r"));
    loop.Advance(TNetBuffer::kOrderTimeout * 2);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(queue.ActiveOrderCount(), 0);
}

TEST_F(TransferOrdersTest, CancelClearsTheCurrentDownloadOnlyWhenItIsThatOrder)
{
    OpenDevice();
    TEEROM image;
    image.SetSize(100);
    auto upload = transfers.StartSimpleUpload(0, OnError(), OnDone());
    queue.Finish(*upload);      // leaves room for the download in direct mode
    loop.Advance(TNetBuffer::kScanInterval);
    auto download = transfers.StartSimpleDownload(0, image, OnError(), OnDone());
    // Cancelling an order that is not the current download must leave the current download in
    // place.
    auto another = std::make_shared<TOrder>();
    another->state = TOrderState::Uploading;
    transfers.Cancel(*another);
    EXPECT_EQ(queue.CurrentDownload(), download.get());
    transfers.Cancel(*download);
    EXPECT_EQ(queue.CurrentDownload(), nullptr);
}

TEST_F(TransferOrdersTest, OneTransferAtATime)
{
    OpenAdapter();
    TEEROM image;
    image.SetSize(50);
    transfers.StartSimpleUpload(1, OnError(), OnDone());
    // A second transfer for the same device is refused, whether upload or download.
    EXPECT_THROW(transfers.StartModuleUpload(1, OnError(), OnDone()), KamdexError);
    EXPECT_THROW(transfers.StartSimpleDownload(1, image, OnError(), OnDone()), KamdexError);
    // A download to another device is still accepted, because only device 1 is busy.
    transfers.StartSimpleDownload(2, image, OnError(), OnDone());      // another device
    // A second download is refused while one is current, whichever device.
    EXPECT_THROW(transfers.StartModuleDownload(3, image, OnError(), OnDone()), KamdexError);
    try {
        transfers.StartSimpleUpload(2, OnError(), OnDone());
        ADD_FAILURE();
    } catch (const KamdexError& e) {
        // The refusal message is kOneTransferAtATime.
        EXPECT_EQ(std::string(e.what()), kOneTransferAtATime);
    }
}

TEST_F(TransferOrdersTest, InDirectModeAnyRunningTransferBlocksAnother)
{
    OpenDevice();
    transfers.StartSimpleUpload(1, OnError(), OnDone());
    // In direct mode the running upload for device 1 counts as pending for device 5 as well.
    EXPECT_TRUE(transfers.HasPendingUpload(5));
    EXPECT_THROW(transfers.StartSimpleUpload(5, OnError(), OnDone()), KamdexError);
}

TEST_F(TransferOrdersTest, ModuleDownloadSendsEveryModuleThenRestarts)
{
    OpenAdapter();
    TEEROM image = TwoModules(20);
    std::vector<std::vector<uint8_t>> sent;
    // Keeps each record's data without its first two bytes and its last byte, and acknowledges
    // each record 1 ms later.
    serial.device = [&](const std::vector<uint8_t>& bytes) {
        sent.emplace_back(bytes.begin() + 2, bytes.end() - 1);
        serial.FeedAfter(1, {0x01, 0x00, 0x01});
        // A two-byte record that is not a telegram and comes after the first record is taken for a
        // checksum; it and any telegram starting with 0x0B get a result record with data 0 after 5
        // ms.
        const bool checksum = sent.size() >= 2 && sent[sent.size() - 1].size() == 2 && sent.back()[0] != 0x0B;
        if (checksum || sent.back()[0] == 0x0B)
            serial.FeedAfter(5, RecordBytes(bytes[0], {0}));
    };
    transfers.StartModuleDownload(1, image, OnError(), OnDone());
    // Mmode is off during the module transfer and on again at the end.
    EXPECT_FALSE(port.Mmode());
    loop.Advance(3000);
    ASSERT_EQ(done, 1) << (errors.empty() ? 0 : errors[0]);
    ASSERT_GE(sent.size(), 7u);
    // Module 0: header, 14 + 6 data bytes, complemented sum.
    EXPECT_EQ(sent[0], (std::vector<uint8_t>{16, 0, 0xFF, 0, 20}));
    // 20 data bytes go as 14 and 6.
    EXPECT_EQ(sent[1].size(), 14u);
    EXPECT_EQ(sent[2].size(), 6u);
    // The sum starts with the size: 20 + 7 × (0 + … + 19) = 20 + 1330 = 1350 = 0x0546,
    // complemented to 0xFAB9 and sent high byte first as 0xFA, 0xB9.
    uint32_t sum = 20;
    for (int i = 0; i < 20; ++i)
        sum += static_cast<uint8_t>(i * 7);
    const auto expected = static_cast<uint16_t>(~sum);
    EXPECT_EQ(sent[3], (std::vector<uint8_t>{static_cast<uint8_t>(expected >> 8), static_cast<uint8_t>(expected)}));
    // Module 1.
    EXPECT_EQ(sent[4], (std::vector<uint8_t>{16, 1, 0xFE, 0, 3}));
    // Module 1 carries its three bytes in one record; the record after it is its checksum.
    EXPECT_EQ(sent[5], (std::vector<uint8_t>{0xAA, 0, 0}));
    // RESTART 9278, then 86342, as telegrams.
    ASSERT_EQ(sent.size(), 9u);
    EXPECT_EQ(sent[7][0], 0x0B);
    EXPECT_EQ(sent[8][0], 0x0B);
    EXPECT_NE(sent[7], sent[8]);
    EXPECT_TRUE(port.Mmode());
    // The image is left with module 0 selected.
    EXPECT_EQ(image.SelectedModule(), 0);
}

TEST_F(TransferOrdersTest, ModuleResultsAndInterruptionsEndTheDownload)
{
    struct Case {
        std::vector<uint8_t> answer;   // data of the device's record
        bool afterChecksum;            // sent after the checksum, or in the middle of the data
        int result;
    };
    // Code 3 after the checksum, code 9 in the middle of the data, and code 0 in the middle of the
    // data, which becomes DownloadError.
    for (const Case& c : {Case{{3}, true, 3}, Case{{9}, false, 9}, Case{{0}, false, result::DownloadError},
                         }) {
        errors.clear();
        done = 0;
        OpenAdapter();
        TEEROM image = TwoModules(40);
        int records = 0;
        serial.device = [&](const std::vector<uint8_t>& bytes) {
            ++records;
            serial.FeedAfter(1, {0x01, 0x00, 0x01});
            // Record 5 is module 0's checksum; record 2 falls inside its 40 data bytes.
            if ((c.afterChecksum && records == 5) || (!c.afterChecksum && records == 2))
                serial.FeedAfter(3, RecordBytes(bytes[0], c.answer));
        };
        transfers.StartModuleDownload(1, image, OnError(), OnDone());
        loop.Advance(2000);
        EXPECT_EQ(errors, std::vector<int>{c.result}) << records;
        EXPECT_EQ(done, 0);
        // The answer ends the download, so no more than five records go out.
        EXPECT_LE(records, 5);
        EXPECT_EQ(ResultText(3), "EEROM-Länge ist falsch");
        // Resets the port and removes the hook before the next case opens the line again.
        port.SetPortType(0);
        serial.device = nullptr;
    }
}

TEST_F(TransferOrdersTest, ARecordWithoutDataIsNoModuleResult)
{
    OpenAdapter();
    TEEROM image = TwoModules(4);
    auto order = transfers.StartModuleDownload(1, image, OnError(), OnDone());
    TKAVNETDaten empty;
    empty.SetAddress(81);
    // In this phase an empty record leaves the order waiting; in phase 0 it ends the order with
    // DownloadError.
    order->downloadPhase = 12;
    transfers.DownloadAnswer(queue, *order, empty);
    EXPECT_EQ(order->state, TOrderState::Downloading);     // still waiting for the result
    order->downloadPhase = 0;
    transfers.DownloadAnswer(queue, *order, empty);        // an interruption without a code
    EXPECT_EQ(order->state, TOrderState::ProcessResult);
    EXPECT_EQ(order->result, result::DownloadError);
}

TEST_F(TransferOrdersTest, AnEmptyModuleIsFoundBeforeAnythingIsSent)
{
    OpenAdapter();
    TEEROM image = TwoModules(10);
    image.SelectModule(1);
    // Module 1 is made empty while module 0 keeps its 10 bytes.
    image.SetRealUsedSize(0);
    image.SelectModule(0);
    transfers.StartModuleDownload(1, image, OnError(), OnDone());
    loop.Advance(1000);
    // The empty module is reported through the UI before any byte is written, and the order ends
    // with DownloadError.
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{Sprintf(kModuleIndexError, 0, 0)});
    EXPECT_TRUE(serial.written.empty());
    EXPECT_EQ(errors, std::vector<int>{result::DownloadError});
}

TEST_F(TransferOrdersTest, SilentDevicesTimeOut)
{
    OpenAdapter();
    TEEROM image = TwoModules(4);
    serial.device = [&](const std::vector<uint8_t>&) { serial.FeedAfter(1, {0x01, 0x00, 0x01}); };
    transfers.StartModuleDownload(1, image, OnError(), OnDone());
    transfers.StartSimpleUpload(2, OnError(), OnDone());
    // The module result is awaited RealUsedSize × 500 ms; the upload 12000 ms.
    loop.Advance(2000 + TNetBuffer::kScanInterval + 100);
    EXPECT_EQ(errors, std::vector<int>{result::DownloadTimeout});
    loop.Advance(TNetBuffer::kOrderTimeout);
    // The upload times out a kOrderTimeout later.
    EXPECT_EQ(errors, (std::vector<int>{result::DownloadTimeout, result::UploadTimeout}));
}

TEST_F(TransferOrdersTest, MmodeComesBackWhenTheLastModuleProgressCloses)
{
    OpenAdapter();
    auto first = transfers.StartModuleUpload(1, OnError(), OnDone());
    auto second = transfers.StartModuleUpload(2, OnError(), OnDone());
    // Each module upload holds a progress, and Mmode stays off while any remains.
    EXPECT_EQ(transfers.ModuleProgressCount(), 2);
    EXPECT_FALSE(port.Mmode());
    transfers.Cancel(*first);
    EXPECT_FALSE(port.Mmode());
    transfers.Cancel(*second);
    // Mmode returns only when the last module progress closes.
    EXPECT_TRUE(port.Mmode());
}

TEST_F(TransferOrdersTest, ModuleUploadAsksModuleAfterModule)
{
    OpenAdapter();
    serial.device = [&](const std::vector<uint8_t>& bytes) {
        serial.FeedAfter(1, {0x01, 0x00, 0x01});
        // Only records whose first data byte is 7 get an answer; byte 3 names the module asked
        // for.
        if (bytes[2] != 7)
            return;
        // Module 0: 2 bytes, module 1: nothing.
        const std::vector<uint8_t> m0{0x00, 0x02, 0x05, 0x18, 0xFF, static_cast<uint8_t>(~0x1F), 0x0D};
        const std::vector<uint8_t> end{0x00, 0x00, 0xFF, 0xFF, 0x0D};
        // Module 0 gets a record carrying two bytes, and any later module gets one reporting
        // nothing, which ends the upload.
        serial.FeedAfter(3, RecordBytes(bytes[0], bytes[3] == 0 ? m0 : end));
    };
    transfers.StartModuleUpload(4, OnError(), OnDone());
    loop.Advance(1000);
    ASSERT_EQ(done, 1) << (errors.empty() ? -1 : errors[0]);
    // The empty answer adds no module, so the image holds one module of two bytes.
    EXPECT_EQ(uploaded.ModuleCount(), 1);
    EXPECT_EQ(uploaded.RealUsedSize(), 2);
    EXPECT_EQ(uploaded.GetByte(1), 0x18);
}

} // namespace
} // namespace kamdex::test
