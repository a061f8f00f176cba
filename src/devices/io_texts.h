/*
 * Collects the fixed texts of the I/O-mapped and multi-module filters as constexpr string_views,
 * grouped by where they are shown: findings, plausibility messages, info lines, pin and row
 * captions, pin labels, header value texts and new-document errors. Many are printf-style formats,
 * so a caller must pass arguments in the order and kind of each %d and %s placeholder. Labels that
 * end in a space have a number or name appended straight after them. Value texts are compared by
 * exact text, so editing one changes which text is read back.
 */
#pragma once
#include <string_view>

// Texts of the I/O-mapped and multi-module filters.
namespace kamdex {

// Dead times and writing.
inline constexpr std::string_view kItcGranularityNotImplemented = "ITC Granularity not implemented E1001";
inline constexpr std::string_view kDataInconsistent = "Data inconsistent";
inline constexpr std::string_view kAnalogRecordsNotSupported = "analog records not supported.";
// Four %d in this order: program, output, and the two cam values; the next text differs only in
// the separator between the two cam values.
inline constexpr std::string_view kIoCamOutOfRange = "Programm %d, Ausgang %d, Nocke(%d - %d) nicht im gültigen Bereich";
inline constexpr std::string_view kIoAngleTimeCamOutOfRange =
    "Programm %d, Ausgang %d, Nocke(%d # %d) nicht im gültigen  Bereich";

// Plausibility check.
inline constexpr std::string_view kNoErrorsFound = "Keine Fehler gefunden";
// The first %d is the I/O count available, the second the output count to reduce to.
inline constexpr std::string_view kNotEnoughIos =
    "Nicht genügend E/As verfügbar(%d). Verringern Sie die Anzahl der Ausgänge auf %d!";
inline constexpr std::string_view kPllNeedsMapping = "PLL Encoder needs %s to be mapped";
// The first %s is the mapping entry, the second the pin text.
inline constexpr std::string_view kMappingUsesPin = "%s Mapping nutzt %s Pin.";
// The leading spaces indent this as a follow-up line under a kMappingUsesPin line.
inline constexpr std::string_view kMappingSharesPin = "   %s nutzt den gleichen I/O Pin.";
// %s names the mapping entry and %d the output that already uses the pin.
inline constexpr std::string_view kMappingUsedAsOutput = "Mapping-Eintrag %s wird bereits als Ausgang %d genutzt.";
inline constexpr std::string_view kMapUsesEncoderPin = "%s Map use Encoder Signal Pin.";
inline constexpr std::string_view kSimulationSameTracks = "Encoder Simulation Spur A hat das gleiche Mapping wie Spur B";
// Each range text takes one %d, the upper bound of its range; the lower bound is written into the
// text.
inline constexpr std::string_view kSimulationStepsRange = "Inkremente zwischen A und B müssen im Bereich 1..%d  liegen.";
inline constexpr std::string_view kSimulationOffsetRange = "Inkrementaloffset muss i Bereich 0..%d liegen.";
inline constexpr std::string_view kTrackStepsRange = "Inkremente zwischen A und B müssen im Bereich 1..%d. liegen";
inline constexpr std::string_view kTrackOffsetRange = "Inkrementaloffset muss im Bereich 0..%d. liegen";

// Reconfiguration.
inline constexpr std::string_view kReconfigurationRefusedGerman =
    "Rekonfiguration nur möglich wenn keine Daten programmiert sind";
inline constexpr std::string_view kReconfigurationRefusedEnglish =
    "Reconfiguration only possible if no data is programmed";

// Info lines.
inline constexpr std::string_view kIoTimerInfoLine = "%s V%s P:%d A:%d E:%s %d %d ms";
inline constexpr std::string_view kIoInfoLine = "%s V%s P:%d A:%d E:%s %d %s";
// The "(%dx %d)" pair takes two more %d before the last %d and %s.
inline constexpr std::string_view kZelvo4InfoLine = "%s V%s P:%d A:%d E:%s (%dx %d) %d %s";
inline constexpr std::string_view kModulesInfoLine = "%s V%s P:%d IO:%d E:%s %d (%d modules)";

// Pins and rows.
inline constexpr std::string_view kNotMapped = "not mapped";
// Pin and row captions; the module forms take the module number first, then the pin or output
// number.
inline constexpr std::string_view kPinText = "I/O%d";
inline constexpr std::string_view kOutCaption = "Out %d";
inline constexpr std::string_view kModuleInputText = "M%d:IN %d";
inline constexpr std::string_view kModuleRowText = "M%d:I/O%d";
inline constexpr std::string_view kModuleOutCaption = "M%d:OUT%d";
inline constexpr std::string_view kModule0InCaption = "M0: IN";
inline constexpr std::string_view kModule0IoCaption = "M0: I/O";

// Pin labels.
inline constexpr std::string_view kLabelInput = "Eingang ";
inline constexpr std::string_view kLabelInputQarn200 = "Input ";
inline constexpr std::string_view kLabelProgramBit = "Mapped to Prog ";
inline constexpr std::string_view kLabelDynamicZeroShift = "Mapped to DynamicZeroShift ";
inline constexpr std::string_view kLabelPllInput = "Mapped to PLL-Input ";
inline constexpr std::string_view kLabelPllOutput = "Mapped to PLL-Output ";
inline constexpr std::string_view kLabelCountEnable = "Mapped to CountEnable ";
inline constexpr std::string_view kLabelProgramStart = "Mapped to ProgStartEnable ";
inline constexpr std::string_view kLabelProgramEnable = "Mapped to ProgEnable ";
inline constexpr std::string_view kLabelOutputEnable = "Mapped to OutputEnable ";
inline constexpr std::string_view kLabelRunControl = "Mapped to Run Control ";
// The preset labels have a leading and a trailing space, so they can be joined to a label that
// comes before them.
inline constexpr std::string_view kLabelPreset1 = " Preset1 ";
inline constexpr std::string_view kLabelPreset2 = " Preset2 ";
inline constexpr std::string_view kLabelTrackA = "Encoder Spur A";
inline constexpr std::string_view kLabelTrackB = "Encoder Spur B";
inline constexpr std::string_view kLabelTrack = "Encoder Spur ";

// Value texts of the header items.
inline constexpr std::string_view kPolarityPositive = "positive";
inline constexpr std::string_view kPolarityNegative = "negative";
inline constexpr std::string_view kPolarityFalling = "falling";
inline constexpr std::string_view kPolarityRaising = "raising";
inline constexpr std::string_view kBusModeS7 = "S7";
inline constexpr std::string_view kBusModeComProfile = "Com. Profile";
// Index 1 of kDtcFunctions in io_values.cpp, so this text stands for byte 1.
inline constexpr std::string_view kDtcFunctionStandard = "standard";
inline constexpr std::string_view kDtcFunctionCyclic = "zycl";
inline constexpr std::string_view kDtcFunctionDirect = "direct";
inline constexpr std::string_view kInterfaceRs232 = "RS232";
inline constexpr std::string_view kInterfaceTermOff = "Kavnet/Term_off";
inline constexpr std::string_view kInterfaceTermOn = "Kavnet/Term_on";
inline constexpr std::string_view kRunControlStatic = "static";
inline constexpr std::string_view kRunControlBlink = "blink";
inline constexpr std::string_view kPresetOr = "Preset1 OR Preset2";
inline constexpr std::string_view kPresetAnd = "Preset1 AND Preset2";
inline constexpr std::string_view kTrackNotDefined = "not defined";

// Multi-module reading and writing.
inline constexpr std::string_view kCannotCreateCam = "Can not create angle angle cam P=%d A=%d, On=%d Off=%d";
inline constexpr std::string_view kCannotCreateCamGerman = "Kann Winkel-Winkel-Nocke P=%d A=%d, On=%d Off=%d nicht erzeugen";
inline constexpr std::string_view kModuleAnalogNotSupported = "Analog record not supported for Q2000";
inline constexpr std::string_view kNotEnoughIosEnglish = "Not enough IOs available. Reduce number of outputs!";
// Placeholders: the record count, the maximum, then the module number.
inline constexpr std::string_view kModuleRecordsExceed = "%d records exceeds maximum (%d) for module %d";

// Findings of our own for images whose counts do not fit the model, the buffer or the masks.
inline constexpr std::string_view kCountBeyondLimit = "%s (%d) ist größer als möglich und wird auf %d begrenzt!";
inline constexpr std::string_view kModuleRowsBeyondModel =
    "Die Module haben zusammen mehr als %d E/As; Modul %d und alle folgenden werden nicht gelesen!";
// Placeholders: program, row, then module.
inline constexpr std::string_view kModuleOutputNotWritable =
    "Programm %d, Zeile %d: Modul %d kann nur die Ausgänge 1..8 speichern, die Daten werden nicht geschrieben";
inline constexpr std::string_view kModuleNameNotWritable =
    "Zeile %d: Modul %d kann Namen nur für die E/As 1..8 speichern, der Name wird nicht geschrieben";
inline constexpr std::string_view kModuleLogicNotWritable =
    "Logik Programm %d, Ziel %d: liegt außerhalb des Moduls %d und wird nicht geschrieben";
// Placeholders: record number, program, then I/O.
inline constexpr std::string_view kRecordTargetOutsideModel =
    "Datensatz %d (Programm %d, E/A %d) liegt außerhalb des Gerätemodells!";
inline constexpr std::string_view kBaseRecordCannotHold =
    "Programm %d, Ausgang %d: ZELVO 80 kann nur die Programme 0..15 und die Ausgänge 1..16 speichern";

// New documents.
inline constexpr std::string_view kNewModulesOfSingleModule = "Das Modell \"%s\" hat keine Module";
inline constexpr std::string_view kNewOutputsOfModules =
    "Beim Modell \"%s\" ergeben sich die Ausgänge aus den Modulen (--modules)";
// %s is the model name; the numbers in the text are fixed, not placeholders.
inline constexpr std::string_view kNewModulePinsNotOffered =
    "Module des Modells \"%s\": 1 bis 32 Module mit je 1 bis 16 E/As, zusammen höchstens 256";

} // namespace kamdex
