#pragma once
#include <string_view>

// The texts of the device windows, character for character; each window's block under its name.
namespace kamdex::comm_ui {

// Net Observer
inline constexpr std::string_view kNetObserverCaption = "Net Observer";
inline constexpr std::string_view kNetObserverStatisticsPage = "Statistik";
inline constexpr std::string_view kNetObserverPortsPage = "Ports";
inline constexpr std::string_view kNetObserverManualPage = "Kommunikationsprofil";
inline constexpr std::string_view kNetObserverReset = "&Reset";
inline constexpr std::string_view kNetObserverSend = "Senden";
inline constexpr std::string_view kNetObserverCommand = "Befehl";
inline constexpr std::string_view kNetObserverResult = "Antwort";
inline constexpr std::string_view kNetObserverPort = "Port";
inline constexpr std::string_view kNetObserverCheckPort = "Geraet regelmaessig testen";
inline constexpr std::string_view kNetObserverInterval = "Testintervall in Millisekunden";
inline constexpr std::string_view kNetObserverStopAfterConnect = "Test nach Erfolg aus";

} // namespace kamdex::comm_ui
