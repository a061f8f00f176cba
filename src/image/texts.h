/*
 * Keeps the program's user-visible texts as compile-time string views, grouped by area. Texts with
 * printf-style fields are patterns that a caller fills in, as the settings file does for output
 * attribute names. The XML parser builds its error messages from several of these texts, joined
 * with element names and nearby input.
 */
#pragma once
#include <string_view>

namespace kamdex {

// Images and document files.
inline constexpr std::string_view kModuleNotLast = "Module is not last module; can not delete module!";
inline constexpr std::string_view kCannotDeleteModule0 = "Can not delete module 0 !";
inline constexpr std::string_view kCannotDeleteActualModule = "Can not delete actual module !";
inline constexpr std::string_view kFileOpenFails = "File open fails with code %d";
inline constexpr std::string_view kFileHasZeroBytes =
    "Datei \"%s\" hat 0 Byte, kann diese Datei nicht laden!";
// Not a text of the original program: a folder given where a document file is expected.
inline constexpr std::string_view kPathIsFolder = "\"%s\" ist ein Ordner, kann ihn nicht als Datei laden!";
inline constexpr std::string_view kNoFilterFromData = "Aus den Daten kann kein Filter erstellt werden!";
inline constexpr std::string_view kErrorWhileSaving = "Ein Fehler trat beim Speichern der Datei %s auf";
inline constexpr std::string_view kSavedBytes = "%d Bytes";
// Pairs separated by '|': a caption, then its file pattern, three pairs in all.
inline constexpr std::string_view kFileDialogFilter =
    "Kamdex-Dateien|*.KDX|Precam-Dateien|*.PRC|Template-Dateien|*.template";
inline constexpr std::string_view kDefaultDocumentName = "-noname-";
inline constexpr std::string_view kInvalidImageSize = "Ungültige Imagegröße %d (erlaubt 0..16384)";
inline constexpr std::string_view kNoSuchModule = "Modul %d ist nicht vorhanden";

// Device table.
inline constexpr std::string_view kStandardFilterForSupportedDevice =
    "Erstellen eines Standard-Filters für unterstütztes Gerät\n\rGerät = %s \n\rModul = %s \n\r"
    "Klasse  = %s \n\rMethode = %s \n\r";
inline constexpr std::string_view kClockwise = "Im Uhrzeigersinn";
inline constexpr std::string_view kCounterClockwise = "Gegen den Uhrzeigersinn";

} // namespace kamdex

// The settings file's XML reader.
namespace kamdex {
// Raised when a document starts with "<?xml" but no "?>" follows anywhere later.
inline constexpr std::string_view kXmlMissingDeclarationEnd = "Missing ?> in xml declaration.";
inline constexpr std::string_view kXmlMissingLess = "Missing <";
// Also reported for an unterminated comment, processing instruction or CDATA section.
inline constexpr std::string_view kXmlMissingGreater = "Missing >";
inline constexpr std::string_view kXmlMissingEquals = "missing = when parsing attributes";
inline constexpr std::string_view kXmlMissingValueDelimiter = "missing value delimiter when parsing attributes";
// The parser puts the element name between this text and the next one, as in "Expected closing
// Window when parsing attributes".
inline constexpr std::string_view kXmlExpectedClosing = "Expected closing ";
inline constexpr std::string_view kXmlWhenParsingAttributes = " when parsing attributes";
// Joins a reason to up to 40 characters of the input around the failure position.
inline constexpr std::string_view kXmlNear = " near ";
// Raised once elements nest deeper than the parser's depth limit.
inline constexpr std::string_view kXmlTooDeep = "Elements nested too deeply";

// Configuration parameters.
inline constexpr std::string_view kUnknownParamType = "Unknown parametertype %s";
inline constexpr std::string_view kParamNotSupported = "not supported Param!!!";
// Both this and the next pattern take a name, then a lower and an upper bound.
inline constexpr std::string_view kParamInRange = "%s in Range %d - %d";
inline constexpr std::string_view kParamNotInRange = "%s NOT in Range %d - %d";

// Base filter: reading and writing records.
inline constexpr std::string_view kInvalidRecords =
    "Falsche Sätze vorhanden! Gültige übernehmen oder abbrechen?";
inline constexpr std::string_view kFileHasInvalidRecords = "Datei enthält ungültige Datensätze\t!";
inline constexpr std::string_view kCamOutOfRangeOnRead =
    "Nocke (%d, %d) befindet sich nicht im gültigen Bereich!";
inline constexpr std::string_view kAngleTimeCamOutOfRangeOnRead =
    " Winkel-Zeit Nocke (%d#%d) befindet sich nicht im gültigen Bereich\t";
inline constexpr std::string_view kFindingEnd = "\n\r";
// Program, output and the cam's two values fill the four %d fields, in that order.
inline constexpr std::string_view kAngleTimeCamOutOfRange = "Program %d, Output %d, Cam(%d # %d) out of Range";
inline constexpr std::string_view kCamOutOfRange = "Program %d, Output %d, Cam(%d-%d) out of Range";
inline constexpr std::string_view kCannotSelectModule = "Can not select Module %d, Max is %d";
inline constexpr std::string_view kCannotSaveContradictoryData =
    "Kann die Datei nicht speichern weil die Daten widersprüchlich sind";
// Seven fields in order: string, string, two ints, string, int, string; the caller must pass
// matching types.
inline constexpr std::string_view kInfoLineFormat = "%s V%s P:%d A:%d E:%s %d %s";
inline constexpr std::string_view kDefaultCommentLanguage = "Englisch";
// Findings of our own for images that do not fit the model or the buffer.
inline constexpr std::string_view kRecordOutsideModel =
    "Datensatz %d (Programm %d, Ausgang %d) liegt außerhalb des Gerätemodells!";
inline constexpr std::string_view kDeadTimeWithoutCompensation =
    "Datensatz %d ist eine Totzeit, aber die Totzeitkompensation ist ausgeschaltet!";
// The first %d is the size of the record area, the second how many records are read.
inline constexpr std::string_view kRecordAreaBeyondImage =
    "Der Datenbereich (%d Datensätze) reicht über das Image hinaus; nur %d Datensätze werden gelesen!";
inline constexpr std::string_view kNamesBeyondImage =
    "Die Ausgangsnamen liegen außerhalb des Images und werden nicht gelesen!";
inline constexpr std::string_view kRecordsDoNotFit = "%d Datensätze passen nicht in den Speicher";
inline constexpr std::string_view kTooFewRecordsForNames =
    "Für die Ausgangsnamen fehlen Datensätze: das Image hat nur %d!";

} // namespace kamdex

// The per-document settings file.
namespace kamdex {
// Name of the element whose attributes are the available parameters, with blanks removed from
// their captions, and their texts.
inline constexpr std::string_view kSettingsConfiguration = "Konfiguration";
// On writing, the Window element carries the display language as its one attribute.
inline constexpr std::string_view kSettingsWindow = "Window";
inline constexpr std::string_view kSettingsDisplayLanguage = "DisplayLanguage";
// Attribute on each language element, written only when the comment is not empty.
inline constexpr std::string_view kSettingsComment = "Comment";
// Both the writer and the reader use this pattern: output 3 gives "Ausgang_3", and a name counts
// as an output only when reformatting its number gives the same name, so "Ausgang_03" is not
// output 3.
inline constexpr std::string_view kSettingsOutputAttribute = "Ausgang_%d";
} // namespace kamdex

// Backups of devices: names chosen so that nothing is overwritten.
namespace kamdex {
inline constexpr std::string_view kBackupNotCreated = "backup: %s cannot be created: %s";
inline constexpr std::string_view kBackupNoFreeName = "backup: no free name for %s in %s";
inline constexpr std::string_view kBackupFolderUnreadable = "backup: the folder %s cannot be listed: %s";
} // namespace kamdex
