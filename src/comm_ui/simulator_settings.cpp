/*
 * Reads and writes the simulator settings under kSimulatorKey in the settings store, turns the ID
 * list into comma text and back, and builds the simulator's command-line options. Reading starts
 * from the defaults of TSimulatorSettings and replaces a field only when its stored value is
 * present and valid. Writing stores all three values, and the IDs go through SimulatorIdsText, so
 * ParseSimulatorIds can read them back.
 */
#include "comm_ui/simulator_settings.h"

#include "base/text.h"
#include "image/device_table.h"
#include "platform/settings_store.h"

#include <algorithm>

namespace kamdex::comm_ui {

namespace {
constexpr std::string_view kAdapterValue = "SimulatorAdapter";
constexpr std::string_view kIdsValue = "SimulatorIds";
constexpr std::string_view kModelValue = "SimulatorModel";
// Valid IDs are 0 through kNetworkIds - 1, which is 0..15.
constexpr int kNetworkIds = 16;
} // namespace

TSimulatorSettings ReadSimulatorSettings(const TSettingsStore& store)
{
    TSimulatorSettings settings;
    // Any stored integer other than 0 turns the adapter on.
    if (const auto adapter = store.Integer(kSimulatorKey, kAdapterValue))
        settings.adapter = *adapter != 0;
    if (const auto text = store.String(kSimulatorKey, kIdsValue))
        if (const auto ids = ParseSimulatorIds(*text); ids && !ids->empty())
            settings.ids = *ids;
    // A stored model is kept only when DeviceIndexByName knows it; otherwise the model stays empty
    // and the active document's model is used.
    if (const auto model = store.String(kSimulatorKey, kModelValue); model && DeviceIndexByName(*model))
        settings.model = *model;
    return settings;
}

void WriteSimulatorSettings(TSettingsStore& store, const TSimulatorSettings& settings)
{
    store.Set(kSimulatorKey, kAdapterValue, int32_t{settings.adapter ? 1 : 0});
    store.Set(kSimulatorKey, kIdsValue, SimulatorIdsText(settings.ids));
    store.Set(kSimulatorKey, kModelValue, settings.model);
}

std::optional<std::vector<int>> ParseSimulatorIds(std::string_view text)
{
    std::vector<int> ids;
    size_t start = 0;
    // The test is `<=` so that the piece after the last comma is parsed too; after that piece,
    // start becomes size + 1 and the loop ends. For example, "0, 3,7" gives the pieces "0", " 3"
    // and "7", which trim to {0,3,7}.
    while (start <= text.size()) {
        // find returns npos when no comma follows, and min clamps it to the end of the text.
        const size_t comma = std::min(text.find(',', start), text.size());
        const auto id = ParseInteger<int>(Trim(text.substr(start, comma - start)));
        // One unreadable, out-of-range or repeated ID rejects the whole text, so a trailing comma
        // (an empty last piece that does not parse) also yields nothing.
        if (!id || *id < 0 || *id >= kNetworkIds || std::find(ids.begin(), ids.end(), *id) != ids.end())
            return std::nullopt;
        ids.push_back(*id);
        start = comma + 1;
    }
    return ids;
}

std::string SimulatorIdsText(const std::vector<int>& ids)
{
    std::string text;
    for (const int id : ids) {
        if (!text.empty())
            text += ',';
        text += std::to_string(id);
    }
    return text;
}

std::vector<std::string> SimulatorOptions(const TSimulatorSettings& settings, const std::string& activeModel)
{
    std::vector<std::string> options;
    // With the adapter on and IDs {0,3,7} this appends "--adapter", "--ids", "0,3,7".
    if (settings.adapter)
        options.insert(options.end(), {"--adapter", "--ids", SimulatorIdsText(settings.ids)});
    // Binds to whichever string applies. Both strings outlive this call, so the reference stays
    // valid.
    const std::string& model = settings.model.empty() ? activeModel : settings.model;
    if (!model.empty())
        options.insert(options.end(), {"--type", model});
    return options;
}

} // namespace kamdex::comm_ui
