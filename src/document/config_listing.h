#pragma once
#include "image/config_params.h"
#include "image/qarn_basis_filter.h"

#include <vector>

namespace kamdex {

// The parameters the configuration page lists, in the model's display order: those the boxes
// choose, without the ones that belong to the whole device while a module other than 0 is
// selected in an I/O-mapped model.
std::vector<int> ListedParameters(TQarnBasisFilter& filter, const TParamPageFilter& boxes);

// Whether a parameter belongs to the whole device and is not listed for a module other than 0.
bool IsDeviceWideParameter(int id);

} // namespace kamdex
