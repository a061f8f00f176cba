#pragma once

namespace kamdex {

// How a controller compensates the switching delay of its outputs. The header keeps the mode as a
// byte with these values; a byte beyond them is kept as it is and counts as no dead times.
enum TDeadTimeMode : int {
    kDeadTimeNone = 0,
    kDeadTimeBlockwise = 1,
    kDeadTimeBitwise = 2,
    kDeadTimeBlockwiseOnOff = 3,
    kDeadTimeBitwiseOnOff = 4,
};

// A mode from blockwise to bitwise on/off: the controller keeps dead times. "None" and any stored
// value beyond the modes keep none.
constexpr bool KeepsDeadTimes(int mode)
{
    return mode >= kDeadTimeBlockwise && mode <= kDeadTimeBitwiseOnOff;
}

// In the blockwise modes one dead time serves a block of eight outputs.
constexpr bool IsBlockwise(int mode)
{
    return mode == kDeadTimeBlockwise || mode == kDeadTimeBlockwiseOnOff;
}

// In the on/off modes an output has a dead time for switching on and one for switching off.
constexpr bool HasSeparateOnOff(int mode)
{
    return mode == kDeadTimeBlockwiseOnOff || mode == kDeadTimeBitwiseOnOff;
}

} // namespace kamdex
