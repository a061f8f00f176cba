/*
 * Keeps a simulated controller's parameters and two-write actions. It answers reads with a
 * selector code and a value, and writes with a set_result byte. Set tries actions before
 * parameters and remembers one pending first write in pendingAction_.
 */
#include "devsim/sim_parameters.h"

#include "comm/parameter_table.h"

namespace kamdex::devsim {

namespace {
// Devices confirm an action with the first value and its 16-bit complement; the decimal number
// the command language documents for the second write is taken as well.
bool IsFirstActionValue(uint32_t v) { return v == kActionFirstValue || v == 0x1234; }
bool IsSecondActionValue(uint32_t v) { return v == kActionSecondValue || v == 0xEDCB; }
} // namespace

int32_t TSimParameters::Value(uint16_t number) const
{
    const auto it = parameters_.find(number);
    return it == parameters_.end() ? 0 : it->second.value;
}

TSimParameters::TGetAnswer TSimParameters::Get(uint16_t number, uint8_t selector) const
{
    const auto it = parameters_.find(number);
    // An unknown number or a selector above 2 answers with the does-not-exist code and value 0.
    // Otherwise the code is selector * 16, plus 1 when read only, so the max of a read-only
    // parameter gives 33.
    if (it == parameters_.end() || selector > 2)
        return {kValueDoesNotExistCode, 0};
    const TParameter& p = it->second;
    const int32_t value = selector == 0 ? p.value : selector == 1 ? p.min : p.max;
    return {static_cast<uint8_t>(selector * 16 + (p.readOnly ? 1 : 0)), value};
}

uint8_t TSimParameters::Set(uint16_t number, uint32_t value)
{
    if (const auto action = actions_.find(number); action != actions_.end()) {
        if (IsFirstActionValue(value)) {
            pendingAction_ = number;
            return set_result::ConfirmNext;
        }
        // The second value counts only right after the first on the same number. A second value
        // alone, or any other value, disarms the action and answers OutOfRange.
        const bool confirmed = pendingAction_ == number && IsSecondActionValue(value);
        pendingAction_ = -1;
        if (!confirmed)
            return set_result::OutOfRange;
        action->second();
        return set_result::Ok;
    }
    // Any write to an ordinary parameter also cancels a pending first write.
    pendingAction_ = -1;
    const auto it = parameters_.find(number);
    if (it == parameters_.end())
        return set_result::Unknown;
    TParameter& p = it->second;
    if (p.readOnly)
        return set_result::ReadOnly;
    // The range check is signed, so 0xFFFFFFFF is taken as -1.
    const auto v = static_cast<int32_t>(value);
    if (v < p.min || v > p.max)
        return set_result::OutOfRange;
    p.value = v;
    return set_result::Ok;
}

} // namespace kamdex::devsim
