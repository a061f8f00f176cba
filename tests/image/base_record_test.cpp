/*
 * Checks reading and writing of four-byte base records in a TEEROM image. The tests cover program,
 * output, on and off values, dead-time records and the check for an empty record. Every case reads
 * back through ReadBaseRecord.
 */
#include "image/base_record.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

// Writes the bytes one after another, starting at at.
void Put(TEEROM& image, uint32_t at, std::initializer_list<uint8_t> bytes)
{
    for (const uint8_t b : bytes)
        image.SetByte(at++, b);
}

TEST(BaseRecord, DecodesTheFieldsOfACamRecord)
{
    TEEROM image;
    // The expected field values are the ones this byte pattern must decode to.
    Put(image, 32, {0x21, 0x06, 0x40, 0xC8});
    const auto r = ReadBaseRecord(image, 32);
    EXPECT_EQ(r.program, 1);
    EXPECT_EQ(r.output, 3);
    EXPECT_EQ(r.on, 100u);
    EXPECT_EQ(r.off, 200u);
}

TEST(BaseRecord, WritesWhatItReadsForEveryFieldValue)
{
    TEEROM image;
    // Includes the smallest and largest values used here: program 0 and 15, output 1 and 16, on
    // and off 0 and 4095.
    for (const TBaseRecord r : {TBaseRecord{0, 1, 0, 0}, TBaseRecord{15, 16, 4095, 4095},
                                TBaseRecord{1, 3, 100, 200}, TBaseRecord{7, 9, 0xABC, 0x123}}) {
        WriteBaseRecord(image, 40, r);
        const auto back = ReadBaseRecord(image, 40);
        EXPECT_EQ(back.program, r.program);
        EXPECT_EQ(back.output, r.output);
        EXPECT_EQ(back.on, r.on);
        EXPECT_EQ(back.off, r.off);
    }
    WriteBaseRecord(image, 40, {1, 3, 100, 200});
    // Read as one value, the written bytes match the pattern decoded above.
    EXPECT_EQ(image.GetLong(40), 0x210640C8u);
}

TEST(BaseRecord, DeadTimeRecordsHoldTheValueTwiceAndMarkTheOffValue)
{
    TEEROM image;
    // A dead-time record stores its value in both the on and the off field.
    WriteBaseDeadTimeRecord(image, 32, 0, 1, 100, false);
    EXPECT_EQ(image.GetLong(32), 0x00064064u);
    const auto on = ReadBaseRecord(image, 32);
    EXPECT_EQ(on.on, 100u);
    EXPECT_EQ(on.off, 100u);

    // With the off flag the stored value differs from 50, but both fields stay equal.
    WriteBaseDeadTimeRecord(image, 36, 2, 4, 50, true);
    const auto off = ReadBaseRecord(image, 36);
    EXPECT_EQ(off.program, 2);
    EXPECT_EQ(off.output, 4);
    EXPECT_EQ(off.on, 2098u);
    EXPECT_EQ(off.off, 2098u);
}

TEST(BaseRecord, EmptyMeansAllBytesAfterTheFirstAreFF)
{
    TEEROM image;
    Put(image, 32, {0x55, 0xFF, 0xFF, 0xFF});
    // The first byte is not checked.
    EXPECT_TRUE(IsRecordEmptyAt(image, 32, 4));
    image.SetByte(35, 0xFE);
    EXPECT_FALSE(IsRecordEmptyAt(image, 32, 4));
    // A length of 3 covers only bytes 32 to 34, so the 0xFE at 35 is outside it.
    EXPECT_TRUE(IsRecordEmptyAt(image, 32, 3));
}

} // namespace
} // namespace kamdex
