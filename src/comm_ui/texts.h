/*
 * The captions and labels of the device windows, as string_view constants. Texts that contain %d
 * are format strings filled in with an integer through Sprintf, as the device selection does with
 * the ID being scanned. A & in a label marks the letter that Qt underlines as its keyboard
 * mnemonic.
 */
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

// Terminal window.
inline constexpr std::string_view kTerminalRs232 = "Terminal RS232";
// The single terminal captions are matched by TerminalCaption to addresses 0 through 5, 11 and
// 254.
inline constexpr std::string_view kTerminalAdapter = "Kavnet Adapter";
inline constexpr std::string_view kTerminalGwIbs = "GW IBS";
inline constexpr std::string_view kTerminalGwProfibus = "GW Profibus DP";
inline constexpr std::string_view kTerminalGwDeviceNet = "GW DeviceNet";
inline constexpr std::string_view kTerminalConcentrator = "Datenkonzentrator";
inline constexpr std::string_view kTerminalGw232 = "GW 232";
// The trailing space matters, because TerminalCaption appends the offset within the block
// directly: address 19 becomes "Gateway ID 3". The same holds for the block prefixes that follow.
inline constexpr std::string_view kTerminalGateway = "Gateway ID ";
inline constexpr std::string_view kTerminalTerm4 = "Term 4, NSW ";
inline constexpr std::string_view kTerminalFirstTerm = "1. Term NSW ";
// Used for the block at 80..95, so address 87 reads "ID 7".
inline constexpr std::string_view kTerminalDevice = "ID ";
inline constexpr std::string_view kTerminalSecondTerm = "2. Term NSW ";
inline constexpr std::string_view kTerminalThirdTerm = "3. Term NSW ";
inline constexpr std::string_view kTerminalInterBus = "InterBus - S Terminal";
// The caption for any address that matches neither a single address nor a block.
inline constexpr std::string_view kTerminalOther = "Terminal";
// The captions of the terminal's context-menu actions. The save text is also the title of the save
// dialog.
inline constexpr std::string_view kTerminalSave = "save";
inline constexpr std::string_view kTerminalClear = "clear";
inline constexpr std::string_view kTerminalFont = "&Font";
// A file dialog filter written in Qt's form, a name followed by patterns in parentheses.
inline constexpr std::string_view kTerminalFileFilter = "Textdateien (*.txt)";
// The on-line window (TOnline1).
inline constexpr std::string_view kOnlineFirstCaption = "Online ID = %d";
inline constexpr std::string_view kOnlinePosition = "Position";
inline constexpr std::string_view kOnlineSpeed = "Speed";
inline constexpr std::string_view kOnlineError = "Error ";
// %d takes the largest count allowed.
inline constexpr std::string_view kOnlineBadCount = "TOnlineForm.SetCount: Count not in 1..%d!";

// The teach-in dialog (TZeroOffsetForm).
inline constexpr std::string_view kZeroOffsetTitle = "Teach-In zero point offset";
inline constexpr std::string_view kZeroOffsetQuestion1 = "Die aktuelle Position des angeschlossenen";
inline constexpr std::string_view kZeroOffsetQuestion2 = "Gerätes als Null übernehmen";
inline constexpr std::string_view kZeroOffsetYes = "Ja";
inline constexpr std::string_view kZeroOffsetNo = "Nein";
inline constexpr std::string_view kZeroOffsetClose = "Schliessen";
// %d takes the step number.
inline constexpr std::string_view kZeroOffsetStepIcon = "Schritt %d";
// Progress windows (simple and module transfers).
inline constexpr std::string_view kProgressBytes = "Bytes";
inline constexpr std::string_view kProgressAbort = "Abbruch";
inline constexpr std::string_view kProgressModuleNo = "Module No.:";
// Takes two %d values, the bytes done and the total, in that order.
inline constexpr std::string_view kProgressOfBytes = " %d of %d bytes";
inline constexpr std::string_view kProgressCancel = "Cancel";

// Device selection (TVisualKavnet).
inline constexpr std::string_view kSelectionCaption = "Geräteauswahl";
// %d takes the next ID the scan asks, which appears in the status line while the scan runs.
inline constexpr std::string_view kSelectionScanning = "Suche Geräte im Netz ... ID %d";
inline constexpr std::string_view kSelectionChoose = "Gerät wählen";

// Port selector.
inline constexpr std::string_view kPortSelectorName = "Port";
inline constexpr std::string_view kPortOfflineChoice = "offline";
// %d takes the COM port number.
inline constexpr std::string_view kPortComChoice = "COM %d";
inline constexpr std::string_view kPortSimulatorChoice = "Simulator";
inline constexpr std::string_view kPortSimulatorSettings = "Simulator...";

// Simulator settings.
inline constexpr std::string_view kSimulatorBoxTitle = "Simulator";
inline constexpr std::string_view kSimulatorAdapter = "Netzwerkadapter mit mehreren Geräten";
// Serves both as the label of the IDs field and as its accessible name.
inline constexpr std::string_view kSimulatorIds = "IDs";
inline constexpr std::string_view kSimulatorModel = "Modell";
// The first entry of the model list, which stands for an empty model.
inline constexpr std::string_view kSimulatorActiveModel = "(Modell des aktiven Fensters)";
// Shown beside the IDs field while its text cannot be parsed; the range matches the sixteen
// network IDs.
inline constexpr std::string_view kSimulatorIdsInvalid = "IDs 0 bis 15, durch Kommas getrennt";

} // namespace kamdex::comm_ui
