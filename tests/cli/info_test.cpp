/*
 * Checks the info verb's full report for a hand-built QARN 24 document with one extra module file.
 * It also checks how failures are reported: a missing file, a folder given as a document, a
 * missing or unknown verb, help, version, and a "--" that ends the options. Failures exit 1 with
 * the reason on stderr, and usage errors exit 2.
 */
#include "support/bytes.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::Quote;
using test::RunCli;

TEST(CliInfo, PrintsTheDeviceAndEveryModule)
{
    test::TTempDir dir;
    std::vector<uint8_t> main(1024, 0);
    main[0] = 0x23;             // software 2.3
    main[1] = 24;               // QARN 24
    main[9] = 100;              // 100 records of 8 bytes
    test::WriteBytes(dir.File("A.KDX"), main);
    // The A.M01 file beside A.KDX is loaded as module 1, so modules is 2.
    test::WriteBytes(dir.File("A.M01"), std::vector<uint8_t>(300, 0));

    const auto r = RunCli("info " + Quote(dir.File("A.KDX")));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Module 1 has no image size for this type, printed as -1, while module 0's 1024 bytes equal
    // the size the type expects.
    EXPECT_EQ(r.out,
              "path: " + dir.File("A.KDX") + "\n"
              "type code: 24\n"
              "device index: 12\n"
              "long name: QARN 24\n"
              "short name: Q 24\n"
              "supported: yes\n"
              "software version: 2.3\n"
              "modules: 2\n"
              "module 0 size: 1024\n"
              "module 0 real used size: 1024\n"
              "module 0 image size for type: 1024\n"
              "module 1 size: 300\n"
              "module 1 real used size: 300\n"
              "module 1 image size for type: -1\n"
              "filter: TQarn24Filter\n"
              "capacity: 64x32\n"
              "infoline: Q 24 V2.3 P:64 A:0 E: 0 none\n");
}

TEST(CliInfo, FailuresGoToStderrWithANonZeroExitCode)
{
    test::TTempDir dir;
    const auto missing = RunCli("info " + Quote(dir.File("none.KDX")));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.empty());
    // A missing file reports both the failed open and the zero-byte load on stderr, with empty
    // stdout.
    EXPECT_NE(missing.err.find("File open fails with code -1"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("hat 0 Byte, kann diese Datei nicht laden!"), std::string::npos) << missing.err;

    // A folder where a document is expected is named as one.
    const std::vector<std::string> verbs = {"info ", "show ", "roundtrip -o " + Quote(dir.File("out.KDX")) + " "};
    for (const auto& verb : verbs) {
        const auto folder = RunCli(verb + Quote(dir.Path().string()));
        EXPECT_EQ(folder.exitCode, 1) << verb;
        EXPECT_NE(folder.err.find("\"" + dir.Path().string() + "\" ist ein Ordner"), std::string::npos) << folder.err;
        EXPECT_EQ(folder.err.find("basic_filebuf"), std::string::npos) << folder.err;
    }

    const auto usage = RunCli("info");
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.err.find("Usage: kamdex-cli info FILE"), std::string::npos) << usage.err;

    EXPECT_EQ(RunCli("frobnicate").exitCode, 2);
}

TEST(CliInfo, HelpAndVersion)
{
    const auto help = RunCli("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("info"), std::string::npos);
    const auto verbHelp = RunCli("info --help");
    EXPECT_EQ(verbHelp.exitCode, 0);
    EXPECT_NE(verbHelp.out.find("Usage: kamdex-cli info FILE"), std::string::npos);
    const auto version = RunCli("--version");
    EXPECT_EQ(version.exitCode, 0);
    // rfind at position 0 checks that the output begins with the tool's name.
    EXPECT_EQ(version.out.rfind("kamdex-cli ", 0), 0u);
}

TEST(CliArguments, WithoutAVerbTheOverviewGoesToStderr)
{
    const auto r = RunCli("");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("Usage: kamdex-cli VERB"), std::string::npos) << r.err;
}

TEST(CliArguments, DoubleDashEndsTheOptions)
{
    struct Case {
        std::string arguments;
        int exitCode;
        std::string outStart;       // what stdout begins with
    };
    for (const Case& c : {
             // Words after "--" are arguments, however they begin.
             Case{"-- --max", 1, "text: \n"},
             Case{"-- -o", 1, "text: \n"},
             Case{"-- --help", 1, "text: \n"},
             Case{"-- 1-2 --yes", 2, ""},
             // Options before it still count; a "--" at the end changes nothing.
             Case{"--max 360 -- 10-400", 1, "text: 10-400;\nhint: \nerror: Off > maximum\n"},
             Case{"10-20 --", 0, "text: 10-20;\n"},
         }) {
        // Each case checks only how stdout begins, leaving the rest of the report open.
        const auto r = RunCli("camtext " + c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << ": " << r.err;
        // substr stops at the end of the output, so a shorter output simply fails the comparison.
        EXPECT_EQ(r.out.substr(0, c.outStart.size()), c.outStart) << c.arguments;
    }
}

} // namespace
} // namespace kamdex
