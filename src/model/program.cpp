#include "model/program.h"

#include <new>

namespace kamdex {

TProgram::TProgram(IOutputOwner* owner, int number, int capacity, std::pmr::memory_resource& store)
    : owner_(owner), number_(number), store_(&store), outputs_(static_cast<size_t>(capacity < 0 ? 0 : capacity) + 1)
{
}

TOutput* TProgram::OutputAt(int output)
{
    if (!IsValidOutput(output))
        return nullptr;
    auto& slot = outputs_[static_cast<size_t>(output)];
    if (!slot) {
        void* memory = store_->allocate(sizeof(TOutput), alignof(TOutput));
        slot.reset(new (memory) TOutput(owner_, number_, output));
    }
    return slot.get();
}

} // namespace kamdex
