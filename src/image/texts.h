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
inline constexpr std::string_view kNoFilterFromData = "Aus den Daten kann kein Filter erstellt werden!";
inline constexpr std::string_view kErrorWhileSaving = "Ein Fehler trat beim Speichern der Datei %s auf";
inline constexpr std::string_view kSavedBytes = "%d Bytes";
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
