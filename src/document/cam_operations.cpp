#include "document/cam_operations.h"

#include "base/format.h"
#include "base/text.h"
#include "document/texts.h"
#include "image/qarn_filter.h"
#include "model/cam.h"
#include "model/cam_list.h"
#include "model/texts.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace kamdex {

namespace {

// The fields are read as 64-bit numbers, so products of two of them cannot overflow.
class TFieldReader {
public:
    // The number, or none after the field's problem was noted.
    std::optional<int64_t> Read(const std::string& text)
    {
        if (!problem.empty())
            return std::nullopt;
        const std::string_view number = Trim(text);
        const std::optional<int32_t> value = ParseInteger<int32_t>(number);
        if (number.empty())
            problem = kCamFieldEmpty;
        else if (!value)
            problem = kCamFieldNotNumber;
        else
            return *value;
        return std::nullopt;
    }
    // Notes the problem when the condition holds and no earlier one was noted.
    template <typename... Args>
    void Refuse(bool condition, std::string_view text, const Args&... args)
    {
        if (condition && problem.empty())
            problem = Sprintf(text, args...);
    }

    std::string problem;
};

void CheckMove(TFieldReader& r, const TCamOperationFields& f, int64_t range)
{
    if (auto shift = r.Read(f.increments))
        r.Refuse(*shift < 0 || *shift > range - 1, kCamShiftRange, range - 1);
}

void CheckNew(TFieldReader& r, const TCamOperationFields& f, int64_t range)
{
    const auto on = r.Read(f.from);
    if (on)
        r.Refuse(*on < 0 || *on > range - 1, kCamStartRange, range - 1);
    const auto off = r.Read(f.to);
    if (!on || !off)
        return;
    if (f.angleTime) {
        // The time of an angle-time cam in ms: the device cannot hold more, and none is no cam.
        r.Refuse(*off < 1 || *off > kLongestAngleTime, kCamTimeRange, kLongestAngleTime);
        return;
    }
    r.Refuse(*off < 0 || *off > range - 1, kCamEndRange, range - 1);
    r.Refuse(*on == *off, kCamSameOnOff);
}

void CheckPeriodic(TFieldReader& r, const TCamOperationFields& f, const TCamOperationLimits& limits, int64_t range)
{
    const auto count = r.Read(f.count);
    const auto start = r.Read(f.start);
    const auto period = r.Read(f.period);
    const auto duration = r.Read(f.duration);
    if (!count || !start || !period || !duration)
        return;
    r.Refuse(*count < 1 || *count > limits.maxCount, kCamCountRange, limits.maxCount);
    if (!r.problem.empty())
        return;
    const int64_t span = *period * *count;
    // A period below 2 leaves no room for a cam whose on differs from its off.
    r.Refuse(*period < 2 || span > range, kCamPeriodRange, range / *count);
    r.Refuse(*start < 0 || *start > range - 1, kCamStartRange, range - 1);
    r.Refuse(span + *start > range, kCamStartRange, range - span);
    r.Refuse(*duration >= *period, kCamDurationBelowPeriod);
    r.Refuse(*duration < 1, kCamDurationRange, *period - 1);
}

uint32_t Number(const std::string& text)
{
    const std::string_view number = Trim(text);
    uint32_t value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

} // namespace

std::string CheckCamOperation(TCamOperation page, const TCamOperationFields& fields, const TCamOperationLimits& limits)
{
    TFieldReader reader;
    const int64_t range = limits.positionRange;
    switch (page) {
    case TCamOperation::Move: CheckMove(reader, fields, range); break;
    case TCamOperation::New: CheckNew(reader, fields, range); break;
    case TCamOperation::Periodic: CheckPeriodic(reader, fields, limits, range); break;
    case TCamOperation::Delete:
        reader.Refuse(fields.deleteItem < 0 || fields.deleteItem > limits.camCount, kCamNoneSelected);
        break;
    }
    return reader.problem;
}

std::string ApplyCamOperation(TCamOperation page, const TCamOperationFields& f, TCamList& list, uint32_t positionRange)
{
    const int before = list.Count();
    switch (page) {
    case TCamOperation::Move: {
        const int64_t shift = Number(f.increments);
        list.RotateCams(f.right ? shift : -shift, positionRange);
        break;
    }
    case TCamOperation::New:
        list.AddCam(TCam(Number(f.from), Number(f.to), f.angleTime ? kCamAngleTime : kCamAngleAngle));
        if (list.Count() == before)
            return Sprintf(kCamStartTaken, Number(f.from));
        break;
    case TCamOperation::Delete:
        if (f.deleteItem >= list.Count())
            list.Clear();
        else if (const TCam* cam = list.GetCam(f.deleteItem))
            list.DeleteCam(cam);
        break;
    case TCamOperation::Periodic: {
        // The fields keep every cam of the series inside the cycle: only a taken start loses one.
        const uint32_t count = Number(f.count);
        list.AddPeriodicCams(count, Number(f.start), Number(f.duration), Number(f.period));
        const int64_t missing = int64_t{count} - (list.Count() - before);
        if (missing > 0)
            return Sprintf(kCamsStartTaken, missing, count);
        break;
    }
    }
    return {};
}

std::vector<std::string> DeleteChoices(const TCamList& list)
{
    std::vector<std::string> choices;
    for (const TCam& cam : list.Cams())
        choices.push_back(CamText(cam));
    choices.emplace_back(kCamDeleteAll);
    return choices;
}

bool SetFullCam(TQarnFilter& filter)
{
    const int output = filter.CurrentOutput();
    if (filter.UserInteraction().Confirm(Sprintf(kFullCamQuestion, output), Buttons::YesNoCancel) != Answer::Yes
        || !filter.IsOutput(output))
        return false;
    TOutput* out = filter.OutputAt(filter.CurrentProgram(), output);
    if (!out)
        return false;
    // A full cam replaces what was there: a cam left at position 0 would keep the first half out.
    out->CamList().Clear();
    out->CamList().SetMaxPosition(filter.GetPositionRange());
    out->CamList().SetFull();
    filter.SetModified(true);
    filter.NotifyOutputChanged();
    filter.NotifyUsageChanged();
    return true;
}

} // namespace kamdex
