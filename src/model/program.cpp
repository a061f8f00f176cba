#include "model/program.h"

namespace kamdex {

TProgram::TProgram(IOutputOwner* owner, int number, int capacity)
    : owner_(owner), number_(number), outputs_(static_cast<size_t>(capacity < 0 ? 0 : capacity) + 1)
{
}

TOutput* TProgram::OutputAt(int output)
{
    if (!IsValidOutput(output))
        return nullptr;
    auto& slot = outputs_[static_cast<size_t>(output)];
    if (!slot)
        slot = std::make_unique<TOutput>(owner_, number_, output);
    return slot.get();
}

} // namespace kamdex
