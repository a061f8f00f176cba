#include "ui/zoom_steps.h"

#include <algorithm>

namespace kamdex::ui {

namespace {
// The step away from `value`, in either direction: the coarser the larger the value.
int32_t Step(int32_t v)
{
    if (v <= 10)
        return 1;
    if (v <= 250)
        return 10;
    if (v <= 1000)
        return 50;
    if (v <= 10000)
        return 250;
    return 1000;
}
} // namespace

int32_t ClampZoom(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, kMinZoom, kMaxZoom));
}

int32_t ZoomIn(int32_t value)
{
    const int32_t v = ClampZoom(value);
    return ClampZoom(static_cast<int64_t>(v) - Step(v));
}

int32_t ZoomOut(int32_t value)
{
    const int32_t v = ClampZoom(value);
    return ClampZoom(static_cast<int64_t>(v) + Step(v));
}

} // namespace kamdex::ui
