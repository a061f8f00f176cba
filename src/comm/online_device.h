#pragma once
#include "comm/kavnet_daten.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kamdex {

// What the on-line view asks a device next.
enum class TOnlinePhase : uint8_t {
    First = 0,      // nothing asked yet: the window is made, then the type is asked
    Type = 1,
    MaxPara = 2,
    Display = 3,
    Outputs = 4,
};

inline constexpr int kOnlineMaxOutputs = 64;
// A row of the window never shows fewer output numbers than this.
inline constexpr int kOnlineMinOutputs = 16;

// One device on line: the values of its last answers and what to ask it next.
struct TSingleDevice {
    explicit TSingleDevice(int deviceId) : id(deviceId) {}

    int id;
    TOnlinePhase phase = TOnlinePhase::First;
    bool active = true;             // false once its window was closed
    std::array<uint8_t, 32> outputs{};  // eight outputs a byte, output 1 in bit 0 of byte 0
    int32_t speed = 0;
    int32_t position = 0;
    uint8_t error = 0;
    bool valuesKnown = false;       // a display answer came: the value labels are enabled
    int outputCount = 0;            // outputs displayed; 0 until the device told its number
    std::string caption;            // empty until the device told its type

    bool Output(int number) const;  // number 1..256
};

// The command word of a phase; "unknown internal error" is raised for a phase without one.
std::string_view OnlineCommand(TOnlinePhase phase);

// The outputs displayed for a device with `reported` outputs: rounded up to whole bytes (0 gives
// 8), at most 64, at least 16. `tooMany` tells that the device has more than can be shown.
int DisplayedOutputs(int reported, bool& tooMany);

// Takes an answer into the record by its command code and moves the phase on; an answer to
// anything else leaves the record as it is. True when the device has more outputs than shown.
bool ProcessOnlineAnswer(TSingleDevice& device, const TKAVNETDaten& answer);

} // namespace kamdex
