/*
 * Maps an encoder type number to the short text shown for it in an info line.
 */
#include "image/encoder_type.h"

#include <array>

namespace kamdex {

std::string_view EncoderAbbreviation(int type)
{
    static constexpr std::array<std::string_view, 12> kLetters = {"A", "I", "S", "D", "T", "S", "S", "I", "I", "I",
                                                                  "Timer 16777216", "P"};
    // Type 1 is entry 0, so type 3 gives the third entry; any type below 1 or above 12 gives an
    // empty view.
    return type >= kEncoderAbsoluteParallel && type <= kEncoderPll ? kLetters[static_cast<size_t>(type - 1)]
                                                                   : std::string_view();
}

} // namespace kamdex
