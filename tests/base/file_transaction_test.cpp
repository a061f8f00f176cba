// Several files replaced and removed as one step: whatever step fails or wherever the process
// stops, the folder holds the whole old set or, once recovered, the whole new set.
#include "base/error.h"
#include "base/file_io.h"
#include "base/file_transaction.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace kamdex {
namespace {

using test::Pattern;
using TFolder = std::map<std::string, std::vector<uint8_t>>;

// Every entry of the folder, hidden ones too, with its bytes.
TFolder Entries(const std::filesystem::path& folder)
{
    // Keyed by file name, so two folders compare as name-and-content sets regardless of listing
    // order.
    TFolder files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = test::ReadBytes(entry.path().string());
    return files;
}

void Fill(const test::TTempDir& dir, const TFolder& files)
{
    // Emptying the folder first keeps leftovers of an earlier round, such as temporaries or a
    // journal, out of the next one.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        std::filesystem::remove(entry.path());
    for (const auto& [name, bytes] : files)
        test::WriteBytes(dir.File(name), bytes);
}

bool OfDocumentA(const std::string& name)
{
    // Recovery uses this to decide which files belong to the document: a name whose stem is A,
    // such as A.KDX or A.M01, but not B.KDX.
    return std::filesystem::path(name).stem() == "A";
}

struct FileTransaction : ::testing::Test {
    // Resetting the hook after every test, including one that fails midway, keeps injected faults
    // out of the next test.
    ~FileTransaction() override { SetFileWriteFaultHook(nullptr); }

    // The new set: main and first module rewritten, the second module gone, a settings file added.
    void Save()
    {
        // Each Write goes to a temporary first; Commit then writes the journal and carries out the
        // renames and the removal.
        TFileTransaction save(journal);
        save.Write(dir.File("A.KDX"), newFiles.at("A.KDX"));
        save.Write(dir.File("A.M01"), newFiles.at("A.M01"));
        save.Write(dir.File("A.kamdex"), newFiles.at("A.kamdex"));
        save.Remove(dir.File("A.M02"));
        save.Commit();
    }

    // Recovery gets the journal path and the predicate that tells which names belong to document
    // A.
    void Recover() { RecoverFileTransaction(journal, OfDocumentA); }

    test::TTempDir dir;
    // The journal sits hidden in the same folder as the document's files.
    const std::string journal = dir.File(".A.kamdex-journal");
    // B.KDX is identical in both sets, so any change to it would show up as a mismatch.
    const TFolder oldFiles = {{"A.KDX", Pattern(300, 1)}, {"A.M01", Pattern(200, 2)},
                              {"A.M02", Pattern(100, 3)}, {"B.KDX", Pattern(50, 4)}};
    const TFolder newFiles = {{"A.KDX", Pattern(310, 5)}, {"A.M01", Pattern(210, 6)},
                              {"A.kamdex", Pattern(20, 7)}, {"B.KDX", Pattern(50, 4)}};
};

TEST_F(FileTransaction, ChangesNothingUntilCommitThenEverythingAndLeavesNothingBehind)
{
    Fill(dir, oldFiles);
    TFileTransaction save(journal);
    save.Write(dir.File("A.KDX"), newFiles.at("A.KDX"));
    save.Write(dir.File("A.M01"), newFiles.at("A.M01"));
    save.Write(dir.File("A.kamdex"), newFiles.at("A.kamdex"));
    save.Remove(dir.File("A.M02"));
    // Temporaries may already exist before Commit, so only the old names are checked for their old
    // bytes.
    TFolder now = Entries(dir.Path());
    for (const auto& [name, bytes] : oldFiles)
        EXPECT_EQ(now.at(name), bytes) << name << " changed before the commit";
    save.Commit();
    // Comparing the whole folder also proves that the temporaries and the journal are gone.
    EXPECT_EQ(Entries(dir.Path()), newFiles);
}

TEST_F(FileTransaction, AnAbandonedTransactionRemovesItsTemporaries)
{
    Fill(dir, oldFiles);
    {
        TFileTransaction save(journal);
        save.Write(dir.File("A.KDX"), newFiles.at("A.KDX"));
        save.Write(dir.File("A.M01"), newFiles.at("A.M01"));
    }
    // Leaving the scope without Commit drops the transaction; the folder must equal the old set
    // exactly, so its temporaries were removed.
    EXPECT_EQ(Entries(dir.Path()), oldFiles);
}

TEST_F(FileTransaction, AFailingStepAnywhereLeavesTheOldOrAfterRecoveryTheNewSet)
{
    Fill(dir, oldFiles);
    int steps = 0;
    // A hook that never fails only counts the steps of a whole save.
    SetFileWriteFaultHook([&](const std::string&) {
        ++steps;
        return true;
    });
    // Counting the steps of a save that does not fail sets how many failure points the loop below
    // tries.
    Save();
    // Three files written and forced to disk, the journal written, forced and renamed, three
    // renames and a removal.
    ASSERT_EQ(steps, 3 * 2 + 3 + 3 + 1);

    // With 13 steps, failing any of steps 1 to 9 (six file steps and three journal steps) must end
    // in the old set, and failing any of steps 10 to 13 must end, after recovery, in the new set.
    int old = 0;
    int completed = 0;
    for (int failAt = 1; failAt <= steps; ++failAt) {
        SCOPED_TRACE("the step that fails: " + std::to_string(failAt));
        Fill(dir, oldFiles);
        int step = 0;
        SetFileWriteFaultHook([&](const std::string&) { return ++step != failAt; });
        // Save must report each failure instead of swallowing it.
        EXPECT_THROW(Save(), KamdexError);
        // The hook is cleared before recovery, so recovery itself runs without faults.
        SetFileWriteFaultHook(nullptr);
        Recover();
        const TFolder now = Entries(dir.Path());
        EXPECT_TRUE(now == oldFiles || now == newFiles) << "a mixed set or a leftover file";
        old += now == oldFiles ? 1 : 0;
        completed += now == newFiles ? 1 : 0;
    }
    // Up to the journal's rename the old set stays; from then on the save is carried out.
    EXPECT_EQ(old, 3 * 2 + 3);
    EXPECT_EQ(completed, 3 + 1);
}

TEST_F(FileTransaction, AFolderWhereAFileShouldGoFailsBeforeAnythingChanges)
{
    Fill(dir, oldFiles);
    // A folder stands where the new settings file should go.
    std::filesystem::create_directory(dir.File("A.kamdex"));
    try {
        Save();
        ADD_FAILURE() << "a folder was replaced";
    } catch (const KamdexError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.File("A.kamdex")), std::string::npos) << e.what();
    }
    // The folder is removed before comparing, so only files are checked against the old set.
    std::filesystem::remove(dir.File("A.kamdex"));
    EXPECT_EQ(Entries(dir.Path()), oldFiles) << "a file changed, or a temporary or journal stayed";
}

TEST_F(FileTransaction, RecoveryRemovesTemporariesOfTheDocumentOnly)
{
    // A crash before the journal: temporaries of ours, nothing else changed.
    TFolder crashed = oldFiles;
    // Both temporaries belong to document A, the second to its journal, so recovery removes them.
    crashed[".A.M01.kamdex-tmp-Ab12Cd"] = Pattern(10, 8);
    crashed[".A.kamdex-journal.kamdex-tmp-Zz99Yy"] = Pattern(10, 8);
    crashed[".B.KDX.kamdex-tmp-Ab12Cd"] = Pattern(10, 8);          // another document's
    crashed[".A.M01.kamdex-tmp-toolong"] = Pattern(10, 8);         // not our naming
    Fill(dir, crashed);
    // With no journal present, recovery only sweeps temporaries.
    Recover();
    TFolder expected = oldFiles;
    expected[".B.KDX.kamdex-tmp-Ab12Cd"] = Pattern(10, 8);
    expected[".A.M01.kamdex-tmp-toolong"] = Pattern(10, 8);
    EXPECT_EQ(Entries(dir.Path()), expected);
}

// Builds a journal text from fields, each one followed by a NUL byte.
std::string Journal(std::initializer_list<std::string_view> fields)
{
    std::string text;
    for (const auto field : fields) {
        text.append(field);
        text.push_back('\0');
    }
    return text;
}

// One journal text, and whether recovery should carry it out.
struct JournalCase {
    const char* what;
    std::string text;
    bool followed;
};

TEST_F(FileTransaction, OnlyAJournalACommitCanHaveWrittenIsFollowed)
{
    const std::string temp = ".A.M01.kamdex-tmp-Ab12Cd";
    // A journal is followed only with the expected header, the step letters W and D, a closing
    // END, and targets that are plain names of document A in this folder; W must pair a temporary
    // with the target it was written for.
    const std::vector<JournalCase> cases = {
        {"a whole journal", Journal({"KAMDEX-JOURNAL-1", "W", temp, "A.M01", "D", "A.M02", "END"}), true},
        {"cut short", Journal({"KAMDEX-JOURNAL-1", "W", temp, "A.M01", "D", "A.M02"}), false},
        {"cut in a field", Journal({"KAMDEX-JOURNAL-1", "W", temp, "A.M01", "END"}).substr(0, 30), false},
        {"another header", Journal({"KAMDEX-JOURNAL-2", "W", temp, "A.M01", "END"}), false},
        {"an unknown step", Journal({"KAMDEX-JOURNAL-1", "X", temp, "A.M01", "END"}), false},
        {"a target in another folder", Journal({"KAMDEX-JOURNAL-1", "W", temp, "../A.M01", "END"}), false},
        {"a removal in another folder", Journal({"KAMDEX-JOURNAL-1", "D", "sub/A.M02", "END"}), false},
        {"another document's file", Journal({"KAMDEX-JOURNAL-1", "D", "B.KDX", "END"}), false},
        {"a temporary of another target", Journal({"KAMDEX-JOURNAL-1", "W", temp, "A.KDX", "END"}), false},
        {"the folder itself", Journal({"KAMDEX-JOURNAL-1", "D", "..", "END"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFolder crashed = oldFiles;
        // The temporary holds its own bytes, so a followed journal shows up as A.M01 taking them.
        crashed[temp] = Pattern(77, 9);
        crashed[".A.kamdex-journal"] = std::vector<uint8_t>(c.text.begin(), c.text.end());
        Fill(dir, crashed);
        Recover();
        TFolder expected = oldFiles;
        // A followed journal renames the temporary over A.M01 and removes A.M02; a refused one
        // leaves the old set, and the temporary and journal must still be gone, since the expected
        // folder has neither.
        if (c.followed) {
            expected["A.M01"] = Pattern(77, 9);
            expected.erase("A.M02");
        }
        EXPECT_EQ(Entries(dir.Path()), expected);
    }
}

TEST_F(FileTransaction, RecoveryCanBeRepeatedAfterItStoppedHalfway)
{
    // The first rename of the journal's steps is done, the second fails: the journal stays and the
    // next recovery finishes the rest.
    Fill(dir, oldFiles);
    int step = 0;
    // 3*2 + 3 + 1 = 10, so failing step 11 lets the commit's first rename go through and stops at
    // the second.
    const int firstRename = 3 * 2 + 3 + 1;
    SetFileWriteFaultHook([&](const std::string&) { return ++step != firstRename + 1; });
    EXPECT_THROW(Save(), KamdexError);
    step = 0;
    // Recovery now fails its own second hooked step, leaving part of the journal carried out.
    SetFileWriteFaultHook([&](const std::string&) { return ++step != 2; });
    EXPECT_THROW(Recover(), KamdexError);
    // The journal survives a failed recovery, so the next recovery can run it again over steps
    // already done.
    EXPECT_TRUE(std::filesystem::exists(journal));
    SetFileWriteFaultHook(nullptr);
    Recover();
    EXPECT_EQ(Entries(dir.Path()), newFiles);
}

} // namespace
} // namespace kamdex
