#pragma once
#include "image/qarn_filter.h"

namespace kamdex {

// QARN 7: the base layout and records with an SSI/DSI encoder that cannot be changed, and a
// parameter set of its own.
class TQarn7Filter : public TQarnFilter {
public:
    using TQarnFilter::TQarnFilter;
    std::string_view ClassName() const override { return "TQarn7Filter"; }

    int GetEncoderType() const override;
    // The encoder cannot be changed.
    void SetEncoderType(int type) override;
    TConfigParamProps GetParamProps(int id) override;
};

} // namespace kamdex
