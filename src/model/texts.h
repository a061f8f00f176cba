#pragma once
#include <string_view>

namespace kamdex {

// Logic records.
inline constexpr std::string_view kLogicEqualsExpected = "= expected";
inline constexpr std::string_view kLogicTriggerExpectedDot = "Trigger expected.";
inline constexpr std::string_view kLogicTriggerExpected = "Trigger expected";
inline constexpr std::string_view kLogicDelayExpected = "Delay erwartet.";
inline constexpr std::string_view kLogicOperatorExpected = "AND or OR expected";
inline constexpr std::string_view kLogicInvalidNumber = "'%s' is not a valid integer value";
inline constexpr std::string_view kLogicNoMoreCombinations = "Keine Logikkombinationen mehr möglich";
inline constexpr std::string_view kLogicNoCombinations = "Keine Logikkombnationen verfügbar";
inline constexpr std::string_view kTriggerRising = "Steigend";
inline constexpr std::string_view kTriggerFalling = "Fallend";
inline constexpr std::string_view kTriggerBoth = "Beide";

} // namespace kamdex
