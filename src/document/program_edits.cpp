/*
 * Reads the copy dialog's typed fields into program and output numbers, and runs program and
 * output copy, move and delete on a TQarnFilter model. Each text field goes through ReadField and
 * Take, which give either a whole number in range or the message to show. ReadPrograms checks both
 * program fields first, and output fields are read only after that and only in output modes. The
 * operations check their numbers, confirm changes that touch program 0 through the model's user
 * interaction, then call the model's Ask operation. Only when that reports success are logic
 * records and analog curves copied, moved or cleared here.
 */
#include "document/program_edits.h"

#include "base/format.h"
#include "base/text.h"
#include "document/texts.h"
#include "image/qarn_filter.h"

#include <optional>
#include <variant>
#include <vector>

namespace kamdex {

namespace {

// A field as a whole number within [low, high], or the text that says what is wrong with it.
std::variant<int, std::string> ReadField(const std::string& text, int low, int high, std::string_view rangeText)
{
    // Surrounding blanks are cut first, so " 12 " reads as 12, and a field of blanks counts as
    // empty.
    const std::string_view number = Trim(text);
    if (number.empty())
        return std::string(kCopyFieldEmpty);
    const std::optional<int> value = ParseInteger<int>(number);
    if (!value)
        return std::string(kCopyFieldNotNumber);
    // Both bounds are inclusive; rangeText is a printf-style format that gets low, then high, so
    // kCopyProgramRange with 0 and 15 shows "Programm 0 - 15".
    if (*value < low || *value > high)
        return Sprintf(rangeText, low, high);
    return *value;
}

// Reads a field into `target`; answers the problem, empty when the number holds.
std::string Take(const std::string& text, int low, int high, std::string_view rangeText, int& target)
{
    auto field = ReadField(text, low, high, rangeText);
    if (auto* problem = std::get_if<std::string>(&field))
        return *problem;
    // `target` is written only when the field holds, so a failing field leaves its earlier value
    // in place.
    target = std::get<int>(field);
    return {};
}

std::string ReadPrograms(TCopyMode mode, const TCopyFields& fields, const TCopyLimits& limits, TCopyNumbers& numbers)
{
    // The source field is checked before the target, so a problem in both reports the source's.
    for (auto [text, target] : {std::pair{&fields.fromProgram, &numbers.fromProgram},
                                std::pair{&fields.toProgram, &numbers.toProgram}}) {
        std::string problem = Take(*text, limits.lowProgram, limits.highProgram, kCopyProgramRange, *target);
        if (!problem.empty())
            return problem;
    }
    // The same source and target is refused only in program modes; in output modes one program may
    // serve both because the outputs can differ.
    if (IsProgramMode(mode) && numbers.fromProgram == numbers.toProgram)
        return std::string(kCopySameProgram);
    return {};
}

// With fewer than two programs the question is skipped and the answer is yes; otherwise only an
// explicit Yes allows the change.
bool AskAboutProgramZero(TQarnFilter& filter)
{
    return filter.ProgramCount() < 2
           || filter.UserInteraction().Confirm(std::string(kProgramZeroInherited), Buttons::YesNo) == Answer::Yes;
}

// Logic records and analog curves belong to a program too; the model's program copy moves cams
// and dead times only, so these follow here.
void CarryLogicAndCurves(TQarnFilter& filter, int from, int to, bool move)
{
    // Records are collected first and removed afterwards so that LogicRecords() is not changed
    // while it is iterated; the target's old records go before the copies arrive, so none survive
    // beside them.
    std::vector<TLogicRecord> stale, carried;
    for (const auto& [key, record] : filter.LogicRecords()) {
        if (record.Program == to)
            stale.push_back(record);
        if (record.Program == from)
            carried.push_back(record);
    }
    for (const TLogicRecord& record : stale)
        filter.RemoveLogicRecord(record);
    // Each record is a copy whose Program is rewritten; in a move the original is removed before
    // the copy is added.
    for (TLogicRecord record : carried) {
        if (move)
            filter.RemoveLogicRecord(record);
        record.Program = static_cast<uint16_t>(to);
        filter.AddLogicRecord(record);
    }
    for (int o = 1; o <= filter.OutputCapacity(); ++o) {
        TOutput* source = filter.Output(from, o);
        // A missing source output counts as an empty curve.
        const std::vector<std::string> curve = source ? source->AnalogValues() : std::vector<std::string>{};
        // An empty curve is written only to a target output that Output finds, a non-empty one to
        // what OutputAt gives; a null target is skipped either way.
        if (TOutput* target = curve.empty() ? filter.Output(to, o) : filter.OutputAt(to, o))
            target->SetAnalogValues(curve);
        // A move empties the source's curve after the target has it.
        if (move && source)
            source->SetAnalogValues({});
    }
}

// onlyOutput 0 clears every output of the program; otherwise only logic records with that Number
// in the current module, and only that output's curve.
void ClearLogicAndCurves(TQarnFilter& filter, int program, int onlyOutput)
{
    std::vector<TLogicRecord> records;
    for (const auto& [key, record] : filter.LogicRecords())
        if (record.Program == program
            && (onlyOutput == 0 || (record.Number == onlyOutput && record.Module == filter.CurrentModule())))
            records.push_back(record);
    for (const TLogicRecord& record : records)
        filter.RemoveLogicRecord(record);
    for (int o = 1; o <= filter.OutputCapacity(); ++o)
        if (onlyOutput == 0 || o == onlyOutput)
            if (TOutput* out = filter.Output(program, o))
                out->SetAnalogValues({});
}

} // namespace

std::string CheckCopyPrograms(TCopyMode mode, const TCopyFields& fields, const TCopyLimits& limits)
{
    TCopyNumbers numbers;
    // ReadPrograms gets a throwaway TCopyNumbers, so only the message is kept.
    return ReadPrograms(mode, fields, limits, numbers);
}

TCopyReading ReadCopyFields(TCopyMode mode, const TCopyFields& fields, const TCopyLimits& limits,
                            const TCopyNumbers& before)
{
    // The reading starts from `before`, so numbers not read keep their earlier values: the outputs
    // in program modes, and toOutput when its field is empty.
    TCopyReading reading{{}, before};
    TCopyNumbers& n = reading.numbers;
    reading.error = ReadPrograms(mode, fields, limits, n);
    // Output fields are read only in output modes and only after both program fields hold.
    if (!reading.error.empty() || IsProgramMode(mode))
        return reading;
    reading.error = Take(fields.fromOutput, limits.lowOutput, limits.highOutput, kCopyOutputRange, n.fromOutput);
    // An empty second output field is no error; it keeps before.toOutput.
    if (reading.error.empty() && !Trim(fields.toOutput).empty())
        reading.error = Take(fields.toOutput, limits.lowOutput, limits.highOutput, kCopyOutputRange, n.toOutput);
    return reading;
}

bool TransferProgram(TQarnFilter& filter, int from, int to, bool withDeadTimes, bool move)
{
    // Invalid numbers or the same source and target change nothing and return false without
    // asking.
    if (!filter.IsValidProgram(from) || !filter.IsValidProgram(to) || from == to)
        return false;
    // Program 0 is asked about when it is the target, or the source of a move; a plain copy out of
    // program 0 leaves it as it is.
    if ((to == 0 || (move && from == 0)) && !AskAboutProgramZero(filter))
        return false;
    const bool done = move ? filter.AskMoveProgram(from, to, withDeadTimes)
                           : filter.AskCopyProgram(from, to, withDeadTimes);
    // Logic and curves follow only when the model reports the transfer done, so a declined
    // question leaves them untouched.
    if (done)
        CarryLogicAndCurves(filter, from, to, move);
    return done;
}

bool DeleteProgram(TQarnFilter& filter, int program)
{
    // An empty program has nothing to delete, and no change is reported.
    if (!filter.IsValidProgram(program) || filter.IsProgramEmpty(program))
        return false;
    if (program == 0 && !AskAboutProgramZero(filter))
        return false;
    if (!filter.AskDeleteProgram(program))
        return false;
    // What made the program count as not empty goes too, not only its cams and dead times.
    ClearLogicAndCurves(filter, program, 0);
    return true;
}

bool TransferOutput(TQarnFilter& filter, const TCopyNumbers& n, bool move)
{
    const bool touchesProgramZero = n.toProgram == 0 || (move && n.fromProgram == 0);
    // The question comes only when dead times travel with the output, so an output transfer
    // without them never asks.
    if (n.withDeadTimes && touchesProgramZero && !AskAboutProgramZero(filter))
        return false;
    const int program = filter.CurrentProgram();
    const int output = filter.CurrentOutput();
    // The model's output operations act on the selected output, so the source is selected before
    // the call; on failure the old selection comes back, on success the model's selection stays.
    filter.SelectProgram(n.fromProgram);
    filter.SelectOutput(n.fromOutput);
    const bool done = move ? filter.AskMoveOutput(n.toProgram, n.toOutput, n.withNames, n.withDeadTimes)
                           : filter.AskCopyOutput(n.toProgram, n.toOutput, n.withNames, n.withDeadTimes);
    if (!done) {
        filter.SelectProgram(program);
        filter.SelectOutput(output);
    }
    return done;
}

bool DeleteOutput(TQarnFilter& filter)
{
    const int output = filter.CurrentOutput();
    // An empty output has nothing to delete, and no change is reported.
    if (filter.IsOutputEmpty(output))
        return false;
    if (filter.CurrentProgram() == 0 && !AskAboutProgramZero(filter))
        return false;
    if (!filter.AskDeleteOutput())
        return false;
    // Only this output's logic records in the current module and its curve go, not the rest of the
    // program's.
    ClearLogicAndCurves(filter, filter.CurrentProgram(), output);
    return true;
}

} // namespace kamdex
