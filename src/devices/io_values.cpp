/*
 * Maps encoder types to and from the one-byte type code of the I/O-mapped header, sorts encoder
 * types into the groups the parameter rules name, counts the input pins an encoder takes, and
 * turns the byte items into their display texts from io_texts.h and back. Text lookups fall back
 * to a default text for unknown bytes, except DtcFunctionText, which gives an empty view. Each
 * ...OfText falls back to the default byte, so only the listed values round-trip. The ...Choices
 * functions build pick lists from the same texts.
 */
#include "devices/io_values.h"

#include "devices/io_texts.h"

#include <array>
#include <bit>

namespace kamdex {

namespace {

// Types 1..5 and 7..12 by their codes 1..11.
constexpr std::array<int, 12> kTypeOfCode = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};

// Linear search; the first match wins, and absent is returned when no entry matches.
template <size_t N>
int IndexOf(const std::array<std::string_view, N>& texts, std::string_view text, int absent)
{
    for (size_t i = 0; i < N; ++i)
        if (texts[i] == text)
            return static_cast<int>(i);
    return absent;
}

// Copies each view into a std::string, keeping the order of the array.
template <size_t N>
std::vector<std::string> Strings(const std::array<std::string_view, N>& texts)
{
    return {texts.begin(), texts.end()};
}

// The array position is the stored byte, and the text lookup, its reverse and the pick list all
// use this order.
constexpr std::array<std::string_view, 3> kDtcFunctions = {kDtcFunctionStandard, kDtcFunctionCyclic,
                                                           kDtcFunctionDirect};

} // namespace

// Negative or too-large codes give type 0; for example, code 6 gives type 7.
int EncoderTypeOfIoCode(int code)
{
    return code >= 0 && code < static_cast<int>(kTypeOfCode.size()) ? kTypeOfCode[static_cast<size_t>(code)] : 0;
}

// Starts at code 1, so a type missing from the table, such as 6, falls through to code 0; type 7
// gives code 6.
int IoCodeOfEncoderType(int type)
{
    for (size_t code = 1; code < kTypeOfCode.size(); ++code)
        if (kTypeOfCode[code] == type)
            return static_cast<int>(code);
    return 0;
}

bool IsAbsoluteEncoder(int type)
{
    return type == kEncoderAbsoluteParallel || type == kEncoderSsiSingleturn || type == kEncoderSsiMultiturn;
}

bool IsIncrementalEncoder(int type)
{
    return type == kEncoderIncremental24V || type == kEncoderIncremental16M24V || type == kEncoderIncremental422
           || type == kEncoderIncremental16M422;
}

bool IsIncremental24VEncoder(int type)
{
    return type == kEncoderIncremental24V || type == kEncoderIncremental16M24V;
}

bool IsTimerEncoder(int type)
{
    return type == kEncoderTimer || type == kEncoderTimer16M;
}

bool IsCountingEncoder(int type)
{
    return IsIncrementalEncoder(type) || IsTimerEncoder(type) || type == kEncoderPll;
}

bool HasVirtualPositionRange(int type)
{
    return IsAbsoluteEncoder(type) || IsCountingEncoder(type);
}

// The resolution < 2 guard keeps resolution - 1 from wrapping for 0; resolution 1024 gives
// bit_width(1023) = 10 pins, and 1000 also gives 10.
int EncoderPinCount(int type, unsigned resolution)
{
    if (type == kEncoderAbsoluteParallel)
        return resolution < 2 ? 0 : std::bit_width(resolution - 1);
    if (IsIncremental24VEncoder(type))
        return 2;
    return type == kEncoderPll ? 1 : 0;
}

std::string_view PresetPolarityText(int value)
{
    switch (value) {
    case 1: return kPolarityPositive;
    case 2: return kPolarityFalling;
    case 3: return kPolarityRaising;
    // Byte 0 and any unlisted byte show as negative.
    default: return kPolarityNegative;
    }
}

int PresetPolarityOfText(std::string_view text)
{
    if (text == kPolarityPositive)
        return 1;
    if (text == kPolarityFalling)
        return 2;
    return text == kPolarityRaising ? 3 : 0;
}

std::string_view BusModeText(int value)
{
    return value == 0 ? kBusModeS7 : kBusModeComProfile;
}

int BusModeOfText(std::string_view text)
{
    return text == kBusModeComProfile ? 1 : 0;
}

std::string_view DtcFunctionText(int value)
{
    // Values outside 0..2 give an empty view rather than a default text.
    return value >= 0 && value < 3 ? kDtcFunctions[static_cast<size_t>(value)] : std::string_view();
}

int DtcFunctionOfText(std::string_view text)
{
    return IndexOf(kDtcFunctions, text, 0);
}

std::string_view InterfaceModeText(int value)
{
    // Byte 2 and any byte other than 1 and 3 show as RS232.
    return value == 1 ? kInterfaceTermOff : value == 3 ? kInterfaceTermOn : kInterfaceRs232;
}

int InterfaceModeOfText(std::string_view text)
{
    return text == kInterfaceTermOff ? 1 : text == kInterfaceTermOn ? 3 : 0;
}

std::string_view RunControlTypeText(int value)
{
    // Only bit 0 is tested: byte 2 is static and byte 3 is blink.
    return (value & 1) ? kRunControlBlink : kRunControlStatic;
}

int RunControlTypeOfText(std::string_view text)
{
    return text == kRunControlBlink ? 1 : 0;
}

std::vector<std::string> PresetPolarityChoices()
{
    // The list order is not the byte order (negative is second here but stores 0), so a picked
    // text must go through PresetPolarityOfText.
    return Strings(std::array{kPolarityPositive, kPolarityNegative, kPolarityFalling, kPolarityRaising});
}

std::vector<std::string> BusModeChoices()
{
    return Strings(std::array{kBusModeS7, kBusModeComProfile});
}

std::vector<std::string> DtcFunctionChoices()
{
    return Strings(kDtcFunctions);
}

std::vector<std::string> InterfaceModeChoices()
{
    // Index 2 of this list stores byte 3, so convert the text with InterfaceModeOfText, not the
    // index.
    return Strings(std::array{kInterfaceRs232, kInterfaceTermOff, kInterfaceTermOn});
}

std::vector<std::string> RunControlTypeChoices()
{
    return Strings(std::array{kRunControlStatic, kRunControlBlink});
}

std::vector<std::string> PresetLogicChoices()
{
    return Strings(std::array{kPresetOr, kPresetAnd});
}

std::vector<std::string> MaxEncoderDifferenceChoices()
{
    // Each value is a power of two minus one, from 3 up to 127.
    return {"3", "7", "15", "31", "63", "127"};
}

} // namespace kamdex
