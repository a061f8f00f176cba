#pragma once
#include "image/qarn_basis_filter.h"

#include <cstdint>

namespace kamdex {

// The default filter: the base format. Every model filter descends from it.
class TQarnFilter : public TQarnBasisFilter {
public:
    TQarnFilter(int programs, int outputs);
    std::string_view ClassName() const override { return "TQarnFilter"; }

    // A value of the model filters' own; the base format does not use it.
    int32_t Tag = 0;
};

// Models in the base format that need nothing beyond it; each has its class so that a model
// filter can later change what its model does differently.
class TQarn2Filter : public TQarnFilter {
public:
    using TQarnFilter::TQarnFilter;
    std::string_view ClassName() const override { return "TQarn2Filter"; }
};

class TQarn16Filter : public TQarnFilter {
public:
    using TQarnFilter::TQarnFilter;
    std::string_view ClassName() const override { return "TQarn16Filter"; }
};

// Also the filter of QARN 15.
class TQarn17Filter : public TQarnFilter {
public:
    using TQarnFilter::TQarnFilter;
    std::string_view ClassName() const override { return "TQarn17Filter"; }
};

class TZelvo1Filter : public TQarnFilter {
public:
    using TQarnFilter::TQarnFilter;
    std::string_view ClassName() const override { return "TZelvo1Filter"; }
};

class TZelvo2Filter : public TQarnFilter {
public:
    using TQarnFilter::TQarnFilter;
    std::string_view ClassName() const override { return "TZelvo2Filter"; }
};

} // namespace kamdex
