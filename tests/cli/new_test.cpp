/*
 * Checks the new verb end to end through the command-line tool. A parameterized case creates a
 * document for each compact model and inspects it with info and params. It then writes the
 * document again with roundtrip, and the two files must match byte for byte. Further tests pass
 * record and output counts. Others expect refusals for an unknown model, an unsupported record
 * count, a missing output path, and an existing file without --force.
 */
#include "support/bytes.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kamdex {
namespace {

using test::Quote;
using test::RunCli;

// One model per case: the name typed, the long name the tool reports, the filter class info names
// and the default record count.
struct NewCase {
    const char* name;           // as typed: long or short name
    const char* longName;
    const char* filterClass;
    const char* records;        // "Anzahl der Datensätze" as the page shows it
};

// Names each parameterized instance by its long name in gtest output instead of a byte dump of the
// struct.
void PrintTo(const NewCase& c, std::ostream* os)
{
    *os << c.longName;
}

class CliNewTest : public ::testing::TestWithParam<NewCase> {};

TEST_P(CliNewTest, MakesADocumentThatOpensAndSavesUnchanged)
{
    const NewCase& c = GetParam();
    test::TTempDir dir;
    const std::string doc = dir.File("new.kdx");
    // The name goes in exactly as typed, so short names, lower case and trailing blanks must all
    // resolve to the same long name.
    const auto made = RunCli("new " + Quote(c.name) + " -o " + Quote(doc));
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // rfind starting at 0 can only match at position 0, so this requires the summary line to begin
    // with the long name and a colon.
    EXPECT_EQ(made.out.rfind(std::string(c.longName) + ": ", 0), 0u) << made.out;
    EXPECT_TRUE(made.err.empty()) << made.err;

    const auto info = RunCli("info " + Quote(doc));
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find(std::string("long name: ") + c.longName + "\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("supported: yes\n"), std::string::npos);
    EXPECT_NE(info.out.find(std::string("filter: ") + c.filterClass + "\n"), std::string::npos) << info.out;

    const auto params = RunCli("params " + Quote(doc));
    ASSERT_EQ(params.exitCode, 0) << params.err;
    // The first params row is the device type, tab-separated, so the long name must be its second
    // field.
    EXPECT_EQ(params.out.rfind(std::string("Gerätetyp\t") + c.longName + "\t", 0), 0u) << params.out;
    // An empty records string skips this check; only the QARN 32 case uses it.
    if (*c.records) {
        EXPECT_NE(params.out.find(std::string("Anzahl der Datensätze\t") + c.records + "\t"), std::string::npos)
            << params.out;
    }
    EXPECT_TRUE(params.err.empty()) << params.err;

    const std::string again = dir.File("again.kdx");
    const auto roundtrip = RunCli("roundtrip " + Quote(doc) + " -o " + Quote(again));
    ASSERT_EQ(roundtrip.exitCode, 0) << roundtrip.err;
    EXPECT_TRUE(roundtrip.err.empty()) << roundtrip.err;
    // Opening and saving again must reproduce the freshly made file byte for byte.
    EXPECT_EQ(test::ReadBytes(again), test::ReadBytes(doc));
}

// Covers short names such as 'Q 1', 'MTR' and 'DO DUR', a trailing blank in 'Z 3L ' and lower case
// in 'qarn 48'.
INSTANTIATE_TEST_SUITE_P(CompactModels, CliNewTest, ::testing::Values(
    NewCase{"Q 1", "QARN 1", "TQarn1Filter", "500"},
    NewCase{"QARN 7", "QARN 7", "TQarn7Filter", "120"},
    NewCase{"Z 3L ", "ZELVO 3 light", "TZelvo3Filter", "120"},
    NewCase{"Q 9", "QARN 9", "TQarn9Filter", "400"},
    NewCase{"MTR", "Multiturn", "TQarnMTRFilter", "500"},
    NewCase{"Q 9 MT", "QARN 9 MT", "TQarn9MTFilter", "500"},
    NewCase{"Q 24", "QARN 24", "TQarn24Filter", "436"},
    NewCase{"qarn 48", "QARN 48", "TQarn48Filter", "436"},
    NewCase{"Q 64", "QARN 64", "TQarn64Filter", "436"},
    NewCase{"Q 24 MT", "QARN 24 MT", "TQarn24MTFilter", "436"},
    NewCase{"Q 48 MT", "QARN 48 MT", "TQarn48MTFilter", "436"},
    NewCase{"Q 64 MT", "QARN 64 MT", "TQarn64MTFilter", "436"},
    NewCase{"DO DUR", "QARN IB", "TInlineFilter", "436"},
    NewCase{"Q 32", "QARN 32", "TQarn32Filter", ""}));

TEST(CliNew, TakesRecordsAndOutputsTheModelOffers)
{
    test::TTempDir dir;
    const std::string doc = dir.File("q24.kdx");
    const auto made = RunCli("new 'Q 24' -o " + Quote(doc) + " --records 2000 --outputs 20");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // With 2000 records the file is 16384 bytes, against the 4096 bytes of the default document
    // made by the --force call below.
    EXPECT_EQ(made.out, "QARN 24: 2000 records, 20 outputs, Q 24 V1.0 P:64 A:20 E:S 1024 none\n");
    EXPECT_EQ(test::ReadBytes(doc).size(), 16384u);
}

TEST(CliNew, RefusesWhatItCannotMake)
{
    test::TTempDir dir;
    const std::string doc = dir.File("x.kdx");
    // An unknown model is a usage error (2), and the message repeats the name given.
    const auto unknown = RunCli("new 'QARN 99' -o " + Quote(doc));
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("QARN 99"), std::string::npos) << unknown.err;
    // 436 is what a plain new QARN 24 document shows, yet it is refused as --records with exit
    // code 1. The message lists the counts that are accepted.
    const auto records = RunCli("new 'Q 24' -o " + Quote(doc) + " --records 436");
    EXPECT_EQ(records.exitCode, 1);
    EXPECT_NE(records.err.find("500, 1000, 2000"), std::string::npos) << records.err;
    // Without -o there is nowhere to write, so this is a usage error.
    const auto noOutput = RunCli("new 'Q 24'");
    EXPECT_EQ(noOutput.exitCode, 2);
    // None of the three failed calls may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(doc));

    // An existing file is not overwritten without --force, and its three bytes must stay as they
    // were.
    test::WriteBytes(doc, {1, 2, 3});
    const auto exists = RunCli("new 'Q 24' -o " + Quote(doc));
    EXPECT_EQ(exists.exitCode, 1);
    EXPECT_EQ(test::ReadBytes(doc), (std::vector<uint8_t>{1, 2, 3}));
    const auto forced = RunCli("new 'Q 24' -o " + Quote(doc) + " --force");
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    // With --force the default document replaces it: 4096 bytes, the size when no --records is
    // given.
    EXPECT_EQ(test::ReadBytes(doc).size(), 4096u);
}

} // namespace
} // namespace kamdex
