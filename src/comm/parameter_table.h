#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kamdex {

// Parameter numbers of GET_PARAMETER and SET_PARAMETER that the program itself uses.
namespace parameter {
inline constexpr uint16_t SoftRev = 1;
inline constexpr uint16_t UnitType = 4;
inline constexpr uint16_t NumberOutputs = 32;
inline constexpr uint16_t NumberPrograms = 38;
inline constexpr uint16_t ZeropointOffset = 51;
inline constexpr uint16_t KavnetId = 56;
inline constexpr uint16_t Restart = 78;
inline constexpr uint16_t ClearEerom = 79;
inline constexpr uint16_t StatusFlags = 80;
inline constexpr uint16_t ResetEerom = 85;
inline constexpr uint16_t TeachinZeropoint = 90;
} // namespace parameter

// RESTART, CLEAR_EEROM and RESET_EEROM act after two SET_PARAMETER writes in a row with these
// values; TEACHIN_ZEROPOINT takes 0.
inline constexpr uint32_t kActionFirstValue = 9278;
inline constexpr uint32_t kActionSecondValue = 86342;
// Bit 8 of STATUS_FLAGS: the device transfers its image module by module.
inline constexpr uint32_t kModuleProtocolFlag = 0x100;

struct TParameterRow {
    uint16_t number;
    std::string_view name;
};

// The named parameters. The numbers 7, 29, 60, 62, 63, 86, 87 and 88 exist too but have no name;
// they, like any number, are given by number.
std::span<const TParameterRow> ParameterTable();
// The number of a parameter word, any letter case.
std::optional<uint16_t> FindParameter(std::string_view word);
// The name of a parameter number, or "unknown_Parameter(%4.4x)" filled with the number.
std::string ParameterName(int number);

// Value selectors of GET_PARAMETER: the words ACTUAL_VALUE, MIN_VALUE and MAX_VALUE send 0, 1, 2.
std::optional<uint8_t> FindSelector(std::string_view word);
// The selector code of an answer as text ("actual_value_read_write" …); empty for a code
// without one.
std::string_view SelectorText(int code);
inline constexpr uint8_t kValueDoesNotExistCode = 255;

} // namespace kamdex
