/*
 * Runs the params, set, cams, show and roundtrip verbs on a small QARN 2 document, written byte
 * for byte from module 0 of a test image. Params prints name, value and attributes separated by
 * tabs. Set and cams write a new document only when every value is accepted. Roundtrip must save
 * the loaded bytes unchanged, and it refuses invalid records or drops them when asked.
 */
#include "image/filter_test_image.h"
#include "support/bytes.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kamdex {
namespace {

using test::Quote;
using test::RunCli;

// A QARN 2 document: 360 positions, 8 outputs, bitwise dead times, a cam on program 1 output 3,
// an on dead time of 100 on output 1 and the name "Presse" on output 1.
std::string WriteDocument(const test::TTempDir& dir, const std::string& name = "A.KDX",
                          void (*edit)(TEEROM&) = nullptr)
{
    // The records and the name are put in before the optional edit, so an edit sees them and may
    // change them. Only the first Size bytes of module 0 are written.
    auto image = test::BaseImage({.outputs = 8, .deadTimeMode = 2, .flags = 4});
    test::PutRecord(*image, 1, {0x21, 0x06, 0x40, 0xC8});
    test::PutRecord(*image, 2, {0x00, 0x06, 0x40, 0x64});
    test::PutName(*image, 32 + 4 * 436, "Presse");
    if (edit)
        edit(*image);
    const auto& module = image->Module(0);
    const std::string path = dir.File(name);
    test::WriteBytes(path, std::vector<uint8_t>(module.Data.begin(), module.Data.begin() + module.Size));
    return path;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Only text ended by a newline counts as a line, so "a\nb" gives just {"a"} and tests compare
    // only complete lines.
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    return lines;
}

TEST(CliParams, ListsTheAvailableParametersInDisplayOrder)
{
    test::TTempDir dir;
    const auto doc = WriteDocument(dir);
    const auto r = RunCli("params " + Quote(doc));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Gerätetyp\tQARN 2\tro cat=0 hw");
    EXPECT_EQ(lines[1], "Softwareversion\t2.3\tro cat=0 sw");
    EXPECT_EQ(lines[2], "Anzahl der Datensätze\t436\trw pick=436|936|1936 cat=0 sw");
    // The label keeps the trailing space the tool prints with it.
    EXPECT_NE(r.out.find("\nNullverschiebung \t0\trw range=0..359 cat=0 sw\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nGebertyp\tabsolute parallel\trw pick=absolute parallel|incremental(24V)|"
                         "SSI singleturn|DSI|Timer|SSI/DSI cat=0 hw rebuild\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Eigene Netz-ID"), std::string::npos);

    // --all also lists parameters this model lacks, marked absent, for 112 lines in all. The
    // checksum is not listed even then.
    const auto all = RunCli("params --all " + Quote(doc));
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(Lines(all.out).size(), 112u);
    EXPECT_NE(all.out.find("\nEigene Netz-ID\t0\tabsent ro cat=0 sw\n"), std::string::npos) << all.out;
    EXPECT_EQ(all.out.find("Checksumme"), std::string::npos);
}

TEST(CliSet, AppliesTheAcceptanceRuleAndSaves)
{
    test::TTempDir dir;
    const auto doc = WriteDocument(dir);
    const auto out = dir.File("B.KDX");
    // Both assignments are applied in one call, and the output holds one acceptance line, for
    // Nullverschiebung.
    const auto r = RunCli("set " + Quote(doc) + " Nullverschiebung=12 Gebertyp=Timer " + " -o " + Quote(out));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "12 in Range 0 - 359\n");
    const auto bytes = test::ReadBytes(out);
    ASSERT_EQ(bytes.size(), 2048u);
    // The value is a big-endian word in bytes 16 and 17: 12 is stored as 0 and 12.
    EXPECT_EQ(bytes[16] * 256 + bytes[17], 12);
    EXPECT_EQ(bytes[4] >> 5, 1);                        // Timer
    EXPECT_EQ(bytes[32], 0x21);                         // the cams stay

    struct Refusal {
        const char* assignment;
        const char* message;
    };
    // Each refusal exits 1, states its reason on stderr and leaves C.KDX unwritten. The quoted
    // form shows a space before the equals sign still finds the parameter, and a non-numeric value
    // is reported as out of range.
    for (const Refusal& refusal : {Refusal{"\"Nullverschiebung =400\"", "400 NOT in Range 0 - 359"},
                                   Refusal{"Outputs=3", "\"Outputs\" cannot be changed in this document"},
                                   Refusal{"Nullverschiebung=x", "x NOT in Range 0 - 359"},
                                   Refusal{"Zylinder=3", "Unknown parametertype Zylinder"}}) {
        const auto none = dir.File("C.KDX");
        const auto refused = RunCli("set " + Quote(doc) + " " + refusal.assignment + " -o " + Quote(none));
        EXPECT_EQ(refused.exitCode, 1) << refusal.assignment;
        EXPECT_NE(refused.err.find(refusal.message), std::string::npos) << refused.err;
        EXPECT_FALSE(std::filesystem::exists(none)) << refusal.assignment;
    }
    // Without -o, set is a usage error.
    EXPECT_EQ(RunCli("set " + Quote(doc) + " Nullverschiebung=1").exitCode, 2);
}

TEST(CliCams, PrintsAndSetsAnOutputsCams)
{
    test::TTempDir dir;
    const auto doc = WriteDocument(dir);
    const auto shown = RunCli("cams " + Quote(doc) + " --program 1 --output 3");
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, "100-200;\n");

    const auto out = dir.File("B.KDX");
    const auto set = RunCli("cams " + Quote(doc) + " --program 0 --output 2 --set '30-40;10-20' -o " + Quote(out));
    ASSERT_EQ(set.exitCode, 0) << set.err;
    // The cam list is printed sorted, both when it is set and when it is read back.
    EXPECT_EQ(set.out, "10-20;30-40;\n");
    const auto back = RunCli("cams " + Quote(out) + " --program 0 --output 2");
    EXPECT_EQ(back.out, "10-20;30-40;\n");

    struct Problem {
        const char* text;
        const char* message;
    };
    // 400-5 is refused because 400 lies past 359, the last of the 360 positions.
    for (const Problem& p : {Problem{"10-20;400-5", "Value 400 exceeds maximum of 359"},
                             Problem{"5#100", "Angle Time Cams not allowed"},
                             Problem{"10-", "OFF Point"}}) {
        const auto none = dir.File("C.KDX");
        const auto r = RunCli("cams " + Quote(doc) + " --program 0 --output 2 --set " + Quote(p.text) + " -o "
                              + Quote(none));
        EXPECT_EQ(r.exitCode, 1) << p.text;
        EXPECT_NE(r.err.find(p.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(none)) << p.text;
    }
    // Program 16 is refused with exit 1, while a missing --output is a usage error.
    EXPECT_EQ(RunCli("cams " + Quote(doc) + " --program 16 --output 1").exitCode, 1);
    EXPECT_EQ(RunCli("cams " + Quote(doc) + " --program 0").exitCode, 2);
}

TEST(CliShow, PrintsTheModelAsText)
{
    test::TTempDir dir;
    const auto doc = WriteDocument(dir);
    const auto r = RunCli("show " + Quote(doc));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Outputs with no name, cams or dead times are left out here, and each shown output is grouped
    // under its program.
    EXPECT_EQ(r.out,
              "program 0\n"
              "output 1\tname=Presse\tcams=\tdead times=100.0/100.0\tdirection=none\n"
              "program 1\n"
              "output 3\tname=\tcams=100-200;\tdead times=0.0/0.0\tdirection=none\n");
    const auto one = RunCli("show " + Quote(doc) + " --program 1");
    EXPECT_EQ(one.out, "program 1\noutput 3\tname=\tcams=100-200;\tdead times=0.0/0.0\tdirection=none\n");
}

TEST(CliRoundtrip, SavesTheSameBytesAndRefusesInvalidRecords)
{
    test::TTempDir dir;
    const auto doc = WriteDocument(dir, "A.KDX", [](TEEROM& image) {
        // Sums bytes 4 to 13 into the word at 14, then updates the checksum after that change.
        uint32_t sum = 0;
        for (uint32_t a = 4; a <= 13; ++a)
            sum += image.GetByte(a);
        image.SetWord(14, static_cast<uint16_t>(sum));
        image.UpdateChecksum();
    });
    const auto out = dir.File("B.KDX");
    const auto r = RunCli("roundtrip " + Quote(doc) + " -o " + Quote(out));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(test::ReadBytes(out), test::ReadBytes(doc));

    const auto bad = WriteDocument(dir, "BAD.KDX", [](TEEROM& image) {
        test::PutRecord(image, 3, {0x02, 0x16, 0x80, 0x0A});    // on 360: beyond the position range
    });
    const auto refused = RunCli("roundtrip " + Quote(bad) + " -o " + Quote(out + "2"));
    // A record outside the position range makes a plain roundtrip exit 2 with the German message
    // naming the cam, and nothing is written. --keep-valid drops that record and saves.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("Nocke (360, 10) befindet sich nicht im gültigen Bereich!"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::filesystem::exists(out + "2"));

    const auto kept = RunCli("roundtrip --keep-valid " + Quote(bad) + " -o " + Quote(out + "3"));
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    const auto bytes = test::ReadBytes(out + "3");
    ASSERT_GE(bytes.size(), 48u);
    // Records take four bytes from offset 32, so record 3 begins at 40, while record 1 at 32 keeps
    // its first byte.
    EXPECT_EQ(bytes[32 + 8], 0xFF);                     // the invalid record is gone
    EXPECT_EQ(bytes[32], 0x21);
}

} // namespace
} // namespace kamdex
