/*
 * Splits a cam into its on-stretches within one cycle; for example, range 360 with on 300 and off
 * 60 gives [0,60) and [300,360).
 */
#include "document/cam_graphic_bands.h"

namespace kamdex {

std::vector<TCamSpan> CamSpans(const TCam& cam, int32_t range)
{
    if (range < 1)
        return {};
    const int64_t on = cam.On < static_cast<uint32_t>(range) ? cam.On : 0;
    const int64_t off = cam.Off == 0 || cam.Off >= static_cast<uint32_t>(range) ? range : cam.Off;
    if (on < off)
        return {{on, off}};
    if (on == 0 && off == 0)
        return {};
    return {{0, off}, {on, range}};
}

} // namespace kamdex
