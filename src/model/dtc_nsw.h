#pragma once
#include "model/nocken_nsw.h"

#include <string>
#include <vector>

namespace kamdex {

// Adds dead-time compensation. Every output object keeps an on and an off value; which object
// serves an output depends on the dead-time mode (blockwise: one per eight outputs). Program 0
// holds the defaults: a program that keeps DeadTimeMin inherits program 0's value.
class TDTCNSW : public TNockenNSW {
public:
    using TNockenNSW::TNockenNSW;

    int UsedRecordCount() const override;
    double GetDeadTime(int which) const override;
    // Shows "ITC Range Violation" and changes nothing for a value outside the bounds.
    void SetDeadTime(int which, double value) override;
    int DeadTimeIndex(int output) const override;
    int DeadTimeFirstOutput(int index) const override;

    // "ITC Range Violation" for every stored value above DeadTimeMax, by program and output object,
    // the on value before an off value that differs from it. A value read from an image is kept as
    // the image holds it even where it exceeds the bound; the reader reports it with these texts.
    std::vector<std::string> DeadTimeRangeViolations() const;

    // Records the dead times need. Kept up to date as values change, so reading it costs little.
    int DeadTimeRecordCount() const;
    bool OnOffInOneRecord() const { return onOffInOneRecord_; }
    void SetOnOffInOneRecord(bool inOne) { onOffInOneRecord_ = inOne; }

    // The stored value (0 on, 1 off) of an output object, DeadTimeMin when it does not exist.
    // Defined here: writers ask for it for every output of every program.
    double StoredDeadTime(int program, int object, int which) const
    {
        const TOutput* out = Output(program, object);
        if (!out)
            return DeadTimeMin();
        return which == 1 ? out->DeadTimeOff() : out->DeadTimeOn();
    }

protected:
    void OutputDeadTimesChanged(int program, int output) override;

private:
    // What the counted records depend on besides the values; a change of any of them recounts all.
    struct CountBasis {
        int mode = -1;
        double min = 0.0;
        bool onOffInOne = false;
        int objects = 0;
        bool operator==(const CountBasis&) const = default;
    };
    CountBasis CurrentBasis() const;
    int RecordsOf(int program, int object, const CountBasis& basis) const;
    void Recount(int program, int object) const;
    void EnsureCounted() const;

    bool onOffInOneRecord_ = false;
    mutable bool counted_ = false;
    mutable CountBasis basis_;
    mutable std::vector<uint8_t> records_;    // per program and object
    mutable long total_ = 0;
};

} // namespace kamdex
