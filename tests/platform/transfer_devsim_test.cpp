/*
 * Tests transfers between the program and the device simulator, each through a `TransferLink`
 * built from simulator options. Every test waits for the link to settle, starts an order, then
 * pumps the event loop until a callback has set a result code. The round-trip tests upload an
 * image, download a changed copy and upload it again to compare the modules. The cancel tests
 * check the cancel bytes in the simulator's log and that the device still serves the next upload.
 * The memory-action tests check that the confirming write follows only an accepted first write,
 * and the file tests go from device to file and from file to device.
 */
#include "comm/command_parser.h"
#include "comm/transfer_file.h"
#include "comm/transfer_memory_action.h"
#include "comm/transfer_texts.h"
#include "platform/transfer_link.h"

namespace kamdex::test {
namespace {

// One link setup: the test-name suffix, the extra simulator options, and the device ID the
// transfers address. The adapter cases pass "--ids 3" and address 3; the direct cases use 0.
struct LinkCase {
    const char* name;
    std::vector<std::string> options;
    int id;
};

class TransferRoundTrip : public ::testing::TestWithParam<LinkCase> {};

TEST_P(TransferRoundTrip, UploadDownloadUploadGivesTheSameBytes)
{
    const LinkCase& c = GetParam();
    TransferLink link(c.options);
    ASSERT_TRUE(link.Settled());
    // The module protocol is expected exactly when the simulator was started with
    // "--module-protocol".
    const bool module = std::find(c.options.begin(), c.options.end(), "--module-protocol") != c.options.end();
    EXPECT_EQ(link.transfers.TransferProtocolOf(c.id), module ? kModuleProtocol : kSimpleProtocol);
    int asked = 0;
    // The callback only runs from the event loop, so `asked` is still 0 after this call. The loop
    // is pumped until it changes, which takes the protocol constants to be nonzero.
    link.transfers.QueryProtocol(c.id, [&](int protocol) { asked = protocol; });
    EXPECT_EQ(asked, 0) << "the answer comes from the event loop";
    ASSERT_TRUE(PumpUntil([&] { return asked != 0; }, kEventWaitMs));
    EXPECT_EQ(asked, module ? kModuleProtocol : kSimpleProtocol);

    // Adapts StartUpload to the callback pair Run passes in. Run's callbacks store the result
    // code, and on success copy the uploaded image into `link.uploaded`.
    auto upload = [&](auto onError, auto onDone) { return link.transfers.StartUpload(c.id, onError, onDone); };
    ASSERT_EQ(link.Run(upload), 0);
    // The fixture gave the simulator module 0 of BaseImage as its memory, so the first upload must
    // equal it byte for byte.
    const auto original = BaseImage();
    EXPECT_EQ(link.uploaded.Size(), original->Size());
    EXPECT_TRUE(std::equal(original->Module(0).Data.begin(), original->Module(0).Data.begin() + original->Size(),
                           link.uploaded.Module(0).Data.begin()));

    // A changed image, with a plug-in module where the protocol carries modules.
    TEEROM changed = link.uploaded;
    // XOR with 0x5A changes the last byte whatever its value, so the download is certain to differ
    // from the upload; for example 0x00 becomes 0x5A.
    changed.SetByte(changed.Size() - 1, static_cast<uint8_t>(changed.GetByte(changed.Size() - 1) ^ 0x5A));
    if (module) {
        // Module 1 gets 300 bytes of i*31+0x0B kept to 8 bits: i=1 gives 0x2A, and i=9 gives 290,
        // stored as 0x22.
        changed.AddModule(1);
        changed.SelectModule(1);
        changed.SetSize(300);
        changed.SetRealUsedSize(300);
        for (uint32_t i = 0; i < 300; ++i)
            changed.SetByte(i, static_cast<uint8_t>(i * 31 + 0x0B));
        changed.SelectModule(0);
    }
    auto download = [&](auto onError, auto onDone) {
        return link.transfers.StartDownload(c.id, changed, onError, onDone);
    };
    ASSERT_EQ(link.Run(download), 0);
    // The second upload reads back what the download wrote. ExpectSameModules compares the module
    // count and the used bytes of each module.
    ASSERT_EQ(link.Run(upload), 0);
    ExpectSameModules(link.uploaded, changed);
}

// The test names come from LinkCase::name, for example
// Links/TransferRoundTrip.UploadDownloadUploadGivesTheSameBytes/ModuleAdapter.
INSTANTIATE_TEST_SUITE_P(
    Links, TransferRoundTrip,
    ::testing::Values(LinkCase{"SimpleDirect", {}, 0}, LinkCase{"ModuleDirect", {"--module-protocol"}, 0},
                      LinkCase{"SimpleAdapter", {"--adapter", "--ids", "3"}, 3},
                      LinkCase{"ModuleAdapter", {"--adapter", "--ids", "3", "--module-protocol"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransferFaults, ASilentDeviceTimesOut)
{
    // A silent device at ID 2 answers nothing. The upload ends with its own timeout result, within
    // the 60 s Run waits.
    TransferLink link({"--adapter", "--ids", "2", "--silent"});
    ASSERT_TRUE(link.Settled());
    auto upload = [&](auto onError, auto onDone) { return link.transfers.StartSimpleUpload(2, onError, onDone); };
    EXPECT_EQ(link.Run(upload), result::UploadTimeout);
}

TEST(TransferFaults, AModuleAnsweredWithThreeEndsTheDownload)
{
    // The simulator answers every module with result 3, and the download ends with that code as
    // its result.
    TransferLink link({"--module-protocol", "--module-result", "3"});
    ASSERT_TRUE(link.Settled());
    const auto image = BaseImage();
    auto download = [&](auto onError, auto onDone) {
        return link.transfers.StartModuleDownload(0, *image, onError, onDone);
    };
    EXPECT_EQ(link.Run(download), 3);
    EXPECT_EQ(ResultText(3), "EEROM-Länge ist falsch");
}

// The first bytes of the device's memory, as the fixture's simulator starts with it.
bool IsBaseImage(const TEEROM& image)
{
    // Compares only the size and the bytes of module 0.
    const auto original = BaseImage();
    return image.Size() == original->Size()
        && std::equal(original->Module(0).Data.begin(), original->Module(0).Data.begin() + original->Size(),
                      image.Module(0).Data.begin());
}

struct CancelCase {
    const char* name;
    std::vector<std::string> options;
    int id;
    std::vector<uint8_t> cancelOnLine;      // the cancel as the line carries it
    int quietMs;                            // until the controller gives up the broken transfer
};

class TransferCancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(TransferCancel, TheFourBytesReachTheDeviceAndNothingIsReported)
{
    const CancelCase& c = GetParam();
    TransferLink link(c.options);
    ASSERT_TRUE(link.Settled());
    auto image = BaseImage();
    bool reported = false;
    auto report = [&](TOrder&) { reported = true; };
    // Error and done share one callback, so any report at all sets `reported`.
    const TOrderPtr order = link.transfers.StartDownload(c.id, *image, report, report);
    // Cancelled in the middle: some of the image went out, not all of it.
    ASSERT_TRUE(PumpUntil([&] { return order->byteIndex >= 100; }, kEventWaitMs));
    ASSERT_LT(order->byteIndex, image->RealUsedSize());
    // The cancel must leave no active order and must put its bytes on the line.
    link.transfers.Cancel(*order);
    EXPECT_TRUE(link.QueueEmpties());
    EXPECT_TRUE(PumpUntil([&] { return link.ReceivedContains(c.cancelOnLine); }, kEventWaitMs));
    // The predicate is never true, so this only runs the loop for quietMs. That gives the
    // controller time to drop the broken transfer before the next upload; direct cases use 0.
    PumpUntil([] { return false; }, c.quietMs);
    EXPECT_FALSE(reported);
    // The order carries UserCancel even though neither callback ran.
    EXPECT_EQ(order->result, result::UserCancel);

    // The device kept its memory and takes the next transfer.
    auto upload = [&](auto onError, auto onDone) { return link.transfers.StartUpload(c.id, onError, onDone); };
    ASSERT_EQ(link.Run(upload), 0);
    EXPECT_TRUE(IsBaseImage(link.uploaded));
}

INSTANTIATE_TEST_SUITE_P(
    Links, TransferCancel,
    ::testing::Values(CancelCase{"SimpleDirect", {}, 0, {0x1B, 0x1B, 0x0D, 0x0D}, 0},
                      // A record from the program to 80 + 3 with L = 4; the module data take the
                      // bytes as data, and the controller drops the transfer after a second.
                      CancelCase{"ModuleAdapter", {"--adapter", "--ids", "3", "--module-protocol"}, 3,
                                 {0x53, 0x04, 0x1B, 0x1B, 0x0D, 0x0D}, kControllerGivesUpMs}),
    [](const auto& info) { return std::string(info.param.name); });

// One memory action: the link setup, the action text sent to the device, and whether the device is
// expected to accept it.
struct MemoryActionCase {
    const char* name;
    std::vector<std::string> options;
    int id;
    std::string_view action;
    bool succeeds;
};

class MemoryAction : public ::testing::TestWithParam<MemoryActionCase> {};

TEST_P(MemoryAction, TwoWritesOrAFailure)
{
    const MemoryActionCase& c = GetParam();
    TransferLink link(c.options);
    ASSERT_TRUE(link.Settled());
    // RunMemoryAction waits for the outcome and returns whether the action succeeded.
    EXPECT_EQ(RunMemoryAction(link.queue, c.id, c.action), c.succeeds);
    // The confirming second write is built as the program builds it: kMemoryActionSecond formatted
    // with the ID and action, then parsed for its data bytes.
    const auto second =
        ParseCommand(Sprintf(kMemoryActionSecond, c.id, std::string(c.action))).DataBytes();
    // The confirmation goes out only after the device accepted the first write.
    EXPECT_EQ(link.ReceivedContains(second), c.succeeds);
    EXPECT_TRUE(link.QueueEmpties());
}

TEST_P(MemoryAction, StartedWithoutWaitingEndsTheSameWay)
{
    const MemoryActionCase& c = GetParam();
    TransferLink link(c.options);
    ASSERT_TRUE(link.Settled());
    std::optional<bool> outcome;
    // The same action started asynchronously; the callback gets the outcome.
    StartMemoryAction(link.queue, c.id, c.action, [&](bool ok) { outcome = ok; });
    EXPECT_FALSE(outcome) << "the outcome comes from the event loop";
    ASSERT_TRUE(PumpUntil([&] { return outcome.has_value(); }, kEventWaitMs));
    EXPECT_EQ(*outcome, c.succeeds);
    const auto second =
        ParseCommand(Sprintf(kMemoryActionSecond, c.id, std::string(c.action))).DataBytes();
    EXPECT_EQ(link.ReceivedContains(second), c.succeeds);
    EXPECT_TRUE(link.QueueEmpties());
}

// NoDeviceAtTheId addresses ID 2 while the simulator serves only ID 6, so nothing answers.
INSTANTIATE_TEST_SUITE_P(
    Devices, MemoryAction,
    ::testing::Values(MemoryActionCase{"ClearDirect", {}, 0, kClearEerom, true},
                      MemoryActionCase{"ResetAdapter", {"--adapter", "--ids", "6"}, 6, kResetEerom, true},
                      MemoryActionCase{"SilentDevice", {"--adapter", "--ids", "6", "--silent"}, 6, kClearEerom, false},
                      // Answers after the 250 ms the device is given count as none.
                      MemoryActionCase{"LateAnswer", {"--late", "5000"}, 0, kResetEerom, false},
                      MemoryActionCase{"NoDeviceAtTheId", {"--adapter", "--ids", "6"}, 2, kClearEerom, false}),
    [](const auto& info) { return std::string(info.param.name); });

class FileTransfer : public ::testing::TestWithParam<LinkCase> {};

TEST_P(FileTransfer, ToFileAndFromFile)
{
    const LinkCase& c = GetParam();
    TransferLink link(c.options);
    ASSERT_TRUE(link.Settled());

    // Device to file: the image as the device holds it.
    const std::string stored = link.dir.File("stored.kdx");
    int code = -1;
    bool asked = false;
    // The first callback stands in for asking for a file name and returns the temporary path.
    StartUploadToFile(link.transfers, link.ui, c.id, [&]() -> std::optional<std::string> {
        asked = true;
        code = 0;
        return stored;
    }, [&](TOrder& o) { code = o.result; });
    ASSERT_TRUE(PumpUntil([&] { return code >= 0; }, kTransferWaitMs));
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(asked);
    TEEROM fromFile;
    // A separate scripted interaction for loading, so nothing it records lands in link.ui.
    TScriptedUserInteraction ui;
    fromFile.LoadFromFile(stored, ui);
    EXPECT_TRUE(IsBaseImage(fromFile));

    // File to device: module 0 of another file, without any message.
    TEEROM small = SmallImage();
    const std::string source = link.dir.File("small.kdx");
    small.SaveToFile(source);
    code = -1;
    StartDownloadFromFile(link.transfers, link.ui, c.id, source, [&](TOrder& o) { code = o.result; });
    ASSERT_TRUE(PumpUntil([&] { return code >= 0; }, kTransferWaitMs));
    EXPECT_EQ(code, 0);
    // A download from a file of the right kind must show the user no message.
    EXPECT_TRUE(link.ui.Messages().empty());
    auto upload = [&](auto onError, auto onDone) { return link.transfers.StartSimpleUpload(c.id, onError, onDone); };
    ASSERT_EQ(link.Run(upload), 0);
    ExpectSameModules(link.uploaded, small);
}

INSTANTIATE_TEST_SUITE_P(Links, FileTransfer,
                         ::testing::Values(LinkCase{"Direct", {}, 0}, LinkCase{"Adapter", {"--adapter", "--ids", "5"}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kamdex::test
