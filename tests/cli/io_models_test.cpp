// kamdex-cli with the I/O-mapped and multi-module models: info, params, show, set, check,
// roundtrip and new.
#include "devices/io_fixture.h"
#include "support/bytes.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::Quote;
using test::RunCli;

// A QARN 100 of 32 pins with an incremental encoder, a cam on I/O20 and a name on I/O3.
std::string Qarn100Document(const test::TTempDir& dir, uint8_t outputs = 24)
{
    auto image = test::IoImage({.maxIo = 32, .outputs = outputs});
    test::PutRecord(*image, 1, test::Rec(0x00, 19, 100, 200));
    test::PutRecord(*image, 2, {0x40, 0x02, 'S', 't', 'a', 'r', 't', ' '});
    const std::string path = dir.File("q100.kdx");
    image->SaveToFile(path);
    return path;
}

std::string Qarn2000Document(const test::TTempDir& dir)
{
    // Module 0 has 16 pins, 8 outputs and 8 logic inputs, and module 1 has 8 pins. The cam goes
    // into module 1, and module 0 is selected again before saving.
    test::TMultiImageLayout layout;
    layout.modules = {test::TModuleLayout{.pins = 16, .outputs = 8, .logicInputs = 8}, test::TModuleLayout{.pins = 8}};
    auto image = test::MultiImage(layout);
    image->SelectModule(1);
    test::PutRecord(*image, 1, test::Rec(3, 0x02, 10, 20));
    image->SelectModule(0);
    const std::string path = dir.File("q2000.kdx");
    image->SaveToFile(path);
    return path;
}

TEST(CliIoModels, InfoParamsAndShow)
{
    test::TTempDir dir;
    const std::string doc = Qarn100Document(dir);
    const auto info = RunCli("info " + Quote(doc));
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("filter: TQarn100Filter\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("infoline: Q 100 V2.5 P:64 A:32 E:I 1000 bitwise\n"), std::string::npos) << info.out;

    const auto params = RunCli("params " + Quote(doc));
    ASSERT_EQ(params.exitCode, 0) << params.err;
    EXPECT_NE(params.out.find("Max I/O's\t32\tro cat=0 hw\n"), std::string::npos) << params.out;
    // Program Start offers not mapped or one of I/O3 to I/O8, in category 2.
    EXPECT_NE(params.out.find("Program Start\tnot mapped\trw pick=not mapped|I/O3|I/O4|I/O5|I/O6|I/O7|I/O8 cat=2 sw\n"),
              std::string::npos)
        << params.out;

    const auto show = RunCli("show " + Quote(doc));
    ASSERT_EQ(show.exitCode, 0) << show.err;
    EXPECT_NE(show.out.find("output I/O20\tname=\tcams=100-200;"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("output I/O3\tname=Start\t"), std::string::npos) << show.out;

    const auto multi = RunCli("show " + Quote(Qarn2000Document(dir)) + " --program 3");
    ASSERT_EQ(multi.exitCode, 0) << multi.err;
    EXPECT_NE(multi.out.find("output M1:I/O19\tname=\tcams=10-20;"), std::string::npos) << multi.out;
}

TEST(CliIoModels, CheckPrintsTheFindings)
{
    test::TTempDir dir;
    const auto clean = RunCli("check " + Quote(Qarn100Document(dir)));
    EXPECT_EQ(clean.exitCode, 0) << clean.err;
    EXPECT_EQ(clean.out, "Keine Fehler gefunden\n");

    const std::string doc = Qarn100Document(dir);
    const std::string mapped = dir.File("mapped.kdx");
    // Both mappings use I/O5, which check reports as a conflict. Set without an answer refuses to
    // save with exit 1, and --answer ignore writes the document anyway.
    const std::string maps = " " + Quote("Program Start=I/O5") + " " + Quote("Programm 2=I/O5");
    // Saving asks about the findings; the safe answer keeps the document unwritten.
    EXPECT_EQ(RunCli("set " + Quote(doc) + maps + " -o " + Quote(mapped)).exitCode, 1);
    const auto set = RunCli("set " + Quote(doc) + maps + " -o " + Quote(mapped) + " --answer ignore");
    ASSERT_EQ(set.exitCode, 0) << set.err;
    const auto findings = RunCli("check " + Quote(mapped));
    EXPECT_EQ(findings.exitCode, 1);
    // check exits 1 and prints the finding with the clashing mapping on an indented second line. A
    // clean document prints Keine Fehler gefunden and exits 0.
    EXPECT_EQ(findings.out, "Program Start Mapping nutzt I/O5 Pin.\n   Programm 2 nutzt den gleichen I/O Pin.\n");
}

TEST(CliIoModels, SavingInconsistentDataAsksCancelOrIgnore)
{
    test::TTempDir dir;
    const std::string doc = Qarn100Document(dir, 31);      // 30 pins are left by the encoder
    const std::string out = dir.File("out.kdx");
    // With one output more than the pins left, roundtrip refuses without an answer and saves with
    // --answer ignore.
    const auto refused = RunCli("roundtrip " + Quote(doc) + " -o " + Quote(out));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("Data inconsistent"), std::string::npos) << refused.err;
    const auto ignored = RunCli("roundtrip " + Quote(doc) + " -o " + Quote(out) + " --answer ignore");
    EXPECT_EQ(ignored.exitCode, 0) << ignored.err;
}

TEST(CliIoModels, RoundtripKeepsEveryModuleFile)
{
    test::TTempDir dir;
    const std::string doc = Qarn2000Document(dir);
    const std::string out = dir.File("out.kdx");
    const auto roundtrip = RunCli("roundtrip " + Quote(doc) + " -o " + Quote(out));
    ASSERT_EQ(roundtrip.exitCode, 0) << roundtrip.err;
    // A multi-module roundtrip must print nothing on stderr.
    EXPECT_TRUE(roundtrip.err.empty()) << roundtrip.err;
    const auto again = dir.File("again.kdx");
    // A second roundtrip gives the same main and module files, and out.M01 was written beside
    // out.kdx and is not empty.
    ASSERT_EQ(RunCli("roundtrip " + Quote(out) + " -o " + Quote(again)).exitCode, 0);
    EXPECT_EQ(test::ReadBytes(again), test::ReadBytes(out));
    EXPECT_EQ(test::ReadBytes(dir.File("again.M01")), test::ReadBytes(dir.File("out.M01")));
    EXPECT_FALSE(test::ReadBytes(dir.File("out.M01")).empty());
}

TEST(CliIoModels, NewDocumentsOfEveryModel)
{
    test::TTempDir dir;
    const std::vector<std::pair<std::string, std::string>> models = {
        {"QARN 100", "QARN 100: 1000 records, 16 outputs, Q 100 V1.0 P:64 A:48 E:S 1024 bitwise\n"},
        {"Q 90", "QARN 90: 1000 records, 8 outputs, Q 90 V1.0 P:64 A:48 E:S 1024 bitwise\n"},
        {"ZELVO 100", "ZELVO 100: 1000 records, 48 outputs, Z 100 V1.0 P:64 A:48 E:S 1024 bitwise\n"},
        {"ZELVO 4", "ZELVO 4: 500 records, 64 outputs, Z 4 V1.0 P:64 A:64 E:S (1024x 1024) 1 bitwise\n"},
        {"ZELVO 80", "ZELVO 80: 500 records, 16 outputs, Z 80 V1.0 P:64 A:16 E:A 1024 bitwise\n"},
        {"QARN 2000 --modules 16,16,8 --records 1000",
         "QARN 2000: 1000 records, 8 outputs, Q 2000 V1.0 P:256 IO:40 E:S 1024 (3 modules)\n"},
        {"Q 200", "QARN 200: 500 records, 8 outputs, Q 200 V1.0 P:256 IO:32 E:S 1024 (2 modules)\n"}};
    for (size_t i = 0; i < models.size(); ++i) {
        // Text from the first " --" holds extra options, and the model name before it is quoted as
        // one word. For example, "QARN 2000 --modules 16,16,8 --records 1000" gives the name QARN
        // 2000 and the rest " --modules 16,16,8 --records 1000". Without options, find gives npos,
        // substr takes the whole entry and the rest is empty.
        const size_t space = models[i].first.find(" --");
        const std::string name = models[i].first.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : models[i].first.substr(space);
        const std::string doc = dir.File("new" + std::to_string(i) + ".kdx");
        const auto made = RunCli("new " + Quote(name) + rest + " -o " + Quote(doc));
        ASSERT_EQ(made.exitCode, 0) << made.err;
        EXPECT_EQ(made.out, models[i].second);
        // Every new document must pass check and survive a roundtrip byte for byte.
        const auto check = RunCli("check " + Quote(doc));
        EXPECT_EQ(check.exitCode, 0) << check.out;
        const std::string again = dir.File("again" + std::to_string(i) + ".kdx");
        const auto roundtrip = RunCli("roundtrip " + Quote(doc) + " -o " + Quote(again));
        ASSERT_EQ(roundtrip.exitCode, 0) << roundtrip.err;
        EXPECT_EQ(test::ReadBytes(again), test::ReadBytes(doc)) << name;
    }
    // Entry 5 is the QARN 2000 with three modules, so its third module is new5.M02 with 192 bytes.
    EXPECT_EQ(test::ReadBytes(dir.File("new5.M02")).size(), 192u);
    // --modules is refused for a model without modules, for a non-numeric entry and for a module
    // of 17 pins.
    EXPECT_NE(RunCli("new " + Quote("QARN 24") + " --modules 8 -o " + Quote(dir.File("x.kdx"))).exitCode, 0);
    EXPECT_NE(RunCli("new " + Quote("QARN 2000") + " --modules 8,x -o " + Quote(dir.File("y.kdx"))).exitCode, 0);
    EXPECT_NE(RunCli("new " + Quote("QARN 2000") + " --modules 8,17 -o " + Quote(dir.File("z.kdx"))).exitCode, 0);
}

} // namespace
} // namespace kamdex
