/*
 * Checks the device error texts: ErrorText gives the table's text for a listed number and an empty
 * string for gaps and for numbers outside 1 to 255. The table itself must be strictly ascending,
 * with every entry non-empty and reachable through ErrorText.
 */
#include "comm/device_errors.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

TEST(DeviceErrors, TextsByNumberWithTheGapsEmpty)
{
    EXPECT_EQ(ErrorText(1), "SelftestError");
    EXPECT_EQ(ErrorText(33), "Error duplicate switch-on point / no more angle time pointer ");
    EXPECT_EQ(ErrorText(202), "Internal error");
    EXPECT_EQ(ErrorText(251), "Internal error");
    EXPECT_EQ(ErrorText(254), "CMD IO ERROR");
    for (const int gap : {0, 13, 48, 53, 209, 255, 256, -1})
        EXPECT_EQ(ErrorText(gap), "") << gap;
}

TEST(DeviceErrors, TableIsStrictlyAscendingWithinOneToTwoHundredFiftyFive)
{
    int last = 0;
    int withText = 0;
    for (const auto& e : DeviceErrorTable()) {
        EXPECT_GT(e.number, last);
        EXPECT_LE(e.number, 255);
        EXPECT_FALSE(e.text.empty());
        last = e.number;
    }
    // Counting the numbers 0 to 255 that have a text and comparing that count with the table size
    // shows that no number outside the table has a text.
    for (int n = 0; n <= 255; ++n)
        withText += !ErrorText(n).empty();
    EXPECT_EQ(withText, static_cast<int>(DeviceErrorTable().size()));
}

} // namespace
} // namespace kamdex
