#include "base/scripted_user_interaction.h"
#include "comm/net_buffer.h"
#include "comm/transfers.h"
#include "image/filter_test_image.h"
#include "platform/devsim_process.h"
#include "platform/qt_app.h"
#include "platform/qt_event_loop.h"
#include "platform/qt_serial_port.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kamdex::test {
namespace {

// Transfers over a real serial device file to kamdex-devsim through a pseudo-terminal, with a
// QARN 2 memory to begin with.
class TransferLink {
public:
    explicit TransferLink(std::vector<std::string> options)
        : sim((std::filesystem::path(KAMDEX_CLI).parent_path() / "kamdex-devsim").string(),
              WithImage(std::move(options), dir)),
          serial(loop, TPortMap({}, [this](const std::string& name) -> std::optional<std::string> {
                     if (name == "KAMDEX_COM1")
                         return sim.Path();
                     return std::nullopt;
                 }))
    {
        QtApp();
        port.SetPortType(1);
    }
    static std::vector<std::string> WithImage(std::vector<std::string> options, TTempDir& dir)
    {
        const auto image = BaseImage();
        const auto& module = image->Module(0);
        WriteBytes(dir.File("A.KDX"), std::vector<uint8_t>(module.Data.begin(), module.Data.begin() + module.Size));
        options.insert(options.end(), {"--image", dir.File("A.KDX")});
        return options;
    }
    bool Settled()
    {
        return PumpUntil([this] {
            return port.ConnectionKind() == TConnectionKind::Adapter
                || (port.ConnectionKind() == TConnectionKind::Device && port.Mode() == TLinkMode::Direct);
        }, 3000);
    }
    // Runs a transfer to its end; the result code, and the image of an upload in `uploaded`.
    int Run(const std::function<TOrderPtr(TOrder::Callback, TOrder::Callback)>& start, int ms = 20000)
    {
        int code = -1;
        auto onError = [&](TOrder& o) { code = o.result; };
        auto onDone = [&](TOrder& o) {
            code = 0;
            if (o.ownImage)
                uploaded = *o.ownImage;
        };
        start(onError, onDone);
        PumpUntil([&] { return code >= 0; }, ms);
        return code;
    }

    TTempDir dir;
    TDevsimProcess sim;
    TQtEventLoop loop;
    TQtSerialPort serial;
    TKAVNETPort port{serial};
    TScriptedUserInteraction ui;
    TNetBuffer queue{loop, port, ui};
    TTransfers transfers{queue, ui};
    TEEROM uploaded;
};

void ExpectSameModules(const TEEROM& a, const TEEROM& b)
{
    ASSERT_EQ(a.ModuleCount(), b.ModuleCount());
    for (int m = 0; m < a.ModuleCount(); ++m) {
        const TEEROMData& x = a.Module(m);
        const TEEROMData& y = b.Module(m);
        ASSERT_EQ(x.RealUsedSize, y.RealUsedSize) << m;
        EXPECT_TRUE(std::equal(x.Data.begin(), x.Data.begin() + x.RealUsedSize, y.Data.begin())) << m;
    }
}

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
    const bool module = std::find(c.options.begin(), c.options.end(), "--module-protocol") != c.options.end();
    EXPECT_EQ(link.transfers.TransferProtocolOf(c.id), module ? kModuleProtocol : kSimpleProtocol);

    auto upload = [&](auto onError, auto onDone) { return link.transfers.StartUpload(c.id, onError, onDone); };
    ASSERT_EQ(link.Run(upload), 0);
    const auto original = BaseImage();
    EXPECT_EQ(link.uploaded.Size(), original->Size());
    EXPECT_TRUE(std::equal(original->Module(0).Data.begin(), original->Module(0).Data.begin() + original->Size(),
                           link.uploaded.Module(0).Data.begin()));

    // A changed image, with a plug-in module where the protocol carries modules.
    TEEROM changed = link.uploaded;
    changed.SetByte(changed.Size() - 1, static_cast<uint8_t>(changed.GetByte(changed.Size() - 1) ^ 0x5A));
    if (module) {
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
    ASSERT_EQ(link.Run(upload), 0);
    ExpectSameModules(link.uploaded, changed);
}

INSTANTIATE_TEST_SUITE_P(
    Links, TransferRoundTrip,
    ::testing::Values(LinkCase{"SimpleDirect", {}, 0}, LinkCase{"ModuleDirect", {"--module-protocol"}, 0},
                      LinkCase{"SimpleAdapter", {"--adapter", "--ids", "3"}, 3},
                      LinkCase{"ModuleAdapter", {"--adapter", "--ids", "3", "--module-protocol"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransferFaults, ASilentDeviceTimesOut)
{
    TransferLink link({"--adapter", "--ids", "2", "--silent"});
    ASSERT_TRUE(link.Settled());
    auto upload = [&](auto onError, auto onDone) { return link.transfers.StartSimpleUpload(2, onError, onDone); };
    EXPECT_EQ(link.Run(upload, 16000), result::UploadTimeout);
}

TEST(TransferFaults, AModuleAnsweredWithThreeEndsTheDownload)
{
    TransferLink link({"--module-protocol", "--module-result", "3"});
    ASSERT_TRUE(link.Settled());
    const auto image = BaseImage();
    auto download = [&](auto onError, auto onDone) {
        return link.transfers.StartModuleDownload(0, *image, onError, onDone);
    };
    EXPECT_EQ(link.Run(download), 3);
    EXPECT_EQ(ResultText(3), "EEROM-Länge ist falsch");
}

} // namespace
} // namespace kamdex::test
