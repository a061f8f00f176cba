#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kamdex {
class TSettingsStore;
}

namespace kamdex::comm_ui {

// What the port selector's "Simulator" starts: one device attached directly, or the network
// adapter with devices at the IDs given; of the model named, or of the active document's model.
struct TSimulatorSettings {
    bool adapter = false;
    std::vector<int> ids{0};
    std::string model;      // a model name; empty: the active document's model

    bool operator==(const TSimulatorSettings&) const = default;
};

// Kept beside the port settings.
inline constexpr std::string_view kSimulatorKey = "Software\\Holvant\\Kamdex32\\Ports";

// A stored value that cannot be read keeps its default.
TSimulatorSettings ReadSimulatorSettings(const TSettingsStore& store);
void WriteSimulatorSettings(TSettingsStore& store, const TSimulatorSettings& settings);

// "0,3,7": network IDs 0..15, each once, in the order given; nothing for any other text.
std::optional<std::vector<int>> ParseSimulatorIds(std::string_view text);
std::string SimulatorIdsText(const std::vector<int>& ids);

// The options of kamdex-devsim. `activeModel` (may be empty) stands in for an empty model.
std::vector<std::string> SimulatorOptions(const TSimulatorSettings& settings, const std::string& activeModel);

} // namespace kamdex::comm_ui
