#pragma once
#include <QColor>

#include <cstdint>

namespace kamdex {
class TQarnBasisFilter;
}

namespace kamdex::ui {

class TColourTable;

// The background of an output's row on the cam page, in the data grid and in the graphic alike:
// the input background colour, or for the I/O-mapped models a colour that tells the modules apart
// (even and odd) and pins that take cams from pins used otherwise; silver for a pin that has no
// module or is neither.
QColor CamRowColour(const TQarnBasisFilter& filter, int output, const TColourTable& colours);

// Whether a cell of an output may be selected: the I/O-mapped models allow a feature only where the
// output's flag byte has it (`featureFlag` one of the kPinFlag bits; 0 for a column every output has).
bool CamCellSelectable(const TQarnBasisFilter& filter, int output, uint8_t featureFlag);

} // namespace kamdex::ui
