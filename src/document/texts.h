#pragma once
#include <string_view>

namespace kamdex {

inline constexpr std::string_view kConfirmClearDevice = "Wollen Sie wirklich alle Gerätedaten löschen?";

// The cam page's data grid: column headers and the messages of its cell edits.
inline constexpr std::string_view kCamCornerHeader = "<->";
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
inline constexpr std::string_view kDeadTimeOutOfRange = "TZK Wertebereich Fehler, erlaubt ist %3.1f bis %3.1f";

// The logic page: the choice lists of a record's target and operators.
inline constexpr std::string_view kLogicTargetNormal = "normal";
inline constexpr std::string_view kLogicTargetInverted = "inverted";

} // namespace kamdex
