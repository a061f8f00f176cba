#pragma once
#include "image/qarn_filter.h"

namespace kamdex {

// QARN 1: the base layout and records; it offers record counts from 120 on.
class TQarn1Filter : public TQarnFilter {
public:
    using TQarnFilter::TQarnFilter;
    std::string_view ClassName() const override { return "TQarn1Filter"; }

    TConfigParamProps GetParamProps(int id) override;
    std::vector<std::pair<std::string, int>> RecordCountChoices() const override;
};

} // namespace kamdex
