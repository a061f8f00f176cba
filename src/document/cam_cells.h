#pragma once
#include "document/cam_columns.h"

#include <string>

namespace kamdex {

class TQarnBasisFilter;

// The text of one cell of the cam page's data grid for an output of the selected program. Reading
// never moves the model's selection. The dead-time and turn-direction cells of an I/O-mapped output
// that lacks the feature are empty.
std::string CamCellText(TQarnBasisFilter& filter, int output, int axis, TCamColumn column);

// A dead-time value as the model shows it: the I/O-mapped models with one decimal, the others by
// the number format of their dead-time time base (whole milliseconds when they have none).
std::string FormatDeadTime(TQarnBasisFilter& filter, double value);

// The value (0 on, 1 off) an output of a program uses: its own, or program 0's while it keeps the
// lower bound.
double EffectiveDeadTime(const TQarnBasisFilter& filter, int program, int output, int which);

// The turn direction (0..3) that applies to an output.
int DirectionOfOutput(const TQarnBasisFilter& filter, int output);

} // namespace kamdex
