/*
 * Constructs the base-format filter by passing both counts to the basis filter.
 */
#include "image/qarn_filter.h"

namespace kamdex {

TQarnFilter::TQarnFilter(int programs, int outputs) : TQarnBasisFilter(programs, outputs) {}

} // namespace kamdex
