#pragma once
#include "image/qarn_filter.h"

#include <string>

namespace kamdex {

// One program window's part in a compare or a data transfer: its model and the caption the log
// names it by. Two sides may carry the same caption; they are told apart by their models.
struct TDocumentSide {
    TQarnFilter& filter;
    std::string caption;
};

} // namespace kamdex
