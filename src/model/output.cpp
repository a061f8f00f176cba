/*
 * Outputs keep their owner's record counts current by reporting only the change since their last
 * report, and they tell the owner of cam and dead-time changes as these happen. Clearing an analog
 * output empties its values, resets both dead times, empties the cams and then raises OnChange.
 */
#include "model/output.h"

namespace kamdex {

TCamOutput::TCamOutput(IOutputOwner* owner, int program, int number)
    : owner_(owner), program_(program), number_(number), camList_(*this)
{
}

void TCamOutput::TOwnedCamList::Changed()
{
    // Counted first, so the owner's totals are already current when it hears of the cam change.
    output_.ReportItemCount();
    if (output_.owner_)
        output_.owner_->OutputCamsChanged();
    TCamList::Changed();
}

int TCamOutput::ItemCount() const
{
    return camList_.Count();
}

void TCamOutput::Clear()
{
    camList_.Clear();
    OnChange.Emit();
}

void TCamOutput::ReportItemCount()
{
    const int items = ItemCount();
    // E.g. last reported 3, now 5: the owner gets +2 and 5 is remembered; an unchanged count sends
    // nothing.
    if (items != reportedItems_ && owner_)
        owner_->OutputItemCountChanged(items - reportedItems_);
    reportedItems_ = items;
}

void TDTCOutput::SetDeadTimeOn(double value)
{
    if (value == deadTimeOn_)
        return;
    deadTimeOn_ = value;
    if (Owner())
        Owner()->OutputDeadTimesChanged(Program(), Number());
}

void TDTCOutput::SetDeadTimeOff(double value)
{
    if (value == deadTimeOff_)
        return;
    deadTimeOff_ = value;
    if (Owner())
        Owner()->OutputDeadTimesChanged(Program(), Number());
}

void TDTCOutput::Clear()
{
    SetDeadTimeOn(0.0);
    SetDeadTimeOff(0.0);
    TCamOutput::Clear();
}

void TAnalogOutput::SetAnalogValues(const std::vector<std::string>& lines)
{
    analogValues_ = lines;
    ReportItemCount();
    if (Owner())
        Owner()->AnalogValuesChanged();
}

int TAnalogOutput::ItemCount() const
{
    return TDTCOutput::ItemCount() + static_cast<int>(analogValues_.size());
}

void TAnalogOutput::Clear()
{
    analogValues_.clear();
    ReportItemCount();
    TDTCOutput::Clear();
}

} // namespace kamdex
