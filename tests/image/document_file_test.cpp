/*
 * Checks how a document image is loaded from and saved to files, and how an opened document pairs
 * with its settings and info files. A document is a main file plus module files named .M01, .M02
 * and so on beside it. Each test writes files into a fresh temporary folder and loads them through
 * a scripted user interaction that records its messages. It then saves and compares the folder's
 * file names and bytes. Module files and companion files are found whatever the case of their
 * extension, and DocumentPathFor leads from a module file back to its main file.
 */
#include "base/error.h"
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "image/document_file.h"
#include "image/filter_document.h"
#include "image/settings_file.h"
#include "image/texts.h"
#include "support/bytes.h"
#include "support/temp_dir.h"
#include "filter_test_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

namespace kamdex {
namespace {

using test::Pattern;
using test::ReadBytes;
using test::WriteBytes;

TEST(Document, PrecamFilesHaveFourWordsExchangedOnLoadAndAgainOnSave)
{
    test::TTempDir dir;
    TScriptedUserInteraction ui;
    const auto bytes = Pattern(64, 7);
    WriteBytes(dir.File("X.PRC"), bytes);
    WriteBytes(dir.File("x.prc"), bytes);

    const auto precam = LoadDocumentImage(dir.File("X.PRC"), ui);
    // The four byte pairs at 4, 8, 14 and 21 are each exchanged on load, so the model holds byte
    // a+1 at a.
    for (const uint32_t a : {4u, 8u, 14u, 21u}) {
        EXPECT_EQ(precam->GetByte(a), bytes[a + 1]) << a;
        EXPECT_EQ(precam->GetByte(a + 1), bytes[a]) << a;
    }
    // Byte 6 lies between the exchanged pairs and keeps its place.
    EXPECT_EQ(precam->GetByte(6), bytes[6]);

    const auto lower = LoadDocumentImage(dir.File("x.prc"), ui);     // case matters
    // GetWord reads big-endian, so an unexchanged word shows the file's byte order.
    EXPECT_EQ(lower->GetWord(4), (bytes[4] << 8) | bytes[5]);

    // Saving exchanges the four pairs back, so the file comes out equal to what was loaded.
    SaveDocumentImage(*precam, dir.File("X.PRC"));
    EXPECT_EQ(ReadBytes(dir.File("X.PRC")), bytes);
    EXPECT_EQ(precam->GetByte(4), bytes[5]);        // the model's copy is untouched by the save
}

TEST(Document, AnEmptyMainFileIsRefusedEvenWithModuleFiles)
{
    test::TTempDir dir;
    TScriptedUserInteraction ui;
    WriteBytes(dir.File("A.KDX"), {});
    WriteBytes(dir.File("A.M01"), Pattern(10, 1));
    try {
        LoadDocumentImage(dir.File("A.KDX"), ui);
        FAIL() << "an empty document was opened";
    } catch (const KamdexError& e) {
        // The refusal message names the path and its size of 0 bytes, and the module file beside
        // it does not rescue the load.
        EXPECT_EQ(std::string(e.what()), "Datei \"" + dir.File("A.KDX") + "\" hat 0 Byte, kann diese Datei nicht laden!");
    }
}

TEST(Document, AMissingFileIsReportedThenRefused)
{
    test::TTempDir dir;
    TScriptedUserInteraction ui;
    EXPECT_THROW(LoadDocumentImage(dir.File("none.KDX"), ui), KamdexError);
    // Exactly one message is shown before the throw, carrying the open failure code -1.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0], "File open fails with code -1");
}

TEST(Document, AFolderIsRefusedWithAMessageThatNamesIt)
{
    test::TTempDir dir;
    TScriptedUserInteraction ui;
    // A folder that carries a document name must be refused, not read as a file.
    std::filesystem::create_directory(dir.File("A.KDX"));
    try {
        LoadDocumentImage(dir.File("A.KDX"), ui);
        FAIL() << "a folder was opened";
    } catch (const KamdexError& e) {
        EXPECT_EQ(std::string(e.what()), Sprintf(kPathIsFolder, dir.File("A.KDX")));
    }
    try {
        // OpenDocument refuses a folder path with the same message as LoadDocumentImage.
        OpenDocument(dir.Path().string(), ui);
        FAIL() << "a folder was opened";
    } catch (const KamdexError& e) {
        EXPECT_EQ(std::string(e.what()), Sprintf(kPathIsFolder, dir.Path().string()));
    }
}

void WriteImage(const TEEROM& image, const std::string& path)
{
    // Only module 0's first Size bytes are written, which gives a main file with no module files.
    const auto& module = image.Module(0);
    WriteBytes(path, std::vector<uint8_t>(module.Data.begin(), module.Data.begin() + module.Size));
}

std::set<std::string> Names(const std::filesystem::path& folder)
{
    // Holds bare file names in a set, so the order of the directory listing does not matter.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// An image of `modules` modules; module n holds 10 + n bytes of pattern `seed + n`.
TEEROM Image(int modules, uint8_t seed)
{
    TEEROM image;
    for (int n = 0; n < modules; ++n) {
        // Module 0 always exists, so a module is added only from n = 1 on.
        if (n > 0)
            image.AddModule(n);
        // Byte accessors act on the selected module, so each module is selected before it is
        // filled. For example, Image(3, 50) gives module 2 twelve bytes of pattern 52.
        image.SelectModule(n);
        const auto bytes = Pattern(10 + static_cast<size_t>(n), static_cast<uint8_t>(seed + n));
        for (size_t a = 0; a < bytes.size(); ++a)
            image.SetByte(static_cast<uint32_t>(a), bytes[a]);
        image.SetSize(static_cast<int>(bytes.size()));
    }
    // Selecting module 0 again leaves the image as a freshly loaded one would be.
    image.SelectModule(0);
    return image;
}

// The image holds `modules` modules, module n the bytes Image(modules, seed) gives it.
void ExpectModules(const TEEROM& image, int modules, uint8_t seed)
{
    // ASSERT stops the check before Module(n) is asked for a module that does not exist.
    ASSERT_EQ(image.ModuleCount(), modules);
    for (int n = 0; n < modules; ++n) {
        const auto& module = image.Module(n);
        EXPECT_EQ(std::vector<uint8_t>(module.Data.begin(), module.Data.begin() + module.Size),
                  Pattern(10 + static_cast<size_t>(n), static_cast<uint8_t>(seed + n))) << n;
    }
}

struct ModuleCase {
    std::vector<std::string> present;       // module files beside A.KDX, holding Image(.., 1)'s modules 1, 2, ..
    // Counts the main file too, so one module file read gives 2.
    int modulesRead;
    int savedModules;                       // the image saved over them
    std::set<std::string> afterSave;        // the module files then
};

TEST(Document, ModuleFilesAreFoundWhateverTheCaseOfTheirExtension)
{
    const std::vector<ModuleCase> cases = {
        {{"A.m01"}, 2, 2, {"A.m01"}},                                   // replaced, not duplicated
        {{"A.m01", "A.M02"}, 3, 3, {"A.m01", "A.M02"}},
        {{"A.m01"}, 2, 3, {"A.m01", "A.M02"}},                          // a new one in upper case
        {{"A.M01", "A.m02"}, 3, 2, {"A.M01"}},                          // the stale one goes
        {{"A.m01", "A.m0a"}, 2, 2, {"A.m01", "A.m0a"}},                 // a gap ends the search
        {{"A.m01", "A.M02", "A.m02"}, 3, 2, {"A.m01"}},                 // every case of the stale one
    };
    // For example, in the case {"A.M01", "A.m02"}: both files are read (3 modules), and saving 2
    // modules writes over A.M01 and removes A.m02.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.present.front() + ", " + std::to_string(c.present.size()) + " files");
        test::TTempDir dir;
        TScriptedUserInteraction ui;
        WriteBytes(dir.File("A.KDX"), Pattern(10, 1));
        for (size_t n = 0; n < c.present.size(); ++n)
            WriteBytes(dir.File(c.present[n]), Pattern(11 + n, static_cast<uint8_t>(2 + n)));
        ExpectModules(*LoadDocumentImage(dir.File("A.KDX"), ui), c.modulesRead, 1);

        // Saving keeps the case of a module file already there and writes new ones in upper case.
        SaveDocumentImage(Image(c.savedModules, 50), dir.File("A.KDX"));
        std::set<std::string> expected = c.afterSave;
        expected.insert("A.KDX");
        EXPECT_EQ(Names(dir.Path()), expected);
        // Reading back the saved document must give the saved modules, not any leftover file.
        ExpectModules(*LoadDocumentImage(dir.File("A.KDX"), ui), c.savedModules, 50);
    }
}

TEST(Document, OfTwoModuleFilesThatDifferOnlyInCaseTheOneWrittenTodayIsTaken)
{
    test::TTempDir dir;
    TScriptedUserInteraction ui;
    WriteBytes(dir.File("A.KDX"), Pattern(10, 1));
    WriteBytes(dir.File("A.m01"), Pattern(20, 2));
    WriteBytes(dir.File("A.M01"), Pattern(30, 3));
    // A.M01 is written last and its 30 bytes are the ones loaded as module 1.
    EXPECT_EQ(LoadDocumentImage(dir.File("A.KDX"), ui)->Module(1).Size, 30);
    SaveDocumentImage(Image(2, 50), dir.File("A.KDX"));
    // The save goes to the file that was read, here with Image(2, 50)'s module 1 of 11 bytes,
    // pattern 51.
    EXPECT_EQ(ReadBytes(dir.File("A.M01")), Pattern(11, 51));
    EXPECT_EQ(ReadBytes(dir.File("A.m01")), Pattern(20, 2));       // never read, so never touched
}

// The comment of a ".kdg" info file: a header record and a comment record of 208 bytes.
void WriteKdgComment(const std::string& path, const std::string& comment)
{
    // The comment record starts at byte 208: a marker byte of 2, the length at offset 4 and the
    // text from offset 5.
    std::vector<uint8_t> bytes(2 * 208, 0);
    bytes[208] = 2;
    bytes[208 + 4] = static_cast<uint8_t>(comment.size());
    std::copy(comment.begin(), comment.end(), bytes.begin() + 208 + 5);
    WriteBytes(path, bytes);
}

// The comment of a ".log" file: the names record (empty), then the comment in the first slot.
void WriteLogComment(const std::string& path, const std::string& comment)
{
    // The second 1984-byte record starts with the comment's length byte, followed by the text.
    std::vector<uint8_t> bytes(2 * 1984, 0);
    bytes[1984] = static_cast<uint8_t>(comment.size());
    std::copy(comment.begin(), comment.end(), bytes.begin() + 1984 + 1);
    WriteBytes(path, bytes);
}

struct CompanionCase {
    const char* document;
    const char* companion;
    bool settings;          // a settings file (else an info file)
};

TEST(Document, SettingsAndInfoFilesAreFoundWhateverTheCaseOfTheirExtension)
{
    const std::vector<CompanionCase> cases = {
        {"A.KDX", "A.KAMDEX", true}, {"A.KDX", "A.Kamdex", true}, {"A.KDX", "A.kamdex", true},
        {"A.KDX", "A.KDG", false}, {"A.KDX", "A.kdg", false}, {"A.kdx", "A.Kdg", false},
        {"X.PRC", "X.LOG", false}, {"X.PRC", "X.log", false},
    };
    // Each case first makes a real settings file by saving a document with a known comment. It
    // then renames that file to the companion's spelling, or replaces it with an info file.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.document) + " beside " + c.companion);
        test::TTempDir dir;
        const std::string path = dir.File(c.document);
        {
            WriteImage(*test::BaseImage(), dir.File("made.KDX"));
            TScriptedUserInteraction ui;
            auto made = OpenDocument(dir.File("made.KDX"), ui);
            made->SetComment("from the settings file");
            ASSERT_TRUE(SaveDocument(*made, path));
        }
        // SettingsFilePath gives the name SaveDocument wrote, so the test knows which file to
        // rename or remove.
        const std::string written = SettingsFilePath(path);
        ASSERT_TRUE(std::filesystem::exists(written));
        if (c.settings) {
            std::filesystem::rename(written, dir.File(c.companion));
        } else {
            std::filesystem::remove(written);
            if (std::string(c.document).ends_with(".PRC"))
                WriteLogComment(dir.File(c.companion), "from the info file");
            else
                WriteKdgComment(dir.File(c.companion), "from the info file");
        }
        TScriptedUserInteraction ui;
        auto filter = OpenDocument(path, ui);
        // The comment shows which companion file was read: the settings file, or the info file
        // when no settings file is left.
        EXPECT_EQ(filter->GetComment(), c.settings ? "from the settings file" : "from the info file");

        // Saved again, an existing settings file is replaced under its own name.
        filter->SetComment("saved again");
        ASSERT_TRUE(SaveDocument(*filter, path));
        const auto names = Names(dir.Path());
        if (c.settings) {
            // The renamed settings file is written over, so no second settings file appears beside
            // it.
            EXPECT_EQ(names, (std::set<std::string>{c.document, c.companion, "made.KDX"}));
            EXPECT_EQ(OpenDocument(path, ui)->GetComment(), "saved again");
        }
    }
}

TEST(Document, TemplatesAreKnownByTheirExtension)
{
    // Only the extension counts, in any case; "template" elsewhere in the path does not.
    EXPECT_TRUE(IsTemplatePath("/a/b.template"));
    EXPECT_TRUE(IsTemplatePath("/a/b.TEMPLATE"));
    EXPECT_FALSE(IsTemplatePath("/a/template.kdx"));
}

// A double-clicked module file opens the document it belongs to.
struct DocumentPathCase {
    std::vector<const char*> files;     // in the folder
    const char* asked;
    const char* expected;               // the file opened
};

class DocumentPathForTest : public ::testing::TestWithParam<DocumentPathCase> {};

TEST_P(DocumentPathForTest, FindsTheMainFileBesideAModuleFile)
{
    const auto& c = GetParam();
    test::TTempDir dir;
    // Every file gets the same content, so only the names decide the result.
    for (const char* file : c.files)
        WriteBytes(dir.File(file), Pattern(16, 1));
    EXPECT_EQ(DocumentPathFor(dir.File(c.asked)), dir.File(c.expected));
}

// When no main file matches, the asked path comes back unchanged. Only an M with two hex digits
// from 01 to 1F counts as a module extension, and a .KDX main file wins over a Precam file.
INSTANTIATE_TEST_SUITE_P(Files, DocumentPathForTest, ::testing::Values(
    DocumentPathCase{{"A.KDX", "A.M01"}, "A.M01", "A.KDX"},
    DocumentPathCase{{"A.kdx", "A.m1f"}, "A.m1f", "A.kdx"},             // case of either extension
    DocumentPathCase{{"A.KDX", "A.M0A"}, "A.M0a", "A.KDX"},
    DocumentPathCase{{"A.PRC", "A.M02"}, "A.M02", "A.PRC"},             // the older editor's file
    DocumentPathCase{{"A.prc", "A.KDX", "A.M02"}, "A.M02", "A.KDX"},    // a document before a Precam file
    DocumentPathCase{{"a.KDX", "A.M01"}, "A.M01", "A.M01"},             // the name itself must match
    DocumentPathCase{{"B.KDX", "A.M01"}, "A.M01", "A.M01"},             // no main file: the file itself
    DocumentPathCase{{"A.KDX", "A.M20"}, "A.M20", "A.M20"},             // module 32 is none
    DocumentPathCase{{"A.KDX", "A.M00"}, "A.M00", "A.M00"},             // module 0 is the main file
    DocumentPathCase{{"A.KDX", "A.MX1"}, "A.MX1", "A.MX1"},
    DocumentPathCase{{"A.KDX", "A.M1"}, "A.M1", "A.M1"},
    DocumentPathCase{{"A.KDX"}, "A.KDX", "A.KDX"}));

TEST(Document, AModuleFileWithoutAFolderFindsItsMainFileInTheWorkingFolder)
{
    test::TTempDir dir;
    WriteBytes(dir.File("A.kdx"), Pattern(16, 1));
    // The working folder is changed only around the call and restored at once, so later tests run
    // in the folder they started in.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const std::string found = DocumentPathFor("A.M01");
    std::filesystem::current_path(previous);
    // Both paths are compared after lexical normalisation, so a leading "./" or a similar spelling
    // of the same relative path still matches.
    EXPECT_EQ(std::filesystem::path(found).lexically_normal(), std::filesystem::path("A.kdx"));
}

} // namespace
} // namespace kamdex
