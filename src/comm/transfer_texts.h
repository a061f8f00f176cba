/*
 * Holds the messages and command formats of uploads, downloads and memory actions; each command
 * format takes the device ID as its first %d.
 */
#pragma once
#include <string_view>

namespace kamdex {

// Messages of uploads, downloads and the device memory actions.
inline constexpr std::string_view kOneTransferAtATime = "Kann nur ein Upload auf einmal ausführen";
// The first %d is the index and the second is the used size.
inline constexpr std::string_view kModuleIndexError = "internal error, FByteIndex(%d) >= Daten.RealUsedSize(%d) ";
inline constexpr std::string_view kClearFailed = "Fehler bei \"Alles Löschen\"";
inline constexpr std::string_view kResetFailed = "RESET_EEROM fehlgeschlagen";
inline constexpr std::string_view kImageContradictory =
    "Es kann kein Download der Datei gemacht werden, da die Daten widersprüchlich sind.";
inline constexpr std::string_view kStoreFileTitle = "Store File";

// Commands of the transfers.
inline constexpr std::string_view kStatusFlagsRequest = "GET_PARAMETER ID=%d Status_flags actual_value";
// Each restart or memory action is a pair of formats with the same command and different values,
// 9278 then 86342.
inline constexpr std::string_view kRestartFirst = "Set_Parameter ID=%d RESTART 9278";
inline constexpr std::string_view kRestartSecond = "Set_Parameter ID=%d RESTART 86342";
// Takes the ID and then the action name, so 3 and "CLEAR_EEROM" give "SET_PARAMETER ID=3
// CLEAR_EEROM 9278".
inline constexpr std::string_view kMemoryActionFirst = "SET_PARAMETER ID=%d %s 9278";
inline constexpr std::string_view kMemoryActionSecond = "SET_PARAMETER ID=%d %s 86342";

} // namespace kamdex
