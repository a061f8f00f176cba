#pragma once

namespace kamdex {

// How a controller compensates the switching delay of its outputs, as the header stores it:
// 0 none, 1 blockwise, 2 bitwise, 3 blockwise on/off, 4 bitwise on/off.

// In the blockwise modes one dead time serves a block of eight outputs.
constexpr bool IsBlockwise(int mode)
{
    return mode == 1 || mode == 3;
}

// In the on/off modes an output has a dead time for switching on and one for switching off.
constexpr bool HasSeparateOnOff(int mode)
{
    return mode == 3 || mode == 4;
}

} // namespace kamdex
