#pragma once
#include <cstdint>

namespace kamdex {

inline constexpr uint8_t kCamAngleAngle = 1;   // on position to off position
inline constexpr uint8_t kCamAngleTime = 2;    // on position for a time in ms
inline constexpr uint8_t kNotationOnOff = 0;   // written "on-off;"
inline constexpr uint8_t kNotationOnTime = 1;  // written "on#time;"
inline constexpr uint32_t kNoPosition = 0xFFFFFF;
// The longest time in ms an angle-time cam can switch its output for.
inline constexpr uint32_t kLongestAngleTime = 32500;

// One switching interval of an output. For an angle-time cam Off holds the time in ms.
class TCam {
public:
    uint32_t On = kNoPosition;
    uint32_t Off = kNoPosition;
    uint8_t Kind = kCamAngleAngle;
    uint8_t Notation = kNotationOnOff;

    TCam() = default;
    TCam(uint32_t on, uint32_t off, uint8_t kind = kCamAngleAngle);

    // Kind and notation always agree. Raises KamdexError for a kind other than 1 and 2.
    void SetCamKind(int kind);
    bool IsAngleTime() const { return Kind == kCamAngleTime; }

    bool operator==(const TCam&) const = default;
};

} // namespace kamdex
