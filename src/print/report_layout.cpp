/*
 * Lays out the report tables on pages of fixed line slots. The constructor joins surplus cells,
 * computes each table's tab stops from measured widths, checks that a page can hold every table's
 * head plus one row, and then places the tables in order. Place advances a slot cursor and calls
 * NewPage, which also puts the page header in its top or bottom slot. PlaceTable chooses page
 * breaks and repeats a table's head on continuation pages. Pages point into tables_, captionLines_
 * and the member lines, so these must not change after construction.
 */
#include "print/report_layout.h"

#include "base/error.h"
#include "print/texts.h"

#include <algorithm>

namespace kamdex::print {

namespace {

// A caption gets a full thick box and a heading under a caption gets only its sides. A heading
// without a caption is open at the bottom, and a table's closing line draws only its thick bottom
// rule.
constexpr uint8_t kFrameCaption = kFrameLeft | kFrameTop | kFrameRight | kFrameBottom | kFrameThick;   // 31
constexpr uint8_t kFrameSides = kFrameLeft | kFrameRight | kFrameThick;                               // 21
constexpr uint8_t kFrameOpen = kFrameLeft | kFrameTop | kFrameRight | kFrameThick;                    // 23
constexpr uint8_t kFrameClose = kFrameBottom | kFrameThick;                                            // 24
constexpr uint8_t kFrameUnderHead = kFrameBottom;                                                      // 8
constexpr uint8_t kFrameHeaderTop = kFrameBottom | kFrameThick;
constexpr uint8_t kFrameHeaderBottom = kFrameTop | kFrameThick;

// A line of more cells than stops keeps its last ones in the last stop's cell.
void JoinSurplusCells(TReportLine& line)
{
    if (line.cells.size() <= static_cast<size_t>(kMaxTabStops))
        return;
    std::string& last = line.cells[kMaxTabStops - 1];
    for (size_t i = kMaxTabStops; i < line.cells.size(); ++i)
        last += " " + line.cells[i];
    line.cells.resize(kMaxTabStops);
    // A graphic whose column was folded away is moved to the last stop.
    if (line.graphic)
        line.graphic->column = std::min(line.graphic->column, kMaxTabStops - 1);
}

} // namespace

TTabStops MakeTabStops(const std::vector<const TReportLine*>& lines, const TPageGeometry& page,
                       const TTextMeasure& measure)
{
    TTabStops tabs;
    // The right edge stays two thick pens inside the text area.
    tabs.rightEdge = page.left + page.width - 2 * kThickPen;
    std::vector<int> widths;
    for (const TReportLine* line : lines) {
        // Untabbed lines do not widen any column.
        if (!line->tabbed)
            continue;
        const size_t cells = std::min(line->cells.size(), static_cast<size_t>(kMaxTabStops));
        if (widths.size() < cells)
            widths.resize(cells, 0);
        for (size_t i = 0; i < cells; ++i)
            widths[i] = std::max(widths[i], measure(line->cells[i], false) + 20);
    }
    // Each stop is the previous stop plus its column width plus 50. With left 200 and widths 300
    // and 400 the stops are 220 and 570. A stop past the right edge is clamped and marks the stops
    // as not fitting, and there is always at least one stop.
    int stop = page.left + 20;
    for (size_t i = 0; i < std::max<size_t>(1, widths.size()); ++i) {
        if (stop > tabs.rightEdge) {
            stop = tabs.rightEdge;
            tabs.fits = false;
        }
        tabs.stops.push_back(stop);
        if (i < widths.size())
            stop += widths[i] + 50;
    }
    return tabs;
}

std::string ExpandHeader(const std::string& text, const THeaderValues& values, int page)
{
    const std::string pageText = std::to_string(page);
    // Longer names first, so "%FN" is never read as "%F" and "N".
    const std::pair<std::string_view, const std::string*> names[] = {
        {"%FN", &values.fullPath}, {"%FT", &values.fileTime}, {"%FD", &values.fileDate}, {"%D", &values.date},
        {"%T", &values.time},      {"%N", &values.fileName},  {"%V", &values.version},   {"%P", &pageText}};
    std::string out;
    // Unknown codes are copied as they stand; "%P/%X" on page 3 gives "3/%X".
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '%')
            for (const auto& [name, value] : names)
                if (text.compare(i, name.size(), name) == 0) {
                    out += *value;
                    i += name.size();
                    replaced = true;
                    break;
                }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

TReportLayout::TReportLayout(std::vector<TReportTable> tables, const TPrintSettings& style,
                             const THeaderValues& header, const TPageGeometry& page, const TTextMeasure& measure)
    : tables_(std::move(tables)), style_(style), header_(header), page_(page)
{
    // The header line is a placeholder; the printer draws the header's text from HeaderText.
    headerLine_.cells = {""};
    emptyLine_.cells = {""};
    for (TReportTable& table : tables_) {
        captionLines_.push_back(TReportLine{{table.caption.value_or("")}, false, std::nullopt});
        JoinSurplusCells(table.heading);
        for (TReportLine& row : table.rows)
            JoinSurplusCells(row);
        std::vector<const TReportLine*> lines{&table.heading};
        for (const TReportLine& row : table.rows)
            lines.push_back(&row);
        stops_.push_back(MakeTabStops(lines, page_, measure));
    }
    // A table is laid out only when every page holds its head and one row; otherwise each new
    // page would hold nothing but heads and the report would never end.
    for (size_t t = 0; t < tables_.size(); ++t) {
        // Checked for page 1 and page 2 because the header can be on the first page only. With 10
        // lines and a top header, slots 2..9 give 8, and a captioned table needs 4.
        const int needed = HeadLength(static_cast<int>(t)) + 1;
        if (LastSlot(1) - FirstSlot(1) + 1 < needed || LastSlot(2) - FirstSlot(2) + 1 < needed)
            throw KamdexError(std::string(kPageTooSmall));
    }
    if (page_.linesPerPage < 1)
        throw KamdexError(std::string(kPageTooSmall));
    NewPage();
    for (size_t t = 0; t < tables_.size(); ++t)
        PlaceTable(static_cast<int>(t));
}

bool TReportLayout::HeaderOn(int page) const
{
    return style_.Has(kOptHeader) && (page == 1 || !style_.Has(kOptHeaderFirstPageOnly));
}

int TReportLayout::FirstSlot(int page) const
{
    // A top header takes slot 0 and leaves slot 1 empty, so text starts at slot 2.
    return HeaderOn(page) && style_.headerPosition == 0 ? 2 : 0;
}

int TReportLayout::LastSlot(int page) const
{
    // A bottom header takes the last slot.
    return page_.linesPerPage - 1 - (HeaderOn(page) && style_.headerPosition == 1 ? 1 : 0);
}

void TReportLayout::NewPage()
{
    pages_.emplace_back();
    const int page = PageCount();
    slot_ = FirstSlot(page);
    if (!HeaderOn(page))
        return;
    TPlacedLine header;
    header.line = &headerLine_;
    header.pageHeader = true;
    if (style_.headerPosition == 0) {
        header.slot = 0;
        header.frame = kFrameHeaderTop;
    } else {
        header.slot = page_.linesPerPage - 1;
        header.frame = kFrameHeaderBottom;
    }
    pages_.back().lines.push_back(header);
}

void TReportLayout::Place(const TReportLine* line, uint8_t frame, bool head, int table)
{
    // A new page opens only when a line has no slot left, so no empty page trails the report.
    if (slot_ > LastSlot(PageCount()))
        NewPage();
    pages_.back().lines.push_back({slot_, line, frame, head, table, false});
    ++slot_;
}

int TReportLayout::HeadLength(int table) const
{
    // The head is the caption when there is one, then the heading and the empty line under it.
    return (tables_[static_cast<size_t>(table)].caption ? 1 : 0) + 2;
}

void TReportLayout::PlaceHead(int table)
{
    TReportTable& t = tables_[static_cast<size_t>(table)];
    if (t.caption) {
        Place(&captionLines_[static_cast<size_t>(table)], kFrameCaption, true, table);
        Place(&t.heading, kFrameSides, true, table);
    } else {
        Place(&t.heading, kFrameOpen, true, table);
    }
    Place(&emptyLine_, kFrameUnderHead, false, table);
}

void TReportLayout::PlaceTable(int table)
{
    const TReportTable& t = tables_[static_cast<size_t>(table)];
    const int head = HeadLength(table);
    const int length = head + static_cast<int>(t.rows.size()) + 1;
    const int remaining = LastSlot(PageCount()) - slot_ + 1;
    // The capacity of a fresh next page, whose header rule may differ from the current page's.
    const int wholePage = LastSlot(PageCount() + 1) - FirstSlot(PageCount() + 1) + 1;
    const bool pageHasText = slot_ > FirstSlot(PageCount());
    // A head is kept together with the first row.
    if (remaining < head + 1 || (t.newPage && pageHasText)
        || (style_.Has(kOptAutomaticPageBreaks) && length > remaining && length <= wholePage && pageHasText))
        NewPage();
    PlaceHead(table);
    for (const TReportLine& row : t.rows) {
        // Every continuation page repeats the table's head before the next row.
        if (slot_ > LastSlot(PageCount())) {
            NewPage();
            PlaceHead(table);
        }
        Place(&row, kFrameSides, false, table);
    }
    // The closing line draws the thick bottom rule under the last row.
    Place(&emptyLine_, kFrameClose, false, table);
}

} // namespace kamdex::print
