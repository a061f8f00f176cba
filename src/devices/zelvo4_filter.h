#pragma once
#include "devices/qarn24_filter.h"

namespace kamdex {

// ZELVO 4: the eight-byte record family with the number of turns as a power of two (byte 57, also
// read as the word "Max. Umdrehungen"), the fieldbus block at 59 and the process-data mapping of
// the bus at 64..71, shown as parameters. Its position range is resolution x turns.
class TZelvo4Filter : public TQarn24Filter {
public:
    TZelvo4Filter(int programs, int outputs);
    std::string_view ClassName() const override { return "TZelvo4Filter"; }

    uint32_t GetPositionRange() const override;
    std::string InfoLine() const override;
    TConfigParamProps GetParamProps(int id) override;
};

} // namespace kamdex
