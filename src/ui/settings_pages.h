#pragma once
#include "platform/settings_store.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kamdex::ui {

inline constexpr std::string_view kSettingsKey = "Software\\Holvant\\Kamdex32";

// One settings page as the store keeps it: a subkey of the program's key named after the page,
// holding one value per stored control, by the rule of the control's kind.
class TSettingsPage {
public:
    enum class Kind { Text, Check, Radio, List };
    struct TControl {
        TControl(std::string controlName, Kind controlKind) : name(std::move(controlName)), kind(controlKind) {}
        std::string name;
        Kind kind;
        std::string text;                   // Text
        bool checked = false;               // Check, Radio
        std::vector<std::string> items;     // List
    };

    TSettingsPage(std::string name, std::vector<TControl> controls);

    const std::string& Name() const { return name_; }
    std::string Key() const;

    // Reads every control: a missing value gives an empty or unchecked control, a check box
    // value stored as text is replaced by 0 and reads as unchecked.
    void Read(TSettingsStore& store);
    void Write(TSettingsStore& store) const;

    const std::vector<TControl>& Controls() const { return controls_; }
    TControl& Control(std::string_view name);
    const TControl& Control(std::string_view name) const;
    bool Checked(std::string_view name) const { return Control(name).checked; }
    void SetChecked(std::string_view name, bool on) { Control(name).checked = on; }

private:
    std::string name_;
    std::vector<TControl> controls_;
};

// The user-interface page: toolbar groups, terminal categories and the device selection.
TSettingsPage UserInterfacePage();
// The colour page: the list of colour names.
TSettingsPage ColourPage();
// The port page of the order queue.
TSettingsPage PortPage();

// The toolbar group masks of the checked boxes: "Datei" 8, "Zoom" 4, "Transfer" 2, "Fenster" 1,
// "Port Selector" 16.
uint8_t ToolbarGroups(const TSettingsPage& userInterface);
// The link addresses whose unclaimed records open a terminal.
std::set<int> TerminalCategories(const TSettingsPage& userInterface);
// The device selection value of the checked button: 4 "4 (Q 32)", 5 "4 (QARN 32)", 6 "grafisch",
// otherwise 0.
int DeviceSelection(const TSettingsPage& userInterface);

} // namespace kamdex::ui
