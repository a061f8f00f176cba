/*
 * Checks three properties of every encoder type: whether it reports an absolute position, whether
 * its resolution is a count range, and the letter used to abbreviate it.
 */
#include "image/encoder_type.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

// Every number of the encoder type list and one on each side of it.
TEST(EncoderType, GroupsAndLetterOfEveryType)
{
    struct Case { int type; bool absolute; bool resolutionIsRange; const char* letter; };
    // The multiturn SSI type is absolute but its resolution is not a range. Timer16M gets a full
    // text instead of a letter, and 13, one past the list, behaves like kEncoderNone.
    const Case cases[] = {
        {kEncoderNone, false, false, ""},
        {kEncoderAbsoluteParallel, true, true, "A"},
        {kEncoderIncremental24V, false, false, "I"},
        {kEncoderSsiSingleturn, true, true, "S"},
        {kEncoderDsi, true, true, "D"},
        {kEncoderTimer, false, false, "T"},
        {kEncoderSsiDsi, true, true, "S"},
        {kEncoderSsiMultiturn, true, false, "S"},
        {kEncoderIncremental16M24V, false, false, "I"},
        {kEncoderIncremental422, false, false, "I"},
        {kEncoderIncremental16M422, false, false, "I"},
        {kEncoderTimer16M, false, false, "Timer 16777216"},
        {kEncoderPll, false, false, "P"},
        {13, false, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportsAbsolutePosition(c.type), c.absolute) << c.type;
        EXPECT_EQ(ResolutionIsCountRange(c.type), c.resolutionIsRange) << c.type;
        EXPECT_EQ(EncoderAbbreviation(c.type), c.letter) << c.type;
    }
}

} // namespace
} // namespace kamdex
