/*
 * Keeps cams per (program, output) pair, each list sorted by on point. FromImage fills them from
 * the records of a memory image through Add. IsOn tests one output at a position and OutputBytes
 * packs those tests into a bit field. Next and Back walk the sorted list to find neighbouring
 * cams, and rely on the sort that Add keeps.
 */
#include "devsim/sim_cams.h"

#include "image/base_record.h"
#include "image/header_layout.h"

#include <algorithm>

namespace kamdex::devsim {

TSimCams TSimCams::FromImage(const TEEROM& image)
{
    TSimCams cams;
    const HeaderLayout layout;
    const uint32_t count = image.GetWord(layout.recordCount);
    for (uint32_t i = 0; i < count; ++i) {
        // Records follow one another from recordStart. Reading stops at the first record that
        // would run past the end of the image, even if the count says there are more.
        const uint32_t address = layout.recordStart + i * layout.recordSize;
        if (address + layout.recordSize > image.Size())
            break;
        if (IsRecordEmptyAt(image, address, layout.recordSize))
            continue;
        const TBaseRecord r = ReadBaseRecord(image, address);
        // A record with on equal to off marks dead time, not a cam, and is left out.
        if (r.on != r.off)
            cams.Add(r.program, r.output, {r.on, r.off});
    }
    return cams;
}

void TSimCams::Add(int program, int output, TSimCam cam)
{
    auto& list = cams_[{program, output}];
    list.push_back(cam);
    // Re-sorts after every insert so the list stays ascending by on point, which Next and Back
    // depend on; duplicate cams are kept.
    std::sort(list.begin(), list.end(), [](const TSimCam& a, const TSimCam& b) { return a.on < b.on; });
}

const std::vector<TSimCam>* TSimCams::Of(int program, int output) const
{
    const auto it = cams_.find({program, output});
    return it == cams_.end() ? nullptr : &it->second;
}

bool TSimCams::IsOn(int program, int output, uint32_t position) const
{
    const auto* list = Of(program, output);
    if (!list)
        return false;
    for (const TSimCam& c : *list) {
        // On 100, off 200: position 150 is on, 200 is off. Wrapping cam on 300, off 50: position
        // 10 is on (below off) and 200 is off.
        const bool on = c.on < c.off ? position >= c.on && position < c.off : position >= c.on || position < c.off;
        if (on)
            return true;
    }
    return false;
}

std::vector<uint8_t> TSimCams::OutputBytes(int program, int outputs, uint32_t position) const
{
    std::vector<uint8_t> bytes(static_cast<size_t>((outputs + 7) / 8), 0);
    for (int o = 1; o <= outputs; ++o)
        if (IsOn(program, o, position))
            bytes[static_cast<size_t>((o - 1) / 8)] |= static_cast<uint8_t>(1u << ((o - 1) % 8));
    return bytes;
}

int TSimCams::CamCount(int program, int output) const
{
    const auto* list = Of(program, output);
    return list ? static_cast<int>(list->size()) : 0;
}

std::optional<std::pair<TSimCam, int>> TSimCams::Next(int program, int output, uint32_t point, bool first) const
{
    const auto* list = Of(program, output);
    if (!list)
        return std::nullopt;
    for (size_t i = 0; i < list->size(); ++i)
        if (first || (*list)[i].on > point)
            return std::pair((*list)[i], static_cast<int>(i) + 1);
    return std::nullopt;
}

std::optional<std::pair<TSimCam, int>> TSimCams::Back(int program, int output, uint32_t point, bool first) const
{
    const auto* list = Of(program, output);
    if (!list || list->empty())
        return std::nullopt;
    // Counts down with an unsigned index; the post-decrement in the test stops the loop after
    // index 0.
    for (size_t i = list->size(); i-- > 0;)
        if (first || (*list)[i].on < point)
            return std::pair((*list)[i], static_cast<int>(i) + 1);
    return std::nullopt;
}

uint32_t TSimCams::LargestValue() const
{
    uint32_t largest = 0;
    for (const auto& [key, list] : cams_)
        for (const TSimCam& c : list)
            largest = std::max({largest, c.on, c.off});
    return largest;
}

} // namespace kamdex::devsim
