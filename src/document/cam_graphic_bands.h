#pragma once
#include "model/cam.h"

#include <cstdint>
#include <vector>

namespace kamdex {

// A stretch of one cycle, from <= p < to.
struct TCamSpan {
    int64_t from = 0;
    int64_t to = 0;
};

// The stretches of a cycle of `range` counts that an angle-angle cam keeps its output on: one,
// two for a cam that wraps over the cycle's end, none for a cam from 0 to 0. An on outside the
// cycle counts from 0, an off of 0 or beyond the cycle runs to its end.
std::vector<TCamSpan> CamSpans(const TCam& cam, int32_t range);

// Calls `visit(start)` for the start of every cycle that reaches into [left, right).
template <typename Visit>
void ForEachCycle(int64_t left, int64_t right, int32_t range, Visit visit)
{
    if (range < 1)
        return;
    for (int64_t start = left - left % range; start < right; start += range)
        visit(start);
}

} // namespace kamdex
