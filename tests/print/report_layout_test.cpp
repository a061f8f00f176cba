/*
 * Tests page-geometry arithmetic, tab stops and the way a report is split into pages. A fake width
 * function and a hand-built page with a chosen number of lines let each test work out slots, page
 * counts and stops by hand. Layout feeds tables and a print style into TReportLayout, and
 * TextSlots leaves out the page header so tests can see where report lines land. The tests cover
 * header placement, placeholder expansion, table heads repeated on continued pages, automatic
 * breaks, and the error for a page with no room for a row.
 */
#include "base/error.h"
#include "print/page_geometry.h"
#include "print/report_layout.h"
#include "print/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kamdex::print {
namespace {

// Every character 20 tenths of a millimetre wide, heads too: widths are easy to follow.
int FakeWidth(const std::string& text, bool)
{
    // Character count times 20, so "abcd" gives 80 and the bool is ignored.
    return static_cast<int>(text.size()) * 20;
}

TPageGeometry Page(int linesPerPage)
{
    TPageGeometry g;
    // These are the same A4 sizes, left border and width that MakePageGeometry gives in the first
    // test, so stops worked out here match a real page.
    g.pageWidth = 2100;
    g.pageHeight = 2970;
    g.left = 200;
    g.top = 150;
    g.width = 1750;
    g.textHeight = 31;
    g.lineHeight = 37;
    // The height is whole lines, 20 × 37 = 740 for a page of 20, so it agrees with linesPerPage.
    g.height = linesPerPage * g.lineHeight;
    g.linesPerPage = linesPerPage;
    return g;
}

TPrintSettings Style(uint32_t options, std::string header = "", uint8_t position = 0)
{
    // A position of 0 puts the page header on the top line and 1 puts it on the bottom line, as
    // the header tests below expect.
    return {1, "User", options, position, 0, std::move(header)};
}

// Without a caption a table takes two head lines, one line a row and a closing line, so Table(10)
// makes 13 lines. A caption adds one more head line.
TReportTable Table(int rows, std::optional<std::string> caption = std::nullopt)
{
    TReportTable table;
    table.caption = std::move(caption);
    table.heading = TabbedLine("Nr\tName");
    for (int r = 1; r <= rows; ++r)
        table.rows.push_back(TabbedLine(std::to_string(r) + "\tOut " + std::to_string(r)));
    return table;
}

TReportLayout Layout(std::vector<TReportTable> tables, const TPrintSettings& style, int linesPerPage,
                     THeaderValues header = {})
{
    // Every layout here measures text with FakeWidth on the A4 page above.
    return TReportLayout(std::move(tables), style, header, Page(linesPerPage), FakeWidth);
}

// The slots of a page that hold lines of the report (not its header).
std::vector<int> TextSlots(const TReportLayout& layout, int page)
{
    std::vector<int> slots;
    for (const TPlacedLine& line : layout.Page(page).lines)
        if (!line.pageHeader)
            slots.push_back(line.slot);
    return slots;
}

TEST(PageGeometry, NinePointsGiveThirtySevenTenthsALineAndSixtyNineLinesOnA4)
{
    EXPECT_EQ(TextHeightOfPoints(9), 31);
    EXPECT_EQ(LineHeightOfText(31), 37);
    // A4 at 600 dpi inside the borders 20, 15, 15, 25 mm: 2570 tenths of layout height.
    const TPaper a4{4961, 7016, 0, 0, 4961, 7016, 600, 600};
    const TPageGeometry g = MakePageGeometry(a4, TBorders{}, 9);
    // 4961 dots at 600 dpi are 210.0 mm, which is 2100 tenths, and 7016 dots are 2970 tenths.
    EXPECT_EQ(g.pageWidth, 2100);
    EXPECT_EQ(g.pageHeight, 2970);
    EXPECT_EQ(g.height, 2570);
    EXPECT_EQ(g.lineHeight, 37);
    // 2570 / 37 = 69.4, so only whole lines count. The width is 2100 − 200 − 150 = 1750.
    EXPECT_EQ(g.linesPerPage, 69);
    EXPECT_EQ(g.width, 1750);
}

TEST(PageGeometry, ComesFromThePapersRealResolutionAndRims)
{
    // Letter at 300 × 600 dpi, with 5 mm rims: the rims and sizes follow each direction's dots.
    const TPaper letter{2550, 6600, 59, 118, 2432, 6364, 300, 600};
    const TPageGeometry g = MakePageGeometry(letter, TBorders{}, 9);
    // 2550 dots at 300 dpi are 8.5 inches, 2159 tenths, and 6600 dots at 600 dpi are 11 inches,
    // 2794 tenths.
    EXPECT_EQ(g.pageWidth, 2159);
    EXPECT_EQ(g.pageHeight, 2794);
    // A rim of 59 dots at 300 dpi, or 118 at 600 dpi, is 49.95 tenths and comes out as 49. The
    // right and bottom rims are what the printable area leaves: 2550 − 59 − 2432 = 59 and 6600 −
    // 118 − 6364 = 118.
    EXPECT_EQ(g.rimLeft, 49);
    EXPECT_EQ(g.rimTop, 49);
    EXPECT_EQ(g.rimRight, 49);
    EXPECT_EQ(g.rimBottom, 49);
}

TEST(PageGeometry, BordersAndFontSizesAreBounded)
{
    const TPaper a4{4961, 7016, 0, 0, 4961, 7016, 600, 600};
    const TPageGeometry g = MakePageGeometry(a4, TBorders{30, 500, 40, 500}, 0);
    EXPECT_EQ(g.left, 200);
    EXPECT_EQ(g.width, 2100 - 200 - 150);
    EXPECT_EQ(g.height, 2970 - 2000);
    // A font size of 0 is raised to kMinFontPoints, and 1000 is lowered to kMaxFontPoints below.
    EXPECT_EQ(g.textHeight, TextHeightOfPoints(kMinFontPoints));
    EXPECT_GT(g.lineHeight, 0);
    EXPECT_EQ(MakePageGeometry(a4, TBorders{}, 1000).textHeight, TextHeightOfPoints(kMaxFontPoints));
}

TEST(ReportLayout, HeaderAloneIsOnePageWithTheHeaderOnTheTopLine)
{
    // With no tables the layout still makes one page, and that page holds only the header.
    const TReportLayout layout = Layout({}, Style(kOptHeader, "Kopf"), 69);
    ASSERT_EQ(layout.PageCount(), 1);
    ASSERT_EQ(layout.Page(1).lines.size(), 1u);
    const TPlacedLine& header = layout.Page(1).lines.front();
    EXPECT_TRUE(header.pageHeader);
    EXPECT_EQ(header.slot, 0);
    EXPECT_EQ(header.frame, kFrameBottom | kFrameThick);
    EXPECT_EQ(layout.HeaderText(1), "Kopf");
}

TEST(ReportLayout, PageNumberAndPathFollowEachPage)
{
    THeaderValues values;
    values.fullPath = "/data/Anlage.KDX";
    // 20 lines a page, 2 for the header: a table of 40 rows runs over three pages.
    const TReportLayout layout = Layout({Table(40)}, Style(kOptHeader, "Page %P File %FN"), 20, values);
    ASSERT_EQ(layout.PageCount(), 3);
    // %P becomes each page's own number and %FN becomes values.fullPath.
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(layout.HeaderText(page), "Page " + std::to_string(page) + " File /data/Anlage.KDX");
}

TEST(ReportLayout, PlaceholdersAreReplacedInOnePass)
{
    THeaderValues values{"13.12.2026", "19:00:00", "/x/100%P/a.KDX", "a.KDX", "01.12.2026", "08:15:00", "Kamdex/32"};
    // The path itself holds "%P", which stays as it is, so replaced text is not scanned again. The
    // unknown %Q and the lone % are kept, and %P gives the page number 7.
    EXPECT_EQ(ExpandHeader("%D %T %FN %N %FD %FT %V %P %Q %", values, 7),
              "13.12.2026 19:00:00 /x/100%P/a.KDX a.KDX 01.12.2026 08:15:00 Kamdex/32 7 %Q %");
}

TEST(ReportLayout, FirstPageOnlyGivesLaterPagesTheHeaderSlots)
{
    const TReportLayout layout = Layout({Table(40)}, Style(kOptHeader | kOptHeaderFirstPageOnly, "K"), 20);
    ASSERT_GE(layout.PageCount(), 2);
    EXPECT_TRUE(layout.Page(1).lines.front().pageHeader);
    // The header uses two slots on page 1, so report text begins at slot 2.
    EXPECT_EQ(TextSlots(layout, 1).front(), 2);
    for (const TPlacedLine& line : layout.Page(2).lines)
        EXPECT_FALSE(line.pageHeader);
    EXPECT_EQ(TextSlots(layout, 2).front(), 0);
    EXPECT_EQ(TextSlots(layout, 2).back(), 19);
}

TEST(ReportLayout, BottomHeaderTakesTheLastLine)
{
    const TReportLayout layout = Layout({Table(40)}, Style(kOptHeader, "K", 1), 20);
    for (int page = 1; page <= layout.PageCount(); ++page) {
        const auto slots = TextSlots(layout, page);
        EXPECT_EQ(slots.front(), 0);
        EXPECT_LE(slots.back(), 18);
        bool headerSeen = false;
        for (const TPlacedLine& line : layout.Page(page).lines)
            if (line.pageHeader) {
                headerSeen = true;
                EXPECT_EQ(line.slot, 19);
                EXPECT_EQ(line.frame, kFrameTop | kFrameThick);
            }
        EXPECT_TRUE(headerSeen);
    }
}

TEST(ReportLayout, TableHeadsAndFramesRepeatOnContinuedPages)
{
    const TReportLayout layout = Layout({Table(25, "Programm 0")}, Style(0), 20);
    ASSERT_EQ(layout.PageCount(), 2);
    for (int page = 1; page <= 2; ++page) {
        const auto& lines = layout.Page(page).lines;
        ASSERT_GE(lines.size(), 4u);
        // The caption, the heading and the head line after them come back on page 2 with the same
        // frames.
        EXPECT_EQ(lines[0].frame, 31);
        EXPECT_EQ(lines[0].line->cells.front(), "Programm 0");
        EXPECT_EQ(lines[1].frame, 21);
        EXPECT_TRUE(lines[1].head);
        EXPECT_EQ(lines[2].frame, 8);
        EXPECT_EQ(lines[3].frame, 21);
    }
    // Page 1 is 3 head lines and 17 rows with no closing line, so only page 2's last line closes
    // the table.
    EXPECT_EQ(layout.Page(2).lines.back().frame, 24);
    // 20 slots: 3 head lines and 17 rows, then the head again and the other 8 rows.
    EXPECT_EQ(layout.Page(1).lines.size(), 20u);
    EXPECT_EQ(layout.Page(2).lines.size(), 3u + 8u + 1u);
}

TEST(ReportLayout, TableWithoutCaptionOpensWithItsHeading)
{
    const TReportLayout layout = Layout({Table(2)}, Style(0), 20);
    const auto& lines = layout.Page(1).lines;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].frame, 23);
    EXPECT_EQ(lines[1].frame, 8);
    EXPECT_EQ(lines[4].frame, 24);
}

TEST(ReportLayout, AutomaticBreaksMoveATableThatFitsOnAWholePage)
{
    const std::vector<TReportTable> tables{Table(10), Table(10)};
    const TReportLayout flowing = Layout(tables, Style(0), 20);
    const TReportLayout breaking = Layout(tables, Style(kOptAutomaticPageBreaks), 20);
    // The second table (13 lines) does not fit below the first one (13 lines) on a page of 20.
    EXPECT_EQ(TextSlots(breaking, 2).front(), 0);
    EXPECT_EQ(breaking.Page(2).lines.size(), 13u);
    // Without the option the second table starts right below the first one, so its first 7 lines
    // fill page 1.
    EXPECT_EQ(flowing.Page(1).lines.size(), 20u);
}

TEST(ReportLayout, PageForItsHeaderAndATableHeadAloneEndsWithAMessage)
{
    // Two header slots and three head lines leave no row on a page of five lines.
    try {
        Layout({Table(3, "Programm 0")}, Style(kOptHeader, "K"), 5);
        FAIL() << "laid out a page without room for a row";
    } catch (const KamdexError& error) {
        EXPECT_EQ(std::string(error.what()), kPageTooSmall);
    }
    // A page of zero lines is refused even when there are no tables.
    EXPECT_THROW(Layout({}, Style(kOptHeader), 0), KamdexError);
    // With six lines one row fits under the header and head, so the three rows run over several
    // pages.
    EXPECT_GT(Layout({Table(3, "Programm 0")}, Style(kOptHeader, "K"), 6).PageCount(), 1);
}

TEST(ReportLayout, EveryProgramOnANewPageStartsItsTableThere)
{
    std::vector<TReportTable> tables{Table(2, "Programm 0"), Table(2, "Programm 1")};
    tables[1].newPage = true;
    // Both tables, 6 lines each, would fit on one page of 40, so the second page comes only from
    // newPage.
    const TReportLayout layout = Layout(tables, Style(0), 40);
    ASSERT_EQ(layout.PageCount(), 2);
    EXPECT_EQ(layout.Page(2).lines.front().line->cells.front(), "Programm 1");
}

TEST(TabStops, ColumnsStartFiftyAfterTheWidestCellAndAreCutAtTheRightEdge)
{
    const TReportLine a = TabbedLine("ab\tc\t");
    const TReportLine b = TabbedLine("abcd\tcc\t");
    const TTabStops tabs = MakeTabStops({&a, &b}, Page(20), FakeWidth);
    // left 200 + 20; widths 4 × 20 + 20 and 2 × 20 + 20; the last column reaches to the edge.
    EXPECT_EQ(tabs.stops, (std::vector<int>{220, 220 + 100 + 50, 220 + 100 + 50 + 60 + 50}));
    EXPECT_EQ(tabs.rightEdge, 200 + 1750 - 4);
    EXPECT_TRUE(tabs.fits);

    const TReportLine wide = TabbedLine(std::string(120, 'x') + "\tvalue\t");
    const TTabStops cut = MakeTabStops({&wide}, Page(20), FakeWidth);
    // 120 × 20 = 2400 tenths is wider than the 1750 of the page, so fits is false.
    EXPECT_FALSE(cut.fits);
    for (int stop : cut.stops)
        EXPECT_LE(stop, cut.rightEdge);
}

TEST(TabStops, MoreThanNineCellsShareTheNinthStop)
{
    TReportTable table;
    table.heading = TabbedLine("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11");
    table.rows.push_back(TabbedLine("a\tb\tc\td\te\tf\tg\th\ti\tj\tk"));
    const TReportLayout layout = Layout({table}, Style(0), 20);
    // The heading has 11 cells, but only 9 stops are made.
    EXPECT_EQ(layout.Stops(0).stops.size(), 9u);
    const TReportLine& row = *layout.Page(1).lines[2].line;
    ASSERT_EQ(row.cells.size(), 9u);
    EXPECT_EQ(row.cells[8], "i j k");
}

TEST(TabStops, TabsInUserTextStayInTheirCell)
{
    // CellText turns a tab into a space, while TabbedLine splits on tabs, so text passed through
    // CellText stays one cell.
    EXPECT_EQ(CellText("Pumpe\tlinks"), "Pumpe links");
    const TReportLine line = TabbedLine("Nr\tName");
    EXPECT_EQ(line.cells.size(), 2u);
}

} // namespace
} // namespace kamdex::print
