#pragma once
#include "print/page_geometry.h"
#include "print/print_settings.h"
#include "print/report_content.h"

#include <functional>
#include <string>
#include <vector>

namespace kamdex::print {

// The width of a text in tenths of a millimetre, in the bold italic of table heads or not.
using TTextMeasure = std::function<int(const std::string& text, bool bold)>;

inline constexpr int kThinPen = 1;
inline constexpr int kThickPen = 2;
inline constexpr int kMaxTabStops = 9;

// The tab stops of one table in tenths of a millimetre and the right edge its last column
// reaches; `fits` is false when a column was cut at that edge.
struct TTabStops {
    std::vector<int> stops;
    int rightEdge = 0;
    bool fits = true;
};

// The stops for the lines of a table: at most nine, so a line with more cells has its last ones
// joined into the ninth.
TTabStops MakeTabStops(const std::vector<const TReportLine*>& lines, const TPageGeometry& page,
                       const TTextMeasure& measure);

// A line placed on a page: its slot, its frame marks, whether it is a table head (bold italic),
// and the table whose tab stops it follows (-1 for none).
struct TPlacedLine {
    int slot = 0;
    const TReportLine* line = nullptr;
    uint8_t frame = 0;
    bool head = false;
    int table = -1;
    bool pageHeader = false;
};

struct TLaidOutPage {
    std::vector<TPlacedLine> lines;
};

// The header's placeholders with their values of one layout run; the page number is filled in
// per page.
struct THeaderValues {
    std::string date, time, fullPath, fileName, fileDate, fileTime, version;
};
// The header text with its placeholders replaced in one pass, so a value that contains a
// placeholder (a path with "%P") stays as it is.
std::string ExpandHeader(const std::string& text, const THeaderValues& values, int page);

// The report laid out once into pages. Drawing a page reads its lines from here.
class TReportLayout {
public:
    // Lays out `tables` on pages of `page`. Raises kPageTooSmall when a page cannot hold a table's
    // head and one of its rows beside its header.
    TReportLayout(std::vector<TReportTable> tables, const TPrintSettings& style, const THeaderValues& header,
                  const TPageGeometry& page, const TTextMeasure& measure);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const TLaidOutPage& Page(int page) const { return pages_.at(static_cast<size_t>(page - 1)); }
    const TTabStops& Stops(int table) const { return stops_.at(static_cast<size_t>(table)); }
    const TPageGeometry& Geometry() const { return page_; }
    const TPrintSettings& Style() const { return style_; }
    // The header line of a page, its "%P" filled in.
    std::string HeaderText(int page) const { return ExpandHeader(style_.header, header_, page); }

private:
    bool HeaderOn(int page) const;
    int FirstSlot(int page) const;
    int LastSlot(int page) const;
    void NewPage();
    void Place(const TReportLine* line, uint8_t frame, bool head, int table);
    void PlaceHead(int table);
    void PlaceTable(int table);
    int HeadLength(int table) const;

    std::vector<TReportTable> tables_;
    std::vector<TTabStops> stops_;
    std::vector<TReportLine> captionLines_;     // one per table, filled before any line is placed
    TPrintSettings style_;
    THeaderValues header_;
    TPageGeometry page_;
    std::vector<TLaidOutPage> pages_;
    int slot_ = 0;
    TReportLine headerLine_;
    TReportLine emptyLine_;
};

} // namespace kamdex::print
