/*
 * Handles dead times for outputs and counts the records they take. A stored DeadTimeMin outside
 * program 0 means "inherit program 0's value": GetDeadTime follows that rule, and SetDeadTime
 * writes DeadTimeMin back when a value equals program 0's. In blockwise modes DeadTimeIndex maps
 * outputs onto shared dead-time objects. records_, total_ and basis_ cache the record counts:
 * EnsureCounted rebuilds them when they are missing or the counting basis changed, and
 * OutputDeadTimesChanged updates them per object after stored values change.
 */
#include "model/dtc_nsw.h"

#include "base/format.h"
#include "model/dead_time_mode.h"
#include "model/texts.h"

#include <algorithm>

namespace kamdex {

double TDTCNSW::GetDeadTime(int which) const
{
    const int object = DeadTimeIndex(CurrentOutput());
    const double value = StoredDeadTime(CurrentProgram(), object, which);
    // If program 0 holds 5.0 and program 3 stores DeadTimeMin, program 3 reads 5.0.
    if (CurrentProgram() != 0 && value == DeadTimeMin())
        return StoredDeadTime(0, object, which);
    return value;
}

void TDTCNSW::SetDeadTime(int which, double value)
{
    if (which < 0 || which > 2)
        return;
    const int object = DeadTimeIndex(CurrentOutput());
    // The record is addressed by the dead-time object, so in blockwise mode one write affects
    // every output of the block.
    TOutput* out = OutputAt(CurrentProgram(), object);
    if (!out)
        return;
    // Setting program 0's value makes the program inherit it again.
    if (CurrentProgram() != 0 && value == StoredDeadTime(0, object, which == 1 ? 1 : 0))
        value = DeadTimeMin();
    // Written as a negated range test, so NaN is refused as well.
    if (!(value >= DeadTimeMin() && value <= DeadTimeMax())) {
        UserInteraction().Message(Sprintf(kItcRangeViolation, value), MessageKind::Error);
        return;
    }
    if (which != 1)
        out->SetDeadTimeOn(value);
    if (which != 0)
        out->SetDeadTimeOff(value);
    NotifyUsageChanged();
    SetModified(true);
}

std::vector<std::string> TDTCNSW::DeadTimeRangeViolations() const
{
    std::vector<std::string> texts;
    for (int p = 0; p < ProgramCount(); ++p)
        for (int object = 1; ProgramHasOutputs(p) && object <= OutputCapacity(); ++object) {
            const TOutput* out = Output(p, object);
            if (!out)
                continue;
            // An off value equal to the on value is the same dead time.
            const double on = out->DeadTimeOn();
            const double off = out->DeadTimeOff();
            if (on > DeadTimeMax())
                texts.push_back(Sprintf(kItcRangeViolation, on));
            // An off value equal to an oversized on value is reported only once.
            if (off > DeadTimeMax() && off != on)
                texts.push_back(Sprintf(kItcRangeViolation, off));
        }
    return texts;
}

int TDTCNSW::DeadTimeIndex(int output) const
{
    if (!IsBlockwise(GetDeadTimeMode()))
        return output;
    if (output == 0)
        return 1;
    // Within the block capacity, outputs 1..8 map to 1 and output 17 maps to 3.
    if (output <= DeadTimeBlockCapacity())
        return (output - 1) / 8 + 1;
    return (output - 9) / 8 + 9;
}

int TDTCNSW::DeadTimeFirstOutput(int index) const
{
    const int capacity = DeadTimeBlockCapacity();
    // Within the capacity this inverts DeadTimeIndex: index 3 gives output 17.
    if (index <= capacity)
        return (index - 1) * 8 + 1;
    // Beyond the capacity the first output is computed in 16 bits, as the devices count.
    const int64_t first = int64_t{index - 8} * (int64_t{capacity} * ((index - 1) / capacity)) + 1;
    // The cast to uint16_t wraps any result at or above 65536.
    return static_cast<uint16_t>(first);
}

TDTCNSW::CountBasis TDTCNSW::CurrentBasis() const
{
    // Holds every setting the counts depend on besides the stored values; when any of them
    // changes, the cached counts are no longer valid.
    CountBasis b;
    b.mode = GetDeadTimeMode();
    b.min = DeadTimeMin();
    b.onOffInOne = onOffInOneRecord_;
    b.objects = std::clamp(DeadTimeIndex(OutputCapacity()), 0, OutputCapacity());
    return b;
}

// The records one output object takes in a program: a value counts when it differs from
// DeadTimeMin and, outside program 0, from program 0's value of the same object.
int TDTCNSW::RecordsOf(int program, int object, const CountBasis& b) const
{
    const TOutput* out = Output(program, object);
    if (!out || !KeepsDeadTimes(b.mode))
        return 0;
    const double on = out->DeadTimeOn();
    const double off = out->DeadTimeOff();
    const bool onCounts = on != b.min && (program == 0 || on != StoredDeadTime(0, object, 0));
    if (!HasSeparateOnOff(b.mode))
        return onCounts ? 1 : 0;
    const bool offCounts = off != b.min && (program == 0 || off != StoredDeadTime(0, object, 1));
    // In an on/off mode, an object whose on and off values both count takes 1 record when they
    // share one record and 2 otherwise.
    if (b.onOffInOne)
        return onCounts || offCounts ? 1 : 0;
    return (onCounts ? 1 : 0) + (offCounts ? 1 : 0);
}

void TDTCNSW::Recount(int program, int object) const
{
    // Slots are laid out per program in rows of OutputCapacity()+1, with column 0 unused.
    auto& slot = records_[static_cast<size_t>(program) * static_cast<size_t>(OutputCapacity() + 1)
                          + static_cast<size_t>(object)];
    const int now = RecordsOf(program, object, basis_);
    // Adding only the difference keeps total_ equal to the sum of all slots.
    total_ += now - slot;
    slot = static_cast<uint8_t>(now);
}

void TDTCNSW::EnsureCounted() const
{
    const CountBasis basis = CurrentBasis();
    // Rebuilds only when nothing has been counted yet or the basis changed; otherwise the cached
    // total stands.
    if (counted_ && basis == basis_)
        return;
    basis_ = basis;
    records_.assign(static_cast<size_t>(ProgramCount()) * static_cast<size_t>(OutputCapacity() + 1), 0);
    total_ = 0;
    // A program without outputs takes no records.
    for (int p = 0; p < ProgramCount(); ++p)
        for (int a = 1; ProgramHasOutputs(p) && a <= basis_.objects; ++a)
            Recount(p, a);
    counted_ = true;
}

void TDTCNSW::OutputDeadTimesChanged(int program, int object)
{
    if (!counted_)
        return;
    // A changed basis only marks the cache stale; the next DeadTimeRecordCount rebuilds it.
    if (CurrentBasis() != basis_) {
        counted_ = false;
        return;
    }
    if (object < 1 || object > basis_.objects)
        return;
    // Program 0's values are the comparison base of every program.
    if (program == 0) {
        for (int p = 0; p < ProgramCount(); ++p)
            Recount(p, object);
    } else {
        Recount(program, object);
    }
}

int TDTCNSW::DeadTimeRecordCount() const
{
    EnsureCounted();
    return static_cast<int>(total_);
}

int TDTCNSW::UsedRecordCount() const
{
    // Adds the dead-time records to the records counted by TNockenNSW.
    return TNockenNSW::UsedRecordCount() + DeadTimeRecordCount();
}

} // namespace kamdex
