/*
 * Fixed texts for messages, error reports and input hints, grouped by the part of the model they
 * belong to. Those with printf-style placeholders are format strings, whose arguments must match
 * the placeholders in number, order and type.
 */
#pragma once
#include <string_view>

namespace kamdex {

// Logic records.
inline constexpr std::string_view kLogicEqualsExpected = "= expected";
// Two forms of the same message, with and without the closing full stop.
inline constexpr std::string_view kLogicTriggerExpectedDot = "Trigger expected.";
inline constexpr std::string_view kLogicTriggerExpected = "Trigger expected";
inline constexpr std::string_view kLogicDelayExpected = "Delay erwartet.";
inline constexpr std::string_view kLogicOperatorExpected = "AND or OR expected";
// Takes the offending text for its one %s.
inline constexpr std::string_view kLogicInvalidNumber = "'%s' is not a valid integer value";
inline constexpr std::string_view kLogicNoMoreCombinations = "Keine Logikkombinationen mehr möglich";
inline constexpr std::string_view kLogicNoCombinations = "Keine Logikkombnationen verfügbar";
// Display names of the trigger kinds rising, falling and both.
inline constexpr std::string_view kTriggerRising = "Steigend";
inline constexpr std::string_view kTriggerFalling = "Fallend";
inline constexpr std::string_view kTriggerBoth = "Beide";

// Cams and cam lists.
inline constexpr std::string_view kInvalidCamKind = "CAM_DEF:TCAM.SETCAMKIND: Invalid Cam Kind";
inline constexpr std::string_view kDeleteCamNil = "TCAMLIST.DeleteCam: ThisCam is NIL, can't be deleted!";
inline constexpr std::string_view kWordFull = "full";
inline constexpr std::string_view kWordPeriod = "period";
inline constexpr std::string_view kWordMs = "ms";
// Names of the token kinds, for messages about unexpected input.
inline constexpr std::string_view kTokenNameInteger = " Integerzahl";
inline constexpr std::string_view kTokenNameReal = "Realzahl";
inline constexpr std::string_view kTokenNameEnd = "Eingabeende";
inline constexpr std::string_view kTokenNameIdentifier = "ID";
// These message pieces carry their own leading or trailing spaces, so they can be joined without
// adding any.
inline constexpr std::string_view kUnknownReason = "Unknown Reason, ";
inline constexpr std::string_view kFoundBut = " found, but ";
inline constexpr std::string_view kExpected = " expected";
// Takes the value, then the maximum, both as int.
inline constexpr std::string_view kValueExceedsMaximum = "Value %d exceeds maximum of %d";
inline constexpr std::string_view kOr = " or ";
inline constexpr std::string_view kOnAboveMaximum = "On > maximum";
// Checks of the on and off points against the maximum and against each other.
inline constexpr std::string_view kOffAboveMaximum = "Off > maximum";
inline constexpr std::string_view kOnEqualsOff = "Error, On=Off";
inline constexpr std::string_view kAngleTimeNotAllowed = "Angle Time Cams not allowed";
// Short hints that prompt for the next value to enter.
inline constexpr std::string_view kHintOffPoint = "OFF Point";
inline constexpr std::string_view kHintOnIncrements = "Enter On-Inkrements";
inline constexpr std::string_view kHintEnter = "Enter";
inline constexpr std::string_view kHintGreater = "> eingeben";
inline constexpr std::string_view kFound = "gefunden";
inline constexpr std::string_view kHintRepetitions = "Repetitions";
inline constexpr std::string_view kHintComma = "Enter Comma";
inline constexpr std::string_view kHintStart = "Start increment";
inline constexpr std::string_view kHintPeriod = "Period";
inline constexpr std::string_view kHintDuration = "Duration";

// The controller model.
inline constexpr std::string_view kDefaultLanguage = "Englisch";
// Takes the number of programs, then the number of outputs.
inline constexpr std::string_view kInvalidCapacity = "Ein Modell mit %d Programmen und %d Ausgängen ist nicht möglich";
// Shown with one decimal, e.g. "ITC Range Violation, (1000.0)".
inline constexpr std::string_view kItcRangeViolation = "ITC Range Violation, (%.1f)";
// Names of the four directions.
inline constexpr std::string_view kDirectionNone = "none";
inline constexpr std::string_view kDirectionPositive = "positive";
inline constexpr std::string_view kDirectionNegative = "negative";
inline constexpr std::string_view kDirectionBoth = "both";
// Each of these questions takes one int: the number of the program or output it is about.
inline constexpr std::string_view kCopyProgramNotEmpty = "Programm %d ist nicht leer. Trotzdem kopieren?";
inline constexpr std::string_view kDeleteProgramQuestion = "Wollen Sie wirklich Programm %d löschen?";
inline constexpr std::string_view kCopyOutputNotEmpty = "AUsgang %d ist nicht leer! Trotzdem kopieren?";
inline constexpr std::string_view kMoveOutputNotEmpty = "Ausgang %d ist nicht leer! Trotzdem verschieben? ";
inline constexpr std::string_view kDeleteOutputQuestion = "Wollen Sie wirklich AUsgang %d löschen?";
inline constexpr std::string_view kFullCamQuestion = "Wollen Sie wirklich eine volle Nocke auf Ausgang %d setzen?";
inline constexpr std::string_view kCamOnInput = "CAM on Input not allowed";

} // namespace kamdex
