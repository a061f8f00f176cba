#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kamdex {

// The value lists behind the parameter texts. A lookup by an index outside a list gives an empty
// text, so a byte read from an image can never reach past a list.

inline constexpr int kEncoderTypeCount = 13;        // 0 blank .. 12 PLL
std::string_view EncoderTypeName(int type);
// Compared without regard to case among all 13 names; an unknown name gives 0.
int EncoderTypeOfName(std::string_view name);

// The largest virtual resolution an encoder can be given.
inline constexpr uint32_t kVirtualResolutionMaximum = 32500;

inline constexpr int kDeadTimeModeCount = 5;        // none, blockwise, bitwise, blockwise on/off, bitwise on/off
std::string_view DeadTimeModeName(int mode);
int DeadTimeModeOfName(std::string_view name);      // without regard to case; unknown gives 0

// Time bases of dead times and angle-time cams: name, microseconds and the number format of a value.
struct TTimeBase {
    std::string_view name;
    int microseconds;
    std::string_view format;
};
inline constexpr int kTimeBaseCount = 7;
const TTimeBase* TimeBase(int index);               // none outside 0..6
int TimeBaseIndexOfMicroseconds(int microseconds);  // an unknown value gives 0
int TimeBaseMicroseconds(int index);                // an unknown index gives 1000

inline constexpr int kLanguageCount = 10;
inline constexpr int kPickableLanguages = 5;         // the configuration page offers the first five
inline constexpr int kDefaultLanguage = 1;          // "Englisch"
std::string_view LanguageName(int language);
int LanguageOfName(std::string_view name);          // exact; an unknown name gives 1

std::string_view TurnDirectionName(int direction);  // 0 clockwise, 1 counter-clockwise
// 1 when the text is the counter-clockwise name without regard to case, else 0.
int TurnDirectionOfName(std::string_view name);

// Booleans are written "no" / "yes"; only "true" and "yes" read as true.
std::string_view BoolText(bool value);
bool ParseBool(std::string_view text);

// Process data mapping of a fieldbus byte: what the byte carries and which way it may go.
inline constexpr int kMappingCount = 19;
inline constexpr int kMappingToDevice = 2;
inline constexpr int kMappingFromDevice = 1;
std::string_view MappingName(int index);
int MappingDirections(int index);                   // 0 outside the list
int MappingOfName(std::string_view name);           // exact; an unknown name gives 0

} // namespace kamdex
