#include "model/dead_time_mode.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

// The header byte as it is stored, and what each rule makes of it; a byte beyond the modes keeps
// no dead times and is neither blockwise nor on/off.
TEST(DeadTimeMode, RulesOfEveryStoredValue)
{
    struct Case { int stored; bool keeps; bool blockwise; bool onOff; };
    const Case cases[] = {
        {-1, false, false, false},
        {kDeadTimeNone, false, false, false},
        {kDeadTimeBlockwise, true, true, false},
        {kDeadTimeBitwise, true, false, false},
        {kDeadTimeBlockwiseOnOff, true, true, true},
        {kDeadTimeBitwiseOnOff, true, false, true},
        {5, false, false, false},
        {255, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeepsDeadTimes(c.stored), c.keeps) << c.stored;
        EXPECT_EQ(IsBlockwise(c.stored), c.blockwise) << c.stored;
        EXPECT_EQ(HasSeparateOnOff(c.stored), c.onOff) << c.stored;
    }
}

} // namespace
} // namespace kamdex
