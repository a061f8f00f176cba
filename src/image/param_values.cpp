/*
 * Holds the fixed value lists behind parameter texts and translates between an index and its text
 * in both directions. Name lookups return the position in the list, or a default for that list
 * when nothing matches. Encoder types and dead-time modes are compared without regard to case;
 * languages and mappings must match exactly. Index lookups check the range and give an empty text
 * or a default outside it.
 */
#include "image/param_values.h"

#include "base/text.h"
#include "image/texts.h"

#include <array>

namespace kamdex {

namespace {

// The position is the encoder type number, so entry 0 is the blank entry and the order follows
// TEncoderType.
constexpr std::array<std::string_view, kEncoderTypeCount> kEncoderTypes = {
    " ", "absolute parallel", "incremental(24V)", "SSI singleturn", "DSI", "Timer", "SSI/DSI",
    "SSI multiturn", "inc. 16777216(24V)", "incremental(422)", "incremental 16777216(422)",
    "Timer 16777216", "PLL",
};

constexpr std::array<std::string_view, kDeadTimeModeCount> kDeadTimeModes = {
    "none", "blockwise", "bitwise", "blockwise on/off", "bitwise on/off",
};

// Ordered from coarsest to finest; finer bases format values with more decimals.
constexpr std::array<TTimeBase, kTimeBaseCount> kTimeBases = {{
    {"1 ms", 1000, "%4.0f"}, {"500 µs", 500, "%4.1f"}, {"200 µs", 200, "%4.1f"},
    {"100 µs", 100, "%4.1f"}, {"50 µs", 50, "%5.2f"}, {"20 µs", 20, "%5.2f"},
    {"10 µs", 10, "%5.2f"},
}};

// The position is the language number, so the first five are the ones offered for picking.
constexpr std::array<std::string_view, kLanguageCount> kLanguages = {
    "Deutsch", "Englisch", "Französisch", "Spanisch", "Italienisch", "Flämisch", "holländisch",
    "schwedisch", "Finnisch", "Dänisch",
};

struct TMapping {
    std::string_view name;
    int directions;
};

// Bit mask of both directions: 3 means the byte may go either way.
constexpr int kBoth = kMappingToDevice | kMappingFromDevice;
// The position is the index kept in the process data mapping bytes.
constexpr std::array<TMapping, kMappingCount> kMappings = {{
    {"Unbenutzt", kBoth},
    {"Position Bit 24 .. 17", kMappingFromDevice},
    {"Position Bit 16 .. 9", kMappingFromDevice},
    {"Position Bit 8 .. 1", kMappingFromDevice},
    {"Geschwindigkeit Bit 16..9", kMappingFromDevice},
    {"Geschwindigkeit Bit 8..1", kMappingFromDevice},
    {"Ausgänge 64..57", kMappingFromDevice},
    {"Ausgänge 56..49", kMappingFromDevice},
    {"Ausgänge 48..41", kMappingFromDevice},
    {"Ausgänge 40..33", kMappingFromDevice},
    {"Ausgänge 32..25", kMappingFromDevice},
    {"Ausgänge 24..17", kMappingFromDevice},
    {"Ausgänge 16..9", kMappingFromDevice},
    {"Ausgänge 8..1", kMappingFromDevice},
    {"Aktuelles Programm", kBoth},
    {"Fehler Nummer", kMappingFromDevice},
    {"Fehler Bestätigung", kMappingToDevice},
    {"Logikeingänge 0-7", kMappingToDevice},
    {"Logikeingänge 8-15", kMappingToDevice},
}};

template <typename List>
std::string_view At(const List& list, int index)
{
    // The negative check comes before the size_t cast, which would otherwise turn -1 into a huge
    // index.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                   : std::string_view();
}

template <typename List, typename Equal>
int IndexOf(const List& list, std::string_view name, int unknown, Equal equal)
{
    // The first match wins, and `unknown` is returned when no entry matches.
    for (size_t i = 0; i < list.size(); ++i)
        if (equal(list[i], name))
            return static_cast<int>(i);
    return unknown;
}

bool Exact(std::string_view a, std::string_view b)
{
    return a == b;
}

} // namespace

std::string_view EncoderTypeName(int type)
{
    return At(kEncoderTypes, type);
}

int EncoderTypeOfName(std::string_view name)
{
    // An unknown name gives 0, the blank entry.
    return IndexOf(kEncoderTypes, name, 0, EqualsIgnoreCase);
}

std::string_view DeadTimeModeName(int mode)
{
    return At(kDeadTimeModes, mode);
}

int DeadTimeModeOfName(std::string_view name)
{
    return IndexOf(kDeadTimeModes, name, 0, EqualsIgnoreCase);
}

const TTimeBase* TimeBase(int index)
{
    return index >= 0 && index < kTimeBaseCount ? &kTimeBases[static_cast<size_t>(index)] : nullptr;
}

// Linear search; an unknown value gives index 0, the same result as 1000 µs.
int TimeBaseIndexOfMicroseconds(int microseconds)
{
    for (int i = 0; i < kTimeBaseCount; ++i)
        if (kTimeBases[static_cast<size_t>(i)].microseconds == microseconds)
            return i;
    return 0;
}

int TimeBaseMicroseconds(int index)
{
    const TTimeBase* base = TimeBase(index);
    // 1000 is the value of index 0, the 1 ms base.
    return base ? base->microseconds : 1000;
}

std::string_view LanguageName(int language)
{
    return At(kLanguages, language);
}

int LanguageOfName(std::string_view name)
{
    // Exact comparison, with 1 ("Englisch") as the fallback.
    return IndexOf(kLanguages, name, kDefaultLanguage, Exact);
}

std::string_view TurnDirectionName(int direction)
{
    // Any value other than 0 or 1 gives an empty text.
    return direction == 0 ? kClockwise : direction == 1 ? kCounterClockwise : std::string_view();
}

int TurnDirectionOfName(std::string_view name)
{
    // Any other text, including the clockwise name, reads as 0.
    return EqualsIgnoreCase(name, kCounterClockwise) ? 1 : 0;
}

std::string_view BoolText(bool value)
{
    return value ? "yes" : "no";
}

bool ParseBool(std::string_view text)
{
    // The comparison is case-sensitive, so "True" or "1" read as false.
    return text == "true" || text == "yes";
}

std::string_view MappingName(int index)
{
    return index >= 0 && index < kMappingCount ? kMappings[static_cast<size_t>(index)].name
                                               : std::string_view();
}

int MappingDirections(int index)
{
    return index >= 0 && index < kMappingCount ? kMappings[static_cast<size_t>(index)].directions : 0;
}

// Exact comparison; an unknown name gives 0, "Unbenutzt".
int MappingOfName(std::string_view name)
{
    for (int i = 0; i < kMappingCount; ++i)
        if (kMappings[static_cast<size_t>(i)].name == name)
            return i;
    return 0;
}

} // namespace kamdex
