/*
 * Holds the named device parameters and the selector texts, with lookups in both directions. A
 * word is turned into a parameter number through a hashed name table that is built once. A number
 * is turned into its name by a linear scan, with formatted text for numbers that have no name.
 * Selector words map to the request codes 0..2, and the selector codes of an answer map to texts.
 */
#include "comm/parameter_table.h"

#include "base/format.h"
#include "comm/name_hash.h"
#include "comm/texts.h"

#include <array>

namespace kamdex {

namespace {

// The rows are in ascending number order. ParameterName scans all of them, so lookups do not
// depend on that order.
constexpr std::array kParameters = {
    TParameterRow{1, "SOFT_REV"},           TParameterRow{2, "HARD_REV"},
    TParameterRow{3, "UNIT_NAME"},          TParameterRow{4, "UNIT_TYPE"},
    TParameterRow{5, "VNUMBER"},            TParameterRow{6, "SN"},
    TParameterRow{16, "ENCODER_TYPE"},      TParameterRow{17, "RESOLUTION_PER_TURN"},
    TParameterRow{18, "NUMBER_OF_TURNS"},   TParameterRow{19, "SCALED_ENCODER_RES"},
    TParameterRow{20, "ENCODER_INVERT"},    TParameterRow{24, "COUNT_RANGE"},
    TParameterRow{25, "COUNT_RESTORE_VALUE"}, TParameterRow{28, "TIMEBASE"},
    TParameterRow{32, "NUMBER_OUTPUTS"},    TParameterRow{33, "NUMBER_LOCK_OUTPUTS"},
    TParameterRow{34, "NUMBER_DATA_RECORDS"}, TParameterRow{35, "NUMBER_LOGIC_INPUTS"},
    TParameterRow{36, "NUMBER_ANGLE_TIME"}, TParameterRow{37, "NUMBER_OUTNAME_CHAR"},
    TParameterRow{38, "NUMBER_PROGRAMS"},   TParameterRow{39, "NUMBER_AXIS"},
    TParameterRow{48, "SPEED_SCALE"},       TParameterRow{49, "LANGUAGE"},
    TParameterRow{50, "DEADTIME_TYPE"},     TParameterRow{51, "ZEROPOINT_OFFSET"},
    TParameterRow{52, "ACTIVE_PROGRAM"},    TParameterRow{53, "ACTIVE_AXIS"},
    TParameterRow{54, "CALC_SPEED_START"},  TParameterRow{55, "CALC_SPEED_STOP"},
    TParameterRow{56, "KAVNET_ID"},         TParameterRow{57, "CLEAR_LENGTH"},
    TParameterRow{58, "BREAK_PARA"},        TParameterRow{59, "OUTPUT_OFF_SPEED"},
    TParameterRow{78, "RESTART"},           TParameterRow{79, "CLEAR_EEROM"},
    TParameterRow{80, "STATUS_FLAGS"},      TParameterRow{85, "RESET_EEROM"},
    TParameterRow{90, "TEACHIN_ZEROPOINT"}, TParameterRow{91, "ENABLE_TESTMODE"},
};

// The rows pair an answer's selector code with its text. In the table, bit 0 marks read-only, 16
// marks minimum and 32 marks maximum.
struct TSelectorRow {
    int code;
    std::string_view text;
};

constexpr std::array kSelectorTexts = {
    TSelectorRow{0, kActualReadWrite}, TSelectorRow{1, kActualReadOnly},
    TSelectorRow{16, kMinReadWrite},   TSelectorRow{17, kMinReadOnly},
    TSelectorRow{32, kMaxReadWrite},   TSelectorRow{33, kMaxReadOnly},
    TSelectorRow{kValueDoesNotExistCode, kValueDoesNotExist},
};

} // namespace

std::span<const TParameterRow> ParameterTable()
{
    return kParameters;
}

std::optional<uint16_t> FindParameter(std::string_view word)
{
    // A function-local static is built on the first call, and C++ makes that initialization happen
    // once even with concurrent callers.
    static const THashedNames<uint16_t> names = [] {
        THashedNames<uint16_t> n;
        for (const auto& row : kParameters)
            n.Add(row.name, row.number);
        return n;
    }();
    return names.Find(word);
}

std::string ParameterName(int number)
{
    for (const auto& row : kParameters)
        if (row.number == number)
            return std::string(row.name);
    // A number without a row, such as 7, gets the formatted unknown text.
    return Sprintf(kUnknownParameter, number);
}

std::optional<uint8_t> FindSelector(std::string_view word)
{
    // These request codes 0, 1 and 2 are not the answer codes 0, 16 and 32 in kSelectorTexts.
    static const THashedNames<uint8_t> names = {
        {"ACTUAL_VALUE", 0}, {"MIN_VALUE", 1}, {"MAX_VALUE", 2}};
    return names.Find(word);
}

std::string_view SelectorText(int code)
{
    for (const auto& row : kSelectorTexts)
        if (row.code == code)
            return row.text;
    // A code with no row gives an empty view.
    return {};
}

} // namespace kamdex
