/*
 * Tests the text and byte helpers: Latin-1 to UTF-8 conversion and back, counting and cutting
 * UTF-8 by characters, big-endian reads and writes with bounds checks, and printf-style
 * formatting.
 */
#include "base/big_endian.h"
#include "base/format.h"
#include "base/text.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

TEST(Latin1, RoundTripsEveryLatin1Character)
{
    std::string all;
    // Byte 0 is left out; each of the other 255 bytes becomes one UTF-8 character.
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    const std::string utf8 = Latin1ToUtf8(all);
    EXPECT_EQ(Utf8Length(utf8), 255u);
    EXPECT_EQ(Utf8ToLatin1(utf8), all);
}

TEST(Latin1, CharactersOutsideLatin1AndBrokenUtf8BecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToLatin1("Gr\xC3\xB6\xC3\x9F" "e"), "Gr\xF6\xDF" "e");
    EXPECT_EQ(Utf8ToLatin1("\xE2\x82\xAC 5"), "? 5");            // euro sign
    EXPECT_EQ(Utf8ToLatin1("a\xC3"), "a?");                      // cut sequence at the end
    EXPECT_EQ(Utf8ToLatin1("\xFF" "b"), "?b");
}

TEST(Utf8, LengthAndLeftCountCharactersNotBytes)
{
    const std::string text = "\xC3\xA4\xC3\xB6\xC3\xBC" "abc";   // äöüabc
    EXPECT_EQ(Utf8Length(text), 6u);
    EXPECT_EQ(Utf8Left(text, 2), "\xC3\xA4\xC3\xB6");
    EXPECT_EQ(Utf8Left(text, 50), text);
}

TEST(BigEndian, ReadsAndWritesHighByteFirstAndRefusesToLeaveTheBuffer)
{
    std::vector<uint8_t> bytes(6);
    // A three-byte value at offset 1 and a word at offset 4 fill bytes 1 to 5, while byte 0 stays
    // zero.
    SetTripleBE(bytes, 1, 0x123456);
    SetWordBE(bytes, 4, 0xABCD);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0x12, 0x34, 0x56, 0xAB, 0xCD}));
    // A long read at offset 2 covers bytes 2 to 5, giving 0x3456ABCD.
    EXPECT_EQ(GetLongBE(bytes, 2), 0x3456ABCDu);
    // A long from offset 3 would need bytes 3 to 6 of a six-byte buffer, so the read throws.
    EXPECT_THROW(GetLongBE(bytes, 3), std::out_of_range);
    EXPECT_THROW(SetWordBE(bytes, 5, 1), std::out_of_range);
}

TEST(Format, FillsPrintfStyleMessages)
{
    EXPECT_EQ(Sprintf("%d Bytes", 1024), "1024 Bytes");
    // The tie 2.25 comes out as 2.2, padded to four characters.
    EXPECT_EQ(Sprintf("%4.1f", 2.25), " 2.2");
    EXPECT_EQ(Sprintf("Datei %s speichern?", std::string("a.kdx")), "Datei a.kdx speichern?");
}

} // namespace
} // namespace kamdex
