/*
 * Checks TEEROM, the in-memory image of a document: up to kMaxModules modules, each a byte buffer
 * with a size. Byte, word and long accessors act on the selected module. Covered are big-endian
 * access and what happens at and past the buffer end, appending and deleting modules, the size
 * rule chosen from the header's type and version, and the checksum. The file tests read a main
 * file with its .Mnn module files and write them back.
 */
#include "base/error.h"
#include "base/file_io.h"
#include "base/scripted_user_interaction.h"
#include "image/eerom.h"
#include "image/texts.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::Pattern;
using test::ReadBytes;
using test::WriteBytes;

TEST(Image, NewImageHasOneEmptyModuleSelected)
{
    // A new image already has one module, selected, with size 0 and an all-zero buffer.
    TEEROM image;
    EXPECT_EQ(image.ModuleCount(), 1);
    EXPECT_EQ(image.SelectedModule(), 0);
    EXPECT_EQ(image.Size(), 0);
    for (int a = 0; a < kImageBufferSize; ++a)
        ASSERT_EQ(image.GetByte(static_cast<uint32_t>(a)), 0) << a;
}

TEST(Image, AccessorsAreBigEndianAndStayInsideTheBuffer)
{
    TEEROM image;
    // 0x01020304 is stored big-endian from address 10, so GetTriple(11) reads 02 03 04 as
    // 0x020304.
    image.SetLong(10, 0x01020304);
    EXPECT_EQ(image.GetByte(10), 1);
    EXPECT_EQ(image.GetWord(11), 0x0203);
    EXPECT_EQ(image.GetTriple(11), 0x020304u);
    // SwapPair exchanges bytes 10 and 11, turning 01 02 into 02 01.
    image.SwapPair(10);
    EXPECT_EQ(image.GetWord(10), 0x0201);

    // The last bytes and beyond: writes into the margin and beyond are dropped, reads give 0.
    image.SetWord(16383, 0xABCD);
    // Only the high byte 0xAB lands at the last address; the 0xCD meant for 16384 is lost.
    EXPECT_EQ(image.GetByte(16383), 0xAB);
    // The three bytes read past the buffer give 0, so the long is 0xAB000000.
    EXPECT_EQ(image.GetLong(16383), 0xAB000000u);
    image.SetLong(70000, 0xFFFFFFFF);
    EXPECT_EQ(image.GetLong(70000), 0u);
}

TEST(Image, ModulesAreAppendedAndOnlyTheLastCanGo)
{
    TEEROM image;
    // A module is appended only when the index is at most the count.
    image.AddModule(5);             // beyond the count: nothing happens
    EXPECT_EQ(image.ModuleCount(), 1);
    image.AddModule(0);             // the index never chooses the place
    image.AddModule(1);
    EXPECT_EQ(image.ModuleCount(), 3);

    // Every refused delete must throw with the given text and leave all three modules in place.
    const auto refuses = [&](int index, std::string_view text) {
        try {
            image.DeleteModule(index);
            ADD_FAILURE() << "deleted module " << index;
        } catch (const KamdexError& e) {
            EXPECT_EQ(e.what(), std::string(text));
        }
        EXPECT_EQ(image.ModuleCount(), 3);
    };
    // Module 1 is not the last one, so it is refused.
    refuses(1, kModuleNotLast);
    image.SelectModule(2);
    // The last module is refused while it is selected.
    refuses(2, kCannotDeleteActualModule);
    image.SelectModule(0);
    image.DeleteModule(2);
    EXPECT_EQ(image.ModuleCount(), 2);
    image.SelectModule(1);
    // Selecting an index past the count is ignored.
    image.SelectModule(7);          // no such module: selection stays
    EXPECT_EQ(image.SelectedModule(), 1);
    image.SelectModule(0);
    image.DeleteModule(1);
    EXPECT_EQ(image.ModuleCount(), 1);
    image.DeleteModule(0);          // the only module stays without a word
    EXPECT_EQ(image.ModuleCount(), 1);
}

TEST(Image, NoMoreThan32Modules)
{
    TEEROM image;
    // The 39 appends stop at kMaxModules, and the rest are ignored.
    for (int i = 1; i < 40; ++i)
        image.AddModule(image.ModuleCount());
    EXPECT_EQ(image.ModuleCount(), kMaxModules);
}

TEST(Image, SizeOutsideTheBufferIsRefused)
{
    TEEROM image;
    // Sizes from 0 to 16384 inclusive are accepted, and anything outside throws.
    EXPECT_THROW(image.SetSize(-1), KamdexError);
    EXPECT_THROW(image.SetSize(16385), KamdexError);
    image.SetSize(16384);
    EXPECT_EQ(image.Size(), 16384);
}

struct SizeCase {
    int type;
    int version;
    // Type is the byte at address 1 and version the byte at address 0.
    int records;        // word at address 8
    int sizeField;      // word at address 11
    int expected;
};

class ImageSizeForTypeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ImageSizeForTypeTest, FollowsTheLengthRule)
{
    const auto& c = GetParam();
    TEEROM image;
    image.SetByte(0, static_cast<uint8_t>(c.version));
    image.SetByte(1, static_cast<uint8_t>(c.type));
    image.SetWord(8, static_cast<uint16_t>(c.records));
    image.SetWord(11, static_cast<uint16_t>(c.sizeField));
    EXPECT_EQ(image.ImageSizeForType(), c.expected);
}

// Most types pick a size from the word at 8: type 1 gives 512 up to 120, 1024 up to 250 and 2048
// from 251. Type 7 also depends on the version (69 and 88 give 512, 70 and 87 give more). Types
// 10, 19 and 29 use the word at 11 (100 gives 992), and types with no rule give -1.
INSTANTIATE_TEST_SUITE_P(LengthRule, ImageSizeForTypeTest, ::testing::Values(
    SizeCase{1, 0x10, 120, 0, 512},
    SizeCase{1, 0x10, 250, 0, 1024},
    SizeCase{1, 0x10, 251, 0, 2048},
    SizeCase{17, 0x10, 1000, 0, 4096},
    SizeCase{155, 0x10, 500, 0, 2048},
    SizeCase{7, 69, 1000, 0, 512},
    SizeCase{7, 70, 250, 0, 2048},
    SizeCase{7, 87, 251, 0, 4096},
    SizeCase{7, 88, 1000, 0, 512},
    SizeCase{9, 0x10, 200, 0, 1024},
    SizeCase{9, 0x10, 201, 0, 2048},
    SizeCase{10, 0x10, 0, 100, 992},
    SizeCase{19, 0x10, 0, 100, 992},
    SizeCase{29, 0x10, 0, 100, 992},
    SizeCase{13, 0x10, 250, 0, 512},
    SizeCase{13, 0x10, 251, 0, 1024},
    SizeCase{24, 0x10, 125, 0, 1024},
    SizeCase{92, 0x10, 126, 0, 2048},
    SizeCase{28, 0x10, 100, 0, -1},
    SizeCase{21, 0x10, 100, 0, -1},
    SizeCase{200, 0x10, 100, 0, -1}));

TEST(Image, ChecksumRunsFromAddress4ThroughAddressSize)
{
    TEEROM image;
    // The sum runs over addresses 4 to 1024 inclusive: 1 + 2 + 4 = 7.
    image.SetSize(1024);
    image.SetByte(2, 0xFF);         // the checksum itself and the first header bytes do not count
    image.SetByte(3, 0xFF);
    image.SetByte(4, 1);
    image.SetByte(1023, 2);
    image.SetByte(1024, 4);         // one past the image: counted
    image.SetByte(1025, 8);         // beyond: not counted
    EXPECT_EQ(image.Checksum(), 7);
    // UpdateChecksum stores the sum as the word at address 2.
    image.UpdateChecksum();
    EXPECT_EQ(image.GetWord(2), 7);

    // After the resize, byte 1025 joins the sum as well (1 + 2 + 4 + 8 = 15). The margin byte at
    // 16384 reads as 0.
    image.SetSize(16384);           // the byte at 16384 lies in the margin
    EXPECT_EQ(image.Checksum(), 15);
}

TEST(Image, ChecksumWrapsAt65536)
{
    TEEROM image;
    image.SetSize(300);
    for (uint32_t a = 4; a <= 300; ++a)
        image.SetByte(a, 0xFF);
    // 297 bytes of 0xFF make 75735, which wraps to 10199.
    EXPECT_EQ(image.Checksum(), static_cast<uint16_t>(297 * 255));
}

TEST(ModuleFiles, ExtensionIsMAndTwoUpperCaseHexDigits)
{
    // The module number becomes two upper-case hex digits, whatever the case of the main file's
    // extension.
    EXPECT_EQ(ModuleFilePath("/d/A.KDX", 1), "/d/A.M01");
    EXPECT_EQ(ModuleFilePath("/d/A.KDX", 10), "/d/A.M0A");
    EXPECT_EQ(ModuleFilePath("/d/A.kdx", 31), "/d/A.M1F");
}

class ImageFiles : public ::testing::Test {
protected:
    // Each test gets its own empty folder and a user interaction that records messages.
    test::TTempDir dir;
    TScriptedUserInteraction ui;
};

TEST_F(ImageFiles, ModulesAreFoundInHexOrderUntilTheFirstGap)
{
    const auto main = dir.File("A.KDX");
    WriteBytes(main, Pattern(300, 0));
    // Module n's file holds 100 + n bytes, so Module(10) comes from .M0A with 110 bytes.
    for (int n = 1; n <= 11; ++n)
        WriteBytes(ModuleFilePath(main, n), Pattern(static_cast<size_t>(100 + n), static_cast<uint8_t>(n)));
    WriteBytes(ModuleFilePath(main, 13), Pattern(50, 13));     // after the gap at .M0C: ignored

    TEEROM image;
    image.LoadFromFile(main, ui);
    // The main file plus .M01 to .M0B make 12 modules.
    EXPECT_EQ(image.ModuleCount(), 12);
    EXPECT_EQ(image.SelectedModule(), 0);
    EXPECT_EQ(image.Size(), 300);
    EXPECT_EQ(image.Module(10).Size, 110);                         // from A.M0A
    // RealUsedSize is also taken from the file's length.
    EXPECT_EQ(image.Module(11).RealUsedSize, 111);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ImageFiles, SavesByteForByteAndRemovesTheStaleNextModuleFile)
{
    const auto main = dir.File("A.KDX");
    WriteBytes(main, Pattern(1024, 0));
    WriteBytes(ModuleFilePath(main, 1), Pattern(512, 1));
    WriteBytes(ModuleFilePath(main, 2), Pattern(2048, 2));
    TEEROM image;
    image.LoadFromFile(main, ui);
    ASSERT_EQ(image.ModuleCount(), 3);

    const auto copy = dir.File("B.KDX");
    image.SaveToFile(copy);
    EXPECT_EQ(ReadBytes(copy), Pattern(1024, 0));
    EXPECT_EQ(ReadBytes(ModuleFilePath(copy, 1)), Pattern(512, 1));
    EXPECT_EQ(ReadBytes(ModuleFilePath(copy, 2)), Pattern(2048, 2));

    // After module 2 is deleted, the save over the original files must remove the now stale .M02.
    image.DeleteModule(2);
    image.SaveToFile(main);
    EXPECT_EQ(ReadBytes(main), Pattern(1024, 0));
    EXPECT_EQ(ReadBytes(ModuleFilePath(main, 1)), Pattern(512, 1));
    EXPECT_FALSE(std::filesystem::exists(ModuleFilePath(main, 2)));
}

TEST_F(ImageFiles, LongFilesAreCutAndMissingMainFileIsReportedButModulesStillLoad)
{
    const auto main = dir.File("A.KDX");
    // The 20000-byte module file is cut to 16384 bytes, and loading goes on after the missing main
    // file is reported.
    WriteBytes(ModuleFilePath(main, 1), Pattern(20000, 1));
    TEEROM image;
    image.LoadFromFile(main, ui);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].rfind("File open fails with code ", 0), 0u) << ui.Messages()[0];
    EXPECT_EQ(image.Size(), 0);
    EXPECT_EQ(image.ModuleCount(), 2);
    EXPECT_EQ(image.Module(1).Size, 16384);
}

TEST_F(ImageFiles, ModuleFilesBeyondThirtyOneAreIgnored)
{
    const auto main = dir.File("A.KDX");
    WriteBytes(main, Pattern(10, 0));
    for (int n = 1; n <= 40; ++n)
        WriteBytes(ModuleFilePath(main, n), Pattern(10, static_cast<uint8_t>(n)));
    TEEROM image;
    image.LoadFromFile(main, ui);
    // Only .M01 to .M1F are read, for 32 modules in all.
    EXPECT_EQ(image.ModuleCount(), 32);
    image.SaveToFile(main);         // writes .M01 .. .M1F and touches nothing beyond
    EXPECT_EQ(ReadBytes(ModuleFilePath(main, 32)), Pattern(10, 32));
}

TEST_F(ImageFiles, ASaveThatCannotCompleteLeavesTheOldFilesIntact)
{
    const auto main = dir.File("A.KDX");
    WriteBytes(main, Pattern(100, 0));
    WriteBytes(ModuleFilePath(main, 1), Pattern(100, 1));
    TEEROM image;
    image.LoadFromFile(main, ui);
    image.SetByte(5, 0x55);
    image.SelectModule(1);
    image.SetByte(5, 0x66);
    image.SelectModule(0);

    // Fail every write of the module file: the document is saved whole or not at all, so the main
    // file stays old too, and nothing of the failed save is left.
    SetFileWriteFaultHook([&](const std::string& p) { return p != ModuleFilePath(main, 1); });
    EXPECT_THROW(image.SaveToFile(main), KamdexError);
    // The hook is cleared before the checks, so a failing check cannot leave later writes faulted.
    SetFileWriteFaultHook(nullptr);
    EXPECT_EQ(ReadBytes(main), Pattern(100, 0));
    EXPECT_EQ(ReadBytes(ModuleFilePath(main, 1)), Pattern(100, 1));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    // Only the two original files remain, so no partial output of the failed save is left behind.
    EXPECT_EQ(entries, 2);
}

} // namespace
} // namespace kamdex
