#include "devices/csv_import.h"

#include "base/error.h"
#include "base/file_io.h"
#include "base/format.h"
#include "base/text.h"
#include "devices/csv_export.h"
#include "devices/csv_texts.h"
#include "image/device_table.h"
#include "image/document_file.h"
#include "image/filter_factory.h"
#include "model/cam.h"
#include "model/dead_time_mode.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <utility>

namespace kamdex {

namespace {

// The longest time an angle-time cam keeps its output on.
// Blocks of the blockwise dead-time modes hold eight rows.
constexpr int kBlockRows = 8;

// Up to five fields; the fifth keeps the rest of the line. Blanks around fields do not count.
std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    while (fields.size() < 4) {
        const size_t comma = line.find(',');
        if (comma == std::string_view::npos)
            break;
        fields.push_back(Trim(line.substr(0, comma)));
        line.remove_prefix(comma + 1);
    }
    fields.push_back(Trim(line));
    return fields;
}

bool IsOneOf(std::string_view keyword, std::initializer_list<std::string_view> words)
{
    for (const std::string_view w : words)
        if (keyword == Trim(w))
            return true;
    return false;
}

// Reads the records of the copy only to replace them: whatever it finds in them is no question for
// the user, and the valid records are taken.
class TTakeValidRecords : public TSilentUserInteraction {
public:
    Answer Confirm(const std::string& text, Buttons buttons) override
    {
        for (const Answer a : {Answer::Ok, Answer::Yes, Answer::Ignore})
            if (AnswerFits(buttons, a))
                return a;
        return TSilentUserInteraction::Confirm(text, buttons);
    }
};

} // namespace

TCsvImporter::TCsvImporter(TQarnBasisFilter& model)
    : f_(model), blockwise_(IsBlockwise(model.GetDeadTimeMode())),
      deadTimeFactor_(CsvDeadTimeFactor(model))
{
}

void TCsvImporter::ApplyText(std::string_view text)
{
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ApplyLine(++number, line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

void TCsvImporter::ApplyLine(int number, std::string_view line)
{
    line_ = number;
    const auto fields = SplitFields(line);
    const std::string_view keyword = fields[0];
    if (keyword == kCsvAngleAngleCam)
        ApplyCam(fields, false);
    else if (keyword == kCsvAngleTimeCam)
        ApplyCam(fields, true);
    else if (keyword == kCsvDeadTime)
        ApplyDeadTime(fields);
    else if (keyword == kCsvOutputName)
        ApplyName(line, fields);
    else if (keyword == kCsvTurnDirection)
        ApplyDirection(fields);
    else if (IsOneOf(keyword, {kCsvDeadTimeType, kCsvDeadTimeTypeGerman}) && fields.size() > 1)
        ApplyDeadTimeType(fields[1]);
    // A "Timebase DTC (µs)" line of "100 µs" says the ITC values are taken as they are: in the
    // unit the export writes for the model, which is how they are always read.
}

long TCsvImporter::Number(std::string_view field) const
{
    long value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (field.empty() || ec != std::errc() || ptr != end)
        throw KamdexError(Sprintf(kCsvBadNumber, line_, std::string(field)));
    return value;
}

void TCsvImporter::Skip(const std::string& reason)
{
    skipped_.push_back(Sprintf(kCsvSkippedLine, line_, reason));
}

bool TCsvImporter::CheckTarget(long program, long row)
{
    if (!f_.IsValidProgram(static_cast<int>(std::clamp<long>(program, -1, kMaxPrograms)))) {
        Skip(Sprintf(kCsvNoProgram, program));
        return false;
    }
    if (row < 1 || row > CsvRows(f_)) {
        Skip(Sprintf(kCsvNoOutput, row));
        return false;
    }
    return true;
}

bool TCsvImporter::FitsRecords() const
{
    return f_.FreeRecordCount() >= 0;
}

void TCsvImporter::ApplyCam(const std::vector<std::string_view>& fields, bool angleTime)
{
    if (fields.size() < 5)
        return Skip(std::string(kCsvMissingFields));
    const long program = Number(fields[1]);
    const long row = Number(fields[2]);
    const long on = Number(fields[3]);
    const long off = Number(fields[4]);
    if (!CheckTarget(program, row))
        return;
    const int output = static_cast<int>(row);
    if (!f_.IsOutput(output))
        return Skip(Sprintf(kCsvNoOutput, row));
    const long range = static_cast<long>(f_.GetPositionRange());
    // A record whose on and off values are equal is no cam.
    const bool valid = angleTime ? on >= 0 && on < range && off >= 0 && off <= kLongestAngleTime && f_.AngleTimeAllowed(output)
                                 : on >= 0 && on < range && off >= 0 && off < range && on != off;
    if (!valid)
        return Skip(std::string(kCsvValueOutOfRange));
    f_.SelectProgram(static_cast<int>(program));
    f_.SelectOutput(output);
    const TCam cam(static_cast<uint32_t>(on), static_cast<uint32_t>(off), angleTime ? kCamAngleTime : kCamAngleAngle);
    const int before = f_.CurrentCamList() ? f_.CurrentCamList()->Count() : 0;
    f_.AddCamToCurrentOutput(cam);
    if (f_.CurrentCamList()->Count() > before && !FitsRecords()) {
        for (const TCam& c : f_.CurrentCamList()->Cams())
            if (c == cam) {
                f_.CurrentCamList()->DeleteCam(&c);
                break;
            }
        Skip(std::string(kCsvNoRecordLeft));
    }
}

void TCsvImporter::ApplyDeadTimeType(std::string_view value)
{
    if (value == kCsvBitwise || value == kCsvBitwiseOnOff)
        blockwise_ = false;
    else if (value == kCsvBlockwise || value == kCsvBlockwiseOnOff)
        blockwise_ = true;
}

void TCsvImporter::SetDeadTimes(int program, int row, double on, double off)
{
    f_.SelectProgram(program);
    f_.SelectOutput(row);
    f_.SetDeadTime(0, on);
    f_.SetDeadTime(1, off);
}

void TCsvImporter::ApplyDeadTime(const std::vector<std::string_view>& fields)
{
    if (fields.size() < 5)
        return Skip(std::string(kCsvMissingFields));
    const long program = Number(fields[1]);
    const long column = Number(fields[2]);
    const double on = static_cast<double>(Number(fields[3])) / deadTimeFactor_;
    const double off = static_cast<double>(Number(fields[4])) / deadTimeFactor_;
    // The rows the line stands for: a block's rows in the document's own blockwise mode are kept
    // on its first row; a block of a bitwise document is each of its eight rows.
    const bool documentBlockwise = IsBlockwise(f_.GetDeadTimeMode());
    int first = static_cast<int>(std::clamp<long>(column, -1, kMaxOutputs + 1));
    int last = first;
    if (blockwise_ && documentBlockwise) {
        first = last = column >= 1 && column <= kMaxOutputs ? f_.DeadTimeFirstOutput(first) : 0;
    } else if (blockwise_) {
        first = (first - 1) * kBlockRows + 1;
        last = std::min(first + kBlockRows - 1, CsvRows(f_));
    }
    if (!CheckTarget(program, first))
        return;
    // A document without dead-time compensation writes no dead times, and one row by itself keeps
    // them only while it is an output: anything else would be lost when the document is saved.
    if (!KeepsDeadTimes(f_.GetDeadTimeMode()))
        return Skip(std::string(kCsvNoDeadTimes));
    if (!blockwise_ && !f_.IsOutput(first))
        return Skip(Sprintf(kCsvNoOutput, column));
    if (!(on >= f_.DeadTimeMin() && on <= f_.DeadTimeMax() && off >= f_.DeadTimeMin() && off <= f_.DeadTimeMax()))
        return Skip(std::string(kCsvDeadTimeOutOfRange));
    const int p = static_cast<int>(program);
    std::vector<std::pair<double, double>> old;
    for (int row = first; row <= last; ++row)
        old.emplace_back(f_.StoredDeadTime(p, f_.DeadTimeIndex(row), 0), f_.StoredDeadTime(p, f_.DeadTimeIndex(row), 1));
    for (int row = first; row <= last; ++row)
        SetDeadTimes(p, row, on, off);
    if (!FitsRecords()) {
        for (int row = last; row >= first; --row)
            SetDeadTimes(p, row, old[static_cast<size_t>(row - first)].first, old[static_cast<size_t>(row - first)].second);
        Skip(std::string(kCsvNoRecordLeft));
    }
}

void TCsvImporter::ApplyName(std::string_view line, const std::vector<std::string_view>& fields)
{
    if (fields.size() < 3)
        return Skip(std::string(kCsvMissingFields));
    const long number = Number(fields[1]);
    // A document that does not store names in its image would lose the name on saving.
    if (!f_.GetStoreNames())
        return Skip(std::string(kCsvNoNames));
    // The name is everything after the second comma, commas included.
    const size_t first = line.find(',');
    // The image keeps a name's first NameLength characters, a control character as a blank and no
    // blanks at the end; the model takes the name as the saved document will give it back.
    std::string name = Utf8Left(line.substr(line.find(',', first + 1) + 1), static_cast<size_t>(f_.NameLength()));
    std::replace_if(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
    name.erase(name.find_last_not_of(' ') + 1);
    const int capacity = f_.OutputCapacity();
    if (number < 1 || number > static_cast<long>(std::max(f_.AxisCount(), 1)) * capacity)
        return Skip(Sprintf(kCsvNoOutput, number));
    const int output = static_cast<int>((number - 1) % capacity + 1);
    const std::string old = f_.GetOutputName(output);
    f_.SetOutputName(output, name);
    if (!FitsRecords()) {
        f_.SetOutputName(output, old);
        Skip(std::string(kCsvNoRecordLeft));
    }
}

void TCsvImporter::ApplyDirection(const std::vector<std::string_view>& fields)
{
    if (fields.size() < 3)
        return Skip(std::string(kCsvMissingFields));
    const long row = Number(fields[1]);
    int value = -1;
    for (int v = 0; v <= kDirectionBothValue; ++v)
        if (fields[2] == DirectionName(v))
            value = v;
    if (value < 0)
        return Skip(Sprintf(kCsvUnknownDirection, std::string(fields[2])));
    // "none" keeps the direction.
    if (value == kDirectionNoneValue)
        return;
    if (!f_.GetDirectionOutputs())
        return Skip(std::string(kCsvNoDirections));
    if (f_.DirectionMode() != 1)
        return f_.SetDirection(value);
    // Only an output keeps a direction: the image stores none for a pin that is an input, so
    // anything set there would be lost when the document is saved.
    if (row == -1) {
        for (int o = 1; o <= CsvRows(f_); ++o)
            if (f_.IsOutput(o))
                f_.SetDirectionOf(o, value);
    } else if (row >= 1 && row <= CsvRows(f_) && f_.IsOutput(static_cast<int>(row))) {
        f_.SetDirectionOf(static_cast<int>(row), value);
    } else {
        Skip(Sprintf(kCsvNoOutput, row));
    }
}

std::string ImportCsv(const TQarnBasisFilter& document, const std::string& documentPath,
                      const std::string& csvPath, IUserInteraction& ui, const std::string& outPath)
{
    if (!document.Image())
        throw KamdexError(Sprintf(kCsvCannotRead, documentPath));
    TTakeValidRecords reader;
    auto copy = TFilterTool::FilterFromImage(std::make_unique<TEEROM>(*document.Image()), reader);
    // A model without a filter of its own keeps its image bytes as they are: the copy would be
    // written without a single line of the file.
    if (!copy->HandlesRecords())
        throw KamdexError(Sprintf(kCsvNoRecordLayout, std::string(LongName(copy->GetDeviceIndex()))));
    const TFileRead csv = ReadWholeFile(csvPath);
    if (!csv.Ok())
        throw KamdexError(Sprintf(kCsvCannotReadFile, csvPath, std::strerror(csv.error)));
    const std::string text(csv.bytes.begin(), csv.bytes.end());

    copy->SetUserInteraction(ui);
    copy->ClearAll();
    if (copy->DirectionMode() == 1)
        for (int o = 1; o <= copy->OutputCapacity(); ++o)
            copy->SetDirectionOf(o, document.DirectionOf(o));
    else
        copy->SetDirection(document.GetDirection());

    TCsvImporter importer(*copy);
    importer.ApplyText(Latin1ToUtf8(text));
    copy->UpdateImage();

    const std::string target = outPath.empty()
        ? (std::filesystem::path(documentPath).parent_path() / std::string(kCsvImportFileName)).string()
        : outPath;
    SaveDocumentImage(*copy->Image(), target);
    if (!importer.Skipped().empty()) {
        std::string message(kCsvLinesSkipped);
        for (const std::string& s : importer.Skipped())
            message += "\n" + s;
        ui.Message(message, MessageKind::Warning);
    }
    return target;
}

} // namespace kamdex
