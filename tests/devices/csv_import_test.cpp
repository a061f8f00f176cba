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

#include <cerrno>
#include <cstring>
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
    // The test literals are UTF-8, so they are converted to the single-byte text the importer
    // reads before being written as bytes.
    const std::string text = Utf8ToLatin1(utf8);
    test::WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Cams, an angle-time cam where the model allows one, dead times, names and directions, as far
// as the model keeps each of them.
void FillModel(TQarnFilter& f)
{
    // Only rows below CsvRows that are outputs are used, which skips the input pins of I/O-mapped
    // models. Three outputs and a range above 300 are needed for the cams placed below.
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
    // An on position near the end with an off position of 5 wraps past the end of the range; with
    // a range of 360 the cam runs from 350 to 5.
    f.AddCamToCurrentOutput(TCam(range - 10, 5));
    f.SelectProgram(1);
    f.SelectOutput(outputs[1]);
    f.SetCamText("100-200;");
    // Only the first output that allows angle-time cams gets them, because of the break. A model
    // with no such output gets none.
    for (const int o : outputs)
        if (f.AngleTimeAllowed(o)) {
            f.SelectProgram(0);
            f.SelectOutput(o);
            f.AddCamToCurrentOutput(TCam(50, 250, kCamAngleTime));
            // An output switched on for no time at all is a cam the records keep.
            f.AddCamToCurrentOutput(TCam(60, 0, kCamAngleTime));
            break;
        }
    // Program 1 sets only the on time of outputs[0], so its off time still reads as program 0's 3
    // while the on time differs.
    if (f.GetDeadTimeMode() != 0) {
        f.SelectProgram(0);
        f.SelectOutput(outputs[0]);
        f.SetDeadTime(0, 5);
        f.SetDeadTime(1, 3);
        f.SelectProgram(1);
        f.SetDeadTime(0, 7);
    }
    // The flag is read back after being set, because some models keep no names. The comma and the
    // "Ö" exercise rest-of-line names and Latin-1.
    f.SetStoreNames(true);
    if (f.GetStoreNames()) {
        f.SetOutputName(outputs[0], "Presse, links");
        f.SetOutputName(outputs[1], "Ölpumpe");
    }
    // Mode 1 keeps one direction per output; any other mode keeps one direction for the whole
    // document.
    if (f.GetDirectionOutputs()) {
        if (f.DirectionMode() == 1) {
            f.SetDirectionOf(outputs[0], 1);
            f.SetDirectionOf(outputs[1], 2);
        } else {
            f.SetDirection(2);
        }
    }
}

// The name becomes the test's suffix. The image factory is called fresh for each test, so no test
// sees another's image.
struct TFamilyCase {
    const char* name;
    std::function<std::unique_ptr<TEEROM>()> image;
};

// Parameterised over TFamilyCase, so one round-trip body runs for every image listed in the
// instantiation below.
class CsvRoundTrip : public ::testing::TestWithParam<TFamilyCase> {};

TEST_P(CsvRoundTrip, ExportThenImportGivesBackTheModel)
{
    test::TTempDir dir;
    TOpenedDocument doc(GetParam().image());
    ASSERT_TRUE(doc.filter);
    FillModel(*doc);
    // What the document's own image keeps of the model (names may be shortened by a layout).
    TScriptedUserInteraction ui({Answer::Ok});
    // The model is written into the image before saving. Reopening the saved copy gives what the
    // image keeps, which becomes the expected text.
    doc->UpdateImage();
    SaveDocumentImage(*doc->Image(), dir.File("orig.kdx"));
    const std::string expected = ModelText(*OpenDocument(dir.File("orig.kdx"), ui));
    const std::string before = ModelText(*doc);
    ExportCsv(dir.File("A.CSV"), *doc);
    // Clearing the messages ensures that only the messages produced by the import and the
    // reopening are compared with the empty list.
    ui.Clear();

    const std::string written = ImportCsv(*doc, dir.File("A.KDX"), dir.File("A.CSV"), ui);
    // Without an explicit target, the import writes "import.kdx" into the folder of the given
    // document path.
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
                      TFamilyCase{"Qarn24AngleTimeDeadTimes", [] {
                          auto image = NewImage("QARN 24");
                          image->SetByte(13, 2);      // bitwise dead times
                          image->SetByte(31, 4);      // four angle-time outputs
                          return image;
                      }},
                      TFamilyCase{"Qarn64MT", [] { return NewImage("QARN 64 MT"); }},
                      TFamilyCase{"QarnIB", [] { return NewImage("QARN IB"); }},
                      TFamilyCase{"Qarn32", [] { return NewImage("QARN 32"); }},
                      TFamilyCase{"Qarn100", [] { return test::IoImage({}); }},
                      TFamilyCase{"Qarn100AngleTime", [] { return test::IoImage({.angleTimeOutputs = 8}); }},
                      TFamilyCase{"Zelvo100", [] { return test::IoImage({.typeCode = 19}); }},
                      TFamilyCase{"Qarn2000", [] {
                          // Two modules built with default layouts.
                          return test::MultiImage({.modules = {test::TModuleLayout{}, test::TModuleLayout{}}});
                      }},
                      TFamilyCase{"Qarn2000AngleTime", [] {
                          return test::MultiImage({.modules = {test::TModuleLayout{.angleTimeOutputs = 4}}});
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// A QARN 24 with bitwise dead times and room for `records` records.
struct TImportFixture : ::testing::Test {
    // The answer script holds a single Ok. The document is created in SetUp so the image byte can
    // be set before it is opened.
    test::TTempDir dir;
    TScriptedUserInteraction ui{{Answer::Ok}};
    std::unique_ptr<TOpenedDocument> doc;

    void SetUp() override
    {
        auto image = NewImage("QARN 24");
        image->SetByte(13, 2);
        doc = std::make_unique<TOpenedDocument>(std::move(image));
    }

    // The CSV text is written as Latin-1 and imported into the explicit target "out.kdx". The
    // result is opened with the same scripted interaction, so import and open messages collect
    // together.
    std::unique_ptr<TQarnFilter> Import(const std::string& csv)
    {
        WriteText(dir.File("in.csv"), csv);
        const auto path = ImportCsv(**doc, dir.File("A.KDX"), dir.File("in.csv"), ui, dir.File("out.kdx"));
        return OpenDocument(path, ui);
    }

    // Leaves the filter on the given program and output.
    static std::string Cams(TQarnFilter& f, int program, int output)
    {
        f.SelectProgram(program);
        f.SelectOutput(output);
        return f.GetCamText();
    }
};

// The export is replayed without any line starting with "Angle". The cam on output 1 therefore
// does not reach the copy, which holds no used records, while the outputs parameter still matches.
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

// Blanks around numbers are trimmed, and both LF and CR LF end a line. A name keeps every comma
// after its number. The Logic line with "x" as its trigger leaves no logic record, and the unknown
// line kind changes nothing checked here.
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

// "ITC Type" affects only the lines that follow it. The first ITC line sets output 2 alone to 6.
// After "blockwise", index 2 means block 2, so rows 9 to 16 each get 9 and 1 while output 2 keeps
// its 6.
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

// After a tenths time-base line, a millisecond document takes 50 and 20 as they stand, without
// dividing by ten.
TEST_F(TImportFixture, TimeBaseLineOfTenthsTakesTheValuesAsTheyAre)
{
    const auto back = Import(std::string(kCsvDeadTimeBase) + "," + std::string(kCsvTenthsBase) + "\nITC, 0,1,50,20\n");
    back->SelectProgram(0);
    back->SelectOutput(1);
    EXPECT_EQ(back->GetDeadTime(0), 50);
    EXPECT_EQ(back->GetDeadTime(1), 20);
}

// Dead times come back as they were, in whole milliseconds and in tenths, with and without a
// "Timebase DTC (µs)" line of "100 µs" before them.
TEST(CsvImport, DeadTimesRoundTripInEveryTimeBase)
{
    // Three time bases are checked, each with and without a leading time-base line. The 100 µs
    // case uses fractional values such as 12.3, which the export writes as 123.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TEEROM>()> image;
        double on, off, otherOn;
    };
    const Case cases[] = {
        {"QARN 24, milliseconds", [] { auto i = NewImage("QARN 24"); i->SetByte(13, 2); return i; }, 5, 3, 7},
        {"QARN 100 at 100 µs", [] { return test::IoImage({.deadTimeBase = 100}); }, 12.3, 0.5, 7.1},
        {"QARN 100 at 1 ms", [] { return test::IoImage({.deadTimeBase = 1000}); }, 12, 3, 7},
    };
    for (const Case& c : cases)
        for (const bool timeBaseLine : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (timeBaseLine ? " with the time base line" : ""));
            TOpenedDocument doc(c.image());
            // The first output row is used, which skips leading input pins of I/O-mapped images.
            int row = 1;
            while (!doc->IsOutput(row))
                ++row;
            doc->SelectProgram(0);
            doc->SelectOutput(row);
            doc->SetDeadTime(0, c.on);
            doc->SetDeadTime(1, c.off);
            doc->SelectProgram(1);
            doc->SetDeadTime(0, c.otherOn);
            std::string csv = timeBaseLine ? std::string(kCsvDeadTimeBase) + "," + std::string(kCsvTenthsBase) + "\n" : "";
            for (const auto& line : CsvExportLines(*doc))
                csv += line + "\n";

            TOpenedDocument copy(c.image());
            // The importer is applied to a fresh document directly, with no file involved.
            // Skipped() must stay empty for the values to count as round-tripped.
            TCsvImporter importer(*copy);
            importer.ApplyText(csv);
            EXPECT_EQ(importer.Skipped(), std::vector<std::string>{});
            EXPECT_DOUBLE_EQ(copy.DeadTime(0, row, 0), c.on);
            EXPECT_DOUBLE_EQ(copy.DeadTime(0, row, 1), c.off);
            EXPECT_DOUBLE_EQ(copy.DeadTime(1, row, 0), c.otherOn);
            // Program 1's off time was never set, so it reads program 0's value.
            EXPECT_DOUBLE_EQ(copy.DeadTime(1, row, 1), c.off);
        }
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

// Lines the saved document would not keep are reported, not taken: dead times of a document
// without dead-time compensation or of a row of an I/O-mapped model that is no output pin, a name
// in a document that stores no names, a turning direction in one without direction outputs.
TEST(CsvImport, LinesTheDocumentCannotKeepAreSkipped)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TEEROM>()> image;
        const char* line;
        std::string reason;
    };
    const Case cases[] = {
        {"QARN 24 without dead times", [] { return NewImage("QARN 24"); }, "ITC, 0,1,3,4", std::string(kCsvNoDeadTimes)},
        {"QARN 100 pin 1 unmapped", [] { return NewIoDocumentImage(ModelIndex("QARN 100"), {}); }, "ITC, 0,1,3,4",
         Sprintf(kCsvNoOutput, 1)},
        {"QARN 1 storing no names", [] { return NewImage("QARN 1"); }, "OutputName, 1,Presse", std::string(kCsvNoNames)},
        {"QARN 100 pin 1 is an input", [] { return NewIoDocumentImage(ModelIndex("QARN 100"), {}); },
         "TurnDirectionInfo, 1,negative", Sprintf(kCsvNoOutput, 1)},
        {"QARN 24 without direction outputs", [] { return NewImage("QARN 24"); }, "TurnDirectionInfo,-1,negative",
         std::string(kCsvNoDirections)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOpenedDocument doc(c.image());
        const std::string before = ModelText(*doc);
        TCsvImporter importer(*doc);
        importer.ApplyText(std::string(c.line) + "\n");
        EXPECT_EQ(importer.Skipped(), std::vector<std::string>{Sprintf(kCsvSkippedLine, 1, c.reason)});
        EXPECT_EQ(ModelText(*doc), before);
    }
}

// A name is taken as the image keeps it: its first 30 characters, a control character as a blank
// and no blanks at its end, so the model imported is the model the saved document gives back.
TEST(CsvImport, ANameIsTakenAsTheImageKeepsIt)
{
    TOpenedDocument doc(NewImage("QARN 24"));
    TCsvImporter importer(*doc);
    // In name 1, the inner CR becomes a blank and the trailing tab, blank and CRs are dropped,
    // giving "Presse ein". Name 2 is cut to 30 characters, ending "schließen,", where "ö" and "ß"
    // each count once although each takes two UTF-8 bytes.
    importer.ApplyText("OutputName, 1,Presse\rein\t \r\r\n"
                       "OutputName, 2,Zylinder \xC3\xB6" "ffnen und schlie\xC3\x9F" "en, dann weiter\n");
    EXPECT_EQ(doc->GetOutputName(1), "Presse ein");
    EXPECT_EQ(doc->GetOutputName(2), "Zylinder \xC3\xB6" "ffnen und schlie\xC3\x9F" "en,");
}

// A direction for every output reaches only the outputs: an input pin keeps none in the image.
TEST(CsvImport, ADirectionForAllOutputsLeavesTheInputPinsAlone)
{
    // The copy keeps each row's direction from before the import, so input rows can be compared
    // unchanged. At least one output and at least one non-output must exist for the check to mean
    // anything.
    TOpenedDocument doc(NewIoDocumentImage(ModelIndex("QARN 100"), {}));
    ASSERT_NE(doc->GetDirectionOutputs(), 0);
    std::vector<int> before;
    for (int row = 1; row <= doc->OutputCapacity(); ++row)
        before.push_back(doc->DirectionOf(row));
    TCsvImporter importer(*doc);
    importer.ApplyText("TurnDirectionInfo,-1,negative\n");
    int outputs = 0;
    for (int row = 1; row <= doc->OutputCapacity(); ++row) {
        SCOPED_TRACE(row);
        if (doc->IsOutput(row)) {
            ++outputs;
            EXPECT_EQ(DirectionName(doc->DirectionOf(row)), "negative");
        } else {
            EXPECT_EQ(doc->DirectionOf(row), before[static_cast<size_t>(row - 1)]);
        }
    }
    EXPECT_GT(outputs, 0);
    EXPECT_LT(outputs, doc->OutputCapacity());
}

// A model without a filter of its own keeps its image bytes through every save: none of the lines
// could reach the copy, so the import says so instead of writing it.
TEST(CsvImport, AModelWithoutAFilterOfItsOwnIsRefusedBeforeAnythingIsWritten)
{
    test::TTempDir dir;
    WriteText(dir.File("in.csv"), "AngleAngleCam,0,1,10,20\r\nOutputName, 1,Presse\r\n");
    // Each code written to byte 1 of a QARN 32 image must make the import throw kCsvNoRecordLayout
    // with the model's long name. No import.kdx may appear for any of them.
    for (const int code : {34, 200, 28, 33, 155}) {
        SCOPED_TRACE(code);
        auto image = NewImage("QARN 32");
        image->SetByte(1, static_cast<uint8_t>(code));
        TOpenedDocument doc(std::move(image));
        try {
            ImportCsv(*doc, dir.File("A.KDX"), dir.File("in.csv"), doc.ui);
            ADD_FAILURE() << "imported";
        } catch (const KamdexError& e) {
            EXPECT_EQ(std::string(e.what()), Sprintf(kCsvNoRecordLayout, std::string(LongName(TypeCodeToIndex(code)))));
        }
        EXPECT_FALSE(std::filesystem::exists(dir.File("import.kdx")));
    }
}

// Five more cam lines than records are generated, cycling through the programs via k %
// ProgramCount. With 4 programs, k = 0..3 give cams 0-1, 0-1, 2-3, 2-3. Appending stops with one
// message containing kCsvNoRecordLeft and keeps the records filled up to that point.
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

// A CSV path that does not exist throws, and no import.kdx is created.
TEST_F(TImportFixture, AMissingCsvFileIsReported)
{
    EXPECT_THROW(ImportCsv(**doc, dir.File("A.KDX"), dir.File("none.csv"), ui), KamdexError);
    EXPECT_FALSE(std::filesystem::exists(dir.File("import.kdx")));
}

// A folder given as the CSV file is reported with its path and the EISDIR reason, and nothing is
// written.
TEST_F(TImportFixture, AFolderGivenAsTheCsvFileIsNamedWithTheReason)
{
    std::filesystem::create_directory(dir.File("in.csv"));
    try {
        ImportCsv(**doc, dir.File("A.KDX"), dir.File("in.csv"), ui);
        FAIL() << "imported";
    } catch (const KamdexError& e) {
        EXPECT_EQ(std::string(e.what()), Sprintf(kCsvCannotReadFile, dir.File("in.csv"), std::strerror(EISDIR)));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("import.kdx")));
}

} // namespace
} // namespace kamdex
