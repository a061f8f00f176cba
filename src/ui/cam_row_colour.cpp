/*
 * Chooses the cam-page row background for an output and whether its cells can be selected, from
 * the filter's I/O mapping, the output's flag byte and its module; unmapped models get the input
 * background and allow every cell.
 */
#include "ui/cam_row_colour.h"

#include "image/qarn_basis_filter.h"
#include "ui/colour_table.h"

namespace kamdex::ui {

QColor CamRowColour(const TQarnBasisFilter& filter, int output, const TColourTable& colours)
{
    if (!filter.IsIoMapped())
        return colours.Colour(TColourTable::InputBackground);
    const uint8_t flags = filter.OutputFlags(output);
    const int module = filter.ModuleOfOutput(output);
    if (module < 0 || (flags & (kPinFlagCams | kPinFlagUsed)) == 0)
        return {192, 192, 192};
    const bool cams = (flags & kPinFlagCams) != 0;
    // Even modules get white or light grey, odd modules pale yellow tones, and the lighter colour
    // of each pair marks a cam pin. For example, module 3 with only kPinFlagUsed set gives
    // (250,250,218).
    if (module % 2 == 0)
        return cams ? QColor(255, 255, 255) : QColor(244, 244, 244);
    return cams ? QColor(255, 255, 239) : QColor(250, 250, 218);
}

bool CamCellSelectable(const TQarnBasisFilter& filter, int output, uint8_t featureFlag)
{
    return featureFlag == 0 || !filter.IsIoMapped() || (filter.OutputFlags(output) & featureFlag) != 0;
}

} // namespace kamdex::ui
