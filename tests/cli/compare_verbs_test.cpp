/*
 * Tests the compare and transfer verbs on new documents in a temporary folder, with cams set by
 * running the tool's own cams verb. Compare prints a log and exits 0 when the documents match and
 * 1 when they differ, naming program, output and both cam lists. Transfer writes a copy of the
 * target, filled from the source, to the -o path and leaves the target file unchanged. It refuses
 * a target that already holds cams.
 */
#include "document/texts.h"
#include "support/bytes.h"
#include "support/new_document_file.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kamdex {
namespace {

using test::Quote;
using test::RunCli;

// New documents in a folder, with cams set through the tool itself.
class CliCompareTest : public ::testing::Test {
protected:
    // Returns the path that NewDocumentFile gives for a new document of the model in the fixture's
    // folder.
    std::string Document(const std::string& name, std::string_view model = "QARN 24")
    {
        return test::NewDocumentFile(dir_, name, model);
    }
    void SetCams(const std::string& path, int program, int output, const std::string& text)
    {
        // The cams verb writes only to a separate -o path, so the result goes to a sibling file
        // that is then renamed over the original. A failing ASSERT_EQ returns only from this
        // helper, so the calling test goes on running.
        const std::string changed = path + ".new.kdx";
        const auto set = RunCli("cams " + Quote(path) + " --program " + std::to_string(program) + " --output "
                                + std::to_string(output) + " --set " + Quote(text) + " -o " + Quote(changed));
        ASSERT_EQ(set.exitCode, 0) << set.err;
        std::filesystem::rename(changed, path);
    }

    test::TTempDir dir_;
};

TEST_F(CliCompareTest, PrintsTheLogAndExitsByWhetherTheDocumentsDiffer)
{
    const std::string a = Document("left.kdx");
    const std::string b = Document("right.kdx");
    const auto same = RunCli("compare " + Quote(a) + " " + Quote(b));
    EXPECT_EQ(same.exitCode, 0) << same.err;
    // Identical documents give only the configuration header, the same-configuration line and a
    // count of zero.
    EXPECT_EQ(same.out, std::string(kCompareConfiguration) + "\n" + std::string(kCompareSameConfiguration)
                            + "\nTest beendet 0 Unterschied(e) gefunden\n");

    SetCams(a, 0, 1, "10-20;");
    SetCams(b, 0, 1, "10-30;");
    const auto differ = RunCli("compare " + Quote(a) + " " + Quote(b));
    EXPECT_EQ(differ.exitCode, 1) << differ.err;
    // The log names each document by its file name without the .kdx extension.
    EXPECT_NE(differ.out.find("Programm 0\nAusgang 1\n   Nocke 10-20 von \"left\" ist in \"right\" 10-30\n"),
              std::string::npos)
        << differ.out;
    EXPECT_NE(differ.out.find("Test beendet 1 Unterschied(e) gefunden\n"), std::string::npos) << differ.out;
}

TEST_F(CliCompareTest, ADocumentThatCannotBeOpenedIsAnError)
{
    const auto missing = RunCli("compare " + Quote(Document("a.kdx")) + " " + Quote(dir_.File("none.kdx")));
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.out.empty()) << missing.out;
    EXPECT_FALSE(missing.err.empty());
}

TEST_F(CliCompareTest, TransferWritesACopyOfTheTargetAndLeavesTheTargetAlone)
{
    const std::string source = Document("source.kdx");
    const std::string target = Document("target.kdx", "QARN 1");
    SetCams(source, 0, 1, "10-20;");
    SetCams(source, 20, 1, "30-40;");
    const auto targetBytes = test::ReadBytes(target);
    const std::string out = dir_.File("out.kdx");

    const auto run = RunCli("transfer " + Quote(source) + " " + Quote(target) + " --what cams -o " + Quote(out));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Kopiere 16 Programme von \"source\" nach \"target\"\n"
                       "Kopiere 16 Ausgänge von \"source\" nach \"target\"\n");
    // Equal bytes show that the target file itself was not rewritten.
    EXPECT_EQ(test::ReadBytes(target), targetBytes);
    const auto cams = RunCli("cams " + Quote(out) + " --program 0 --output 1");
    EXPECT_EQ(cams.out, "10-20;\n");

    // Into a target that is no longer empty: refused, nothing written.
    const std::string again = dir_.File("again.kdx");
    // The earlier output now holds cams, so transferring into it is refused with exit 1, and the
    // again file must not be created.
    const auto refused = RunCli("transfer " + Quote(source) + " " + Quote(out) + " -o " + Quote(again));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, std::string(kTransferTargetNotEmpty) + "\n");
    EXPECT_FALSE(std::filesystem::exists(again));
}

TEST_F(CliCompareTest, TransferRefusesAWrongCall)
{
    const std::string source = Document("s.kdx");
    const std::string target = Document("t.kdx");
    // Three wrong calls: no -o, an -o that equals the target, and an unknown item in --what. Each
    // exits 2 and writes nothing.
    for (const std::string& call : {"transfer " + Quote(source) + " " + Quote(target),
                                    "transfer " + Quote(source) + " " + Quote(target) + " -o " + Quote(target),
                                    "transfer " + Quote(source) + " " + Quote(target) + " --what cams,colours -o "
                                        + Quote(dir_.File("o.kdx"))}) {
        const auto run = RunCli(call);
        EXPECT_EQ(run.exitCode, 2) << call;
        EXPECT_FALSE(run.err.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.File("o.kdx")));
}

} // namespace
} // namespace kamdex
