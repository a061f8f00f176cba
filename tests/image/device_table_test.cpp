/*
 * Checks the device table through its lookups. A type code is turned into a row index, and that
 * row gives the long and short names, the filter class and the program and output counts. The
 * reverse map, the supported set and the search by name are checked against fixed rows.
 */
#include "image/device_table.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

TEST(DeviceTable, NamesAndCapacitiesOfSelectedRows)
{
    // Type code 29 leads to the "QARN 90" row, which the later tests place at index 36.
    EXPECT_EQ(LongName(TypeCodeToIndex(29)), "QARN 90");
    EXPECT_EQ(DeviceRow(TypeCodeToIndex(29)).filter, FilterClass::Qarn90);
    EXPECT_EQ(DeviceRow(TypeCodeToIndex(29)).programs, 64);
    EXPECT_EQ(DeviceRow(TypeCodeToIndex(29)).outputs, 48);
    EXPECT_EQ(LongName(TypeCodeToIndex(10)), "QARN 100");
    EXPECT_EQ(ShortName(TypeCodeToIndex(13)), "Z 3L ");
    EXPECT_EQ(ShortName(TypeCodeToIndex(28)), "Q 2000 IO 8");
    EXPECT_EQ(LongName(TypeCodeToIndex(28)), "QARN 200 IO 8");
    // Codes 15 and 17 reach rows that share one filter class.
    EXPECT_EQ(DeviceRow(TypeCodeToIndex(15)).filter, DeviceRow(TypeCodeToIndex(17)).filter);
    EXPECT_EQ(DeviceRow(TypeCodeToIndex(32)).programs, 128);
}

TEST(DeviceTable, UnknownCodesMapToUnknown)
{
    // Codes with no row, including negative ones and ones past the table, all give kUnknownDevice.
    for (const int code : {0, 3, 200, 255, -1})
        EXPECT_EQ(TypeCodeToIndex(code), kUnknownDevice) << code;
    EXPECT_EQ(LongName(kUnknownDevice), "Unknown");
    // The unknown row still carries a filter class, so callers get one even for an unknown code.
    EXPECT_EQ(DeviceRow(kUnknownDevice).filter, FilterClass::Qarn);
}

TEST(DeviceTable, InverseHoldsForEveryRowWithATypeCodeButQarn90)
{
    int withCode = 0;
    for (int i = 0; i < kDeviceCount; ++i) {
        const int code = IndexToTypeCode(i);
        // Row 36 is reached from code 29 but gives no code back, so the round trip code to row to
        // code skips it.
        if (i == 36) {
            EXPECT_EQ(code, -1);
            continue;
        }
        if (code < 0)
            continue;
        ++withCode;
        EXPECT_EQ(TypeCodeToIndex(code), i) << LongName(i);
    }
    // Exactly 34 rows carry a type code, and each of them maps back to its own row.
    EXPECT_EQ(withCode, 34);
    for (const int row : {0, 1, 2, 3, 25})
        EXPECT_EQ(IndexToTypeCode(row), -1);
}

TEST(DeviceTable, SupportedSetAndRowsWithoutAFilterClass)
{
    std::vector<int> supported;
    for (int i = 0; i < kDeviceCount; ++i)
        if (IsSupportedDevice(i))
            supported.push_back(i);
    std::vector<int> expected;
    // The supported rows are 4 to 18, then 21, then 26 to 39.
    for (int i = 4; i <= 18; ++i)
        expected.push_back(i);
    expected.push_back(21);
    for (int i = 26; i <= 39; ++i)
        expected.push_back(i);
    EXPECT_EQ(supported, expected);
    // These rows are supported yet have no filter class.
    for (const int row : {18, 33, 35})
        EXPECT_EQ(DeviceRow(row).filter, FilterClass::None) << row;
}

TEST(DeviceTable, DevicesAreFoundByLongOrShortName)
{
    // A name is matched against both the long and the short name, and case does not matter ("qarn
    // 90" finds row 36).
    EXPECT_EQ(DeviceIndexByName("QARN 24"), 12);
    EXPECT_EQ(DeviceIndexByName("Q 24 MT"), 27);
    EXPECT_EQ(DeviceIndexByName("z 3l"), 26);
    EXPECT_EQ(DeviceIndexByName("qarn 90"), 36);
    EXPECT_FALSE(DeviceIndexByName("Unknown").has_value());    // no device
    EXPECT_FALSE(DeviceIndexByName("QARN 25").has_value());
}

} // namespace
} // namespace kamdex
