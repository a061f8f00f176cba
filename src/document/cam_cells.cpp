/*
 * Produces the text of each cam-grid cell from the basis filter: names, cam lists, remarks,
 * formatted dead times and turn directions. Dead times come from the selected program, falling
 * back to program 0's value, and are formatted by the time base named in the model's parameters.
 */
#include "document/cam_cells.h"

#include "base/format.h"
#include "image/config_params.h"
#include "image/param_values.h"
#include "image/qarn_basis_filter.h"

namespace kamdex {

namespace {

constexpr std::string_view kIoDeadTimeFormat = "%4.1f";

std::string_view DeadTimeFormatOf(TQarnBasisFilter& filter)
{
    if (filter.IsIoMapped())
        return kIoDeadTimeFormat;
    // When the time-base parameter is unavailable or holds an invalid number, entry 0 of the
    // time-base table supplies the format.
    int index = 0;
    if (filter.GetParamProps(kParamDeadTimeBase).Available) {
        const int64_t microseconds = ParseParamNumber(filter.GetParamText(kParamDeadTimeBase));
        if (microseconds != kInvalidNumber)
            index = TimeBaseIndexOfMicroseconds(static_cast<int>(microseconds));
    }
    return TimeBase(index)->format;
}

} // namespace

std::string FormatDeadTime(TQarnBasisFilter& filter, double value)
{
    return Sprintf(DeadTimeFormatOf(filter), value);
}

double EffectiveDeadTime(const TQarnBasisFilter& filter, int program, int output, int which)
{
    const int object = filter.DeadTimeIndex(output);
    const double value = filter.StoredDeadTime(program, object, which);
    // In any program but 0, a stored value equal to DeadTimeMin counts as unset, so program 0's
    // value is shown instead.
    if (program != 0 && value == filter.DeadTimeMin())
        return filter.StoredDeadTime(0, object, which);
    return value;
}

int DirectionOfOutput(const TQarnBasisFilter& filter, int output)
{
    // Direction mode 1 keeps a direction for each output; in every other mode one direction serves
    // all outputs.
    return filter.DirectionMode() == 1 ? filter.DirectionOf(output) : filter.GetDirection();
}

std::string CamCellText(TQarnBasisFilter& filter, int output, int axis, TCamColumn column)
{
    const int program = filter.CurrentProgram();
    // Used only for the dead-time and direction cells, whose features an I/O-mapped pin may lack.
    const bool shown = !filter.IsIoMapped() || (filter.OutputFlags(output) & CamColumnFeature(column)) != 0;
    switch (column) {
    case TCamColumn::Label: return filter.FormatPosition(output, axis);
    case TCamColumn::Names: return filter.GetOutputName(output);
    case TCamColumn::Cams: {
        const TOutput* out = filter.Output(program, output);
        return out ? out->CamList().GetText() : std::string();
    }
    case TCamColumn::Itc:
    case TCamColumn::DeadTimeOn:
    case TCamColumn::DeadTimeOff:
        if (!shown)
            return {};
        // Itc and DeadTimeOn both read value 0; only DeadTimeOff reads value 1.
        return FormatDeadTime(filter, EffectiveDeadTime(filter, program, output, column == TCamColumn::DeadTimeOff ? 1 : 0));
    case TCamColumn::Direction:
        return shown ? std::string(DirectionName(DirectionOfOutput(filter, output))) : std::string();
    case TCamColumn::Remark: return filter.GetOutputText(output);
    }
    return {};
}

} // namespace kamdex
