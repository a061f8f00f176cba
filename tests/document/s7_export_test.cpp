/*
 * Checks the S7 data block export helpers. S7Arguments builds the generator's argument list from
 * the dialog fields, and S7FieldProblem refuses bad field texts before the generator starts.
 * S7GeneratorProblem tells a missing generator from one that cannot be run, and S7WriteCsv writes
 * the model's CSV into a folder it creates. The CSV tests register the device filters and build a
 * filter from a new QARN 24 image.
 */
#include "base/error.h"
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "base/text.h"
#include "devices/csv_export.h"
#include "devices/device_filters.h"
#include "devices/new_document.h"
#include "document/s7_export.h"
#include "document/texts.h"
#include "image/device_table.h"
#include "image/filter_factory.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kamdex {
namespace {

std::string FileText(const std::filesystem::path& path)
{
    // Binary mode, so the two files are compared byte for byte without line-end changes.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(S7ArgumentsTest, DefaultsGiveTheGeneratorItsOrderWithoutQuotes)
{
    const TS7Fields defaults;
    // The path comes first, unchanged, then the flags in fixed order. An empty file name still
    // gives a bare "/A=".
    EXPECT_EQ(S7Arguments("/home/Anna/Data Blocks/s7csv.csv", defaults),
              (std::vector<std::string>{"/home/Anna/Data Blocks/s7csv.csv", "/DB-Nr=1", "/Version=1.0",
                                        "/Name=Data_CMP", "/A="}))
        << "the path keeps its letter case and its blank; the list needs no quoting";

    // Field order: block number, version, name, output file name. Each is passed on as typed.
    const TS7Fields mine{"27", "2.13", "Cams_Line4", "db27 cams.awl"};
    EXPECT_EQ(S7Arguments("c.csv", mine), (std::vector<std::string>{"c.csv", "/DB-Nr=27", "/Version=2.13",
                                                                    "/Name=Cams_Line4", "/A=db27 cams.awl"}));
}

struct TFieldCase {
    TS7Fields fields;
    std::string_view problem;       // empty: accepted
};

class S7FieldTest : public ::testing::TestWithParam<TFieldCase> {};

TEST_P(S7FieldTest, EachFieldIsCheckedBeforeTheGeneratorStarts)
{
    const auto& c = GetParam();
    // An engaged optional holds the message for the first bad field.
    const auto problem = S7FieldProblem(c.fields);
    if (c.problem.empty())
        EXPECT_FALSE(problem) << *problem;
    else
        EXPECT_EQ(problem.value_or(""), c.problem);
}

// Block numbers run from 1 to 65535 with no blanks. A version needs digits on both sides of one
// dot and nothing else. A name may not be empty or hold a blank or quote. A file name may not hold
// a quote or a line break. The default fields pass.
INSTANTIATE_TEST_SUITE_P(Fields, S7FieldTest, ::testing::Values(
    TFieldCase{{}, ""},
    TFieldCase{{"65535", "15.15", "A", "out.awl"}, ""},
    TFieldCase{{"0", "1.0", "Data_CMP", ""}, kS7BadBlockNumber},
    TFieldCase{{"65536", "1.0", "Data_CMP", ""}, kS7BadBlockNumber},
    TFieldCase{{" 1", "1.0", "Data_CMP", ""}, kS7BadBlockNumber},
    TFieldCase{{"", "1.0", "Data_CMP", ""}, kS7BadBlockNumber},
    TFieldCase{{"1", "1", "Data_CMP", ""}, kS7BadVersion},
    TFieldCase{{"1", "1.0 /A=x", "Data_CMP", ""}, kS7BadVersion},
    TFieldCase{{"1", ".0", "Data_CMP", ""}, kS7BadVersion},
    TFieldCase{{"1", "1.0", "", ""}, kS7BadName},
    TFieldCase{{"1", "1.0", "Data CMP", ""}, kS7BadName},
    TFieldCase{{"1", "1.0", "Data\"CMP", ""}, kS7BadName},
    TFieldCase{{"1", "1.0", "Data_CMP", "a\"b"}, kS7BadFileName},
    TFieldCase{{"1", "1.0", "Data_CMP", "a\nb"}, kS7BadFileName}));

TEST(S7GeneratorTest, MissingFoldersAndPlainFilesAreNamedAsSuch)
{
    test::TTempDir dir;
    const std::string program = dir.File("S7DBGenerator");
    // A file that exists but has no execute permission yet.
    std::ofstream(program) << "#!/bin/sh\n";
    namespace fs = std::filesystem;

    EXPECT_EQ(S7GeneratorProblem(program).value_or(""), Sprintf(kS7GeneratorNotExecutable, program))
        << "a file without execute permission";
    // With owner execute added, the same file is accepted.
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
    EXPECT_FALSE(S7GeneratorProblem(program));
    // A folder is reported as not executable, not as missing.
    EXPECT_EQ(S7GeneratorProblem(dir.Path().string()).value_or(""), Sprintf(kS7GeneratorNotExecutable, dir.Path().string()));
    EXPECT_EQ(S7GeneratorProblem(dir.File("gone")).value_or(""), Sprintf(kS7GeneratorMissing, dir.File("gone")));
    // An empty path counts as missing.
    EXPECT_EQ(S7GeneratorProblem("").value_or(""), Sprintf(kS7GeneratorMissing, ""));
}

TEST(S7CsvTest, TheModelsExportIsWrittenIntoANewFolder)
{
    RegisterDeviceFilters();
    TScriptedUserInteraction ui;
    auto filter = TFilterTool::FilterFromImage(NewDocumentImage(DeviceIndexByName("QARN 24").value()), ui);
    test::TTempDir dir;
    // A nested folder that does not exist yet, so S7WriteCsv has to create both levels.
    const std::string folder = dir.File("per-user/data");

    const std::string path = S7WriteCsv(folder, *filter);

    // The CSV always gets the name s7csv.csv inside the given folder.
    EXPECT_EQ(std::filesystem::path(path), std::filesystem::path(folder) / "s7csv.csv");
    ExportCsv(dir.File("plain.csv"), *filter);
    const std::string written = FileText(path);
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written, FileText(dir.File("plain.csv"))) << "the generator gets the model's ordinary CSV export";
}

TEST(S7CsvTest, AFolderThatCannotBeMadeRaises)
{
    RegisterDeviceFilters();
    TScriptedUserInteraction ui;
    auto filter = TFilterTool::FilterFromImage(NewDocumentImage(DeviceIndexByName("QARN 24").value()), ui);
    test::TTempDir dir;
    // A plain file occupies the folder's path, so the folder cannot be created there.
    std::ofstream(dir.File("occupied")) << "a file, not a folder";

    EXPECT_THROW(S7WriteCsv(dir.File("occupied"), *filter), KamdexError);
}

} // namespace
} // namespace kamdex
