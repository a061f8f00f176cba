#pragma once
#include <string_view>

// The texts of the device windows, character for character; each window's block under its name.
namespace kamdex::comm_ui {

// The on-line window (TOnline1).
inline constexpr std::string_view kOnlineFirstCaption = "Online ID = %d";
inline constexpr std::string_view kOnlinePosition = "Position";
inline constexpr std::string_view kOnlineSpeed = "Speed";
inline constexpr std::string_view kOnlineError = "Error ";
inline constexpr std::string_view kOnlineBadCount = "TOnlineForm.SetCount: Count not in 1..%d!";

// The teach-in dialog (TZeroOffsetForm).
inline constexpr std::string_view kZeroOffsetTitle = "Teach-In zero point offset";
inline constexpr std::string_view kZeroOffsetQuestion1 = "Die aktuelle Position des angeschlossenen";
inline constexpr std::string_view kZeroOffsetQuestion2 = "Gerätes als Null übernehmen";
inline constexpr std::string_view kZeroOffsetYes = "Ja";
inline constexpr std::string_view kZeroOffsetNo = "Nein";
inline constexpr std::string_view kZeroOffsetClose = "Schliessen";
inline constexpr std::string_view kZeroOffsetStepIcon = "Schritt %d";

} // namespace kamdex::comm_ui
