#pragma once
#include <cstdint>

namespace kamdex::ui {

// The zoom value's steps: small values step finely, large ones coarsely; In never goes below 1.
int32_t ZoomIn(int32_t value);
int32_t ZoomOut(int32_t value);

} // namespace kamdex::ui
