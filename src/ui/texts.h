/*
 * Collects the program's user-visible texts as inline constexpr string_views and std::arrays,
 * grouped by window. Because they are inline, each has one definition shared by every file that
 * includes this header. Many are printf-style templates whose %s and %d placeholders fix the
 * number, type and order of values a caller must supply. In Qt widget captions, & before a letter
 * marks a keyboard mnemonic, and && would show a literal ampersand. symbols_window.cpp and
 * s7_tool.cpp read the settings page and S7 dialog texts.
 */
#pragma once
#include <array>
#include <string_view>

namespace kamdex::ui {

// --- application ---
inline constexpr std::string_view kAppTitle = "Kamdex/32";
inline constexpr std::string_view kProductName = "Kamdex";
inline constexpr std::string_view kHelpFile = "kamdex32.chm";

// --- main window messages ---
inline constexpr std::string_view kFileNotFound = "File %s not found";
// Takes exactly one string for %s. Passing none, or an integer, to a printf-style formatter is
// undefined behaviour.
inline constexpr std::string_view kFileAlreadyOpen = "File %s already open";
inline constexpr std::string_view kSaveQuestion = "Datei %s speichern?";
inline constexpr std::string_view kErrorWhileLoading = "Fehler beim Laden der Datei";
// One %s at the end, after the message.
inline constexpr std::string_view kKeyCannotBeOpened = "Key kann nicht geöffnet werden %s";
// The \" escapes put real quote characters around Software in the shown text.
inline constexpr std::string_view kCannotOpenKeySoftware = "Can not open key \"Software\"!";
inline constexpr std::string_view kCannotWriteFiles = "Can not write value for \"Files\"!";
inline constexpr std::string_view kCannotWritePosSize = "Can not write value for \"PosSize\"!";
inline constexpr std::string_view kCannotWriteColours = "Can not write color information to registry";
inline constexpr std::string_view kExportDone = "Daten wurden erfolgreich zur Datei exportiert \"%s\"";
// Like kExportDone, one %s placed between quote characters.
inline constexpr std::string_view kExportFailed = "Während des Datenexport zur Datei trat ein Fehler auf \"%s\"";
// Asked before an export replaces a file of the same name.
inline constexpr std::string_view kExportOverwrite = "Die Datei \"%s\" existiert bereits. Überschreiben?";
// Letters such as ö take more than one byte in a UTF-8 source, so size() counts bytes, not
// letters.
inline constexpr std::string_view kOpenDialogTitle = "Datei öffnen ...";
inline constexpr std::string_view kSaveDialogTitle = "Speichern als";
inline constexpr std::string_view kCsvDialogTitle = "Import";
// Both cases of every extension, so a file from another system is listed too.
inline constexpr std::string_view kOpenFilter =
    "Kamdex-Dateien (*.KDX *.kdx);;Precam-Dateien (*.PRC *.prc);;Template-Dateien (*.template *.TEMPLATE)";
// In Qt filter syntax, ;; separates filters and spaces separate the patterns of one filter, so
// this offers two filters of two patterns each.
inline constexpr std::string_view kSaveFilter = "Kamdex Files (*.kdx *.KDX);;Template Files (*.template *.TEMPLATE)";
inline constexpr std::string_view kCsvFilter = "CSV (*.CSV *.csv)";
// Keeps the leading dot and upper case, matching the .KDX ending of kNewDocumentName and
// kUploadName.
inline constexpr std::string_view kDefaultExtension = ".KDX";
inline constexpr std::string_view kImportFileName = "import.kdx";
// One %s, the same placeholder count as kFileNotFound and kFileAlreadyOpen.
inline constexpr std::string_view kDocumentUnavailable = "Die Datei %s ist nicht mehr geöffnet.";

// --- status bar of the main window: design texts, then the port state ---
inline constexpr std::array<std::string_view, 4> kMainStatusDesign = {" Port", "type", "Connection / Device", "Version"};
inline constexpr std::string_view kPortOffline = "offline";
// Same text as kLinkModes[0], but a separate constant, so changing one leaves the other as it is.
inline constexpr std::string_view kPortUnknown = "unknown";
// The array type fixes the count at three. A fourth initializer fails to compile unless the size
// is raised too.
inline constexpr std::array<std::string_view, 3> kLinkModes = {"unknown", "direct", "kavnet"};

// --- menus and actions of the main window ---
inline constexpr std::string_view kMenuFile = "&Datei";
// The & makes x the mnemonic, so the menu reads Extras with x underlined.
inline constexpr std::string_view kMenuExtras = "E&xtras";
inline constexpr std::string_view kMenuOnline = "&Online";
inline constexpr std::string_view kMenuWindow = "&Fenster";
inline constexpr std::string_view kMenuHelp = "&Hilfe";
// Without an &, this menu gets no mnemonic letter.
inline constexpr std::string_view kMenuTransfer = "Transfer";
inline constexpr std::string_view kMenuRecent = "Zuletzt geöffnet";
inline constexpr std::string_view kActFileNew = "Neu";
// Spelt with oe rather than ö, so it stays plain ASCII.
inline constexpr std::string_view kActFileOpen = "Oeffnen";
inline constexpr std::string_view kActFileSave = "Speichern";
inline constexpr std::string_view kActFileSaveAs = "Speichern als";
inline constexpr std::string_view kActFileSaveAll = "Alles Speichern";
inline constexpr std::string_view kActFileClose = "Schliessen";
inline constexpr std::string_view kActUpload = "Upload";
inline constexpr std::string_view kActDownload = "Download";
inline constexpr std::string_view kActTerminal = "Terminal";
inline constexpr std::string_view kActTransferToFile = "Transfer in Datei";
inline constexpr std::string_view kActTransferFromFile = "Transfer aus Datei";
inline constexpr std::string_view kActImport = "Import";
inline constexpr std::string_view kActExport = "Export";
inline constexpr std::string_view kActPrinterOptions = "Drucker Optionen";
inline constexpr std::string_view kActPrintPreview = "Druck Vorschau";
inline constexpr std::string_view kActExit = "Beenden";
inline constexpr std::string_view kActOptions = "Optionen";
inline constexpr std::string_view kActNetObserver = "Netz Beobachter";
inline constexpr std::string_view kActErrorLog = "Error log";
inline constexpr std::string_view kActDataCompare = "vergleiche Daten";
inline constexpr std::string_view kActDataTransfer = "Daten übertragen";
inline constexpr std::string_view kActS7Tool = "S7 Tool";
inline constexpr std::string_view kActOnline = "Online";
// The escaped quotes show Teach In between quote characters.
inline constexpr std::string_view kActZeroShift = "\"Teach In\" Nullpunktverschiebung";
inline constexpr std::string_view kActProfiles = "Kommunikationsprofile";
inline constexpr std::string_view kActClearAll = "Alles Löschen";
inline constexpr std::string_view kActResetDevice = "reset device";
inline constexpr std::string_view kActOverlap = "Überlappend";
inline constexpr std::string_view kActArrangeIcons = "Symbole Anordnen";
inline constexpr std::string_view kActTileVertical = "Übereinander";
inline constexpr std::string_view kActTileHorizontal = "Nebeneinander";
inline constexpr std::string_view kActZoomIn = "In";
inline constexpr std::string_view kActZoomOut = "Out";
inline constexpr std::string_view kActErrorList = "Fehler &Liste";
inline constexpr std::string_view kActOverview = "Inhalt";
inline constexpr std::string_view kActAboutBox = "Info";
inline constexpr std::string_view kActPortCom1 = "COM1";
inline constexpr std::string_view kActPortCom2 = "COM2";
inline constexpr std::string_view kActPortCom3 = "COM3";
// Fourteen ascending steps from 10 to 10000, including 100. More than 14 initializers fail to
// compile, and fewer leave trailing zeros, so the size must change with the list.
inline constexpr std::array<int, 14> kZoomChoices = {10, 25, 50, 100, 125, 150, 200, 250, 500, 1000, 1500, 3000, 5000, 10000};

// --- "New" hint window ---
inline constexpr std::string_view kNewHintCaption = "Neu";
// Six lines, where the empty second one separates the heading from the steps. Fewer initializers
// than six would leave empty views at the end, and more would not compile.
inline constexpr std::array<std::string_view, 6> kNewHintLines = {
    "Erstellen einer Vorlage:",
    "",
    "Lesen Sie die Konfiguration Ihres Nockenschaltwerks (durch Menupunkt \"Datei -> Upload.\") aus.",
    "Löschen Sie in dieser Datei alle Einträge (Menüpunkt: \"Editor -> Gerät-> löschen\").",
    "Speichern Sie diese Datei als Vorlage ab (Dateityp \"Template Files\").",
    "Bei Fragen schreiben Sie bitte eine E-Mail an die Support-Hotline: support@holvant.example",
};

// --- new document for a model ---
inline constexpr std::string_view kNewDocumentCaption = "Neues Dokument";
inline constexpr std::string_view kNewDocumentSearch = "Suchen:";
inline constexpr std::string_view kNewDocumentModel = "Gerät:";
inline constexpr std::string_view kNewDocumentRecords = "Datensätze:";
inline constexpr std::string_view kNewDocumentOutputs = "Ausgänge:";
inline constexpr std::string_view kNewDocumentHint = "Vorlage aus einem Upload ...";
// One %d gives the number in the name: 3 gives Neu 3.KDX.
inline constexpr std::string_view kNewDocumentName = "Neu %d.KDX";

// --- error list dialog ---
inline constexpr std::string_view kErrorListCaption = "Errorlist";
inline constexpr std::string_view kErrorListNumber = "No.";
inline constexpr std::string_view kErrorListText = "Errortext";
// C&lose makes l the mnemonic, since the C is not marked.
inline constexpr std::string_view kErrorListClose = "C&lose";
inline constexpr std::string_view kErrorListHelp = "&Help";

// --- about box ---
inline constexpr std::string_view kAboutCaption = "Infos";
// The placeholder is followed by a comma and a space, so formatting with x gives "Version x, ".
inline constexpr std::string_view kAboutVersion = "Version %s, ";
inline constexpr std::string_view kAboutOk = "&OK";
inline constexpr std::array<std::string_view, 3> kAboutRights = {
    "Copyright (c) Holvant Steuerungstechnik", "Alle Rechte vorbehalten.", "Holvant, Industriestraße 1, Deutschland"};

// --- program window ---
inline constexpr std::string_view kProgramWindowDesignCaption = "NSW Program Window";
inline constexpr std::string_view kLabelProgram = "Programm";
inline constexpr std::string_view kLabelAxis = "Achse";
inline constexpr std::string_view kLabelMemory = "Speicher";
// A fixed text in the shape that kUsage produces, where the two %d take, for example, 12 and 2000
// to give 12/2000.
inline constexpr std::string_view kUsageDesign = "2000/2000";
inline constexpr std::string_view kUsage = "%d/%d";
// Three %d separated by slashes: 1, 2 and 3 give 1/2/3.
inline constexpr std::string_view kModuleUsage = "%d/%d/%d";
inline constexpr std::string_view kTooManyRecords = "Zu viele Datensätze";
// One %d before the unit: 512 gives 512 Bytes.
inline constexpr std::string_view kBytesSaved = "%d Bytes";
// Paired with kUnmodified, one text for each state.
inline constexpr std::string_view kModified = "Geändert";
inline constexpr std::string_view kUnmodified = "Unverändert";
inline constexpr std::string_view kEmptyFilter = "NSWForm.SetFilter: Emtpy filter cannot be assigned";
inline constexpr std::string_view kCannotDisplay1 = "THIS FILE CAN NOT BE DISPLAYED !!";
inline constexpr std::string_view kCannotDisplay2 = "YOU CAN ONLY SAVE OR DOWNLOAD THIS FILE !";
// The five view actions use distinct mnemonics G, o, K, L and A, so no two of them claim the same
// letter.
inline constexpr std::string_view kActShowGraphic = "&Grafik";
inline constexpr std::string_view kActShowConfig = "K&onfiguration";
inline constexpr std::string_view kActShowComment = "&Kommentar";
inline constexpr std::string_view kActShowLogic = "&Logik";
inline constexpr std::string_view kActShowAnalog = "&Analog";
inline constexpr std::string_view kMenuEditor = "&Editor";
inline constexpr std::string_view kMenuView = "&Ansicht";
inline constexpr std::string_view kActConfigureDevice = "Gerät Konfigurieren";
inline constexpr std::string_view kActCheckPlausibility = "Datenkonsistenz prüfen";
inline constexpr std::string_view kMenuDevice = "Gerät";
// Same text as kLabelProgram, but kept as its own constant.
inline constexpr std::string_view kMenuProgram = "Programm";
inline constexpr std::string_view kMenuOutput = "Ausgang";
inline constexpr std::string_view kMenuCams = "Nocken";
inline constexpr std::string_view kActDelete = "löschen";
inline constexpr std::string_view kActCopy = "kopieren";
inline constexpr std::string_view kActMove = "verschieben";
// Same text as kActFileNew and kNewHintCaption, each declared separately so it can change alone.
inline constexpr std::string_view kActNewCam = "Neu";
inline constexpr std::string_view kActFullCam = "Vollnocke";
inline constexpr std::string_view kActPeriodicalCams = "Taktnocken";
inline constexpr std::string_view kActIncrementalTracks = "Inkremental AB-Ausgänge";
inline constexpr std::string_view kActUndo = "Rückgängig";
inline constexpr std::string_view kActRedo = "Wiederholen";
inline constexpr std::string_view kNoFindings = "Keine Fehler gefunden";

// --- configuration page ---
inline constexpr std::string_view kBoxVariable = "variable Parameter";
inline constexpr std::string_view kBoxWizard = "Wizard edierbar";
inline constexpr std::string_view kBoxFixed = "feste Parameter";
inline constexpr std::string_view kBoxSoftware = "Software";
inline constexpr std::string_view kBoxHardware = "Hardware";
inline constexpr std::string_view kButtonDeviceConfiguration = "Gerätekonfiguration";
inline constexpr std::string_view kReadOnly = "nur lesen";
// Ends in a space, so a name appended right after it stays separated.
inline constexpr std::string_view kSelectValueFor = "Select Value for ";
// Takes a string, then two integers: Tempo, 0 and 100 give Tempo: (0..100).
inline constexpr std::string_view kValueRange = "%s: (%d..%d)";
inline constexpr std::string_view kConfigColumnParameter = "Parameter";
inline constexpr std::string_view kConfigColumnValue = "Wert";

// --- incremental tracks page ---
inline constexpr std::string_view kTrackA = "Ausgang Spur A";
inline constexpr std::string_view kTrackB = "Ausgang Spur B";
inline constexpr std::string_view kTrackLength = "Länge in Schritten";
// Begins with a space, so text placed right before it stays separated.
inline constexpr std::string_view kTrackBetween = " Schritte zwischen AB";
inline constexpr std::string_view kTrackOffset = "Offset";
// Same text as kColourApply, declared separately.
inline constexpr std::string_view kTrackApply = "Anwenden";
inline constexpr std::string_view kTrackClear = "Löschen";

// --- cam graphic ---
// What a screen reader calls the graphic.
inline constexpr std::string_view kGraphicAccessibleName = "Nockengrafik";
inline constexpr std::string_view kGraphicMenuHome = "Grundstellung";
inline constexpr std::string_view kGraphicMenuZoom100 = "Zoom 100%";
inline constexpr std::string_view kGraphicMenuFitColumns = "Spalten anpassen";
inline constexpr std::string_view kGraphicTrackA = "Inkremental-Spur A";
inline constexpr std::string_view kGraphicTrackB = "Inkremental-Spur B";

// The cam page's data grid: its context menu fits the columns as the graphic's does.
inline constexpr std::string_view kActFitColumns = kGraphicMenuFitColumns;

// --- analog page ---
inline constexpr std::string_view kAnalogHeader = "AKT AUSGANG";
inline constexpr std::string_view kAnalogIncrementLabel = "Inkrement";
inline constexpr std::string_view kAnalogVoltageLabel = "Voltage";
inline constexpr std::string_view kAnalogVoltagePageLabel = "Spannung[mv]";
inline constexpr std::string_view kAnalogDeleteQuestion = "Do you really wan't to delete this?";
inline constexpr std::string_view kAnalogRangeError = "Bereichsfehler";
inline constexpr std::string_view kActDeleteAnalogValue = "Delete Analog Value";
inline constexpr std::string_view kActSortAnalogTable = "Sort Analog Table";
inline constexpr std::string_view kActAnalogBaseLines = "baselines";

// --- copy dialog and cam operation dialog ---
inline constexpr std::string_view kCopyDialogDesignCaption = "COPY OUTPUTS PROGRAMS";
// Four captions, one for each pairing of output or program with copy or move.
inline constexpr std::string_view kCopyCaptionOutputCopy = "Ausgang kopieren";
inline constexpr std::string_view kCopyCaptionOutputMove = "Ausgang verschieben";
inline constexpr std::string_view kCopyCaptionProgramCopy = "Programm kopieren";
inline constexpr std::string_view kCopyCaptionProgramMove = "Programm verschieben";
// Group headings for the two modes of the copy dialog.
inline constexpr std::string_view kCopyGroupCopy = "Kopieren";
inline constexpr std::string_view kCopyGroupMove = "Verschieben";
inline constexpr std::string_view kCopyFromProgram = "Von Programm";
inline constexpr std::string_view kCopyToProgram = "Nach Programm";
inline constexpr std::string_view kCopyOutput = "Ausgang";
inline constexpr std::string_view kCopyWithDeadTimes = "inklusive Totzeit";
inline constexpr std::string_view kCopyWithNames = "inklusive Namen";
// An output copy or move takes cams, names and dead times; the curve and logic stay where they are.
inline constexpr std::string_view kCopyOutputNotCarried = "Analogkurve und Logik des Ausgangs werden nicht übertragen.";
// &OK and &Abbruch give O and A as this dialog's mnemonics.
inline constexpr std::string_view kCopyOk = "&OK";
inline constexpr std::string_view kCopyCancel = "&Abbruch";
// What a screen reader calls the second output field, which has the same label as the first.
inline constexpr std::string_view kCopyTargetOutputName = "Ausgang (Ziel)";
inline constexpr std::string_view kCamOpDesignCaption = "Cam Operations";
inline constexpr std::string_view kCamOpOutputNumber = "Ausgang Nr.";
inline constexpr std::string_view kCamOpMovePage = "Nocke verschieben";
inline constexpr std::string_view kCamOpIncrements = "Inkremente";
inline constexpr std::string_view kCamOpLeft = "links";
inline constexpr std::string_view kCamOpRight = "rechts";
inline constexpr std::string_view kCamOpNewPage = "Neue Nocke";
inline constexpr std::string_view kCamOpFrom = "von";
inline constexpr std::string_view kCamOpTo = "nach";
// Two cam kinds: angle to angle, and angle to time.
inline constexpr std::string_view kCamOpAngleAngle = "Winkel-Winkel-Nocke";
inline constexpr std::string_view kCamOpAngleTime = "Winkel-Zeit-Nocke";
inline constexpr std::string_view kCamOpDeletePage = "Nocke löschen";
inline constexpr std::string_view kCamOpCam = "Nocke";
// Same text as kActPeriodicalCams, declared separately.
inline constexpr std::string_view kCamOpPeriodicPage = "Taktnocken";
inline constexpr std::string_view kCamOpCount = "Anzahl";
inline constexpr std::string_view kCamOpStart = "Start";
inline constexpr std::string_view kCamOpPeriod = "Periode";
inline constexpr std::string_view kCamOpDuration = "Dauer";
// Unlike the copy dialog's, these button texts carry no & and so give no mnemonics.
inline constexpr std::string_view kCamOpOk = "OK";
inline constexpr std::string_view kCamOpCancel = "Abbrechen";
inline constexpr std::string_view kCamOpHelp = "Hilfe";
// --- logic page ---
inline constexpr std::string_view kActNewLogicRecord = "Neuer Logiksatz";
inline constexpr std::string_view kActDeleteLogicRecord = "Logiksatz löschen";
inline constexpr std::string_view kActAppendLogicFunction = "Logikfunktion hinzufügen";
inline constexpr std::string_view kActRemoveLogicFunction = "Logikfunktion entfernen";
inline constexpr std::string_view kNoLogicRecordChosen = "Kein Logiksatz gewählt!";
inline constexpr std::string_view kLogicRecordNotDeletable = "Logiksatz kann nicht gelöscht werden !";
inline constexpr std::string_view kLogicEditorCaption = "Logic Editor";
inline constexpr std::string_view kLogicOperandInput = "Input";
inline constexpr std::string_view kLogicOperandMark = "Mark";
inline constexpr std::string_view kLogicOperandShift = "Shift";
inline constexpr std::string_view kLogicOperandCam = "Cam";
inline constexpr std::string_view kLogicEditorOk = "OK";
inline constexpr std::string_view kLogicEditorCancel = "Cancel";

// --- configuration wizards and module view ---
inline constexpr std::string_view kWizardBack = "< &Back";
// &Next > underlines N, and the > is plain text.
inline constexpr std::string_view kWizardNext = "&Next >";
inline constexpr std::string_view kWizardOk = "&OK";
inline constexpr std::string_view kWizardHelp = "&Help";
// The only wizard text without an &.
inline constexpr std::string_view kWizardCancel = "Abbrechen";
inline constexpr std::string_view kModuleViewCaption = "Modules";
// --- settings dialog (TOptions) and its pages ---
inline constexpr std::string_view kOptionsCaption = "Optionen";
inline constexpr std::string_view kOptionsOk = "&OK";
inline constexpr std::string_view kOptionsCancel = "&Cancel";
inline constexpr std::string_view kCannotStoreSettings = "Can not store settings in Registry!";
inline constexpr std::string_view kUserInterfacePageCaption = "Anwender-Schnittstelle";
// symbols_window.cpp shows these five captions next to the boxes stDatei, stZoom, stTransfer,
// stWindow and stPortSelect, in that order.
inline constexpr std::string_view kToolbarsHeading = "Werkzeugleisten";
inline constexpr std::string_view kToolbarFile = "Datei";
inline constexpr std::string_view kToolbarZoom = "Zoom";
inline constexpr std::string_view kToolbarTransfer = "Transfer";
inline constexpr std::string_view kToolbarWindow = "Fenster";
inline constexpr std::string_view kToolbarPortSelect = "Port Selector";
inline constexpr std::string_view kCategoriesHeading = "Porteinstellungen";
// Captions in the order of the boxes Adapter, Gateways, Terms, NSWs and others, whose checks
// select link addresses in TerminalCategories.
inline constexpr std::string_view kCategoryAdapter = "KAVNET-Adapter";
inline constexpr std::string_view kCategoryGateways = "Gateways";
inline constexpr std::string_view kCategoryTerminals = "Terminals";
inline constexpr std::string_view kCategoryCamControllers = "Nockenschaltwerke";
inline constexpr std::string_view kCategoryOthers = "Alle anderen";
inline constexpr std::string_view kDeviceSelectionHeading = "Geraeteauswahl";
// Caption of rbList, for which DeviceSelection returns 0. The three captions below belong to the
// buttons that give 4, 5 and 6.
inline constexpr std::string_view kDeviceSelectionList = "0...15";
inline constexpr std::string_view kDeviceSelectionShort = "4 (Q 32)";
inline constexpr std::string_view kDeviceSelectionLong = "4 (QARN 32)";
inline constexpr std::string_view kDeviceSelectionGraphical = "grafisch";
inline constexpr std::string_view kColourPageCaption = "Farbe";
inline constexpr std::string_view kColourApply = "Anwenden";
inline constexpr std::string_view kPortPageCaption = "Ports";
// --- S7 tool dialog (TS7ToolDlg) ---
inline constexpr std::string_view kS7Caption = "S7T00lDlg";
// Also the accessible name of the S7 dialog's browse button, whose own text is only kS7Browse.
inline constexpr std::string_view kS7GeneratorLabel = "Pfad und Name des Datenbausteingenerators";
inline constexpr std::string_view kS7Browse = "...";
inline constexpr std::string_view kS7BlockNumberLabel = "DB-Nr";
inline constexpr std::string_view kS7VersionLabel = "Version";
inline constexpr std::string_view kS7BlockNameLabel = "Bezeichnung des Datenbausteins";
inline constexpr std::string_view kS7BlockFileLabel = "Dateiname Datenbaustein";
inline constexpr std::string_view kS7Ok = "OK";
inline constexpr std::string_view kS7Cancel = "Cancel";
// Title of the file dialog that the S7 browse button opens.
inline constexpr std::string_view kS7LocateTitle = "Locate DBGEn.exe";
inline constexpr std::string_view kS7GeneratorOffer = "S7DBGenerator.exe";
// Two filters for the generator: .exe files first, then every file through *.
inline constexpr std::string_view kS7GeneratorFilter = "*.exe;;*";
// Shown by Run when no CSV path is assigned.
inline constexpr std::string_view kS7NoProgramWindow = "Can not execute S7 Tool without an programming window assigned.";
// Ends in a colon. The S7 dialog appends a line break and the process error text.
inline constexpr std::string_view kS7CannotStart = "Der Datenbausteingenerator konnte nicht gestartet werden:";
// The on-line view and the teach-in (main window).
inline constexpr std::string_view kOnlineQueueBusy = "Es darf kein anderer Vorgang anstehen";
// The compare and data transfer windows.
inline constexpr std::string_view kCompareCaption = "compare files ...";
// Ends in a space, unlike kCompareSecondLabel.
inline constexpr std::string_view kCompareFirstLabel = "Compare ";
inline constexpr std::string_view kCompareSecondLabel = "with";
// Both Start buttons use S as their mnemonic, and kTransferClose uses l.
inline constexpr std::string_view kCompareStart = "&Start";
inline constexpr std::string_view kCompareLogName = "Log";
inline constexpr std::string_view kTransferCaption = "Data Transfer";
inline constexpr std::string_view kTransferFromLabel = "From Window";
inline constexpr std::string_view kTransferToLabel = "To Window";
inline constexpr std::string_view kTransferStart = "&Start";
inline constexpr std::string_view kTransferClose = "C&lose";
inline constexpr std::string_view kTransferStatusName = "Status";
// --- device actions ---
inline constexpr std::string_view kDownloadFailed = "Ein Kommunikationsfehler ist aufgetreten.\r\n\"%s\"";
// One %d, with the same upper-case extension as kDefaultExtension: 2 gives Upload 2.KDX.
inline constexpr std::string_view kUploadName = "Upload %d.KDX";
inline constexpr std::string_view kActUploadAll = "Upload alle Geräte";
inline constexpr std::string_view kActVerifyDownload = "Download prüfen";
// One %d for the byte count: 256 gives Geprüft: 256 Bytes im Gerät stimmen überein.
inline constexpr std::string_view kVerifyPassed = "Geprüft: %d Bytes im Gerät stimmen überein.";
// Takes, in order, an int module, an int address, the same address again for %04X, and two
// strings. Module 1 and address 4660 give Modul 1 … Adresse 4660 (0x1234). %04X pads to at least
// four upper-case hex digits, so 10 shows as 0x000A and larger addresses show more digits.
inline constexpr std::string_view kVerifyDiffers =
    "Prüfung: Modul %d weicht bei Adresse %d (0x%04X) ab: geschrieben %s, gelesen %s";
inline constexpr std::string_view kVerifyNoByte = "nichts";
// One %s after the colon.
inline constexpr std::string_view kVerifyFailed = "Prüfung nicht möglich: %s";
// Both device questions take one %d after ID=: 5 gives ID=5.
inline constexpr std::string_view kClearAllQuestion = "Alle Daten im Gerät ID=%d löschen?";
inline constexpr std::string_view kResetDeviceQuestion = "Gerät ID=%d zurücksetzen?";
inline constexpr std::string_view kNoDevicesFound = "Kein Gerät gefunden";
// Printing
inline constexpr std::string_view kActExportPdf = "Als PDF exportieren…";
// One %s before geschrieben: report.pdf gives report.pdf geschrieben.
inline constexpr std::string_view kPdfWritten = "%s geschrieben";

} // namespace kamdex::ui
