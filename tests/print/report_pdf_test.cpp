/*
 * Checks the report content builder and the PDF export against new documents of several device
 * models. The parametrised test gives the first output that takes cams a cam range and a name. It
 * then writes the report PDF in the comfort style and reads it back as text with pdftotext, and is
 * skipped when that tool is missing. The ReportContent tests call BuildReportTables directly and
 * check which tables, captions, rows and cells the option bits produce.
 */
#include "document/cam_cells.h"
#include "document/cam_columns.h"
#include "image/config_params.h"
#include "print/pdf_export.h"
#include "print/print_settings.h"
#include "print/qarn_printer.h"
#include "print/report_content.h"
#include "print_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kamdex::print {
namespace {

std::string Trimmed(std::string text)
{
    // Only trailing blanks are dropped, so a caption padded with spaces is searched for without
    // its padding.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

class ReportOfModel : public ::testing::TestWithParam<const char*> {};

// Every model family's report holds its header, its configuration and the cams of its first
// output under the name given to it.
TEST_P(ReportOfModel, PdfHoldsHeaderConfigurationAndCams)
{
    if (!test::HasTool("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    test::WidgetsApp();
    TScriptedUserInteraction ui;
    const test::TTempDir dir;
    auto doc = test::NewDocument(ui, GetParam(), dir.File("Anlage.KDX"));
    TQarnFilter& filter = doc->Filter();
    filter.SelectProgram(0);
    // The first pin that takes cams (an I/O-mapped model may begin with inputs).
    std::string cams;
    // Each output is tried in turn. One that takes no cams leaves its Cams cell empty and the loop
    // goes on, and only the output that took the cams is named "Pumpe".
    for (int output = 1; output <= filter.GetOutputCount() && cams.empty(); ++output) {
        doc->SetCamText(output, "10-20");
        cams = CamCellText(filter, output, 0, TCamColumn::Cams);
        if (!cams.empty())
            doc->SetOutputName(output, "Pumpe");
    }
    ASSERT_FALSE(cams.empty());

    TPrintSettings style = DefaultStyles()[kComfortStyle];
    TQarnPrinter engine(filter, dir.File("Anlage.KDX"));
    const std::string pdf = dir.File("report.pdf");
    // The returned page count is used below to find the last page's header.
    const int pages = WriteReportPdf(engine, pdf, {style, {}, DefaultReportFont(), QPageLayout::Portrait});
    ASSERT_GE(pages, 1);
    const std::string text = test::PdfText(pdf);
    // The comfort style's header is expected to expand to the page number and the document's full
    // path.
    EXPECT_NE(text.find("Page 1 File " + dir.File("Anlage.KDX")), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("Page " + std::to_string(pages) + " File"), std::string::npos);
    EXPECT_NE(text.find("Konfiguration"), std::string::npos);
    const std::string deviceType = Trimmed(std::string(ParamCaption(kParamDeviceType)));
    EXPECT_NE(text.find(deviceType), std::string::npos);
    EXPECT_NE(text.find(filter.GetParamText(kParamDeviceType)), std::string::npos);
    EXPECT_NE(text.find("Programm 0"), std::string::npos);
    EXPECT_NE(text.find("Pumpe"), std::string::npos);
    EXPECT_NE(text.find(cams), std::string::npos);
    // The selection the window had stays.
    EXPECT_EQ(filter.CurrentProgram(), 0);
}

// Each name is the model passed to NewDocument for one run of the test.
INSTANTIATE_TEST_SUITE_P(Families, ReportOfModel,
                         ::testing::Values("QARN 24", "QARN 9 MT", "QARN 32", "ZELVO 80", "ZELVO 100", "QARN 100",
                                           "QARN 90", "QARN 200", "QARN 2000", "QARN IB", "ZELVO 3 light"));

TEST(ReportContent, StandardStyleGivesEmptyProgramsNoPageOfTheirOwn)
{
    test::WidgetsApp();
    TScriptedUserInteraction ui;
    auto doc = test::NewDocument(ui, "QARN 24");
    doc->Filter().SelectProgram(3);
    doc->SetCamText(1, "10-20");
    doc->Filter().SelectProgram(0);
    const uint32_t options = DefaultStyles()[kStandardStyle].options;
    ASSERT_TRUE(options & kOptProgramOnNewPage);
    const auto tables = BuildReportTables(doc->Filter(), options, "");
    // Only program 3 was given cams, so it must be the only table that starts a page. Empty
    // programs, program 0 among them, must not.
    int newPages = 0;
    for (const TReportTable& table : tables)
        if (table.newPage) {
            ++newPages;
            EXPECT_EQ(table.caption.value_or(""), "Programm 3");
        }
    EXPECT_EQ(newPages, 1);
}

TEST(ReportContent, UsedProgramsAndOutputsOnlyLeaveTheEmptyOnesOut)
{
    test::WidgetsApp();
    TScriptedUserInteraction ui;
    auto doc = test::NewDocument(ui, "QARN 24");
    doc->SetCamText(2, "5-6");
    const auto tables =
        BuildReportTables(doc->Filter(), kOptPrograms | kOptTextPart | kOptTextNumbers | kOptTextCams
                                             | kOptUsedProgramsOnly | kOptUsedOutputsOnly, "");
    // Only program 0 has a used output, and output 2 is its only used output, so one table with
    // one row is left.
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].caption.value_or(""), "Programm 0");
    ASSERT_EQ(tables[0].rows.size(), 1u);
    EXPECT_EQ(tables[0].rows[0].cells.back(), CamCellText(doc->Filter(), 2, 0, TCamColumn::Cams));
}

TEST(ReportContent, CommentLinesAndTabsInThemStayInOneCell)
{
    test::WidgetsApp();
    TScriptedUserInteraction ui;
    auto doc = test::NewDocument(ui, "QARN 24");
    const auto tables = BuildReportTables(doc->Filter(), kOptConfiguration | kOptComment, "erste\tZeile\r\nzweite");
    // The first table is the configuration. The comment table follows it, because kOptComment was
    // set.
    ASSERT_EQ(tables.size(), 2u);
    const TReportTable& comment = tables[1];
    EXPECT_EQ(comment.heading.cells, (std::vector<std::string>{"Bemerkung", ""}));
    ASSERT_EQ(comment.rows.size(), 2u);
    // The tab became a space inside the cell, and the CR LF pair split the text into two rows.
    EXPECT_EQ(comment.rows[0].cells, std::vector<std::string>{"erste Zeile"});
    EXPECT_EQ(comment.rows[1].cells, std::vector<std::string>{"zweite"});
}

TEST(ReportContent, ConfigurationGroupsFollowTheirBits)
{
    test::WidgetsApp();
    TScriptedUserInteraction ui;
    auto doc = test::NewDocument(ui, "QARN 24");
    // Each call builds its tables afresh, and only the rows of the first table, the configuration,
    // are counted.
    const size_t none = BuildReportTables(doc->Filter(), kOptConfiguration, "")[0].rows.size();
    const size_t software = BuildReportTables(doc->Filter(), kOptConfiguration | kOptConfigSoftware, "")[0].rows.size();
    const size_t both = BuildReportTables(doc->Filter(), kOptConfiguration | kOptConfigSoftware | kOptConfigHardware, "")[0]
                            .rows.size();
    EXPECT_EQ(none, 1u);    // the device type is always listed
    EXPECT_GT(software, none);
    // Adding the hardware group may add no rows for this model, so only "not fewer" is required.
    EXPECT_GE(both, software);
}

} // namespace
} // namespace kamdex::print
