// kamdex-cli export, import and comment against documents made by the project's own code.
#include "base/format.h"
#include "base/texts.h"
#include "devices/csv_texts.h"
#include "devices/device_filters.h"
#include "devices/new_document.h"
#include "image/device_table.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "support/bytes.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kamdex {
namespace {

using test::Quote;
using test::RunCli;

// A QARN 24 document with the cams 10-20 on output 1 and 100-200 on output 2 of program 1.
std::string WriteDocument(const test::TTempDir& dir)
{
    // Device filters are registered before the new image is turned into a filter.
    RegisterDeviceFilters();
    TSilentUserInteraction ui;
    auto filter = TFilterTool::FilterFromImage(NewDocumentImage(*DeviceIndexByName("QARN 24")), ui);
    // Program and output are state of the filter. The first cam goes to output 1 of the program
    // selected at first, which the export shows as program 0. Then program 1, output 2 gets the
    // second cam.
    filter->SelectOutput(1);
    filter->SetCamText("10-20");
    filter->SelectProgram(1);
    filter->SelectOutput(2);
    filter->SetCamText("100-200");
    const std::string path = dir.File("A.KDX");
    // EXPECT instead of ASSERT because ASSERT cannot be used in a function that returns a value. A
    // failed save is reported, but the path is still returned.
    EXPECT_TRUE(SaveDocument(*filter, path));
    return path;
}

std::string ReadText(const std::string& path)
{
    const auto bytes = test::ReadBytes(path);
    // The bytes become the string unchanged, so the CSV's CRLF line ends stay visible to find.
    return {bytes.begin(), bytes.end()};
}

TEST(CliCsv, ExportWritesBesideTheDocumentAndImportGivesTheCamsBack)
{
    test::TTempDir dir;
    const auto doc = WriteDocument(dir);
    const auto before = test::ReadBytes(doc);

    const auto exported = RunCli("export " + Quote(doc));
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string csv = dir.File("A.CSV");
    // Without -o the CSV gets the document's name with the CSV extension in the same folder, here
    // A.CSV beside A.KDX. The import goes to import.kdx in that folder.
    EXPECT_EQ(exported.out, Sprintf(kCsvExported, csv) + "\n");
    // Each row gives program, output, on value and off value, matching the two cams written by
    // WriteDocument.
    EXPECT_NE(ReadText(csv).find("\r\nAngleAngleCam,0,1,10,20\r\nAngleAngleCam,1,2,100,200\r\n"), std::string::npos);

    const auto imported = RunCli("import " + Quote(doc) + " " + Quote(csv));
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, dir.File("import.kdx") + "\n");
    const auto shown = RunCli("show " + Quote(dir.File("import.kdx")));
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("cams=10-20;"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("cams=100-200;"), std::string::npos) << shown.out;
    // Neither export nor import changes the source document.
    EXPECT_EQ(test::ReadBytes(doc), before);
}

TEST(CliCsv, ExportAndImportTakeAnOutputPath)
{
    test::TTempDir dir;
    const auto doc = WriteDocument(dir);
    ASSERT_EQ(RunCli("export " + Quote(doc) + " -o " + Quote(dir.File("x.csv"))).exitCode, 0);
    const auto r = RunCli("import " + Quote(doc) + " " + Quote(dir.File("x.csv")) + " -o " + Quote(dir.File("B.KDX")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, dir.File("B.KDX") + "\n");
    // Given -o, the default import.kdx is not created.
    EXPECT_FALSE(std::filesystem::exists(dir.File("import.kdx")));
}

TEST(CliCsv, ImportOfAMalformedNumberFailsWithTheLine)
{
    test::TTempDir dir;
    const auto doc = WriteDocument(dir);
    const std::string text = "Configuration\nAngleAngleCam,0,1,ten,20\n";
    test::WriteBytes(dir.File("bad.csv"), std::vector<uint8_t>(text.begin(), text.end()));
    const auto r = RunCli("import " + Quote(doc) + " " + Quote(dir.File("bad.csv")));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(Sprintf(kCsvBadNumber, 2, "ten")), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("import.kdx")));
}

// Refusals name the path or the model on stderr and exit 1, never with an internal error, and no
// import document is written.
TEST(CliCsv, WhatCannotBeReadOrWrittenIsRefusedWithItsName)
{
    test::TTempDir dir;
    const auto doc = WriteDocument(dir);
    const std::string folder = dir.File("folder.csv");
    // A folder named like a CSV file makes both reading and writing fail with EISDIR. Its strerror
    // text is built here too, so the check does not rely on the platform's wording.
    std::filesystem::create_directory(folder);
    ASSERT_EQ(RunCli("export " + Quote(doc)).exitCode, 0);
    auto bytes = test::ReadBytes(doc);
    bytes[1] = 34;      // QARN 32 HS: no filter of its own
    test::WriteBytes(dir.File("HS.KDX"), bytes);
    struct Case {
        std::string command;
        std::string message;
    };
    const Case cases[] = {
        {"import " + Quote(doc) + " " + Quote(folder), Sprintf(kCsvCannotReadFile, folder, std::strerror(EISDIR))},
        {"export " + Quote(doc) + " -o " + Quote(folder), Sprintf(kCannotWriteFile, folder, std::strerror(EISDIR))},
        {"export " + Quote(doc) + " -o " + Quote(folder + "/"),
         Sprintf(kCannotWriteFile, folder + "/", std::strerror(EISDIR))},
        {"import " + Quote(dir.File("HS.KDX")) + " " + Quote(dir.File("A.CSV")), Sprintf(kCsvNoRecordLayout, "QARN 32 HS")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const auto r = RunCli(c.command);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Each refusal must come from the verb's own check, not from the tool's internal error
        // path.
        EXPECT_EQ(r.err.find("internal error"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.File("import.kdx")));
    }
}

TEST(CliCsv, CommentIsSetPerLanguageAndShown)
{
    test::TTempDir dir;
    const auto doc = WriteDocument(dir);
    const auto b = dir.File("B.KDX");
    const auto c = dir.File("C.KDX");
    // Set without --language, the comment reads back under Englisch and also with no language. A
    // language with nothing set reads back as an empty line, and an unknown language name is a
    // usage error.
    ASSERT_EQ(RunCli("comment " + Quote(doc) + " --set " + Quote("Tom's press") + " -o " + Quote(b)).exitCode, 0);
    ASSERT_EQ(RunCli("comment " + Quote(b) + " --language Deutsch --set " + Quote("Presse & Co") + " -o " + Quote(c))
                  .exitCode, 0);
    EXPECT_EQ(RunCli("comment " + Quote(c) + " --language Englisch").out, "Tom's press\n");
    EXPECT_EQ(RunCli("comment " + Quote(c)).out, "Tom's press\n");
    EXPECT_EQ(RunCli("comment " + Quote(c) + " --language Italienisch").out, "\n");
    EXPECT_EQ(RunCli("comment " + Quote(c) + " --language Klingonisch").exitCode, 2);
}

TEST(CliCsv, WrongCallsAreUsageErrors)
{
    test::TTempDir dir;
    const auto doc = WriteDocument(dir);
    // A --set without -o, an -o without --set, an import without a CSV and an export without a
    // document are all usage errors.
    EXPECT_EQ(RunCli("comment " + Quote(doc) + " --set x").exitCode, 2);
    EXPECT_EQ(RunCli("comment " + Quote(doc) + " -o " + Quote(dir.File("B.KDX"))).exitCode, 2);
    EXPECT_EQ(RunCli("import " + Quote(doc)).exitCode, 2);
    EXPECT_EQ(RunCli("export").exitCode, 2);
}

} // namespace
} // namespace kamdex
