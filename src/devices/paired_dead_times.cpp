#include "devices/paired_dead_times.h"

#include "image/base_record.h"
#include "image/qarn_basis_filter.h"
#include "model/dead_time_mode.h"

#include <algorithm>

namespace kamdex {

namespace {

// Puts the selection and the dead-time bounds back when it goes out of scope.
class TReadingScope {
public:
    explicit TReadingScope(TQarnBasisFilter& filter)
        : filter_(filter), program_(filter.CurrentProgram()), output_(filter.CurrentOutput()),
          min_(filter.DeadTimeMin()), max_(filter.DeadTimeMax())
    {
        // What an image holds is taken as it is, up to the largest on dead time a record keeps.
        filter_.SetDeadTimeBounds(min_, std::max<double>(max_, kLargestOnDeadTime));
    }
    ~TReadingScope()
    {
        filter_.SetDeadTimeBounds(min_, max_);
        filter_.SelectProgram(program_);
        filter_.SelectOutput(output_);
    }
    TReadingScope(const TReadingScope&) = delete;
    TReadingScope& operator=(const TReadingScope&) = delete;

private:
    TQarnBasisFilter& filter_;
    int program_, output_;
    double min_, max_;
};

} // namespace

void ReadPairedDeadTimes(TQarnBasisFilter& filter)
{
    const int mode = filter.GetDeadTimeMode();
    const bool separate = HasSeparateOnOff(mode);
    if (!filter.HandlesRecords() || !separate)
        return;
    const bool blockwise = IsBlockwise(mode);
    TReadingScope scope(filter);
    for (int n = 1; n <= filter.UsableRecords(); ++n) {
        if (filter.SelectRecord(n) != RecordKind::DeadTime)
            continue;
        const uint32_t value = filter.RecordOn();
        if (value != filter.RecordOff() || value > kLargestOnDeadTime)
            continue;
        const int program = filter.RecordProgram();
        int output = filter.RecordOutput();
        if (blockwise) {
            if (output > filter.DeadTimeIndex(filter.OutputCapacity()))
                continue;
            output = filter.DeadTimeFirstOutput(output);
        }
        // Records outside the model or beyond the outputs item were reported when the records
        // were read.
        if (!filter.IsValidProgram(program) || !filter.IsValidOutput(output) || output > filter.GetOutputs())
            continue;
        filter.SelectProgram(program);
        filter.SelectOutput(output);
        filter.SetDeadTime(1, value);
    }
}

} // namespace kamdex
