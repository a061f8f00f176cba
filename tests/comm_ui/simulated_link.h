#pragma once
#include "base/scripted_user_interaction.h"
#include "comm_ui/device_link.h"
#include "platform/devsim_process.h"

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kamdex::test {

inline QApplication& CommUiApp()
{
    static int argc = 1;
    static char name[] = "test_comm_ui";
    static char* argv[] = {name, nullptr};
    // Widget tests need no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
    return app ? *app : *static_cast<QApplication*>(QCoreApplication::instance());
}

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
        CommUiApp();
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
