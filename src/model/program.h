#pragma once
#include "model/output.h"

#include <memory>
#include <vector>

namespace kamdex {

// The outputs 1 .. capacity of one program; an output exists from its first use on.
class TProgram {
public:
    TProgram(IOutputOwner* owner, int number, int capacity);

    int Number() const { return number_; }
    int Capacity() const { return static_cast<int>(outputs_.size()) - 1; }
    bool IsValidOutput(int output) const { return output >= 1 && output <= Capacity(); }

    // The output, or none when it was never used or lies outside 1 .. capacity. Defined here:
    // the filters look outputs up for every record and every dead time.
    TOutput* Output(int output)
    {
        return IsValidOutput(output) ? outputs_[static_cast<size_t>(output)].get() : nullptr;
    }
    const TOutput* Output(int output) const
    {
        return IsValidOutput(output) ? outputs_[static_cast<size_t>(output)].get() : nullptr;
    }
    // The output, created when missing; none outside 1 .. capacity.
    TOutput* OutputAt(int output);

private:
    IOutputOwner* owner_;
    int number_;
    std::vector<std::unique_ptr<TOutput>> outputs_;   // index 0 is unused
};

} // namespace kamdex
