#pragma once
#include "image/qarn_filter.h"

namespace kamdex {

// ZELVO 80: a base-format document with a capacity of 64 programs x 32 outputs. A base record
// keeps the program in four bits and the output in four bits, so only programs 0..15 and outputs
// 1..16 can be written; anything else fails the write instead of landing on another program or
// output.
class TZelvo80Filter : public TZelvo2Filter {
public:
    using TZelvo2Filter::TZelvo2Filter;
    std::string_view ClassName() const override { return "TZelvo80Filter"; }

    void WriteCamRecord(int program, int output, uint32_t off, uint32_t on) override;
    void WriteDeadTimeRecord(int program, int output, int mode, uint32_t off, uint32_t on) override;
};

} // namespace kamdex
