/*
 * Editing operations on whole programs and outputs: emptiness tests, clearing, and copying of
 * cams, names and dead times, plus the Ask variants used by dialogs. The Ask variants confirm
 * through UserInteraction before overwriting or deleting data and notify observers afterwards.
 * Dead-time and cam-text accessors work on the selected program and output, so many methods switch
 * the selection while a TSelectionKeeper lives in scope. TransferProgram ends with the source
 * selected and TransferOutput ends with the target selected. CamOperationInput records a cam count
 * in workingCamCount_, and ApplyCamOperation compares against it, so the two must be called in
 * that order.
 */
#include "model/comfort_nsw.h"

#include "base/format.h"
#include "model/texts.h"

namespace kamdex {

// An invalid program or output counts as having defaults, so it never makes anything look
// occupied. Both values are compared by exact double equality.
bool TComfortNSW::HasDefaultDeadTimes(int program, int output)
{
    if (!IsValidProgram(program) || !IsValidOutput(output))
        return true;
    TSelectionKeeper keep(*this);
    SelectProgram(program);
    SelectOutput(output);
    const double on = GetDeadTime(0);
    const double off = GetDeadTime(1);
    // Program 0 has no base program, so its default is DeadTimeMin.
    if (CurrentProgram() == 0)
        return on == DeadTimeMin() && off == DeadTimeMin();
    // The output stays selected, so the next two reads give program 0's values for the same
    // output.
    SelectProgram(0);
    return on == GetDeadTime(0) && off == GetDeadTime(1);
}

bool TComfortNSW::IsOutputEmpty(int output)
{
    if (!IsValidOutput(output))
        return true;
    // Checks only the selected program; the cheaper cam and analog tests come before the dead-time
    // test, which switches the selection.
    if (HasLogic(CurrentProgram(), output, CurrentModule()))
        return false;
    const TOutput* out = Output(CurrentProgram(), output);
    if (out && (out->CamList().Count() > 0 || !out->AnalogValues().empty()))
        return false;
    if (!HasDefaultDeadTimes(CurrentProgram(), output))
        return false;
    // When names are not stored this returns false, so no output and hence no program is ever
    // empty. A copy onto such a program always asks first.
    return GetStoreNames() && GetOutputName(output).empty();
}

bool TComfortNSW::IsProgramEmpty(int program)
{
    if (!IsValidProgram(program))
        return true;
    TSelectionKeeper keep(*this);
    SelectProgram(program);
    for (int o = 1; o <= OutputCapacity(); ++o)
        if (!IsOutputEmpty(o))
            return false;
    return true;
}

void TComfortNSW::ClearOutput()
{
    // Only the dead times and cams are reset; the name, the logic and the analog values are left
    // as they are.
    if (TOutput* out = Output(CurrentProgram(), CurrentOutput())) {
        out->SetDeadTimeOn(DeadTimeMin());
        out->SetDeadTimeOff(DeadTimeMin());
        out->CamList().Clear();
    }
    // Marks the model modified even when the output does not exist.
    SetModified(true);
}

void TComfortNSW::ClearProgram()
{
    TSelectionKeeper keep(*this);
    // Works on the selected program; ClearProgramOf selects the program before calling this.
    for (int o = 1; o <= OutputCapacity(); ++o) {
        SelectOutput(o);
        ClearOutput();
    }
}

void TComfortNSW::ClearProgramOf(int program)
{
    TSelectionKeeper keep(*this);
    SelectProgram(program);
    ClearProgram();
}

bool TComfortNSW::IsDistinctPair(int srcProgram, int srcOutput, int dstProgram, int dstOutput) const
{
    return IsValidProgram(srcProgram) && IsValidProgram(dstProgram) && IsValidOutput(srcOutput)
           && IsValidOutput(dstOutput) && !(srcProgram == dstProgram && srcOutput == dstOutput);
}

// The destination output comes before the destination program, unlike in IsDistinctPair. The cams
// travel through their text form, so the copy holds only what GetCamText expresses.
void TComfortNSW::CopyCams(int srcProgram, int srcOutput, int dstOutput, int dstProgram)
{
    if (!IsDistinctPair(srcProgram, srcOutput, dstProgram, dstOutput))
        return;
    TSelectionKeeper keep(*this);
    SelectProgram(srcProgram);
    SelectOutput(srcOutput);
    const std::string text = GetCamText();
    SelectProgram(dstProgram);
    SelectOutput(dstOutput);
    SetCamText(text);
    SetModified(true);
}

void TComfortNSW::CopyName(int srcOutput, int dstOutput)
{
    // Names are keyed by output number alone, so the name is shared across programs.
    if (srcOutput != dstOutput)
        SetOutputName(dstOutput, GetOutputName(srcOutput));
}

void TComfortNSW::CopyDeadTimes(int srcProgram, int srcOutput, int dstOutput, int dstProgram)
{
    if (!IsDistinctPair(srcProgram, srcOutput, dstProgram, dstOutput))
        return;
    TSelectionKeeper keep(*this);
    SelectProgram(srcProgram);
    SelectOutput(srcOutput);
    // These are the effective values read through GetDeadTime, which may come from program 0
    // rather than from the source itself.
    const double on = GetDeadTime(0);
    const double off = GetDeadTime(1);
    SelectProgram(dstProgram);
    SelectOutput(dstOutput);
    SetDeadTime(0, on);
    SetDeadTime(1, off);
}

void TComfortNSW::CopyProgram(int src, int dst, bool withDeadTimes)
{
    if (src == dst)
        return;
    for (int o = 1; o <= OutputCapacity(); ++o) {
        CopyCams(src, o, o, dst);
        if (withDeadTimes)
            CopyDeadTimes(src, o, o, dst);
    }
}

// The target is cleared before the copy, so outputs copied without dead times end up with
// DeadTimeMin in the target.
bool TComfortNSW::TransferProgram(int source, int target, bool withDeadTimes, bool move)
{
    // Copying a program onto itself would first clear it.
    if (!IsValidProgram(source) || !IsValidProgram(target) || source == target)
        return false;
    // An empty target is overwritten without a question.
    if (!IsProgramEmpty(target)
        && UserInteraction().Confirm(Sprintf(kCopyProgramNotEmpty, target), Buttons::YesNo) != Answer::Yes)
        return false;
    ClearProgramOf(target);
    CopyProgram(source, target, withDeadTimes);
    if (move)
        ClearProgramOf(source);
    SelectProgram(source);
    NotifyDataChanged();
    NotifyUsageChanged();
    return true;
}

bool TComfortNSW::AskCopyProgram(int source, int target, bool withDeadTimes)
{
    return TransferProgram(source, target, withDeadTimes, false);
}

bool TComfortNSW::AskMoveProgram(int source, int target, bool withDeadTimes)
{
    return TransferProgram(source, target, withDeadTimes, true);
}

bool TComfortNSW::AskDeleteProgram(int program)
{
    // An empty program answers false without asking, because there is nothing to delete.
    if (!IsValidProgram(program) || IsProgramEmpty(program))
        return false;
    if (UserInteraction().Confirm(Sprintf(kDeleteProgramQuestion, program), Buttons::YesNo) != Answer::Yes)
        return false;
    ClearProgramOf(program);
    NotifyDataChanged();
    NotifyUsageChanged();
    return true;
}

bool TComfortNSW::TransferOutput(int targetProgram, int targetOutput, bool withNames, bool withDeadTimes,
                                 bool move)
{
    // The source is whatever is selected when the dialog calls this method.
    const int sourceProgram = CurrentProgram();
    const int sourceOutput = CurrentOutput();
    // Moving an output onto itself would clear it afterwards.
    if (!IsDistinctPair(sourceProgram, sourceOutput, targetProgram, targetOutput))
        return false;
    // An input takes no cams: copying there would lose them silently, moving would destroy them.
    if (!IsOutput(targetOutput)) {
        UserInteraction().Message(std::string(kCamOnInput), MessageKind::Warning);
        return false;
    }
    const TOutput* target = Output(targetProgram, targetOutput);
    // Only what this transfer would overwrite counts as occupied: cams always, the name only with
    // withNames, and dead times only with withDeadTimes.
    const bool occupied = (target && target->CamList().Count() > 0)
                          || (withNames && !GetOutputName(targetOutput).empty())
                          || (withDeadTimes && !HasDefaultDeadTimes(targetProgram, targetOutput));
    if (occupied) {
        const auto question = move ? kMoveOutputNotEmpty : kCopyOutputNotEmpty;
        if (UserInteraction().Confirm(Sprintf(question, targetOutput), Buttons::YesNo) != Answer::Yes)
            return false;
    }
    CopyCams(sourceProgram, sourceOutput, targetOutput, targetProgram);
    if (withNames)
        CopyName(sourceOutput, targetOutput);
    if (withDeadTimes)
        CopyDeadTimes(sourceProgram, sourceOutput, targetOutput, targetProgram);
    if (move) {
        if (TOutput* source = Output(sourceProgram, sourceOutput))
            source->CamList().Clear();
        // When the outputs share a number, the name was just copied onto itself, and clearing it
        // would remove it from the target.
        if (withNames && sourceOutput != targetOutput)
            SetOutputName(sourceOutput, "");
        // In blockwise mode both outputs may share one dead-time object: it then stays.
        if (withDeadTimes
            && !(sourceProgram == targetProgram && DeadTimeIndex(sourceOutput) == DeadTimeIndex(targetOutput)))
            SetDeadTime(2, DeadTimeMin());
    }
    // After a successful transfer the selection moves to the target.
    SelectProgram(targetProgram);
    SelectOutput(targetOutput);
    SetModified(true);
    NotifyOutputChanged();
    NotifyUsageChanged();
    return true;
}

bool TComfortNSW::AskCopyOutput(int targetProgram, int targetOutput, bool withNames, bool withDeadTimes)
{
    return TransferOutput(targetProgram, targetOutput, withNames, withDeadTimes, false);
}

bool TComfortNSW::AskMoveOutput(int targetProgram, int targetOutput, bool withNames, bool withDeadTimes)
{
    return TransferOutput(targetProgram, targetOutput, withNames, withDeadTimes, true);
}

bool TComfortNSW::AskDeleteOutput()
{
    // An empty output is cleared without a question, and the answer is still true.
    if (!IsOutputEmpty(CurrentOutput())
        && UserInteraction().Confirm(Sprintf(kDeleteOutputQuestion, CurrentOutput()), Buttons::YesNo)
               != Answer::Yes)
        return false;
    ClearOutput();
    NotifyOutputChanged();
    NotifyUsageChanged();
    return true;
}

bool TComfortNSW::AskFullCam()
{
    // The question is asked before checking whether the selection is an output at all. Only Yes
    // proceeds; No and Cancel both answer false.
    if (UserInteraction().Confirm(Sprintf(kFullCamQuestion, CurrentOutput()), Buttons::YesNoCancel) != Answer::Yes
        || !IsOutput(CurrentOutput()))
        return false;
    TOutput* out = OutputAt(CurrentProgram(), CurrentOutput());
    if (!out)
        return false;
    // The position range is set before SetFull, so the full cam spans the current range.
    out->CamList().SetMaxPosition(GetPositionRange());
    out->CamList().SetFull();
    SetModified(true);
    NotifyOutputChanged();
    NotifyUsageChanged();
    return true;
}

TCamOperationInput TComfortNSW::CamOperationInput()
{
    TCamOperationInput input;
    input.freeRecords = FreeRecordCount();
    input.positionRange = GetPositionRange();
    input.output = CurrentOutput();
    // Without a cam list the dialogs start from an empty default list, which still gets the range
    // and permission below.
    if (const TCamList* list = CurrentCamList())
        input.cams = *list;
    input.cams.SetMaxPosition(input.positionRange);
    input.cams.SetAngleTimeAllowed(AngleTimeAllowed(CurrentOutput()));
    input.isOutput = IsOutput(CurrentOutput());
    // This count is compared by ApplyCamOperation to decide whether usage observers need a notice.
    workingCamCount_ = input.cams.Count();
    return input;
}

bool TComfortNSW::ApplyCamOperation(const TCamList& result)
{
    if (!IsOutput(CurrentOutput())) {
        UserInteraction().Message(std::string(kCamOnInput), MessageKind::Warning);
        return false;
    }
    TOutput* out = OutputAt(CurrentProgram(), CurrentOutput());
    if (!out)
        return false;
    out->CamList().Assign(result);
    SetModified(true);
    NotifyOutputChanged();
    // Usage is notified only when the cam count differs from the count recorded by the last
    // CamOperationInput.
    if (result.Count() != workingCamCount_)
        NotifyUsageChanged();
    return true;
}

} // namespace kamdex
