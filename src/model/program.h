#pragma once
#include "model/output.h"

#include <memory>
#include <memory_resource>
#include <vector>

namespace kamdex {

// The outputs 1 .. capacity of one program; an output exists from its first use on and lives as
// long as its program. The memory of the outputs comes from `store`, which must outlive the
// program: a large model creates tens of thousands of outputs, and one allocation each made
// opening and closing such a document slow.
class TProgram {
public:
    TProgram(IOutputOwner* owner, int number, int capacity, std::pmr::memory_resource& store);

    int Number() const { return number_; }
    int Capacity() const { return capacity_; }
    bool IsValidOutput(int output) const { return output >= 1 && output <= capacity_; }
    // Whether any output of the program was ever used. Most programs of a large model never are:
    // whatever walks every output of every program passes them by at this one test.
    bool HasOutputs() const { return !outputs_.empty(); }

    // The output, or none when it was never used or lies outside 1 .. capacity. Defined here:
    // the filters look outputs up for every record and every dead time.
    TOutput* Output(int output)
    {
        return output >= 1 && static_cast<size_t>(output) < outputs_.size() ? outputs_[static_cast<size_t>(output)].get()
                                                                            : nullptr;
    }
    const TOutput* Output(int output) const
    {
        return output >= 1 && static_cast<size_t>(output) < outputs_.size() ? outputs_[static_cast<size_t>(output)].get()
                                                                            : nullptr;
    }
    // The output, created when missing; none outside 1 .. capacity.
    TOutput* OutputAt(int output);

private:
    // Ends the output's life; its memory goes back with the store.
    struct TDestroyOnly {
        void operator()(TOutput* output) const { std::destroy_at(output); }
    };

    IOutputOwner* owner_;
    int number_;
    std::pmr::memory_resource* store_;
    int capacity_;
    // Index 0 is unused; empty until the first output is used, so that an unused program costs
    // nothing to make, walk or destroy.
    std::vector<std::unique_ptr<TOutput, TDestroyOnly>> outputs_;
};

} // namespace kamdex
