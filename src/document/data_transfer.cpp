/*
 * Copies one document's programs into another's model output by output, and keeps a log of what
 * did not fit. Run resets the log and counters, then refuses unless the target is empty, the
 * source has records and both have the same position range. It copies each program both models
 * have, then the output names. Cams, dead times, logic records and names are checked with Fits
 * after they are written; a step that leaves more records in use than the target can hold is
 * undone and counted. Both models' selections change while copying and are restored when Run
 * returns.
 */
#include "document/data_transfer.h"

#include "base/format.h"
#include "document/document_kind.h"
#include "document/texts.h"
#include "image/device_table.h"
#include "model/dead_time_mode.h"

#include <algorithm>
#include <climits>

namespace kamdex {

namespace {

// Outputs per dead-time block in the blockwise modes; CopyProgram rounds the block count up with
// it.
constexpr int kBlockSize = 8;
// The turn direction a target output gets when the source keeps none per output: both directions.
constexpr int kDirectionBoth = 3;

// Models whose "Outputs" parameter says nothing about the outputs a transfer can fill.
bool OutputsParamMeaningless(const TQarnFilter& filter)
{
    return KindOf(filter).singleModuleIo || DeviceRow(filter.GetDeviceIndex()).filter == FilterClass::Qarn200;
}

// Clears the running flag however the transfer ends.
class TRunningFlag {
public:
    // The flag is set on construction and cleared by the destructor, so every return from Run, and
    // an exception leaving it, leaves running_ false.
    explicit TRunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~TRunningFlag() { flag_ = false; }
    TRunningFlag(const TRunningFlag&) = delete;
    TRunningFlag& operator=(const TRunningFlag&) = delete;

private:
    bool& flag_;
};

} // namespace

TDataTransfer::TDataTransfer(TDocumentSide source, TDocumentSide target, IUserInteraction& ui)
    : source_(std::move(source)), target_(std::move(target)), ui_(ui)
{
}

bool TDataTransfer::Run()
{
    // A nested call, for example from the progress callback, returns before touching the log or
    // counters of the running transfer.
    if (running_)
        return false;
    TRunningFlag running(running_);
    // These are reset before the refusal check, so a refused run shows only its reason.
    log_.clear();
    status_.clear();
    skippedDeadTimes_ = 0;
    skippedLogic_ = 0;
    if (Refused())
        return false;

    TQarnFilter& s = source_.filter;
    TQarnFilter& d = target_.filter;
    // CopyProgram and CopyNames select programs and outputs in both models; the keepers put the
    // earlier selection back when Run returns.
    TBaseNSW::TSelectionKeeper keepSource(s);
    TBaseNSW::TSelectionKeeper keepTarget(d);

    // Only the programs both models have are copied: 4 source and 3 target programs copy programs
    // 0 to 2.
    const int programs = std::min(s.GetProgramCount(), d.GetProgramCount());
    log_.push_back(Sprintf(kTransferPrograms, programs, source_.caption, target_.caption));
    const int outputs = OutputsToCopy();
    log_.push_back(Sprintf(kTransferOutputs, outputs, source_.caption, target_.caption));
    // This is only a note: copying goes on, and each step that overflows is dropped later.
    if (d.HandlesRecords() && d.UsableRecords() < s.UsedRecordCount())
        log_.push_back(Sprintf(kTransferRecords, d.UsableRecords(), s.UsedRecordCount()));

    for (int p = 0; p < programs; ++p) {
        SetStatus(std::string(kTransferCopyProgram) + std::to_string(p));
        CopyProgram(p, outputs);
    }
    if (content_.names)
        CopyNames(outputs);
    if (skippedDeadTimes_ > 0)
        log_.push_back(Sprintf(kTransferDeadTimesSkipped, skippedDeadTimes_));
    if (skippedLogic_ > 0)
        log_.push_back(Sprintf(kTransferLogicSkipped, skippedLogic_));
    SetStatus(std::string(kTransferFinished));
    return true;
}

bool TDataTransfer::Refused()
{
    if (target_.filter.UsedRecordCount() > 0)
        log_.emplace_back(kTransferTargetNotEmpty);
    else if (source_.filter.UsedRecordCount() == 0)
        log_.emplace_back(kTransferSourceEmpty);
    else if (source_.filter.GetPositionRange() != target_.filter.GetPositionRange())
        log_.emplace_back(kTransferRangesDiffer);
    else
        return false;
    return true;
}

int TDataTransfer::OutputsToCopy()
{
    const TQarnFilter& s = source_.filter;
    const TQarnFilter& d = target_.filter;
    const bool paramsComparable = !OutputsParamMeaningless(s) && !OutputsParamMeaningless(d);
    const bool fewerParams = paramsComparable && d.GetOutputs() < s.GetOutputs();
    const bool fewerOutputs = d.GetOutputCount() < s.GetOutputCount();
    // One note is enough for both ways of counting.
    if (fewerParams || fewerOutputs)
        ui_.Message(std::string(kTransferOutputCounts), MessageKind::Information);
    // The note appears at most once, and the count is the smaller output count either way: 16 and
    // 12 give 12.
    return std::min(s.GetOutputCount(), d.GetOutputCount());
}

void TDataTransfer::CopyProgram(int program, int outputs)
{
    TQarnFilter& s = source_.filter;
    TQarnFilter& d = target_.filter;
    s.SelectProgram(program);
    d.SelectProgram(program);
    // The source's mode, read once, decides for the whole program whether dead times are copied
    // per output, per block, or not at all.
    const int mode = s.GetDeadTimeMode();
    for (int o = 1; o <= outputs; ++o) {
        s.SelectOutput(o);
        d.SelectOutput(o);
        if (content_.directions)
            d.SetDirection(s.GetDirectionOutputs() ? s.GetDirection() : kDirectionBoth);
        if (content_.cams)
            CopyCams(program, o);
        if (content_.deadTimes && (mode == kDeadTimeBitwise || mode == kDeadTimeBitwiseOnOff))
            CopyDeadTime(o, HasSeparateOnOff(mode));
        Progress();
    }
    // The last block may be partial; it has its dead time too.
    if (content_.deadTimes && IsBlockwise(mode))
        for (int k = 1; k <= (outputs + kBlockSize - 1) / kBlockSize; ++k) {
            const int first = s.DeadTimeFirstOutput(k);
            // A block whose first output is missing from either model is skipped without a log
            // line.
            if (!s.IsValidOutput(first) || !d.IsValidOutput(first))
                continue;
            s.SelectOutput(first);
            d.SelectOutput(first);
            CopyDeadTime(first, HasSeparateOnOff(mode));
        }
    if (content_.logic)
        CopyLogic(program);
}

void TDataTransfer::CopyCams(int program, int output)
{
    // Uses the current output's cam list, which CopyProgram selected; an empty or absent list
    // copies nothing, not even the text.
    const TCamList* from = source_.filter.CurrentCamList();
    if (!from || from->Count() == 0)
        return;
    TQarnFilter& d = target_.filter;
    // The whole cam text is written first and then trimmed to what the target's records allow.
    d.SetCamText(source_.filter.GetCamText());
    // Cams the target has no records for are taken back from the end.
    TCamList* to = d.CurrentCamList();
    // Removes one cam at a time from the end until the records fit or no cam remains.
    while (to && to->Count() > 0 && !Fits()) {
        const TCam last = *to->GetCam(to->Count() - 1);
        to->DeleteCam(&last);
    }
    // The difference is logged per program and output: 5 source cams with 3 kept logs 2 skipped.
    const int copied = to ? to->Count() : 0;
    if (copied < from->Count())
        log_.push_back(Sprintf(kTransferCamsSkipped, program, output, from->Count() - copied));
}

void TDataTransfer::CopyDeadTime(int object, bool onOff)
{
    TQarnFilter& d = target_.filter;
    const int program = d.CurrentProgram();
    // The old values are kept so that an overflowing copy can be undone; when the output has no
    // record yet, the model's minimum dead time is what gets restored.
    const int index = d.DeadTimeIndex(object);
    const TOutput* before = d.Output(program, index);
    const double oldOn = before ? before->DeadTimeOn() : d.DeadTimeMin();
    const double oldOff = before ? before->DeadTimeOff() : d.DeadTimeMin();
    d.SetDeadTime(0, source_.filter.GetDeadTime(0));
    if (onOff)
        d.SetDeadTime(1, source_.filter.GetDeadTime(1));
    if (Fits())
        return;
    // The undo writes both values straight to the output record, even when only the first one was
    // copied.
    if (TOutput* out = d.Output(program, index)) {
        out->SetDeadTimeOn(oldOn);
        out->SetDeadTimeOff(oldOff);
    }
    ++skippedDeadTimes_;
}

void TDataTransfer::CopyLogic(int program)
{
    TQarnFilter& d = target_.filter;
    // The source's logic records of all programs are scanned, and only those of this program are
    // copied.
    for (const auto& [key, record] : source_.filter.LogicRecords()) {
        if (record.Program != program)
            continue;
        // The target keeps a record of its own: the map holds values, never the source's object.
        if (!d.AddLogicRecord(record)) {
            // A record the target refuses to add counts as skipped, just as one that is added and
            // then removed because it overflowed.
            ++skippedLogic_;
        } else if (!Fits()) {
            d.RemoveLogicRecord(record);
            ++skippedLogic_;
        }
    }
}

void TDataTransfer::CopyNames(int outputs)
{
    SetStatus(std::string(kTransferCopyNames));
    TQarnFilter& d = target_.filter;
    int skipped = 0;
    for (int o = 1; o <= outputs; ++o) {
        const std::string name = source_.filter.GetOutputName(o);
        // An unchanged name is skipped, so it neither costs a Fits check nor counts as skipped.
        if (name == d.GetOutputName(o))
            continue;
        const std::string old = d.GetOutputName(o);
        d.SetOutputName(o, name);
        if (!Fits()) {
            d.SetOutputName(o, old);
            ++skipped;
        }
    }
    if (skipped > 0)
        log_.push_back(Sprintf(kTransferNamesSkipped, skipped));
}

bool TDataTransfer::Fits() const
{
    const TQarnFilter& d = target_.filter;
    // A target that does not handle records has no limit, so every copy fits.
    const int limit = d.HandlesRecords() ? d.UsableRecords() : INT_MAX;
    return d.UsedRecordCount() <= limit;
}

void TDataTransfer::SetStatus(const std::string& status)
{
    status_ = status;
    Progress();
}

void TDataTransfer::Progress() const
{
    if (progress_)
        progress_();
}

} // namespace kamdex
