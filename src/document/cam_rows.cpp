/*
 * Maps cam page rows to outputs by dividing the clamped output count evenly among the axes.
 */
#include "document/cam_rows.h"

#include "image/qarn_basis_filter.h"

#include <algorithm>

namespace kamdex {

int CamRowCount(const TQarnBasisFilter& filter)
{
    const int outputs = std::clamp(filter.GetOutputCount(), 0, filter.OutputCapacity());
    const int axes = std::max(1, filter.AxisCount());
    // Integer division: 10 outputs on 3 axes give 3 rows, and output 10 gets none.
    return outputs / axes;
}

int OutputOfRow(const TQarnBasisFilter& filter, int axis, int row)
{
    return axis * CamRowCount(filter) + row;
}

} // namespace kamdex
