#pragma once
#include <cstdint>

namespace kamdex::ui {

// The zoom values the graphic takes: from 1 (a hundred cycles across the width) to 32766.
inline constexpr int32_t kMinZoom = 1;
inline constexpr int32_t kMaxZoom = 32766;

// The zoom value's steps, for the main window's In and Out and the clicks on the ruler alike:
// small values step finely, large ones coarsely. A higher value shows a shorter stretch of the cycle;
// In lowers the value (a left click on the ruler), Out raises it (a right click). Both answer a
// value within kMinZoom .. kMaxZoom.
int32_t ZoomIn(int32_t value);
int32_t ZoomOut(int32_t value);
// A value brought into kMinZoom .. kMaxZoom.
int32_t ClampZoom(int64_t value);

} // namespace kamdex::ui
