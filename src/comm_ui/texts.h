#pragma once
#include <string_view>

// The texts of the device windows, character for character; each window's block under its name.
namespace kamdex::comm_ui {

// Progress windows (simple and module transfers).
inline constexpr std::string_view kProgressBytes = "Bytes";
inline constexpr std::string_view kProgressAbort = "Abbruch";
inline constexpr std::string_view kProgressModuleNo = "Module No.:";
inline constexpr std::string_view kProgressOfBytes = " %d of %d bytes";
inline constexpr std::string_view kProgressCancel = "Cancel";

// Device selection (TVisualKavnet).
inline constexpr std::string_view kSelectionCaption = "Geräteauswahl";
inline constexpr std::string_view kSelectionScanning = "Suche Geräte im Netz ... ID %d";
inline constexpr std::string_view kSelectionChoose = "Gerät wählen";

// Port selector.
inline constexpr std::string_view kPortSelectorName = "Port";
inline constexpr std::string_view kPortOfflineChoice = "offline";
inline constexpr std::string_view kPortComChoice = "COM %d";
inline constexpr std::string_view kPortSimulatorChoice = "Simulator";
inline constexpr std::string_view kPortSimulatorSettings = "Simulator...";

// Simulator settings.
inline constexpr std::string_view kSimulatorBoxTitle = "Simulator";
inline constexpr std::string_view kSimulatorAdapter = "Netzwerkadapter mit mehreren Geräten";
inline constexpr std::string_view kSimulatorIds = "IDs";
inline constexpr std::string_view kSimulatorModel = "Modell";
inline constexpr std::string_view kSimulatorActiveModel = "(Modell des aktiven Fensters)";
inline constexpr std::string_view kSimulatorIdsInvalid = "IDs 0 bis 15, durch Kommas getrennt";

} // namespace kamdex::comm_ui
