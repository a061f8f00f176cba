#pragma once
#include <string_view>

namespace kamdex {

// Line keywords of the comma-separated export; the import compares field 1 against the German and
// the English list exactly.
inline constexpr std::string_view kCsvConfiguration = "Configuration";
inline constexpr std::string_view kCsvTurnDirection = "TurnDirectionInfo";
inline constexpr std::string_view kCsvDeadTime = "ITC";
inline constexpr std::string_view kCsvOutputName = "OutputName";
inline constexpr std::string_view kCsvAngleAngleCam = "AngleAngleCam";
inline constexpr std::string_view kCsvAngleTimeCam = "AngleTimeCam";
inline constexpr std::string_view kCsvLogic = "Logic";
inline constexpr std::string_view kCsvAnalogValue = "AnalogValue";
inline constexpr std::string_view kCsvCountRangeGerman = "Zählbereich";
inline constexpr std::string_view kCsvCountRangeEnglish = "Count range";
inline constexpr std::string_view kCsvDeadTimeType = "ITC Type";
inline constexpr std::string_view kCsvDeadTimeTypeGerman = "Art der TZK";
inline constexpr std::string_view kCsvDeadTimeBase = "Timebase DTC (µs)";

// Values of the "ITC Type" and "Timebase DTC (µs)" lines.
inline constexpr std::string_view kCsvBitwise = "bitwise";
inline constexpr std::string_view kCsvBlockwise = "blockwise";
inline constexpr std::string_view kCsvBitwiseOnOff = "bitwise on/off";
inline constexpr std::string_view kCsvBlockwiseOnOff = "blockwise on/off";
inline constexpr std::string_view kCsvTenthsBase = "100 µs";

// Line formats of the export.
inline constexpr std::string_view kCsvDirectionLine = "TurnDirectionInfo,%d,%s";
inline constexpr std::string_view kCsvDeadTimeLine = "ITC, %d,%d,%d,%d";
inline constexpr std::string_view kCsvNameLine = "OutputName, %d,%s";
inline constexpr std::string_view kCsvAngleAngleLine = "AngleAngleCam,%d,%d,%d,%d";
inline constexpr std::string_view kCsvAngleTimeLine = "AngleTimeCam,%d,%d,%d,%d";
inline constexpr std::string_view kCsvLogicLine =
    "Logic,%d,%d,%s, %d,%s,%s, %d,%s,%s, %d,%s,%s, %d,%s, %d,%s,%d";
inline constexpr std::string_view kCsvAnalogLine = "AnalogValue, %d, %d, %d, %d";

// What the main window shows after an export.
inline constexpr std::string_view kCsvExported = "Daten wurden erfolgreich zur Datei exportiert \"%s\"";

// The file name of an import's result beside the document.
inline constexpr std::string_view kCsvImportFileName = "import.kdx";

// Messages of the import of our own.
inline constexpr std::string_view kCsvBadNumber = "CSV line %d: \"%s\" is not a number";
inline constexpr std::string_view kCsvLinesSkipped = "These CSV lines were not imported:";
inline constexpr std::string_view kCsvSkippedLine = "line %d: %s";
inline constexpr std::string_view kCsvNoProgram = "program %d is not in the model";
inline constexpr std::string_view kCsvNoOutput = "output %d is not in the model";
inline constexpr std::string_view kCsvValueOutOfRange = "value beyond the position range or time limit";
inline constexpr std::string_view kCsvNoRecordLeft = "no free record left";
inline constexpr std::string_view kCsvDeadTimeOutOfRange = "dead time beyond the model's bounds";
inline constexpr std::string_view kCsvNoDeadTimes = "the document keeps no dead times";
inline constexpr std::string_view kCsvNoNames = "the document keeps no output names";
inline constexpr std::string_view kCsvNoDirections = "the document has no direction outputs";
inline constexpr std::string_view kCsvUnknownDirection = "unknown direction \"%s\"";
inline constexpr std::string_view kCsvMissingFields = "too few fields";
inline constexpr std::string_view kCsvCannotRead = "Die Datei \"%s\" kann nicht gelesen werden";
// A file that cannot be read, with the operating system's reason (a folder, no permission).
inline constexpr std::string_view kCsvCannotReadFile = "Die Datei \"%s\" kann nicht gelesen werden: %s";
// A document whose records Kamdex does not write: an import could keep none of the lines.
inline constexpr std::string_view kCsvNoRecordLayout =
    "A \"%s\" document keeps no cams, dead times or names that Kamdex can write, so no CSV line "
    "could be imported; nothing was written";

} // namespace kamdex
