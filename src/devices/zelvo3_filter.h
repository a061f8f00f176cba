#pragma once
#include "image/qarn_filter.h"

namespace kamdex {

// ZELVO 3 light: the base layout and records with fewer parameters.
class TZelvo3Filter : public TQarnFilter {
public:
    using TQarnFilter::TQarnFilter;
    std::string_view ClassName() const override { return "TZelvo3Filter"; }

    TConfigParamProps GetParamProps(int id) override;
};

} // namespace kamdex
