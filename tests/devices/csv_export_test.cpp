// The comma-separated export: line kinds, their order, numbering and the dead-time scale.
#include "base/error.h"
#include "base/format.h"
#include "base/texts.h"
#include "devices/csv_export.h"
#include "devices/csv_texts.h"
#include "devices/io_fixture.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include "device_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kamdex {
namespace {

using test::NewImage;
using test::TOpenedDocument;

// Matches a whole line exactly by linear search, so a line that only begins with the given text
// does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Keeps, in export order, every line that starts with the prefix. Because rfind from position 0
// only tests the start, "Angle" keeps both "AngleAngleCam,…" and "AngleTimeCam,…". The kept order
// lets tests compare whole sequences.
std::vector<std::string> With(const std::vector<std::string>& lines, std::string_view prefix)
{
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

// SetCamText acts on the current selection, so program and output are chosen first. If the cam
// list reports an error, the assertion records a fatal failure with the text and returns from the
// helper.
void SetCams(TQarnFilter& f, int program, int output, const char* text)
{
    f.SelectProgram(program);
    f.SelectOutput(output);
    f.SetCamText(text);
    ASSERT_EQ(f.CurrentCamList()->ErrorText(), "") << text;
}

// Index 0 is the on time and 1 the off time, both in the document's own units. The selection stays
// on the given program and output afterwards.
void SetDeadTimes(TQarnFilter& f, int program, int output, double on, double off)
{
    f.SelectProgram(program);
    f.SelectOutput(output);
    f.SetDeadTime(0, on);
    f.SetDeadTime(1, off);
}

// The first line is the heading "Configuration", followed by one "caption,text" line per
// parameter. The loop checks both directions: every available parameter is written and no
// unavailable one is.
TEST(CsvExport, StartsWithTheConfigurationOfTheAvailableParameters)
{
    TOpenedDocument doc(NewImage("QARN 24"));
    const auto lines = CsvExportLines(*doc);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Configuration");
    EXPECT_TRUE(Has(lines, "Gerätetyp," + doc->GetParamText(kParamDeviceType)));
    EXPECT_TRUE(Has(lines, "Outputs," + doc->GetParamText(kParamOutputs)));
    // The header sum is no parameter of the page, but it is available and exported too.
    for (int id = 0; id < kParamCount; ++id)
        EXPECT_EQ(Has(lines, std::string(ParamCaption(id)) + "," + doc->GetParamText(id)),
                  doc->GetParamProps(id).Available) << id;
}

// Cams are written per program, then per output, then per cam, with positions as given. A cam that
// wraps, such as 900-50, stays one line with on 900 and off 50 and is not split.
TEST(CsvExport, CamsOfEveryProgramInOrderWithinThePositionRange)
{
    TOpenedDocument doc(NewImage("QARN 24"));
    // The angle-time output count is raised before the "#" cam on output 2 is set; that cam is
    // exported as an AngleTimeCam line with its time as the last field.
    doc->SetParamText(kParamAngleTimeOutputs, "4");
    SetCams(*doc, 0, 1, "10-20");
    SetCams(*doc, 0, 2, "5#300");
    SetCams(*doc, 3, 7, "100-200;900-50");
    const auto cams = With(CsvExportLines(*doc), "Angle");
    EXPECT_EQ(cams, (std::vector<std::string>{"AngleAngleCam,0,1,10,20", "AngleTimeCam,0,2,5,300",
                                              "AngleAngleCam,3,7,100,200", "AngleAngleCam,3,7,900,50"}));
}

// With two axes, each name is written once per axis, and the second copy is numbered capacity + 3.
// The number carries a leading blank, and the comma inside the name stays unquoted because a name
// takes the rest of the line.
TEST(CsvExport, NamesAreNumberedPerAxis)
{
    TOpenedDocument doc(NewImage("QARN 24"));
    doc->SetOutputName(3, "Presse, links");
    doc->SetAxisCount(2);
    const int capacity = doc->OutputCapacity();
    EXPECT_EQ(With(CsvExportLines(*doc), "OutputName"),
              (std::vector<std::string>{"OutputName, 3,Presse, links",
                                        "OutputName, " + std::to_string(capacity + 3) + ",Presse, links"}));
}

// Program 1 repeats program 0's values and gets no line. Program 2, output 4 is written even with
// an on time of 0, because its off time differs.
TEST(CsvExport, DeadTimesFollowTheImageWritersRules)
{
    auto image = NewImage("QARN 24");
    image->SetByte(13, 2);      // bitwise
    TOpenedDocument doc(std::move(image));
    ASSERT_EQ(doc->GetDeadTimeMode(), 2);
    SetDeadTimes(*doc, 0, 1, 5, 3);
    SetDeadTimes(*doc, 1, 1, 5, 3);     // equals program 0: inherited, not written
    SetDeadTimes(*doc, 2, 1, 7, 3);
    SetDeadTimes(*doc, 2, 4, 0, 9);
    EXPECT_EQ(With(CsvExportLines(*doc), "ITC"),
              (std::vector<std::string>{"ITC, 0,1,5,3", "ITC, 2,1,7,3", "ITC, 2,4,0,9"}));
}

// In the I/O-mapped family the exported dead times are the document values times the factor 10, so
// 1.5 and 0.3 become 15 and 3.
TEST(CsvExport, DeadTimesOfTheIoMappedFamilyAreInTenths)
{
    test::TIoImageLayout layout;
    TOpenedDocument doc(test::IoImage(layout));
    ASSERT_EQ(CsvDeadTimeFactor(*doc), 10);
    // The test takes pin 32, or the last row when the capacity is smaller, and asserts that it is
    // an output before setting dead times on it.
    const int pin = doc->OutputCapacity() > 32 ? 32 : doc->OutputCapacity();
    ASSERT_TRUE(doc->IsOutput(pin));
    SetDeadTimes(*doc, 0, pin, 1.5, 0.3);
    EXPECT_EQ(With(CsvExportLines(*doc), "ITC"),
              (std::vector<std::string>{"ITC, 0," + std::to_string(pin) + ",15,3"}));
}

// No TurnDirectionInfo line is written while direction outputs are off. Once they are on, mode 1
// gives one line per output, and any other mode gives a single line with -1 for all outputs and
// the direction's name.
TEST(CsvExport, DirectionsOnlyWithDirectionOutputs)
{
    TOpenedDocument doc(NewImage("QARN 24"));
    if (doc->GetDirectionOutputs())
        doc->SetDirectionOutputs(false);
    EXPECT_TRUE(With(CsvExportLines(*doc), "TurnDirectionInfo").empty());
    doc->SetDirectionOutputs(true);
    ASSERT_TRUE(doc->GetDirectionOutputs());
    const auto lines = With(CsvExportLines(*doc), "TurnDirectionInfo");
    ASSERT_FALSE(lines.empty());
    if (doc->DirectionMode() == 1)
        EXPECT_EQ(static_cast<int>(lines.size()), doc->GetOutputs());
    else
        EXPECT_EQ(lines, (std::vector<std::string>{Sprintf("TurnDirectionInfo,-1,%s",
                                                           std::string(DirectionName(doc->GetDirection())))}));
}

// A logic record of program 0 is written directly after the cam line of its output. Operand
// numbers are padded with a blank, as in " 2" and " 3". The record "A6 = N6" adds no line, so
// exactly one Logic line remains.
TEST(CsvExport, LogicRecordsOfProgramZeroFollowTheirOutputsCams)
{
    TOpenedDocument doc(NewImage("QARN 24"));
    SetCams(*doc, 0, 5, "10-20");
    auto record = TLogicRecord::CreateFromText("/A5 = E2 AND M3");
    record.Delay = 20;
    ASSERT_TRUE(doc->AddLogicRecord(record));
    ASSERT_TRUE(doc->AddLogicRecord(TLogicRecord::CreateFromText("A6 = N6")));   // trivial
    const auto lines = CsvExportLines(*doc);
    const auto at = std::find(lines.begin(), lines.end(), "AngleAngleCam,0,5,10,20");
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(*(at + 1), Sprintf("Logic,0,5,/I/O, 2,E,AND, 3,M,, 0,N,, 0,N, 20,%s,0",
                                 std::string(TriggerName(record.Trigger))));
    EXPECT_EQ(With(lines, "Logic").size(), 1u);
}

// The file is written byte for byte in Latin-1 with CR LF line ends, so "Ö" appears as the single
// byte 0xD6. Checking rfind at 0 confirms the file starts with the Configuration line.
TEST(CsvExport, WritesLatin1LinesWithCarriageReturns)
{
    test::TTempDir dir;
    TOpenedDocument doc(NewImage("QARN 24"));
    doc->SetOutputName(2, "Ölpumpe");
    const std::string path = dir.File("A.CSV");
    ExportCsv(path, *doc);
    const auto bytes = test::ReadBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind("Configuration\r\n", 0), 0u);
    EXPECT_NE(text.find("OutputName, 2,\xD6lpumpe\r\n"), std::string::npos);
}

// A folder where the file belongs is named in the message, also when the path ends in "/", and
// nothing lands in it.
TEST(CsvExport, AFolderAsTheTargetIsNamedAndLeftAlone)
{
    test::TTempDir dir;
    TOpenedDocument doc(NewImage("QARN 24"));
    const std::string folder = dir.File("A.CSV");
    std::filesystem::create_directory(folder);
    // The message repeats the target exactly as given, trailing slash included, with the EISDIR
    // reason. ADD_FAILURE is non-fatal, so the emptiness check still runs for both targets.
    for (const std::string& target : {folder, folder + "/"}) {
        SCOPED_TRACE(target);
        try {
            ExportCsv(target, *doc);
            ADD_FAILURE() << "exported";
        } catch (const KamdexError& e) {
            EXPECT_EQ(std::string(e.what()), Sprintf(kCannotWriteFile, target, std::strerror(EISDIR)));
        }
        EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
}

} // namespace
} // namespace kamdex
