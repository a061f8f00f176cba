/*
 * Turns a model into the lines of the comma-separated export and writes them to a file.
 * CsvExportLines calls the section writers in a fixed order, each appending to one shared vector.
 * The order is configuration, directions, dead times and names, then per program the cams of every
 * row, the logic records in program 0 only, and the analog values. The importer uses CsvRows and
 * CsvDeadTimeFactor as well, so the rows and the dead-time unit it reads match what is written
 * here.
 */
#include "devices/csv_export.h"

#include "base/error.h"
#include "base/file_io.h"
#include "base/format.h"
#include "base/texts.h"
#include "base/text.h"
#include "devices/csv_texts.h"
#include "image/config_params.h"
#include "model/cam.h"
#include "model/dead_time_mode.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numeric>

namespace kamdex {

namespace {

void AddConfiguration(TQarnBasisFilter& f, std::vector<std::string>& lines)
{
    lines.emplace_back(kCsvConfiguration);
    // Every parameter ID from 0 to kParamCount - 1 is asked in one call; props is indexed by ID,
    // which holds because ids runs 0, 1, 2 and on.
    std::vector<int> ids(kParamCount);
    std::iota(ids.begin(), ids.end(), 0);
    const std::vector<TConfigParamProps> props = f.GetParamPropsOf(ids);
    for (const int id : ids)
        if (props[static_cast<size_t>(id)].Available)
            lines.push_back(std::string(ParamCaption(id)) + "," + f.GetParamText(id));
}

void AddDirections(TQarnBasisFilter& f, std::vector<std::string>& lines)
{
    if (!f.GetDirectionOutputs())
        return;
    // Outside direction mode 1 a single direction covers the model, written once with row -1.
    if (f.DirectionMode() != 1) {
        lines.push_back(Sprintf(kCsvDirectionLine, -1, std::string(DirectionName(f.GetDirection()))));
        return;
    }
    // Only rows that are outputs get a direction line.
    for (int o = 1; o <= CsvRows(f); ++o)
        if (f.IsOutput(o))
            lines.push_back(Sprintf(kCsvDirectionLine, o, std::string(DirectionName(f.DirectionOf(o)))));
}

// The dead times as the image writer stores them: program 0 where a value leaves the lower bound,
// another program where it also differs from program 0. In the blockwise modes the number is the
// block's, written once for its first row.
void AddDeadTimes(TQarnBasisFilter& f, std::vector<std::string>& lines)
{
    const int mode = f.GetDeadTimeMode();
    if (!KeepsDeadTimes(mode))
        return;
    const int factor = CsvDeadTimeFactor(f);
    // E.g. an I/O-mapped model has factor 10, so 1.25 ms becomes 12.5 and lround gives 13.
    const auto scaled = [factor](double v) { return std::lround(v * factor); };
    const long min = scaled(f.DeadTimeMin());
    for (int row = 1; row <= CsvRows(f); ++row) {
        const int object = f.DeadTimeIndex(row);
        if (IsBlockwise(mode) && f.DeadTimeFirstOutput(object) != row)
            continue;
        // A program value still at the lower bound takes program 0's value, so a program that
        // repeats program 0 is dropped by the check below.
        const auto value = [&](int program, int which) {
            double v = f.StoredDeadTime(program, object, which);
            if (program != 0 && v == f.DeadTimeMin())
                v = f.StoredDeadTime(0, object, which);
            return scaled(v);
        };
        for (int p = 0; p < f.ProgramCount(); ++p) {
            const long on = value(p, 0);
            const long off = value(p, 1);
            // Both values at the lower bound leave nothing to store.
            if (on == min && off == min)
                continue;
            if (p != 0 && on == value(0, 0) && off == value(0, 1))
                continue;
            lines.push_back(Sprintf(kCsvDeadTimeLine, p, IsBlockwise(mode) ? object : row, on, off));
        }
    }
}

void AddNames(const TQarnBasisFilter& f, std::vector<std::string>& lines)
{
    const int capacity = f.OutputCapacity();
    // Output o on pass a gets number a * capacity + o, e.g. capacity 32 makes output 5 of pass 1
    // number 37; a model with no axes still gets one pass.
    for (int a = 0; a < std::max(f.AxisCount(), 1); ++a)
        for (int o = 1; o <= capacity; ++o)
            if (const std::string name = f.GetOutputName(o); !name.empty())
                lines.push_back(Sprintf(kCsvNameLine, a * capacity + o, name));
}

std::string LogicLine(const TLogicRecord& r)
{
    const auto& op = r.Operands;
    const auto letter = [&](int k) { return std::string(OperandLetter(op[static_cast<size_t>(k)].Type)); };
    const auto join = [&](int k) { return std::string(OperatorText(r.Operators[static_cast<size_t>(k)])); };
    // The target is M for a marker record and I/O otherwise, with a leading / when negated.
    const std::string target = std::string(r.Negated ? "/" : "") + (r.Kind == kLogicTargetMarker ? "M" : "I/O");
    return Sprintf(kCsvLogicLine, r.Program, r.Number, target, op[0].Number, letter(0), join(0), op[1].Number,
                   letter(1), join(1), op[2].Number, letter(2), join(2), op[3].Number, letter(3), r.Delay,
                   std::string(TriggerName(r.Trigger)), r.Module);
}

void AddCams(TQarnBasisFilter& f, int program, int row, std::vector<std::string>& lines)
{
    const TOutput* output = f.Output(program, row);
    if (!output)
        return;
    const uint32_t range = f.GetPositionRange();
    for (const TCam& cam : output->CamList().Cams()) {
        if (cam.IsAngleTime()) {
            // An angle-time cam is written only with on inside the position range and off at most
            // kLongestAngleTime; an angle-angle cam is written only with both ends inside the
            // range.
            if (cam.On < range && cam.Off <= kLongestAngleTime)
                lines.push_back(Sprintf(kCsvAngleTimeLine, program, row, cam.On, cam.Off));
        } else if (cam.On < range && cam.Off < range) {
            lines.push_back(Sprintf(kCsvAngleAngleLine, program, row, cam.On, cam.Off));
        }
    }
}

void AddLogic(const TQarnBasisFilter& f, int row, std::vector<std::string>& lines)
{
    // Writes only program 0 records for this row whose kind is at most the marker kind and that
    // are not trivial for the row.
    for (const auto& [key, record] : f.LogicRecords())
        if (record.Program == 0 && record.Number == row && record.Kind <= kLogicTargetMarker
            && !record.IsTrivial(row))
            lines.push_back(LogicLine(record));
}

// Analog value lines are kept as "position=value".
void AddAnalogValues(const TQarnBasisFilter& f, int program, std::vector<std::string>& lines)
{
    for (int a = 1; a <= f.OutputCapacity(); ++a) {
        const TOutput* output = f.Output(program, a);
        if (!output)
            continue;
        for (const std::string& line : output->AnalogValues()) {
            const size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            // strtol reads a leading number and gives 0 when there is none, e.g. "abc=5" yields
            // position 0 and value 5.
            const long position = std::strtol(line.substr(0, eq).c_str(), nullptr, 10);
            const long value = std::strtol(line.substr(eq + 1).c_str(), nullptr, 10);
            lines.push_back(Sprintf(kCsvAnalogLine, program, a, position, value));
        }
    }
}

} // namespace

int CsvDeadTimeFactor(const TQarnBasisFilter& filter)
{
    return filter.IsIoMapped() ? 10 : 1;
}

int CsvRows(const TQarnBasisFilter& filter)
{
    // The larger of the two output counts, clamped to 0 through OutputCapacity; e.g. 8 outputs, a
    // count of 20 and capacity 16 give 16.
    return std::clamp(std::max(filter.GetOutputs(), filter.GetOutputCount()), 0, filter.OutputCapacity());
}

std::vector<std::string> CsvExportLines(TQarnBasisFilter& f)
{
    std::vector<std::string> lines;
    AddConfiguration(f, lines);
    AddDirections(f, lines);
    AddDeadTimes(f, lines);
    AddNames(f, lines);
    for (int p = 0; p < f.ProgramCount(); ++p) {
        // Rows run up to OutputCapacity rather than CsvRows, so cams of every row the model holds
        // are written.
        for (int row = 1; row <= f.OutputCapacity(); ++row) {
            AddCams(f, p, row, lines);
            if (p == 0)
                AddLogic(f, row, lines);
        }
        AddAnalogValues(f, p, lines);
    }
    return lines;
}

void ExportCsv(const std::string& path, TQarnBasisFilter& filter)
{
    // Renaming over a folder fails only after the whole file is written, and a path ending in
    // "/" is then reported as "Not a directory".
    std::error_code ec;
    // The error-code overload keeps is_directory from throwing; on error it answers false, and the
    // write goes ahead and reports its own failure.
    if (std::filesystem::is_directory(path, ec))
        throw KamdexError(Sprintf(kCannotWriteFile, path, std::strerror(EISDIR)));
    std::string text;
    for (const std::string& line : CsvExportLines(filter))
        text += Utf8ToLatin1(line) + "\r\n";
    WriteFileAtomically(path, text);
}

} // namespace kamdex
