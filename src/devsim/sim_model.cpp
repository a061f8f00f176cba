/*
 * Turns a controller's memory image into cam lists that can be asked which outputs are on at a
 * position. FromImage reads every program and output through the model filter, converts each cam
 * to an on/off pair inside the position range and adds it with Add, which keeps each list sorted
 * by its on point. IsOn and OutputBytes answer from those lists. Next and Back walk them in that
 * sorted order, and every cam reaches them through Add.
 */
#include "devsim/sim_model.h"
#include "base/format.h"

#include "base/user_interaction.h"
#include "image/filter_factory.h"
#include "model/output.h"

#include <algorithm>
#include <cmath>

namespace kamdex::devsim {

TSimModel TSimModel::FromImage(const TEEROM& image, int rpm)
{
    TSimModel model;
    TSilentUserInteraction ui;
    const auto filter = TFilterTool::FilterFromImage(std::make_unique<TEEROM>(image), ui);
    // Clamped to at least 1 because every cam point below is reduced modulo the range, and a zero
    // range would divide by zero.
    model.range_ = std::max<uint32_t>(filter->GetPositionRange(), 1);
    for (int p = 0; p < filter->ProgramCount(); ++p)
        for (int o = 1; o <= filter->OutputCapacity(); ++o) {
            const TOutput* output = filter->Output(p, o);
            if (!output)
                continue;
            // Dead times are kept in tenths, rounded, so 1.25 gives 13. A pair only goes into the
            // map when one of them is nonzero, and DeadTimes gives 0, 0 otherwise.
            const auto on = static_cast<uint32_t>(std::lround(output->DeadTimeOn() * 10));
            const auto off = static_cast<uint32_t>(std::lround(output->DeadTimeOff() * 10));
            if (on || off)
                model.deadTimes_[{p, o}] = {on, off};
            const TCamList& list = output->CamList();
            for (int i = 0; i < list.Count(); ++i) {
                const TCam* cam = list.GetCam(i);
                if (!cam)
                    continue;
                // An angle-time cam stays on for its time: as many positions as the axis passes.
                const uint32_t off = cam->IsAngleTime()
                    ? static_cast<uint32_t>((cam->On + static_cast<uint64_t>(cam->Off) * rpm * model.range_ / 60000)
                                            % model.range_)
                    : cam->Off;
                // A cam whose on equals its off after the conversion is left out. For an
                // angle-time cam at rpm 60 and range 360, On 100 and Off 500 give 100 + 500 * 60 *
                // 360 / 60000 = 280. The 64-bit product keeps large times from overflowing before
                // the modulo.
                if (cam->On != off)
                    model.Add(p, o, {cam->On % model.range_, off % model.range_});
            }
        }
    for (int o = 1; o <= filter->OutputCapacity(); ++o)
        if (auto name = filter->GetOutputName(o); !name.empty())
            model.names_[o] = std::move(name);
    return model;
}

void TSimModel::Add(int program, int output, TSimCam cam)
{
    // Sorting after each insert keeps the list ordered by on point, which gives Next and Back
    // their cam numbers.
    auto& list = cams_[{program, output}];
    list.push_back(cam);
    std::sort(list.begin(), list.end(), [](const TSimCam& a, const TSimCam& b) { return a.on < b.on; });
}

const std::vector<TSimCam>* TSimModel::Of(int program, int output) const
{
    const auto it = cams_.find({program, output});
    return it == cams_.end() ? nullptr : &it->second;
}

bool TSimModel::IsOn(int program, int output, uint32_t position) const
{
    const auto* list = Of(program, output);
    if (!list)
        return false;
    // A wrapping cam with on 300, off 60 and range 360 is on at 350 and at 10 but not at 100. A
    // cam with equal on and off counts as on everywhere.
    return std::any_of(list->begin(), list->end(), [position](const TSimCam& c) {
        return c.on < c.off ? position >= c.on && position < c.off : position >= c.on || position < c.off;
    });
}

std::vector<uint8_t> TSimModel::OutputBytes(int program, int outputs, uint32_t position) const
{
    // There are (outputs + 7) / 8 bytes: 10 outputs take 2, and output 9 lands in bit 0 of byte 1.
    std::vector<uint8_t> bytes(static_cast<size_t>((outputs + 7) / 8), 0);
    for (int o = 1; o <= outputs; ++o)
        if (IsOn(program, o, position))
            bytes[static_cast<size_t>((o - 1) / 8)] |= static_cast<uint8_t>(1u << ((o - 1) % 8));
    return bytes;
}

int TSimModel::CamCount(int program, int output) const
{
    const auto* list = Of(program, output);
    return list ? static_cast<int>(list->size()) : 0;
}

int TSimModel::TotalCams() const
{
    int total = 0;
    for (const auto& [key, list] : cams_)
        total += static_cast<int>(list.size());
    return total;
}

std::optional<std::pair<TSimCam, int>> TSimModel::Next(int program, int output, uint32_t point, bool first) const
{
    const auto* list = Of(program, output);
    if (!list)
        return std::nullopt;
    // With first set, the output's first cam is returned whatever the point. Otherwise its on
    // point must lie strictly above the point: on points 10, 50, 90 with point 50 give the cam at
    // 90, number 3.
    for (size_t i = 0; i < list->size(); ++i)
        if (first || (*list)[i].on > point)
            return std::pair((*list)[i], static_cast<int>(i) + 1);
    return std::nullopt;
}

std::optional<std::pair<TSimCam, int>> TSimModel::Back(int program, int output, uint32_t point, bool first) const
{
    const auto* list = Of(program, output);
    if (!list)
        return std::nullopt;
    // Scans from the end, so the last cam whose on lies below the point wins: on points 10, 50, 90
    // with point 50 give the cam at 10, number 1.
    for (size_t i = list->size(); i-- > 0;)
        if (first || (*list)[i].on < point)
            return std::pair((*list)[i], static_cast<int>(i) + 1);
    return std::nullopt;
}

std::string TSimModel::Name(int output) const
{
    const auto it = names_.find(output);
    return it != names_.end() ? it->second : fmt::format("A{}", output);
}

std::pair<uint32_t, uint32_t> TSimModel::DeadTimes(int program, int output) const
{
    const auto it = deadTimes_.find({program, output});
    return it != deadTimes_.end() ? it->second : std::pair<uint32_t, uint32_t>{0, 0};
}

} // namespace kamdex::devsim
