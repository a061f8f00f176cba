/*
 * Holds the turning direction for outputs, either one common value or one value per output as
 * chosen by directionMode_. GetDirection and SetDirection follow the mode, while DirectionOf and
 * SetDirectionOf always reach the per-output array.
 */
#include "model/drehrichtung_nsw.h"

#include "model/texts.h"

namespace kamdex {

std::string_view DirectionName(int value)
{
    switch (value) {
    case 0: return kDirectionNone;
    case 1: return kDirectionPositive;
    case 2: return kDirectionNegative;
    case 3: return kDirectionBoth;
    default: return {};
    }
}

void TDrehrichtungNSW::ClearAll()
{
    // Outputs 1..OutputCapacity are reset to "both". The common value is not reset here.
    for (int o = 1; o <= OutputCapacity(); ++o)
        directions_[static_cast<size_t>(o)] = kDirectionBothValue;
    TNamenNSW::ClearAll();
}

void TDrehrichtungNSW::SetDirectionMode(int mode)
{
    // Any other mode is ignored, so directionMode_ stays 0 or 1.
    if (mode == 0 || mode == 1)
        directionMode_ = mode;
}

int TDrehrichtungNSW::GetDirection() const
{
    return directionMode_ == 1 ? DirectionOf(CurrentOutput()) : commonDirection_;
}

void TDrehrichtungNSW::SetDirection(int value)
{
    if (value < 0 || value > 3)
        return;
    if (directionMode_ == 1)
        directions_[static_cast<size_t>(CurrentOutput())] = static_cast<uint8_t>(value);
    else
        commonDirection_ = static_cast<uint8_t>(value);
    SetModified(true);
}

int TDrehrichtungNSW::DirectionOf(int output) const
{
    // Slot 0 of the array is never used; outputs are numbered from 1.
    return output >= 1 && output <= kMaxOutputs ? directions_[static_cast<size_t>(output)] : 0;
}

void TDrehrichtungNSW::SetDirectionOf(int output, int value)
{
    if (output >= 1 && output <= kMaxOutputs && value >= 0 && value <= 3)
        directions_[static_cast<size_t>(output)] = static_cast<uint8_t>(value);
}

} // namespace kamdex
