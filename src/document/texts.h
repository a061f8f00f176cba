/*
 * User-visible texts of the editor dialogs, the S7 tool and the compare and transfer log, as
 * string_view constants. Many are printf-style formats whose %d, %s and %f take their arguments in
 * the order they appear, so a caller must pass matching types and counts.
 */
#pragma once
#include <string_view>

namespace kamdex {

// The question asked before all device data is cleared.
inline constexpr std::string_view kConfirmClearDevice = "Wollen Sie wirklich alle Gerätedaten löschen?";

// The cam page's data grid: column headers and the messages of its cell edits.
inline constexpr std::string_view kCamCornerHeader = "<->";
// Column headers of the cam grid, shown as they stand.
inline constexpr std::string_view kCamHeaderNames = "Namen";
inline constexpr std::string_view kCamHeaderCams = "Nocken";
inline constexpr std::string_view kCamHeaderItc = "ITC";
inline constexpr std::string_view kCamHeaderDeadTimeOn = "TZK an";
inline constexpr std::string_view kCamHeaderDeadTimeOff = "TZK aus";
inline constexpr std::string_view kCamHeaderDirection = "turn. dir.";
inline constexpr std::string_view kCamHeaderRemark = "Bemerkung";
inline constexpr std::string_view kNameAtMaximumLength = "Name hat die max. Länge erreicht!";
inline constexpr std::string_view kNameTooLong = "Name ist zu lang";
inline constexpr std::string_view kDeadTimeInRange = "TZK Wertebereich ok";
// Takes two floating values, lower then upper bound, printed with one decimal, so 0 and 25.5 show
// as "0.0 bis 25.5".
inline constexpr std::string_view kDeadTimeOutOfRange = "TZK Wertebereich Fehler, erlaubt ist %3.1f bis %3.1f";

// The copy dialog and the cam operation dialog: their input checks and what the operations ask.
inline constexpr std::string_view kCopyFieldEmpty = "Eingang leeren";
inline constexpr std::string_view kCopyFieldNotNumber = "Falsche Zeichen im Eingang";
// Gets the low, then the high bound as ints from ReadField.
inline constexpr std::string_view kCopyProgramRange = "Programm %d - %d";
inline constexpr std::string_view kCopyOutputRange = "Ausgang %d - %d";
// Shown by ReadPrograms when a program mode has the same source and target.
inline constexpr std::string_view kCopySameProgram = "Zielprogramm ist möglicherweise nicht das Quellprogramm";
// The Yes/No question of AskAboutProgramZero before program 0 is changed.
inline constexpr std::string_view kProgramZeroInherited =
    "Programm 0 hält die Totzeiten, die alle anderen Programme übernehmen. Programm 0 trotzdem ändern?";
// The cam operation dialog's own messages, apart from the copy dialog's.
inline constexpr std::string_view kCamFieldEmpty = "Eingang ist leer!";
inline constexpr std::string_view kCamFieldNotNumber = "Falsche Zeichen im Eingang!";
// The single %d is the upper bound of the range.
inline constexpr std::string_view kCamShiftRange = "Wert für die Verschiebung muß im Bereich 0..%d sein";
// The message ends in a tab character, which is part of the text shown.
inline constexpr std::string_view kCamStartRange = "Start muß im Bereich 0..%d sein!\t";
inline constexpr std::string_view kCamEndRange = "Ende muß im Bereich 0..%d sein!";
inline constexpr std::string_view kCamSameOnOff = "Identische Ein- oder Aus-Punkte sind nicht erlaubt!";
// The single %d is the highest cam count allowed.
inline constexpr std::string_view kCamCountRange = "Anzahl der Nocken muß im Bereich 1..%d sein!";
inline constexpr std::string_view kCamPeriodRange = "Zeitraum muß im Bereich 2..%d sein!";
inline constexpr std::string_view kCamDurationBelowPeriod = "Dauer muß kleiner als der Zeitraum sein!";
inline constexpr std::string_view kCamDurationRange = "Dauer muß im Bereich 1..%d sein!";
inline constexpr std::string_view kCamTimeRange = "Zeit muß im Bereich 1..%d sein!";
// %d is the position at which a cam already begins.
inline constexpr std::string_view kCamStartTaken = "Nocke nicht hinzugefügt: bei %d beginnt schon eine Nocke!";
// The first %d is the number of cams not added, the second the number asked for.
inline constexpr std::string_view kCamsStartTaken =
    "%d von %d Nocken nicht hinzugefügt: an ihrem Start beginnt schon eine Nocke!";
inline constexpr std::string_view kCamNoneSelected = "Keine Nocke gewählt!";
inline constexpr std::string_view kCamDeleteAll = "Vollständig";
// The logic page: the choice lists of a record's target and operators.
inline constexpr std::string_view kLogicTargetNormal = "normal";
inline constexpr std::string_view kLogicTargetInverted = "inverted";
// Shown when the current module has no logic.
inline constexpr std::string_view kNoLogicForModule = "Keine Logik für dieses Modul verfügbar!";

// --- S7 tool: the data block generator's fields and program ---
inline constexpr std::string_view kS7BadBlockNumber = "Die DB-Nr muss eine ganze Zahl von 1 bis 65535 sein.";
inline constexpr std::string_view kS7BadVersion = "Die Version muss die Form Zahl.Zahl haben, zum Beispiel 1.0.";
inline constexpr std::string_view kS7BadName = "Die Bezeichnung des Datenbausteins darf nicht leer sein und keine Leerzeichen oder Anführungszeichen enthalten.";
inline constexpr std::string_view kS7BadFileName = "Der Dateiname des Datenbausteins darf keine Anführungszeichen oder Steuerzeichen enthalten.";
// %s gets the generator's path, as does the next message.
inline constexpr std::string_view kS7GeneratorMissing = "Der Datenbausteingenerator %s wurde nicht gefunden.";
inline constexpr std::string_view kS7GeneratorNotExecutable = "Der Datenbausteingenerator %s ist kein ausführbares Programm.";
// S7WriteCsv joins this name to the folder it writes into.
inline constexpr std::string_view kS7CsvFileName = "s7csv.csv";
// The window compare and the data transfer: their log lines.
inline constexpr std::string_view kCompareConfiguration = "Vergleiche Konfiguration... ";
inline constexpr std::string_view kCompareParamDiffers = " ist unterschiedlich ";
inline constexpr std::string_view kCompareConfigurationDiffers =
    "Unterschiedliche Konfiguration, Datensätze nicht überprüfen";
inline constexpr std::string_view kCompareNoSignificantDifference = "Kein bedeutender Unterschied gefunden";
inline constexpr std::string_view kCompareSameConfiguration = "Gleiche Konfiguration";
// %s is a window name.
inline constexpr std::string_view kCompareNoCamsOnOutput = "\"%s\" hat keine Nocken auf diesem Ausgang ";
// The first two %d are the cam's on and off points, then both window names, then the other
// window's points.
inline constexpr std::string_view kCompareCamDiffers = "Nocke %d-%d von \"%s\" ist in \"%s\" %d-%d";
inline constexpr std::string_view kCompareCamMissing = "Nocke %d-%d ist nicht enthalten in \"%s\"";
// %s is the window name, %d the number of cams.
inline constexpr std::string_view kCompareCamsOnOutput = "\"%s\" hat %d Nocke(n) auf diesem Ausgang";
inline constexpr std::string_view kCompareMoreCams = "\"%s\" hat mehr Nocken als \"%s\"";
// Dead times print as whole numbers; each name comes before its value.
inline constexpr std::string_view kCompareDeadTime = "Unterschiedliche TZK \"%s\"= %.0f, \"%s\" = %.0f";
// Each window name is followed by its on and off dead times.
inline constexpr std::string_view kCompareDeadTimeOnOff = "Unterschiedliche TZK \"%s\"= %.0f:%.0f, \"%s\" = %.0f:%.0f";
inline constexpr std::string_view kCompareNoLogic = " --> Logischer Vergleich nicht unterstützt";
inline constexpr std::string_view kCompareNoAnalog = " --> Analoger Vergleich nicht unterstützt";
// %d is the number of differences found.
inline constexpr std::string_view kCompareFinished = "Test beendet %d Unterschied(e) gefunden";
inline constexpr std::string_view kCompareProgram = "Programm %d";
inline constexpr std::string_view kCompareOutput = "Ausgang %d";
inline constexpr std::string_view kCompareChannel = "Kanal %d";
inline constexpr std::string_view kCompareIndent = "   ";
inline constexpr std::string_view kTransferTargetNotEmpty = "Zielfenster muß leer sein!";
inline constexpr std::string_view kTransferSourceEmpty = "Quellfenster enthält keine Daten!";
inline constexpr std::string_view kTransferRangesDiffer = "Fenster haben unterschiedlichen Zählbereich!";
// %d is the count, then the source and target window names.
inline constexpr std::string_view kTransferPrograms = "Kopiere %d Programme von \"%s\" nach \"%s\"";
inline constexpr std::string_view kTransferOutputs = "Kopiere %d Ausgänge von \"%s\" nach \"%s\"";
// The first %d is the number copied, the second the total.
inline constexpr std::string_view kTransferRecords = "Kopiere %d von %d Datensätzens";
inline constexpr std::string_view kTransferOutputCounts = "Number SourceOutputs > Number DestinationOutputs!";
inline constexpr std::string_view kTransferCopyProgram = "Copy Prog:";
inline constexpr std::string_view kTransferCopyNames = "Copy names...";
inline constexpr std::string_view kTransferFinished = "Finished!";
// Program, output, then the number of cams not copied.
inline constexpr std::string_view kTransferCamsSkipped = "Programm %d Ausgang %d: %d Nocke(n) nicht kopiert";
inline constexpr std::string_view kTransferDeadTimesSkipped = "%d Totzeit(en) nicht kopiert, das Zielfenster ist voll";
inline constexpr std::string_view kTransferLogicSkipped = "%d Logiksätze nicht kopiert";
inline constexpr std::string_view kTransferNamesSkipped = "%d Namen nicht kopiert, das Zielfenster ist voll";

} // namespace kamdex
