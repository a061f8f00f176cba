#pragma once
#include <string_view>

namespace kamdex {

// Status bar names of the link modes.
inline constexpr std::string_view kModeUnknown = "unknown";
inline constexpr std::string_view kModeDirect = "direct";
inline constexpr std::string_view kModeKavnet = "kavnet";

// State texts of the link.
inline constexpr std::string_view kStateUnconnected = "unconnected";
inline constexpr std::string_view kStateUnassigned = "unassigned";
inline constexpr std::string_view kStateNoDevice = "No device";
inline constexpr std::string_view kStateUnknownConnection = "unknown connection Type";
// Model name (or the adapter's name) and three version characters.
inline constexpr std::string_view kStateIdentification = "%s V%s.%s%s";
// The line went away while the port was open; the service's reason follows.
inline constexpr std::string_view kStateLineLost = "line lost: %s";

// The text a gateway prints when it starts.
inline constexpr std::string_view kGatewayAnnouncement = "ZE232 V";


// Port names.
inline constexpr std::string_view kPortOffline = "offline";
inline constexpr std::string_view kPortNameFormat = "%s %d";
inline constexpr std::string_view kPortPrefix = "COM";
inline constexpr std::string_view kPortUnknown = "unknown";

// The serial service's messages.
inline constexpr std::string_view kPortNotAssigned = "COM %d ist keinem Gerät zugeordnet";
inline constexpr std::string_view kPortCannotOpen = "COM %d (%s) kann nicht geöffnet werden: %s";

// The order result table: code → message. A code beyond the table reads kResultUnknown.
inline constexpr std::string_view kResultTexts[] = {
    "OK",
    "Modulnummer ist falsch",
    "Modulnummer existiert nicht ",
    "EEROM-Länge ist falsch",
    "Vom externen Modul storniert",
    "Checksumme ist falsch",
    "Externes Modul hat Auszeit",
    "EEROm Fehler speichern",
    "Vom PC storniert",
    "Timeout",
    "Busgerät ignoriert Datensätze. Nur Konfiguration benutzen",
    "Daten sind nicht plausibel oder widersprüchlich. Daten werden ignoriert!",
    "Daten sind nicht plausibel oder widersprüchlich. Daten werden ignoriert!",
    "Logikfunktion nicht aktiviert",
    "Zeitüberschreitung bei Upload",
    "Upload Checksummenfehler",
    "Uploadstornierung vom Benutzer",
    "Zeitüberschreitung bei Download ",
    "Download Fehler",
    "Download storniert vom Nockenschaltwerk ",
    "Betrieb storniert",
    "Unbekannter Fehler ",
    "Timeout",
};
inline constexpr std::string_view kResultUnknown = "Unbekannter Fehler ";

inline constexpr std::string_view kCannotStopDownload = "Can not stop download, Program may crash";

// The manual command page.
inline constexpr std::string_view kManualWait = "wait...";
inline constexpr std::string_view kManualNoAnswer = "No RCV Data";
inline constexpr std::string_view kActiveOrders = "Aktive Befehle: %d";
inline constexpr std::string_view kManualInitialCommand = "Get_Logic ID=0 0 1 0";
inline constexpr std::string_view kManualPreparedCommands[] = {
    "GET_INPUT ID=0", "GET_TYPE ID=0", "GET_POSITION ID=0", "GET_SPEED ID=0", "GET_DISPLAY ID=0",
    "GET_OUTPUT ID=0", "GET_PARAMETER ID=0 <Param> actual_value", "RAW ID=0 01", "RAW ID=0 06",
    "GET_PARAMETER ID=0 UNIT_NAME actual_value", "RAW ID=0 21 00 5B 00 00 12 34",
    "RAW ID=0 21 00 5B 00 00 ED CB",
};

// Rows of the statistics page, in order; the last caption ends in a tab.
inline constexpr std::string_view kStatisticsCaptions[] = {
    "Datensätze aus", "Bytes aus", "Datensätze ein", "Bytes ein", "KAVNET Fehler", "KAVNET Start",
    "RX Fehler", "TX Fehler", "Doppelte ID", "Unbekannte ID", "Nachrichten Nr", "RX überlauf",
    "Bestätigungen", "Anzahl der Befehle", "Befehle insgesamt\t",
};

} // namespace kamdex
