#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kamdex {
class TQarnFilter;
}

namespace kamdex::print {

// A drawing order of the graphic part: the cam track of one output (or, without cams, the ruler)
// in the tab column `column` of its line.
struct TGrafikdruck {
    bool cams = false;
    int program = 0;
    int output = 0;
    int column = 0;
};

// Frame marks of a line: rules drawn around its slot.
enum TFrameMark : uint8_t {
    kFrameLeft = 1,
    kFrameTop = 2,
    kFrameRight = 4,
    kFrameBottom = 8,
    kFrameThick = 16,
};

// One line of the report. A tabbed line's cells stand at the tab stops of its table; an untabbed
// line is one text.
struct TReportLine {
    std::vector<std::string> cells;
    bool tabbed = false;
    std::optional<TGrafikdruck> graphic;
};

// The cells of a text with tab separators, as the report's own lines are written.
TReportLine TabbedLine(const std::string& text);
// A cell from user text: a tab in it would move the following cells, so it becomes a blank.
std::string CellText(std::string text);

// One table of the report: an optional caption line, its heading line and its rows.
struct TReportTable {
    std::optional<std::string> caption;
    TReportLine heading;
    std::vector<TReportLine> rows;
    // Starts on a page of its own (the first part of a program after the first, when asked for).
    bool newPage = false;
};

// The tables of a document's report for the option bits `options`, in print order. Reading
// leaves the filter's selection as it was.
std::vector<TReportTable> BuildReportTables(TQarnFilter& filter, uint32_t options, const std::string& comment);

} // namespace kamdex::print
