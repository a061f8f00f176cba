#pragma once
#include <string_view>

namespace kamdex {

// The bus-coupler model tells the user what it changed on its own.
inline constexpr std::string_view kAngleTimeOutputsReset = "Setze die Anzahl von Winkel-Zeit-Nocken auf \"0\"\t";
inline constexpr std::string_view kZeroShiftReset = "Setze Nullpunktverschiebung auf \"0\"";

// Findings of our own while writing records a record layout cannot hold.
inline constexpr std::string_view kLogicRecordOutOfRange = "Program %d, Output %d, Logic(%s) out of Range";

// New documents.
inline constexpr std::string_view kNoNewDocumentForModel = "Für das Modell \"%s\" kann kein neues Dokument erstellt werden";
inline constexpr std::string_view kNewRecordCountNotOffered = "%d Datensätze gibt es beim Modell \"%s\" nicht (möglich: %s)";
inline constexpr std::string_view kNewOutputCountNotOffered = "%d Ausgänge gibt es beim Modell \"%s\" nicht (möglich: %s)";
inline constexpr std::string_view kNewDocumentNotClean = "Das neue Dokument des Modells \"%s\" liest sich nicht fehlerfrei: %s";

} // namespace kamdex
