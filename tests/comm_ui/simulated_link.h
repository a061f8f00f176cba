#pragma once
#include "base/scripted_user_interaction.h"
#include "comm_ui/device_link.h"
#include "platform/devsim_process.h"

#include "support/widgets_app.h"

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kamdex::test {

// Limits for waiting on the simulator: generous, since a condition ends the wait at once.
inline constexpr int kSimWaitMs = 30000;

// The program's link on kamdex-devsim with the options given, chosen as COM 5. The link goes
// before the simulator.
class TSimulatedLink {
public:
    static constexpr int kPort = 5;

    explicit TSimulatedLink(const std::vector<std::string>& options)
        : sim((std::filesystem::path(KAMDEX_CLI).parent_path() / "kamdex-devsim").string(), options)
    {
        WidgetsApp();
        link = std::make_unique<comm_ui::TDeviceLink>(ui, TPortMap({}));
        link->Serial().Map().SetOverride(kPort, sim.Path());
        // A loaded machine must not take the simulator for "No device".
        link->Port().SetTimeOut(kSimWaitMs);
        link->SelectPort(kPort);
    }
    // Waits until a device or the adapter answered the probe.
    bool Connected()
    {
        return QTest::qWaitFor([this] { return link->Port().DeviceFunctionsOffered(); }, kSimWaitMs);
    }

    TDevsimProcess sim;
    TScriptedUserInteraction ui;
    std::unique_ptr<comm_ui::TDeviceLink> link;
};

} // namespace kamdex::test
