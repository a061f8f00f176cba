/*
 * A TNSW controller model for tests whose encoder resolution, count range, analog output count and
 * dead-time mode live in plain fields, so tests can set and read them directly. The output count
 * comes from the base class's OutputCapacity.
 */
#pragma once
#include "model/nsw.h"

namespace kamdex::test {

// A controller model with the filter's part answered from plain fields.
class TTestModel : public TNSW {
public:
    // The dead-time mode defaults to 2. The record count is set to 1000 before any test touches
    // the model.
    TTestModel(int programs, int outputs, int deadTimeMode = 2) : TNSW(programs, outputs), mode_(deadTimeMode)
    {
        SetRecordCount(1000);
    }

    uint32_t GetEncoderResolution() const override { return resolution_; }
    void SetEncoderResolution(uint32_t value) override { resolution_ = value; }
    uint32_t GetCountRange() const override { return countRange_; }
    void SetCountRange(uint32_t value) override { countRange_ = value; }
    int GetAnalogOutputCount() const override { return analogOutputs_; }
    void SetAnalogOutputCount(int count) override { analogOutputs_ = count; }
    int GetDeadTimeMode() const override { return mode_; }
    void SetDeadTimeMode(int mode) override { mode_ = mode; }
    // There is no setter here: the output count follows the capacity given to the TNSW
    // constructor.
    int GetOutputCount() const override { return OutputCapacity(); }

private:
    uint32_t resolution_ = 360;
    uint32_t countRange_ = 1;
    int analogOutputs_ = 0;
    int mode_;
};

} // namespace kamdex::test
