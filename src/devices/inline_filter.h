#pragma once
#include "devices/qarn24_filter.h"

namespace kamdex {

// The bus-coupler model "QARN IB": the eight-byte record family without analog outputs and
// high-dynamic dead-time outputs, the number of turns as a power of two, a count range that the
// SSI multiturn encoder computes, and the process-data mapping of the coupler (kept, not shown).
// Some parameters set others on their own; the user is told.
class TInlineFilter : public TQarn24Filter {
public:
    TInlineFilter(int programs, int outputs);
    std::string_view ClassName() const override { return "TInlineFilter"; }

    uint32_t GetCountRange() const override;
    // With "SSI multiturn" only the low 16 bits are written.
    void SetCountRange(uint32_t value) override;
    void SetParamText(int id, const std::string& text) override;
    TConfigParamProps GetParamProps(int id) override;
};

} // namespace kamdex
