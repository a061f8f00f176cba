/*
 * Tests the file helpers: atomic replacement, which keeps the old file and leaves no temporary on
 * failure; a folder lookup that matches names whose extension differs only in letter case; and
 * bounded prefix reads. Write failures are injected with SetFileWriteFaultHook, whose callback
 * returns false for the step that should fail. The hook is reset before results are checked. Each
 * case works in its own temporary folder and counts that folder's entries to catch leftovers.
 */
#include "base/error.h"
#include "base/file_io.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace kamdex {
namespace {

using test::Pattern;
using test::ReadBytes;
using test::WriteBytes;

// Counts every entry of the folder, hidden ones too, so a leftover temporary raises the count
// above 1.
int EntriesIn(const std::filesystem::path& folder)
{
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

TEST(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary)
{
    test::TTempDir dir;
    const auto path = dir.File("a.kdx");
    WriteBytes(path, Pattern(100, 1));
    WriteFileAtomically(path, Pattern(40, 2));
    EXPECT_EQ(ReadBytes(path), Pattern(40, 2));
    // A single entry means the temporary was renamed over the file and not left beside it.
    EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

TEST(AtomicWrite, AFailingWriteAtAnyStepKeepsTheOldFileAndNamesIt)
{
    // Each of the first three hooked steps fails in turn, in a fresh folder each time.
    for (int failAt = 1; failAt <= 3; ++failAt) {
        test::TTempDir dir;
        const auto path = dir.File("a.kdx");
        WriteBytes(path, Pattern(100, 1));
        int step = 0;
        // The hook counts its calls and answers false only on call number failAt, which the write
        // treats as a failure of that step.
        SetFileWriteFaultHook([&](const std::string&) { return ++step != failAt; });
        try {
            WriteFileAtomically(path, Pattern(5000, 2));
            ADD_FAILURE() << "write succeeded although step " << failAt << " failed";
        } catch (const KamdexError& e) {
            // The error message must name the target path.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        // The hook is cleared before checking, so later writes run without injected faults.
        SetFileWriteFaultHook(nullptr);
        EXPECT_EQ(ReadBytes(path), Pattern(100, 1)) << "step " << failAt;
        EXPECT_EQ(EntriesIn(dir.Path()), 1) << "temporary left behind at step " << failAt;
    }
}

TEST(AtomicWrite, AnUnwritableFolderFailsWithAMessage)
{
    // Root ignores the folder's missing write bit, so this failure cannot be provoked as root.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write anywhere";
    test::TTempDir dir;
    // Read and search permission only: the folder can be listed but not written to.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(WriteFileAtomically(dir.File("a.kdx"), Pattern(10, 1)), KamdexError);
}

TEST(AtomicWrite, AMissingFolderFailsWithAMessage)
{
    test::TTempDir dir;
    EXPECT_THROW(WriteFileAtomically(dir.File("no/such/a.kdx"), Pattern(10, 1)), KamdexError);
}

TEST(AtomicWrite, StaleTemporariesOfAnInterruptedSaveAreCleanedUp)
{
    test::TTempDir dir;
    const auto path = dir.File("a.kdx");
    // This name follows the temporary pattern (a dot, the target name, .kamdex-tmp- and a
    // six-character suffix as here), so the write removes it.
    WriteBytes(dir.File(".a.kdx.kamdex-tmp-Ab12Cd"), Pattern(10, 1));
    WriteBytes(dir.File(".a.kdx.other"), Pattern(10, 1));     // not ours: stays
    WriteFileAtomically(path, Pattern(10, 2));
    EXPECT_FALSE(std::filesystem::exists(dir.File(".a.kdx.kamdex-tmp-Ab12Cd")));
    EXPECT_TRUE(std::filesystem::exists(dir.File(".a.kdx.other")));
}

// One folder setup: the files to create, the name asked for, and the paths Variants should answer.
struct CaseBlindCase {
    std::vector<std::string> present;
    const char* asked;
    std::vector<std::string> found;     // in the order of choice
};

TEST(CaseBlindFolder, FindsFilesWhoseExtensionDiffersOnlyInCase)
{
    // An exact match comes first where one exists; after it, or when none is exact, matches follow
    // in byte order, so uppercase sorts before lowercase.
    const std::vector<CaseBlindCase> cases = {
        {{"A.m01"}, "A.M01", {"A.m01"}},
        {{"A.M01"}, "A.M01", {"A.M01"}},
        {{"A.M0a"}, "A.M0A", {"A.M0a"}},
        {{"A.kamdex", "A.KAMDEX"}, "A.kamdex", {"A.kamdex", "A.KAMDEX"}},     // the exact name first
        {{"A.m01", "A.M01", "A.m01x"}, "A.M01", {"A.M01", "A.m01"}},
        {{"A.m01", "A.mO1", "A.M01"}, "A.M01", {"A.M01", "A.m01"}},          // O is no zero
        {{"A.kdg", "A.KDG", "A.Kdg"}, "A.kDg", {"A.KDG", "A.Kdg", "A.kdg"}},  // none exact: byte order
        {{"a.M01", "A.M01.bak", "B.M01"}, "A.M01", {}},                      // the name itself must match
        {{"A"}, "A", {"A"}},
    };
    for (const auto& c : cases) {
        test::TTempDir dir;
        for (const auto& name : c.present)
            WriteBytes(dir.File(name), Pattern(1, 1));
        // A folder named A.m02 exists in every case, so Find must skip directories.
        std::filesystem::create_directory(dir.File("A.m02"));     // a folder is never a file
        const TCaseBlindFolder folder(dir.Path().string());
        std::vector<std::string> expected;
        for (const auto& name : c.found)
            expected.push_back(dir.File(name));
        EXPECT_EQ(folder.Variants(dir.File(c.asked)), expected) << c.asked;
        // When nothing matches, the asked path comes back unchanged; otherwise the first variant
        // is returned.
        EXPECT_EQ(ExistingPathIgnoringExtensionCase(dir.File(c.asked)),
                  expected.empty() ? dir.File(c.asked) : expected.front()) << c.asked;
        EXPECT_FALSE(folder.Find(dir.File("A.M02")).has_value());
    }
}

TEST(CaseBlindFolder, ABareFileNameStaysBare)
{
    test::TTempDir dir;
    WriteBytes(dir.File("A.m01"), Pattern(1, 1));
    const auto before = std::filesystem::current_path();
    // The working folder changes only for this lookup and is restored before the check.
    std::filesystem::current_path(dir.Path());
    const TCaseBlindFolder folder(".");
    const auto found = folder.Find("A.M01");
    std::filesystem::current_path(before);
    // A folder given as "." keeps the answer relative, with no "./" in front.
    EXPECT_EQ(found, std::optional<std::string>("A.m01"));
}

TEST(ReadPrefix, AFolderIsNoFileAndReadsAsAFailure)
{
    test::TTempDir dir;
    // Reading a folder reports EISDIR instead of returning an empty file.
    EXPECT_EQ(ReadFilePrefix(dir.Path().string(), 100).error, EISDIR);
    EXPECT_EQ(ReadTextFile(dir.Path().string()), std::nullopt);
    WriteBytes(dir.File("text"), {'a', 'b'});
    EXPECT_EQ(ReadTextFile(dir.File("text")), std::optional<std::string>("ab"));
    EXPECT_EQ(ReadTextFile(dir.File("missing")), std::nullopt);
}

TEST(ReadPrefix, ReadsAtMostTheLimitAndReportsAMissingFile)
{
    test::TTempDir dir;
    WriteBytes(dir.File("big"), Pattern(20000, 3));
    // 16384 of 20000 bytes: the read stops at the limit and keeps the leading bytes.
    const auto read = ReadFilePrefix(dir.File("big"), 16384);
    ASSERT_TRUE(read.Ok());
    const auto all = Pattern(20000, 3);
    EXPECT_EQ(read.bytes, std::vector<uint8_t>(all.begin(), all.begin() + 16384));
    EXPECT_FALSE(ReadFilePrefix(dir.File("missing"), 10).Ok());
}

} // namespace
} // namespace kamdex
