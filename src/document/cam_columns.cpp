/*
 * Chooses which cam-grid columns a model shows, the header of each, the pin-flag bit each needs on
 * an I/O-mapped output, and which dead-time value each edits. CamColumns builds the column order
 * the grid uses; the other three functions map a single column to one of these attributes.
 */
#include "document/cam_columns.h"

#include "document/texts.h"
#include "image/qarn_basis_filter.h"
#include "model/dead_time_mode.h"

namespace kamdex {

std::vector<TCamColumn> CamColumns(const TQarnBasisFilter& filter)
{
    std::vector<TCamColumn> columns{TCamColumn::Label, TCamColumn::Names, TCamColumn::Cams};
    const int mode = filter.GetDeadTimeMode();
    // The on/off pair takes precedence, so a mode that both separates on/off and keeps dead times
    // never gets the ITC column.
    if (filter.IsIoMapped() || HasSeparateOnOff(mode)) {
        columns.push_back(TCamColumn::DeadTimeOn);
        columns.push_back(TCamColumn::DeadTimeOff);
    } else if (KeepsDeadTimes(mode)) {
        columns.push_back(TCamColumn::Itc);
    }
    if (filter.GetDirectionOutputs())
        columns.push_back(TCamColumn::Direction);
    columns.push_back(TCamColumn::Remark);
    return columns;
}

std::string_view CamColumnHeader(TCamColumn column)
{
    switch (column) {
    case TCamColumn::Label: return kCamCornerHeader;
    case TCamColumn::Names: return kCamHeaderNames;
    case TCamColumn::Cams: return kCamHeaderCams;
    case TCamColumn::Itc: return kCamHeaderItc;
    case TCamColumn::DeadTimeOn: return kCamHeaderDeadTimeOn;
    case TCamColumn::DeadTimeOff: return kCamHeaderDeadTimeOff;
    case TCamColumn::Direction: return kCamHeaderDirection;
    case TCamColumn::Remark: return kCamHeaderRemark;
    }
    return {};
}

uint8_t CamColumnFeature(TCamColumn column)
{
    switch (column) {
    case TCamColumn::Itc:
    case TCamColumn::DeadTimeOn: return kPinFlagDeadTimeOn;
    case TCamColumn::DeadTimeOff: return kPinFlagDeadTimeOff;
    case TCamColumn::Cams:
    // Cams and direction share the cams bit, so on an I/O-mapped pin without that bit the
    // direction cell stays empty.
    case TCamColumn::Direction: return kPinFlagCams;
    default: return 0;
    }
}

int CamColumnDeadTime(TCamColumn column)
{
    switch (column) {
    case TCamColumn::Itc: return 2;
    case TCamColumn::DeadTimeOn: return 0;
    case TCamColumn::DeadTimeOff: return 1;
    default: return -1;
    }
}

} // namespace kamdex
