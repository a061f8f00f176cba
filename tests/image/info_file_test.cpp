/*
 * Tests TPrecamInfoDatei, which loads output names and a comment from a file beside an image. A
 * .KDX path uses the .kdg file of 208-byte typed records, and a .PRC path uses the .log file of
 * 1984-byte records made of 31-byte name slots. Missing, too short or other files leave the names
 * and the comment empty.
 */
#include "image/info_file.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

// Builds one 208-byte .kdg record, with the type in byte 0. A type 1 record carries the output as
// a little-endian 16-bit number at bytes 4..5 and its text from byte 6; other text types start at
// byte 4. The text is a length byte (claimedLength if given) followed by Latin-1 characters. Type
// 0 only stores 0x78, 0x56 at bytes 8..9, which read back as 0x5678.
std::vector<uint8_t> KdgRecord(uint8_t type, int output, const std::string& latin1, int claimedLength = -1)
{
    std::vector<uint8_t> r(208, 0);
    r[0] = type;
    size_t at = 4;
    if (type == 1) {
        r[4] = static_cast<uint8_t>(output);
        r[5] = static_cast<uint8_t>(output >> 8);
        at = 6;
    }
    if (type == 0) {
        r[8] = 0x78;
        r[9] = 0x56;
        return r;
    }
    r[at] = static_cast<uint8_t>(claimedLength >= 0 ? claimedLength : static_cast<int>(latin1.size()));
    std::copy(latin1.begin(), latin1.end(), r.begin() + static_cast<std::ptrdiff_t>(at + 1));
    return r;
}

void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

TEST(InfoFile, KdgGivesHeaderCommentAndNamesByHexNumber)
{
    test::TTempDir dir;
    std::vector<uint8_t> file;
    Append(file, KdgRecord(0, 0, ""));
    Append(file, KdgRecord(2, 0, "Stanze \xFC" "ber Band"));     // Latin-1 ü
    Append(file, KdgRecord(1, 10, "Presse"));
    Append(file, KdgRecord(1, 300, std::string(200, 'x'), 255));  // length above the field
    Append(file, KdgRecord(7, 0, "skipped"));
    file.resize(file.size() + 100, 1);                              // a cut last record ends reading
    test::WriteBytes(dir.File("X.kdg"), file);

    TPrecamInfoDatei info;
    // Loading through X.KDX finds the X.kdg written above.
    info.Load(dir.File("X.KDX"));
    EXPECT_EQ(info.HeaderValue(), 0x5678);
    EXPECT_EQ(info.Comment(), "Stanze \xC3\xBC" "ber Band");
    // Names are keyed by the output in four hex digits followed by the name, so output 10 gives
    // "000A".
    EXPECT_EQ(info.Names().at(0), "000APresse");
    EXPECT_EQ(info.GetName(10), "Presse");
    EXPECT_EQ(info.GetName(300), std::string(200, 'x'));
    EXPECT_EQ(info.GetName(11), "");
}

TEST(InfoFile, LogGivesNamesOfSlotsAndTheCommentOfTheSecondRecord)
{
    test::TTempDir dir;
    std::vector<uint8_t> file(1984 * 2, 0);
    const auto slot = [&](size_t record, int k, const std::string& text, int claimed = -1) {
        // Slot k starts at (k-1)*31 and holds a length byte and up to 30 characters, so 64 slots
        // fill a 1984-byte record.
        const size_t at = record * 1984 + (static_cast<size_t>(k) - 1) * 31;
        file[at] = static_cast<uint8_t>(claimed >= 0 ? claimed : static_cast<int>(text.size()));
        std::copy(text.begin(), text.end(), file.begin() + static_cast<std::ptrdiff_t>(at + 1));
    };
    slot(0, 1, "Eins");
    slot(0, 64, std::string(30, 'z'), 200);     // clamped to the 30 characters of a slot
    slot(1, 1, "Kommentar ");
    slot(1, 2, "geht weiter");
    slot(1, 9, "nicht mehr");
    test::WriteBytes(dir.File("A.PRC"), {1});
    test::WriteBytes(dir.File("A.log"), file);

    TPrecamInfoDatei info;
    info.Load(dir.File("A.PRC"));
    EXPECT_EQ(info.GetName(1), "Eins");
    EXPECT_EQ(info.GetName(64), std::string(30, 'z'));
    EXPECT_EQ(info.Names().size(), 2u);
    // The comment joins the second record's slots in order, and slot 9 is not part of it.
    EXPECT_EQ(info.Comment(), "Kommentar geht weiter");

    file.resize(1984);                          // only the names record
    test::WriteBytes(dir.File("A.log"), file);
    info.Load(dir.File("A.PRC"));
    EXPECT_EQ(info.GetName(1), "Eins");
    EXPECT_EQ(info.Comment(), "");
}

TEST(InfoFile, MissingOrShortFilesGiveNothing)
{
    test::TTempDir dir;
    TPrecamInfoDatei info;
    info.Load(dir.File("none.KDX"));
    EXPECT_TRUE(info.Names().empty());
    test::WriteBytes(dir.File("B.log"), std::vector<uint8_t>(100, 5));
    info.Load(dir.File("B.PRC"));
    EXPECT_TRUE(info.Names().empty());
    EXPECT_EQ(info.Comment(), "");
    info.Load(dir.File("B.txt"));
    EXPECT_TRUE(info.Names().empty());
}

} // namespace
} // namespace kamdex
