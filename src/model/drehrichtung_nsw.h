#pragma once
#include "model/namen_nsw.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kamdex {

inline constexpr uint8_t kDirectionNoneValue = 0;
inline constexpr uint8_t kDirectionBothValue = 3;

// The display name of a turning-direction value 0..3 ("none", "positive", "negative", "both");
// empty for any other value.
std::string_view DirectionName(int value);

// Adds the turning direction on which outputs switch: one value for all outputs (DirectionMode 0)
// or one per output (DirectionMode 1).
class TDrehrichtungNSW : public TNamenNSW {
public:
    using TNamenNSW::TNamenNSW;

    void ClearAll() override;

    int DirectionMode() const { return directionMode_; }
    void SetDirectionMode(int mode);
    // The selected output's value in mode 1, the common value in mode 0.
    int GetDirection() const;
    // Values outside 0..3 are refused.
    void SetDirection(int value);
    // One output's own value (mode 1 storage); 0 outside 1..512.
    int DirectionOf(int output) const;
    void SetDirectionOf(int output, int value);

private:
    int directionMode_ = 0;
    uint8_t commonDirection_ = kDirectionNoneValue;
    std::array<uint8_t, kMaxOutputs + 1> directions_{};
};

} // namespace kamdex
