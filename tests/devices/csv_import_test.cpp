// The comma-separated import: round trips through the export for every record family, the line
// rules, and input the document cannot hold.
#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "devices/csv_export.h"
#include "devices/csv_import.h"
#include "devices/csv_texts.h"
#include "devices/io_new_document.h"
#include "devices/io_fixture.h"
#include "image/document_file.h"
#include "image/filter_document.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include "device_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace kamdex {
namespace {

using test::ModelIndex;
using test::ModelText;
using test::NewImage;
using test::TOpenedDocument;

// CSV files are ISO-8859-1.
void WriteText(const std::string& path, const std::string& utf8)
{
    const std::string text = Utf8ToLatin1(utf8);
    test::WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Cams, an angle-time cam where the model allows one, dead times, names and directions, as far
// as the model keeps each of them.
void FillModel(TQarnFilter& f)
{
    const int rows = CsvRows(f);
    std::vector<int> outputs;
    for (int o = 1; o <= rows; ++o)
        if (f.IsOutput(o))
            outputs.push_back(o);
    ASSERT_GE(outputs.size(), 3u);
    const uint32_t range = f.GetPositionRange();
    ASSERT_GT(range, 300u);
    f.SelectProgram(0);
    f.SelectOutput(outputs[0]);
    f.SetCamText("10-20;30-40;");
    f.SelectOutput(outputs[2]);
    f.AddCamToCurrentOutput(TCam(range - 10, 5));
    f.SelectProgram(1);
    f.SelectOutput(outputs[1]);
    f.SetCamText("100-200;");
    for (const int o : outputs)
        if (f.AngleTimeAllowed(o)) {
            f.SelectProgram(0);
            f.SelectOutput(o);
            f.AddCamToCurrentOutput(TCam(50, 250, kCamAngleTime));
            break;
        }
    if (f.GetDeadTimeMode() != 0) {
        f.SelectProgram(0);
        f.SelectOutput(outputs[0]);
        f.SetDeadTime(0, 5);
        f.SetDeadTime(1, 3);
        f.SelectProgram(1);
        f.SetDeadTime(0, 7);
    }
    f.SetStoreNames(true);
    if (f.GetStoreNames()) {
        f.SetOutputName(outputs[0], "Presse, links");
        f.SetOutputName(outputs[1], "Ölpumpe");
    }
    if (f.GetDirectionOutputs()) {
        if (f.DirectionMode() == 1) {
            f.SetDirectionOf(outputs[0], 1);
            f.SetDirectionOf(outputs[1], 2);
        } else {
            f.SetDirection(2);
        }
    }
}

struct TFamilyCase {
    const char* name;
    std::function<std::unique_ptr<TEEROM>()> image;
};

class CsvRoundTrip : public ::testing::TestWithParam<TFamilyCase> {};

TEST_P(CsvRoundTrip, ExportThenImportGivesBackTheModel)
{
    test::TTempDir dir;
    TOpenedDocument doc(GetParam().image());
    ASSERT_TRUE(doc.filter);
    FillModel(*doc);
    // What the document's own image keeps of the model (names may be shortened by a layout).
    TScriptedUserInteraction ui({Answer::Ok});
    doc->UpdateImage();
    SaveDocumentImage(*doc->Image(), dir.File("orig.kdx"));
    const std::string expected = ModelText(*OpenDocument(dir.File("orig.kdx"), ui));
    const std::string before = ModelText(*doc);
    ExportCsv(dir.File("A.CSV"), *doc);
    ui.Clear();

    const std::string written = ImportCsv(*doc, dir.File("A.KDX"), dir.File("A.CSV"), ui);
    EXPECT_EQ(written, dir.File("import.kdx"));
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{});
    const auto back = OpenDocument(written, ui);
    EXPECT_EQ(back->ClassName(), doc->ClassName());
    EXPECT_EQ(ModelText(*back), expected);
    // The document itself is untouched and no settings file was written for the copy.
    EXPECT_EQ(ModelText(*doc), before);
    EXPECT_FALSE(std::filesystem::exists(dir.File("import.kamdex")));
}

INSTANTIATE_TEST_SUITE_P(
    Families, CsvRoundTrip,
    ::testing::Values(TFamilyCase{"Qarn1", [] { return NewImage("QARN 1"); }},
                      TFamilyCase{"Qarn9", [] { return NewImage("QARN 9"); }},
                      TFamilyCase{"Multiturn", [] { return NewImage("Multiturn"); }},
                      TFamilyCase{"Qarn24", [] { return NewImage("QARN 24"); }},
                      TFamilyCase{"Qarn64MT", [] { return NewImage("QARN 64 MT"); }},
                      TFamilyCase{"QarnIB", [] { return NewImage("QARN IB"); }},
                      TFamilyCase{"Qarn32", [] { return NewImage("QARN 32"); }},
                      TFamilyCase{"Qarn100", [] { return test::IoImage({}); }},
                      TFamilyCase{"Zelvo100", [] { return test::IoImage({.typeCode = 19}); }},
                      TFamilyCase{"Qarn2000", [] {
                          return test::MultiImage({.modules = {test::TModuleLayout{}, test::TModuleLayout{}}});
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// A QARN 24 with bitwise dead times and room for `records` records.
struct TImportFixture : ::testing::Test {
    test::TTempDir dir;
    TScriptedUserInteraction ui{{Answer::Ok}};
    std::unique_ptr<TOpenedDocument> doc;

    void SetUp() override
    {
        auto image = NewImage("QARN 24");
        image->SetByte(13, 2);
        doc = std::make_unique<TOpenedDocument>(std::move(image));
    }

    std::unique_ptr<TQarnFilter> Import(const std::string& csv)
    {
        WriteText(dir.File("in.csv"), csv);
        const auto path = ImportCsv(**doc, dir.File("A.KDX"), dir.File("in.csv"), ui, dir.File("out.kdx"));
        return OpenDocument(path, ui);
    }

    static std::string Cams(TQarnFilter& f, int program, int output)
    {
        f.SelectProgram(program);
        f.SelectOutput(output);
        return f.GetCamText();
    }
};

TEST_F(TImportFixture, ConfigurationLinesAloneGiveADocumentWithoutCams)
{
    (*doc)->SelectOutput(1);
    (*doc)->SetCamText("10-20");
    std::string csv;
    for (const auto& line : CsvExportLines(**doc))
        if (line.rfind("Angle", 0) != 0)
            csv += line + "\r\n";
    const auto back = Import(csv);
    EXPECT_EQ(back->UsedRecordCount(), 0);
    EXPECT_EQ(back->GetParamText(kParamOutputs), (*doc)->GetParamText(kParamOutputs));
}

TEST_F(TImportFixture, FieldsAreTrimmedAndNamesKeepTheRestOfTheLine)
{
    const auto back = Import("AngleAngleCam, 0 , 2, 10 ,20\n"
                             "ITC, 0,3,12,4\r\n"
                             "OutputName, 2,a, b,c\n"
                             "Logic,0,5,/I/O, 2,E,AND, 3,M,, 0,N,, 0,N, 20,x,0\n"
                             "SomethingElse,1,2\n");
    EXPECT_EQ(Cams(*back, 0, 2), "10-20;");
    back->SelectProgram(0);
    back->SelectOutput(3);
    EXPECT_EQ(back->GetDeadTime(0), 12);
    EXPECT_EQ(back->GetDeadTime(1), 4);
    if (back->GetStoreNames()) {
        EXPECT_EQ(back->GetOutputName(2), "a, b,c");
    }
    EXPECT_TRUE(back->LogicRecords().empty());
}

TEST_F(TImportFixture, ItcTypeChangesOnlyTheLinesAfterIt)
{
    const auto back = Import("ITC, 0,2,6,6\n"
                             "ITC Type,blockwise\n"
                             "ITC, 0,2,9,1\n");
    back->SelectProgram(0);
    back->SelectOutput(2);
    EXPECT_EQ(back->GetDeadTime(0), 6);
    // Block 2 of a bitwise document is rows 9..16.
    for (int o = 9; o <= 16; ++o) {
        back->SelectOutput(o);
        EXPECT_EQ(back->GetDeadTime(0), 9) << o;
        EXPECT_EQ(back->GetDeadTime(1), 1) << o;
    }
}

TEST_F(TImportFixture, TenthsTimeBaseDividesDeadTimes)
{
    const auto back = Import("Timebase DTC (µs),100 µs\nITC, 0,1,50,20\n");
    back->SelectProgram(0);
    back->SelectOutput(1);
    EXPECT_EQ(back->GetDeadTime(0), 5);
    EXPECT_EQ(back->GetDeadTime(1), 2);
}

TEST_F(TImportFixture, LinesOutsideTheModelAreSkippedAndReportedOnce)
{
    const auto back = Import("AngleAngleCam,0,1,10,20\n"
                             "AngleAngleCam,999,1,10,20\n"
                             "AngleAngleCam,0,500,10,20\n"
                             "AngleAngleCam,0,2,10,99999999\n"
                             "AngleAngleCam,0,2,30,30\n"
                             "ITC, -1,1,1,1\n"
                             "OutputName, 100000,x\n"
                             "TurnDirectionInfo,1,sideways\n"
                             "AngleTimeCam,0,1\n");
    EXPECT_EQ(Cams(*back, 0, 1), "10-20;");
    EXPECT_EQ(Cams(*back, 0, 2), "");
    const auto shown = ui.Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(std::string(kCsvLinesSkipped), 0), 0u);
    for (int line = 2; line <= 9; ++line)
        EXPECT_NE(shown[0].find("\nline " + std::to_string(line) + ": "), std::string::npos) << line;
    EXPECT_EQ(shown[0].find("line 1:"), std::string::npos);
}

// Dead times the saved document would not keep are reported, not taken: a document without
// dead-time compensation, and a row of an I/O-mapped model that is no output pin.
TEST(CsvImport, DeadTimesTheDocumentCannotKeepAreSkipped)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TEEROM>()> image;
        int row;
    };
    for (const Case& c : {Case{"QARN 24 without dead times", [] { return NewImage("QARN 24"); }, 1},
                          Case{"QARN 100 pin 1 unmapped", [] { return NewIoDocumentImage(ModelIndex("QARN 100"), {}); }, 1}}) {
        SCOPED_TRACE(c.name);
        TOpenedDocument doc(c.image());
        TCsvImporter importer(*doc);
        importer.ApplyText("ITC, 0," + std::to_string(c.row) + ",3,4\n");
        ASSERT_EQ(importer.Skipped().size(), 1u);
        EXPECT_EQ(importer.Skipped()[0].rfind("line 1: ", 0), 0u);
        doc->SelectProgram(0);
        doc->SelectOutput(c.row);
        EXPECT_EQ(doc->GetDeadTime(0), doc->DeadTimeMin());
        EXPECT_EQ(doc->GetDeadTime(1), doc->DeadTimeMin());
    }
}

TEST_F(TImportFixture, AppendingStopsAtTheUsableRecords)
{
    std::string csv;
    const int records = (*doc)->RecordCount();
    for (int k = 0; k < records + 5; ++k)
        csv += Sprintf("AngleAngleCam,%d,1,%d,%d\n", k % (*doc)->ProgramCount(), 2 * k / (*doc)->ProgramCount() * 2,
                       2 * k / (*doc)->ProgramCount() * 2 + 1);
    const auto back = Import(csv);
    EXPECT_LE(back->UsedRecordCount(), back->RecordCount());
    EXPECT_GT(back->UsedRecordCount(), 0);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_NE(ui.Messages()[0].find(std::string(kCsvNoRecordLeft)), std::string::npos);
}

TEST_F(TImportFixture, AMalformedNumberNamesTheLineAndWritesNothing)
{
    WriteText(dir.File("in.csv"), "Configuration\nAngleAngleCam,0,1,10,2x0\n");
    try {
        ImportCsv(**doc, dir.File("A.KDX"), dir.File("in.csv"), ui);
        FAIL() << "no error";
    } catch (const KamdexError& e) {
        EXPECT_EQ(std::string(e.what()), Sprintf(kCsvBadNumber, 2, "2x0"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("import.kdx")));
}

TEST_F(TImportFixture, AMissingCsvFileIsReported)
{
    EXPECT_THROW(ImportCsv(**doc, dir.File("A.KDX"), dir.File("none.csv"), ui), KamdexError);
    EXPECT_FALSE(std::filesystem::exists(dir.File("import.kdx")));
}

} // namespace
} // namespace kamdex
