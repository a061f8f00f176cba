/*
 * Creates outputs lazily, in slots indexed by output number, placing each one in memory taken from
 * the program's store.
 */
#include "model/program.h"

#include <new>

namespace kamdex {

TProgram::TProgram(IOutputOwner* owner, int number, int capacity, std::pmr::memory_resource& store)
    : owner_(owner), number_(number), store_(&store), capacity_(capacity < 0 ? 0 : capacity)
{
}

TOutput* TProgram::OutputAt(int output)
{
    if (!IsValidOutput(output))
        return nullptr;
    if (outputs_.empty())
        outputs_.resize(static_cast<size_t>(capacity_) + 1);
    auto& slot = outputs_[static_cast<size_t>(output)];
    if (!slot) {
        void* memory = store_->allocate(sizeof(TOutput), alignof(TOutput));
        slot.reset(new (memory) TOutput(owner_, number_, output));
    }
    return slot.get();
}

} // namespace kamdex
