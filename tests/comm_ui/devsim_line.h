#pragma once
#include "comm_ui/device_link.h"
#include "platform/devsim_process.h"
#include "support/bytes.h"
#include "support/devsim_log.h"
#include "support/temp_dir.h"

#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace kamdex::test {

// How long a GUI test waits for what a simulated device is bound to do; a wait ends as soon as
// it happened.
inline constexpr int kDeviceWaitMs = 60000;
// The port number the tests point at the simulator's pseudo-terminal.
inline constexpr int kTestPort = 5;

// kamdex-devsim beside the command-line tool, logging what it receives; its faults apply while
// the fault file exists.
class TDevsimLine {
public:
    explicit TDevsimLine(std::vector<std::string> options)
        : sim((std::filesystem::path(KAMDEX_CLI).parent_path() / "kamdex-devsim").string(), WithLog(std::move(options)))
    {
    }
    std::vector<std::string> WithLog(std::vector<std::string> options)
    {
        options.insert(options.end(), {"--log", dir.File("traffic.log"), "--faults-while", dir.File("faults")});
        return options;
    }
    // Points the link's test port at the simulator and chooses it.
    void Attach(comm_ui::TDeviceLink& link)
    {
        link.Serial().Map().SetOverride(kTestPort, sim.Path());
        link.SelectPort(kTestPort);
    }
    void Faults(bool on)
    {
        SwitchFaults(dir.File("faults"), on);
    }
    std::vector<uint8_t> Received() const { return ReceivedBySimulator(dir.File("traffic.log")); }
    bool ReceivedContains(const std::vector<uint8_t>& wanted) const
    {
        return Contains(Received(), wanted);
    }

    TTempDir dir;
    TDevsimProcess sim;
};

// Whether the link knows what answered: a device directly, or the network adapter.
inline bool Settled(comm_ui::TDeviceLink& link)
{
    const TKAVNETPort& port = link.Port();
    return port.ConnectionKind() == TConnectionKind::Adapter
        || (port.ConnectionKind() == TConnectionKind::Device && port.Mode() == TLinkMode::Direct);
}

} // namespace kamdex::test
