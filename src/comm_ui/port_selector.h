#pragma once
#include "comm_ui/simulator_settings.h"

#include <QToolButton>

#include <functional>
#include <string>

namespace kamdex {
class IUserInteraction;
class TSettingsStore;
}

namespace kamdex::comm_ui {

class TDeviceLink;

// The toolbar's port choice: "offline", the serial ports "COM n", and "Simulator", which starts a
// simulated device (or a network adapter with several) as the simulator settings say; "Simulator..."
// edits those settings first. The button reads the port chosen.
class TPortSelector : public QToolButton {
    Q_OBJECT
public:
    // `activeModel` gives the model name of the active document, or nothing.
    TPortSelector(TDeviceLink& link, IUserInteraction& ui, TSettingsStore& store,
                  std::function<std::string()> activeModel, QWidget* parent = nullptr);

    // kOffline, a port number 1..64, or kSimulatorChoice. A port that cannot be opened is reported
    // with its reason and leaves the link offline.
    void Choose(int choice);
    // Shows the simulator settings in a small window; OK stores them and starts the simulator.
    void EditSimulatorSettings();
    // The port numbers offered besides offline and the simulator.
    std::vector<int> OfferedPorts() const;
    void RefreshText();

private:
    void RebuildMenu();

    TDeviceLink& link_;
    IUserInteraction& ui_;
    TSettingsStore& store_;
    std::function<std::string()> activeModel_;
};

} // namespace kamdex::comm_ui
