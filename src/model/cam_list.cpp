#include "model/cam_list.h"

#include "base/error.h"
#include "model/cam_text_parser.h"
#include "model/texts.h"

#include <algorithm>

namespace kamdex {

TCamList::TCamList(const TCamList& other)
    : cams_(other.cams_), maxPosition_(other.maxPosition_), angleTimeAllowed_(other.angleTimeAllowed_)
{
}

TCamList& TCamList::operator=(const TCamList& other)
{
    if (this != &other) {
        maxPosition_ = other.maxPosition_;
        angleTimeAllowed_ = other.angleTimeAllowed_;
        Assign(other);
    }
    return *this;
}

bool TCamList::InsertCam(const TCam& cam)
{
    const auto at = std::lower_bound(cams_.begin(), cams_.end(), cam.On,
                                     [](const TCam& c, uint32_t on) { return c.On < on; });
    if (at == cams_.end() || at->On != cam.On)
        cams_.insert(at, cam);
    return true;
}

bool TCamList::AddCam(const TCam& cam)
{
    InsertCam(cam);
    Changed();
    return true;
}

void TCamList::DeleteCam(const TCam* cam)
{
    if (!cam)
        throw KamdexError(std::string(kDeleteCamNil));
    // The argument may point into this list: compare by value before erasing.
    const uint32_t on = cam->On;
    const uint32_t off = cam->Off;
    const auto at = std::find_if(cams_.begin(), cams_.end(),
                                 [&](const TCam& c) { return c.On == on && c.Off == off; });
    if (at != cams_.end())
        cams_.erase(at);
    Changed();
}

const TCam* TCamList::GetCam(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return &cams_[static_cast<size_t>(index)];
}

const TCam* TCamList::FindCam(uint32_t position) const
{
    for (const auto& c : cams_)
        if ((c.Kind == kCamAngleAngle && c.On == position) || (c.Kind == kCamAngleTime && c.On <= position))
            return &c;
    return nullptr;
}

void TCamList::RotateCams(int64_t shift, uint32_t modulus)
{
    if (modulus == 0)
        return;
    const int64_t m = modulus;
    const auto rotate = [&](uint32_t p) {
        const int64_t r = (shift % m + static_cast<int64_t>(p) % m + m) % m;
        return static_cast<uint32_t>(r);
    };
    for (auto& c : cams_) {
        c.On = rotate(c.On);
        if (c.Kind == kCamAngleAngle)
            c.Off = rotate(c.Off);
    }
    // Sorting keeps the list in On order, which every other operation relies on. Positions beyond
    // the modulus may fold onto the On of another cam: both stay, the moved one after.
    std::stable_sort(cams_.begin(), cams_.end(), [](const TCam& a, const TCam& b) { return a.On < b.On; });
    Changed();
}

void TCamList::InsertPeriodic(uint32_t count, uint32_t start, uint32_t duration, uint32_t period)
{
    // Positions only grow with d: the first cam that does not fit ends the series, so a huge count
    // or period cannot keep the caller busy.
    for (uint64_t d = 0; d < count; ++d) {
        const uint64_t on = start + uint64_t{period} * d;
        const uint64_t off = on + duration;
        if (on >= maxPosition_ || off >= maxPosition_)
            break;
        if (duration == 0) {
            errorText_ = std::string(kOnEqualsOff);
            break;
        }
        InsertCam(TCam(static_cast<uint32_t>(on), static_cast<uint32_t>(off)));
        if (period == 0)
            break;
    }
}

void TCamList::AddPeriodicCams(uint32_t count, uint32_t start, uint32_t duration, uint32_t period)
{
    InsertPeriodic(count, start, duration, period);
    Changed();
}

void TCamList::InsertFull()
{
    const uint32_t half = maxPosition_ / 2;
    // With a cycle of fewer than two positions both halves would be cams whose on equals off.
    if (half == 0)
        return;
    InsertCam(TCam(0, half));
    InsertCam(TCam(half, 0));
}

void TCamList::SetFull()
{
    InsertFull();
    Changed();
}

void TCamList::Assign(const TCamList& other)
{
    if (this == &other)
        return;
    cams_ = other.cams_;
    Changed();
}

std::string CamText(const TCam& cam)
{
    return std::to_string(cam.On) + (cam.Notation == kNotationOnTime ? '#' : '-') + std::to_string(cam.Off);
}

std::string TCamList::GetText() const
{
    std::string text;
    for (const auto& c : cams_) {
        text += CamText(c);
        text += ';';
    }
    return text;
}

void TCamList::SetText(std::string_view text)
{
    cams_.clear();
    TCamTextParser(*this).Parse(text);
    Changed();
}

void TCamList::Clear()
{
    cams_.clear();
    Changed();
}

void TCamList::Changed()
{
    OnChange.Emit();
}

} // namespace kamdex
