/*
 * Reaches the cam list and analog values of outputs in the current program. Reads of the cam list
 * go through Output, while edits and analog values go through OutputAt. Cam changes report usage
 * through OutputCamsChanged.
 */
#include "model/nocken_nsw.h"

namespace kamdex {

void TNockenNSW::OutputCamsChanged()
{
    // Cam changes only change the record usage; no other state is touched here.
    NotifyUsageChanged();
}

TCamList* TNockenNSW::CurrentCamList()
{
    TOutput* out = Output(CurrentProgram(), CurrentOutput());
    return out ? &out->CamList() : nullptr;
}

const TCamList* TNockenNSW::CurrentCamList() const
{
    const TOutput* out = Output(CurrentProgram(), CurrentOutput());
    return out ? &out->CamList() : nullptr;
}

std::string TNockenNSW::GetCamText() const
{
    const TCamList* list = CurrentCamList();
    return list ? list->GetText() : std::string();
}

void TNockenNSW::SetCamText(std::string_view text)
{
    // Text is ignored for a current output that IsOutput rejects, and the model is only marked
    // modified when an output object is found.
    if (!IsOutput(CurrentOutput()))
        return;
    if (TOutput* out = OutputAt(CurrentProgram(), CurrentOutput())) {
        out->CamList().SetText(text);
        SetModified(true);
    }
}

void TNockenNSW::AddCamToCurrentOutput(const TCam& cam)
{
    // The model is marked modified before the lookup, so this happens even when no output object
    // is found.
    SetModified(true);
    if (TOutput* out = OutputAt(CurrentProgram(), CurrentOutput()))
        out->CamList().AddCam(cam);
}

const std::vector<std::string>& TNockenNSW::AnalogValues(int output)
{
    // The empty static vector keeps the returned reference valid when no output object exists.
    static const std::vector<std::string> kNone;
    const TOutput* out = OutputAt(CurrentProgram(), output);
    return out ? out->AnalogValues() : kNone;
}

void TNockenNSW::SetAnalogValues(int output, const std::vector<std::string>& lines)
{
    // Without an output object, the lines are dropped and the model is not marked modified.
    if (TOutput* out = OutputAt(CurrentProgram(), output))
        out->SetAnalogValues(lines);
}

} // namespace kamdex
