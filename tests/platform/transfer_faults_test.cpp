#include "comm/link_texts.h"
#include "comm/order.h"
#include "platform/transfer_link.h"

namespace kamdex::test {
namespace {

// What the program does on the line.
enum class Path { SimpleUpload, ModuleUpload, SimpleDownload, ModuleDownload, CommandRequest, ParameterRead };

constexpr const char* kCommandRequest = "GET_POSITION ID=0";
constexpr const char* kParameterRead = "GET_PARAMETER ID=0 NUMBER_OUTPUTS actual_value";
constexpr int kRequestMs = 300;
constexpr int kLengthWrong = 3;

bool IsModulePath(Path p)
{
    return p == Path::ModuleUpload || p == Path::ModuleDownload;
}

bool IsDownload(Path p)
{
    return p == Path::SimpleDownload || p == Path::ModuleDownload;
}

struct FaultCase {
    const char* name;
    Path path;
    std::vector<std::string> fault;     // simulator options that apply while the fault is on
    int expected;                       // the result the path ends with
    int quietMs = 0;                    // until the controller gave up a broken transfer
    bool dropsLine = false;
    size_t moduleBytes = 6;             // a download lasts long enough for the line to drop
    bool adapter = false;               // through the network adapter, the controller at ID 0
    bool answerAwaited = false;         // an answer comes after the path ended: wait for it
};

FaultCase ThroughAdapter(FaultCase c)
{
    c.adapter = true;
    return c;
}

// The answer comes long after the path gave up on it; it is awaited before the link is tried again.
FaultCase AnswerAfterTheEnd(FaultCase c)
{
    c.answerAwaited = true;
    return c;
}

class DeviceLineFault : public ::testing::TestWithParam<FaultCase> {
protected:
    // Runs the path once: its result code.
    int RunPath(TransferLink& link, Path path, TEEROM& image)
    {
        switch (path) {
        case Path::SimpleUpload:
            return link.Run([&](auto onError, auto onDone) { return link.transfers.StartSimpleUpload(0, onError, onDone); });
        case Path::ModuleUpload:
            return link.Run([&](auto onError, auto onDone) { return link.transfers.StartModuleUpload(0, onError, onDone); });
        case Path::SimpleDownload:
            return link.Run([&](auto onError, auto onDone) {
                return link.transfers.StartSimpleDownload(0, image, onError, onDone);
            });
        case Path::ModuleDownload:
            return link.Run([&](auto onError, auto onDone) {
                return link.transfers.StartModuleDownload(0, image, onError, onDone);
            });
        case Path::CommandRequest:
            return link.Ask(kCommandRequest, kRequestMs).first;
        case Path::ParameterRead:
            return link.Ask(kParameterRead, kRequestMs).first;
        }
        return -1;
    }
};

TEST_P(DeviceLineFault, EndsWithItsResultAndTheLinkRecovers)
{
    const FaultCase& c = GetParam();
    std::vector<std::string> options = c.fault;
    if (c.adapter)
        options.insert(options.end(), {"--adapter", "--ids", "0"});
    if (IsModulePath(c.path))
        options.push_back("--module-protocol");
    TransferLink link(options, TransferLink::FaultsOff);
    ASSERT_TRUE(link.Settled());
    TEEROM image = SmallImage(IsModulePath(c.path) ? 2 : 1, c.moduleBytes);
    int strays = 0;             // records no order took
    link.queue.OnUnsolicited = [&](const TKAVNETDaten&) { ++strays; };

    link.Faults(true);
    const int code = RunPath(link, c.path, image);
    link.Faults(false);
    EXPECT_EQ(code, c.expected) << ResultText(code) << " instead of " << ResultText(c.expected);
    EXPECT_FALSE(ResultText(code).empty());
    EXPECT_TRUE(link.QueueEmpties());
    EXPECT_EQ(link.queue.CurrentDownload(), nullptr);
    EXPECT_EQ(link.transfers.ModuleProgressCount(), 0);
    EXPECT_TRUE(link.port.Mmode());
    if (c.answerAwaited) {
        EXPECT_TRUE(PumpUntil([&] { return strays > 0; }, kEventWaitMs));
    }
    PumpUntil([] { return false; }, c.quietMs);
    if (c.dropsLine) {
        EXPECT_FALSE(link.port.KommOpen());
        ASSERT_TRUE(link.Reconnect()) << link.port.StateText();
    }
    // Noise through the adapter may make a record from the adapter's identification address that
    // names no adapter: an unknown connection, on which transfers are not offered until the line
    // is probed afresh, as choosing the port again does.
    if (!link.port.DeviceFunctionsOffered()) {
        EXPECT_TRUE(c.adapter && c.fault.front() == "--garbage") << link.port.StateText();
        EXPECT_EQ(link.port.StateText(), kStateUnknownConnection);
        ASSERT_TRUE(link.Reconnect()) << link.port.StateText();
    }

    // The queue keeps working, and the same path and a transfer succeed now.
    EXPECT_EQ(link.Ask("GET_TYPE ID=0").first, result::Ok);
    EXPECT_EQ(RunPath(link, c.path, image), result::Ok);
    const int upload = link.Run([&](auto onError, auto onDone) {
        return link.transfers.StartUpload(0, onError, onDone);
    });
    ASSERT_EQ(upload, result::Ok);
    if (IsDownload(c.path))
        ExpectSameModules(link.uploaded, image);
    else
        ExpectSameModules(link.uploaded, *BaseImage());
    EXPECT_TRUE(link.QueueEmpties());
}

using P = Path;
const std::vector<std::string> kSilent = {"--silent"};
const std::vector<std::string> kLate = {"--late", "1000"};
// Ten times what a request is given, six times the module result's time for a module of one byte.
const std::vector<std::string> kVeryLate = {"--late", "3000"};
const std::vector<std::string> kCorrupt = {"--corrupt-checksum", "--corrupt-transfer-sum"};
const std::vector<std::string> kGarbage = {"--garbage", "14"};

INSTANTIATE_TEST_SUITE_P(
    Direct, DeviceLineFault,
    ::testing::Values(
        // A silent device: uploads and requests time out; the simple download needs no answer,
        // the module download waits 500 ms per module byte for the module result.
        FaultCase{"SimpleUploadSilent", P::SimpleUpload, kSilent, result::UploadTimeout},
        FaultCase{"ModuleUploadSilent", P::ModuleUpload, kSilent, result::UploadTimeout},
        FaultCase{"SimpleDownloadSilent", P::SimpleDownload, kSilent, result::Ok},
        FaultCase{"ModuleDownloadSilent", P::ModuleDownload, kSilent, result::DownloadTimeout},
        FaultCase{"CommandRequestSilent", P::CommandRequest, kSilent, result::Timeout},
        FaultCase{"ParameterReadSilent", P::ParameterRead, kSilent, result::Timeout},
        // Late answers: within a transfer's deadlines they are taken; a request given 300 ms
        // and a module result later than its deadline (500 ms for a byte) are not.
        FaultCase{"SimpleUploadLate", P::SimpleUpload, kLate, result::Ok},
        FaultCase{"ModuleUploadLate", P::ModuleUpload, kLate, result::Ok},
        FaultCase{"SimpleDownloadLate", P::SimpleDownload, kLate, result::Ok},
        AnswerAfterTheEnd({"ModuleDownloadLate", P::ModuleDownload, kVeryLate, result::DownloadTimeout, 0, false, 1}),
        AnswerAfterTheEnd({"CommandRequestLate", P::CommandRequest, kVeryLate, result::Timeout}),
        AnswerAfterTheEnd({"ParameterReadLate", P::ParameterRead, kVeryLate, result::Timeout}),
        // Corrupt checksums: the transfer sums are checked on both sides; the simple download
        // has no answer to tell of it, and received telegram checksums are not checked.
        FaultCase{"SimpleUploadCorrupt", P::SimpleUpload, kCorrupt, result::UploadChecksum},
        FaultCase{"ModuleUploadCorrupt", P::ModuleUpload, kCorrupt, result::ChecksumWrong},
        FaultCase{"SimpleDownloadCorrupt", P::SimpleDownload, kCorrupt, result::Ok},
        FaultCase{"ModuleDownloadCorrupt", P::ModuleDownload, kCorrupt, result::ChecksumWrong},
        FaultCase{"CommandRequestCorrupt", P::CommandRequest, kCorrupt, result::Ok},
        FaultCase{"ParameterReadCorrupt", P::ParameterRead, kCorrupt, result::Ok},
        // Line noise before every answer; the simulator's noise begins 96 4E 36 E8. The upload
        // text takes it for hexadecimal text, the module upload for the length 0x964E (above
        // what an image holds: "EEROM-Länge ist falsch"), the module download for the module
        // result 0x96, whose text is "Unbekannter Fehler ". The simple download has no answers,
        // and a request finds its telegram after the noise.
        FaultCase{"SimpleUploadGarbage", P::SimpleUpload, kGarbage, result::UploadChecksum},
        FaultCase{"ModuleUploadGarbage", P::ModuleUpload, kGarbage, kLengthWrong},
        FaultCase{"SimpleDownloadGarbage", P::SimpleDownload, kGarbage, result::Ok},
        FaultCase{"ModuleDownloadGarbage", P::ModuleDownload, kGarbage, 0x96},
        FaultCase{"CommandRequestGarbage", P::CommandRequest, kGarbage, result::Ok},
        FaultCase{"ParameterReadGarbage", P::ParameterRead, kGarbage, result::Ok},
        // The line goes away in the middle: after some of a download, some of an upload's
        // text, some of an answer.
        FaultCase{"SimpleUploadDropped", P::SimpleUpload, {"--drop-after-sent", "100"}, result::UploadTimeout, 0, true},
        FaultCase{"ModuleUploadDropped", P::ModuleUpload, {"--drop-after-sent", "100"}, result::UploadTimeout, 0, true},
        FaultCase{"SimpleDownloadDropped", P::SimpleDownload, {"--drop-after", "6"}, result::DownloadError, kControllerGivesUpMs, true, 300},
        FaultCase{"ModuleDownloadDropped", P::ModuleDownload, {"--drop-after", "6"}, result::DownloadError, kControllerGivesUpMs, true, 300},
        FaultCase{"CommandRequestDropped", P::CommandRequest, {"--drop-after-sent", "3"}, result::Timeout, 0, true},
        FaultCase{"ParameterReadDropped", P::ParameterRead, {"--drop-after-sent", "3"}, result::Timeout, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Through the adapter the records have their own framing: noise makes records of its own from
// addresses no order waits for, and it may swallow the first bytes of an answer. The same
// noise as above leaves the uploads and requests alone and breaks the record of the first
// restart answer of the module download, which then times out.
INSTANTIATE_TEST_SUITE_P(
    Adapter, DeviceLineFault,
    ::testing::Values(
        ThroughAdapter({"SimpleUploadCorrupt", P::SimpleUpload, kCorrupt, result::UploadChecksum}),
        ThroughAdapter({"ModuleUploadCorrupt", P::ModuleUpload, kCorrupt, result::ChecksumWrong}),
        ThroughAdapter({"SimpleDownloadCorrupt", P::SimpleDownload, kCorrupt, result::Ok}),
        ThroughAdapter({"ModuleDownloadCorrupt", P::ModuleDownload, kCorrupt, result::ChecksumWrong}),
        ThroughAdapter({"CommandRequestCorrupt", P::CommandRequest, kCorrupt, result::Ok}),
        ThroughAdapter({"ParameterReadCorrupt", P::ParameterRead, kCorrupt, result::Ok}),
        ThroughAdapter({"SimpleUploadGarbage", P::SimpleUpload, kGarbage, result::Ok}),
        ThroughAdapter({"ModuleUploadGarbage", P::ModuleUpload, kGarbage, result::Ok}),
        ThroughAdapter({"SimpleDownloadGarbage", P::SimpleDownload, kGarbage, result::Ok}),
        ThroughAdapter({"ModuleDownloadGarbage", P::ModuleDownload, kGarbage, result::DownloadTimeout}),
        ThroughAdapter({"CommandRequestGarbage", P::CommandRequest, kGarbage, result::Ok}),
        ThroughAdapter({"ParameterReadGarbage", P::ParameterRead, kGarbage, result::Ok}),
        ThroughAdapter({"SimpleUploadDropped", P::SimpleUpload, {"--drop-after-sent", "100"}, result::UploadTimeout, 0, true}),
        ThroughAdapter({"ModuleUploadDropped", P::ModuleUpload, {"--drop-after-sent", "100"}, result::UploadTimeout, 0, true}),
        ThroughAdapter({"SimpleDownloadDropped", P::SimpleDownload, {"--drop-after", "20"}, result::DownloadError,
                        kControllerGivesUpMs, true, 300}),
        ThroughAdapter({"ModuleDownloadDropped", P::ModuleDownload, {"--drop-after", "20"}, result::DownloadError,
                        kControllerGivesUpMs, true, 300}),
        ThroughAdapter({"CommandRequestDropped", P::CommandRequest, {"--drop-after-sent", "3"}, result::Timeout, 0, true}),
        ThroughAdapter({"ParameterReadDropped", P::ParameterRead, {"--drop-after-sent", "3"}, result::Timeout, 0, true})),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kamdex::test
