#include "ui/zoom_steps.h"

#include <limits>

namespace kamdex::ui {

namespace {
int32_t Step(int32_t value)
{
    if (value <= 10)
        return 1;
    if (value <= 250)
        return 10;
    if (value <= 1000)
        return 50;
    if (value <= 10000)
        return 250;
    return 1000;
}
} // namespace

int32_t ZoomIn(int32_t value)
{
    if (value <= 1)
        return value;
    return value - Step(value);
}

int32_t ZoomOut(int32_t value)
{
    const int32_t step = Step(value);
    return value > std::numeric_limits<int32_t>::max() - step ? value : value + step;
}

} // namespace kamdex::ui
