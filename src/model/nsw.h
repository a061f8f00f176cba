#pragma once
#include "model/comfort_nsw.h"

namespace kamdex {

// The controller model every filter derives from.
class TNSW : public TComfortNSW {
public:
    using TComfortNSW::TComfortNSW;
};

} // namespace kamdex
