#pragma once
#include "base/scripted_user_interaction.h"
#include "comm/answer_describer.h"
#include "comm/net_buffer.h"
#include "comm/transfers.h"
#include "image/filter_test_image.h"
#include "platform/devsim_process.h"
#include "platform/qt_app.h"
#include "platform/qt_event_loop.h"
#include "platform/qt_serial_port.h"
#include "support/bytes.h"
#include "support/devsim_log.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kamdex::test {

// How long a test waits for a whole transfer, whose own timeouts are 12 seconds.
inline constexpr int kTransferWaitMs = 60000;
// A controller whose transfer broke off takes the next bytes for that transfer until it has heard
// nothing for a second. Three seconds of quiet let it give up even when the machine is loaded.
inline constexpr int kControllerGivesUpMs = 3000;

// Transfers over a real serial device file to kamdex-devsim through a pseudo-terminal, with a
// QARN 2 memory to begin with. The simulator logs what it receives, its faults apply while the
// fault file exists, and a dropped line comes back on the same link path.
class TransferLink {
public:
    enum TFaults { FaultsOn, FaultsOff };

    explicit TransferLink(std::vector<std::string> options, TFaults faults = FaultsOn)
        : dir(), faultsOn_(MakeFaultFile(dir, faults)),
          sim((std::filesystem::path(KAMDEX_CLI).parent_path() / "kamdex-devsim").string(),
              WithFixtureOptions(std::move(options), dir)),
          serial(loop, TPortMap({}, [this](const std::string& name) -> std::optional<std::string> {
                     if (name == "KAMDEX_COM1")
                         return dir.File("line");
                     return std::nullopt;
                 }))
    {
        QtApp();
        port.SetPortType(1);
    }
    static std::vector<std::string> WithFixtureOptions(std::vector<std::string> options, TTempDir& dir)
    {
        const auto image = BaseImage();
        const auto& module = image->Module(0);
        WriteBytes(dir.File("A.KDX"), std::vector<uint8_t>(module.Data.begin(), module.Data.begin() + module.Size));
        options.insert(options.end(), {"--image", dir.File("A.KDX"), "--log", dir.File("traffic.log"),
                                       "--faults-while", dir.File("faults"), "--link", dir.File("line"),
                                       "--redial"});
        return options;
    }
    static bool MakeFaultFile(TTempDir& dir, TFaults faults)
    {
        if (faults == FaultsOn)
            WriteBytes(dir.File("faults"), {});
        return faults == FaultsOn;
    }
    // Switches the simulator's faults on or off; it looks when the next bytes reach it.
    void Faults(bool on)
    {
        SwitchFaults(dir.File("faults"), on);
    }
    bool Settled()
    {
        return PumpUntil([this] {
            return port.ConnectionKind() == TConnectionKind::Adapter
                || (port.ConnectionKind() == TConnectionKind::Device && port.Mode() == TLinkMode::Direct);
        }, kEventWaitMs);
    }
    // The port is chosen again after the line went away.
    bool Reconnect()
    {
        port.SetPortType(1);
        return Settled();
    }
    // Runs a transfer to its end; the result code, and the image of an upload in `uploaded`.
    int Run(const std::function<TOrderPtr(TOrder::Callback, TOrder::Callback)>& start, int ms = kTransferWaitMs)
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
    // A synchronous request: the result code and the answer as the program describes it.
    std::pair<int, std::string> Ask(const std::string& text, int timeout = 1000)
    {
        const TOrderPtr order = queue.Request(text, timeout);
        std::pair<int, std::string> got{order->result, order->answer ? DescribeAnswer(*order->answer) : ""};
        queue.Finish(*order);
        return got;
    }
    bool QueueEmpties(int ms = kEventWaitMs)
    {
        return PumpUntil([this] { return queue.ActiveOrderCount() == 0; }, ms);
    }
    // Every byte the simulator received so far, in order.
    std::vector<uint8_t> Received() const { return ReceivedBySimulator(dir.File("traffic.log")); }
    bool ReceivedContains(const std::vector<uint8_t>& wanted) const
    {
        return Contains(Received(), wanted);
    }

    TTempDir dir;
    bool faultsOn_;
    TDevsimProcess sim;
    TQtEventLoop loop;
    TQtSerialPort serial;
    TKAVNETPort port{serial};
    TScriptedUserInteraction ui;
    TNetBuffer queue{loop, port, ui};
    TTransfers transfers{queue, ui};
    TEEROM uploaded;
};

// An image of a few bytes by default: downloads of it are quick, and a device that keeps the
// module result back is noticed after a few seconds.
inline TEEROM SmallImage(int modules = 1, size_t size = 6)
{
    TEEROM image;
    for (int m = 0; m < modules; ++m) {
        if (m > 0)
            image.AddModule(m);
        image.SelectModule(m);
        const auto bytes = Pattern(size, static_cast<uint8_t>(m + 1));
        image.SetSize(static_cast<int>(bytes.size()));
        image.SetRealUsedSize(static_cast<int>(bytes.size()));
        for (uint32_t i = 0; i < bytes.size(); ++i)
            image.SetByte(i, bytes[i]);
    }
    image.SelectModule(0);
    return image;
}

inline void ExpectSameModules(const TEEROM& a, const TEEROM& b)
{
    ASSERT_EQ(a.ModuleCount(), b.ModuleCount());
    for (int m = 0; m < a.ModuleCount(); ++m) {
        const TEEROMData& x = a.Module(m);
        const TEEROMData& y = b.Module(m);
        ASSERT_EQ(x.RealUsedSize, y.RealUsedSize) << m;
        EXPECT_TRUE(std::equal(x.Data.begin(), x.Data.begin() + x.RealUsedSize, y.Data.begin())) << m;
    }
}

} // namespace kamdex::test
