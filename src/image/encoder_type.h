#pragma once
#include <string_view>

namespace kamdex {

// Encoder types by their numbers in the encoder type list; the filters store each type under a
// code of their own and give back these numbers. 0 is no encoder type (the blank entry).
enum TEncoderType : int {
    kEncoderNone = 0,
    kEncoderAbsoluteParallel = 1,
    kEncoderIncremental24V = 2,
    kEncoderSsiSingleturn = 3,
    kEncoderDsi = 4,
    kEncoderTimer = 5,
    kEncoderSsiDsi = 6,
    kEncoderSsiMultiturn = 7,
    kEncoderIncremental16M24V = 8,
    kEncoderIncremental422 = 9,
    kEncoderIncremental16M422 = 10,
    kEncoderTimer16M = 11,
    kEncoderPll = 12,
};

// Absolute parallel, SSI singleturn, DSI, SSI/DSI and SSI multiturn: the encoder reports a position
// within its own resolution, so the resolution fixes the count range.
constexpr bool ReportsAbsolutePosition(int type)
{
    return type == kEncoderAbsoluteParallel || type == kEncoderSsiSingleturn || type == kEncoderDsi
           || type == kEncoderSsiDsi || type == kEncoderSsiMultiturn;
}

// The single-turn types among them: their resolution is the count range.
constexpr bool ResolutionIsCountRange(int type)
{
    return ReportsAbsolutePosition(type) && type != kEncoderSsiMultiturn;
}

// The encoder's letter in an info line, by type 1..12; empty for any other type.
std::string_view EncoderAbbreviation(int type);

} // namespace kamdex
