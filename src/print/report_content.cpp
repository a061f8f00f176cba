/*
 * Turns a document's data into report tables according to the option bits: configuration
 * parameters, the comment, the output table of program 0 and, for each chosen program, its text
 * listing, graphic listing, logic table and analog table. BuildReportTables sets the order and
 * holds a selection keeper. AddProgram selects each program before reading its rows, and the
 * output table selects program 0 first. Lines are vectors of cell strings that the layout later
 * aligns at tab stops; graphic rows carry a TGrafikdruck order for the printer.
 */
#include "print/report_content.h"

#include "document/cam_cells.h"
#include "document/cam_columns.h"
#include "document/cam_rows.h"
#include "document/logic_view.h"
#include "image/config_params.h"
#include "image/qarn_filter.h"
#include "print/print_settings.h"
#include "print/texts.h"

#include <algorithm>

namespace kamdex::print {

// "a\tb\t" gives the cells "a", "b" and "" and is tabbed; text without a tab gives one untabbed
// cell, and an empty text gives one empty cell.
TReportLine TabbedLine(const std::string& text)
{
    TReportLine line;
    size_t start = 0;
    for (size_t tab = text.find('\t'); tab != std::string::npos; tab = text.find('\t', start)) {
        line.cells.push_back(text.substr(start, tab - start));
        start = tab + 1;
        line.tabbed = true;
    }
    line.cells.push_back(text.substr(start));
    return line;
}

std::string CellText(std::string text)
{
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

namespace {

// Only a line of two or more cells is tabbed, so a single cell is printed as plain text.
TReportLine Cells(std::vector<std::string> cells)
{
    TReportLine line;
    line.tabbed = cells.size() > 1;
    line.cells = std::move(cells);
    return line;
}

TReportTable ConfigurationTable(TQarnFilter& filter, uint32_t options)
{
    TReportTable table;
    table.heading = TabbedLine(std::string(kConfigurationTitle));
    const std::vector<int>& ids = filter.ParameterList();
    const std::vector<TConfigParamProps> props = filter.GetParamPropsOf(ids);
    // Relies on the property list having one entry per id in the same order.
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!props[i].Available)
            continue;
        // The device type is always listed; any other available parameter needs the hardware or
        // the software bit, depending on its kind.
        const bool listed = ids[i] == kParamDeviceType
                            || (props[i].Hardware ? (options & kOptConfigHardware) : (options & kOptConfigSoftware));
        if (listed)
            table.rows.push_back(
                Cells({CellText(std::string(ParamCaption(ids[i]))), CellText(filter.GetParamText(ids[i])), ""}));
    }
    return table;
}

// Splits at newlines and drops a trailing carriage return. The empty remainder after a final
// newline is skipped, but an empty comment still gives one empty row; "a\n\nb" gives the rows "a",
// "" and "b".
TReportTable CommentTable(const std::string& comment)
{
    TReportTable table;
    table.heading = TabbedLine(std::string(kCommentTitle));
    size_t start = 0;
    while (start <= comment.size()) {
        size_t end = comment.find('\n', start);
        if (end == std::string::npos)
            end = comment.size();
        std::string text = comment.substr(start, end - start);
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (!(end == comment.size() && text.empty() && start > 0))
            table.rows.push_back(Cells({CellText(text)}));
        start = end + 1;
    }
    return table;
}

// The columns of an output listing: number, name, dead times, turn direction, cams.
struct TOutputColumns {
    bool number = false;
    bool name = false;
    bool deadTimes = false;
    bool direction = false;
    bool cams = false;
};

// Number, name and cams are added whenever they are chosen. Dead-time and direction columns are
// added only when the document offers them. The order is fixed: number, name, ITC, dead time on,
// dead time off, direction, cams.
std::vector<TCamColumn> ChosenColumns(TQarnFilter& filter, const TOutputColumns& chosen)
{
    std::vector<TCamColumn> columns;
    const std::vector<TCamColumn> available = CamColumns(filter);
    const auto has = [&](TCamColumn c) { return std::find(available.begin(), available.end(), c) != available.end(); };
    if (chosen.number)
        columns.push_back(TCamColumn::Label);
    if (chosen.name)
        columns.push_back(TCamColumn::Names);
    if (chosen.deadTimes)
        for (TCamColumn c : {TCamColumn::Itc, TCamColumn::DeadTimeOn, TCamColumn::DeadTimeOff})
            if (has(c))
                columns.push_back(c);
    if (chosen.direction && has(TCamColumn::Direction))
        columns.push_back(TCamColumn::Direction);
    if (chosen.cams)
        columns.push_back(TCamColumn::Cams);
    return columns;
}

std::string_view HeadingOf(TCamColumn column)
{
    switch (column) {
    case TCamColumn::Label: return kHeadNumber;
    case TCamColumn::Names: return kHeadName;
    case TCamColumn::Itc: return kHeadItc;
    case TCamColumn::DeadTimeOn: return kHeadDeadTimeOn;
    case TCamColumn::DeadTimeOff: return kHeadDeadTimeOff;
    case TCamColumn::Direction: return kHeadDirection;
    case TCamColumn::Cams: return kHeadCams;
    // Any other column uses the document's own column header.
    default: return CamColumnHeader(column);
    }
}

// The extra empty cell gives the graphic its own tab stop, and it also keeps a heading with no
// columns from being empty.
TReportLine Heading(const std::vector<TCamColumn>& columns, bool graphicColumn)
{
    std::vector<std::string> cells;
    for (TCamColumn c : columns)
        cells.emplace_back(HeadingOf(c));
    if (graphicColumn || cells.empty())
        cells.emplace_back();
    return Cells(cells);
}

// The outputs of every axis in turn, as the cam page lists them.
template <typename Visit>
void ForEachOutput(TQarnFilter& filter, Visit visit)
{
    const int rows = CamRowCount(filter);
    // At least one axis is visited even when the filter reports none; rows are counted from 1.
    for (int axis = 0; axis < std::max(1, filter.AxisCount()); ++axis)
        for (int row = 1; row <= rows; ++row)
            visit(OutputOfRow(filter, axis, row), axis);
}

// An output the filter cannot find counts as unused.
bool OutputHasData(TQarnFilter& filter, int program, int output)
{
    const TOutput* out = filter.Output(program, output);
    return out && out->ItemCount() > 0;
}

// The rows of an output listing of the selected program; with `graphic` each row carries the
// drawing of its output's cam track in the column after the texts.
std::vector<TReportLine> OutputRows(TQarnFilter& filter, const std::vector<TCamColumn>& columns, int program,
                                    bool usedOnly, std::optional<bool> graphic)
{
    std::vector<TReportLine> rows;
    ForEachOutput(filter, [&](int output, int axis) {
        if (usedOnly && !OutputHasData(filter, program, output))
            return;
        std::vector<std::string> cells;
        for (TCamColumn c : columns)
            cells.push_back(CellText(CamCellText(filter, output, axis, c)));
        TReportLine line = Cells(cells);
        // The drawing goes into the empty cell added after the text columns, so its column index
        // equals the number of text columns. The row is forced to be tabbed even when it has only
        // one cell.
        if (graphic) {
            line.cells.emplace_back();
            line.tabbed = true;
            line.graphic = TGrafikdruck{*graphic, program, output, static_cast<int>(columns.size())};
        }
        rows.push_back(std::move(line));
    });
    return rows;
}

std::string LogicHeading()
{
    std::string text;
    for (std::string_view part : {kHeadLogicTarget, kHeadLogicColon, kHeadLogicSource, kHeadLogicOpen,
                                  kHeadLogicTrigger, kHeadLogicBlank, kHeadLogicDelay, kHeadLogicClose})
        text += part;
    return text;
}

std::optional<TReportTable> LogicTable(TQarnFilter& filter, uint32_t options)
{
    if (!filter.HasLogic())
        return std::nullopt;
    TReportTable table;
    table.heading = Cells({LogicHeading()});
    const TLogicView view = LogicViewOf(filter);
    // Marker records need the marks bit and every other record needs the outputs bit.
    for (const TLogicRecord& record : ListedLogicRecords(filter, view)) {
        const bool marker = record.Kind == kLogicTargetMarker;
        if ((marker && !(options & kOptLogicMarks)) || (!marker && !(options & kOptLogicOutputs)))
            continue;
        table.rows.push_back(Cells({CellText(record.GetText(view.context))}));
    }
    return table;
}

std::optional<TReportTable> AnalogTable(TQarnFilter& filter, uint32_t options)
{
    const int outputs = filter.GetAnalogOutputCount();
    // Without analog outputs there is no table; without the values bit the table has only its
    // heading.
    if (outputs < 1)
        return std::nullopt;
    TReportTable table;
    table.heading = Cells({std::string(kHeadAnalogOutput), std::string(kHeadAnalogPoints)});
    if (!(options & kOptAnalogValues))
        return table;
    for (int a = 1; a <= outputs; ++a) {
        bool first = true;
        for (const std::string& value : filter.AnalogValues(a)) {
            // Only the first value of each output carries its number; output 2 with three values
            // gives the rows "2", "" and "".
            table.rows.push_back(Cells({first ? std::to_string(a) : "", CellText(value)}));
            first = false;
        }
    }
    return table;
}

void AddProgram(TQarnFilter& filter, uint32_t options, int program, bool firstProgram,
                std::vector<TReportTable>& tables)
{
    // The program is selected before any of its rows are read, and the keeper in BuildReportTables
    // later restores the selection.
    filter.SelectProgram(program);
    const bool usedOutputs = options & kOptUsedOutputsOnly;
    std::vector<TReportTable> parts;
    if (options & kOptTextPart) {
        const auto columns = ChosenColumns(filter, {(options & kOptTextNumbers) != 0, (options & kOptTextNames) != 0,
                                                    (options & kOptTextDeadTimes) != 0, false,
                                                    (options & kOptTextCams) != 0});
        parts.push_back({std::nullopt, Heading(columns, false), OutputRows(filter, columns, program, usedOutputs, {}),
                         false});
    }
    if (options & kOptGraphicPart) {
        const bool tracks = options & kOptGraphicTracks;
        const auto columns =
            ChosenColumns(filter, {(options & kOptGraphicNumbers) != 0, (options & kOptGraphicNames) != 0,
                                   (options & kOptGraphicDeadTimes) != 0, false, false});
        TReportTable part{std::nullopt, Heading(columns, tracks),
                          OutputRows(filter, columns, program, usedOutputs,
                                     tracks ? std::optional<bool>(true) : std::nullopt),
                          false};
        if (tracks)
            part.heading.graphic = TGrafikdruck{false, program, 0, static_cast<int>(columns.size())};
        parts.push_back(std::move(part));
    }
    if (options & kOptLogicTable)
        if (auto logic = LogicTable(filter, options))
            parts.push_back(std::move(*logic));
    if (options & kOptAnalogTable)
        if (auto analog = AnalogTable(filter, options))
            parts.push_back(std::move(*analog));
    const std::string caption = std::string(kProgramCaption) + std::to_string(program);
    if (parts.empty())
        parts.push_back({std::nullopt, Cells({""}), {}, false});
    // Only the first part of a program carries the caption and can start a new page.
    parts.front().caption = caption;
    // A program without data takes no page of its own: a report of a mostly empty device would
    // otherwise be a stack of nearly blank pages.
    parts.front().newPage = (options & kOptProgramOnNewPage) && !firstProgram && !filter.IsProgramEmpty(program);
    for (TReportTable& part : parts)
        tables.push_back(std::move(part));
}

} // namespace

std::vector<TReportTable> BuildReportTables(TQarnFilter& filter, uint32_t options, const std::string& comment)
{
    // Restores the filter's selection when this function returns.
    const TBaseNSW::TSelectionKeeper keep(filter);
    std::vector<TReportTable> tables;
    if (options & kOptConfiguration) {
        tables.push_back(ConfigurationTable(filter, options));
        // The comment is printed only together with the configuration.
        if (options & kOptComment)
            tables.push_back(CommentTable(comment));
    }
    if (options & kOptOutputTable) {
        const auto columns = ChosenColumns(filter, {(options & kOptTableNumbers) != 0, (options & kOptTableNames) != 0,
                                                    (options & kOptTableDeadTimes) != 0,
                                                    (options & kOptTableDirections) != 0, false});
        filter.SelectProgram(0);
        // The output table lists every output of program 0, whatever the used-outputs bit says.
        tables.push_back({std::nullopt, Heading(columns, false), OutputRows(filter, columns, 0, false, {}), false});
    }
    if (options & kOptPrograms) {
        bool first = true;
        for (int program = 0; program < filter.GetProgramCount(); ++program) {
            // `first` is cleared only by a printed program, so skipped empty programs do not count
            // as the first.
            if ((options & kOptUsedProgramsOnly) && filter.IsProgramEmpty(program))
                continue;
            AddProgram(filter, options, program, first, tables);
            first = false;
        }
    }
    return tables;
}

} // namespace kamdex::print
