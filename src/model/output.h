#pragma once
#include "base/signal.h"
#include "model/cam_list.h"

#include <string>
#include <vector>

namespace kamdex {

class TOutput;

// What an output tells the model that owns it, so that the model's usage and dead-time record
// counts stay up to date without visiting every output.
class IOutputOwner {
public:
    virtual void OutputItemCountChanged(int delta) = 0;
    // Any change of an output's cam list, told after its item count and before the list's own
    // listeners hear of it.
    virtual void OutputCamsChanged() = 0;
    virtual void OutputDeadTimesChanged(int program, int output) = 0;
    virtual void AnalogValuesChanged() = 0;

protected:
    ~IOutputOwner() = default;
};

// One output of one program with its cams. Outputs come into being on first use and belong to
// their program.
class TCamOutput {
public:
    TCamOutput(IOutputOwner* owner, int program, int number);
    TCamOutput(const TCamOutput&) = delete;
    TCamOutput& operator=(const TCamOutput&) = delete;
    virtual ~TCamOutput() = default;

    int Program() const { return program_; }
    int Number() const { return number_; }
    TCamList& CamList() { return camList_; }
    const TCamList& CamList() const { return camList_; }

    // Records the output takes in the device: its cams.
    virtual int ItemCount() const;
    // Empties the cam list, then raises OnChange.
    virtual void Clear();

    TSignal<> OnChange;

protected:
    // Tells the owner how the item count moved since the last report.
    void ReportItemCount();
    IOutputOwner* Owner() const { return owner_; }

private:
    // The output's own cam list tells the output and its owner of a change directly: a model
    // keeps many thousands of outputs, and a connection per output would cost an allocation each.
    class TOwnedCamList : public TCamList {
    public:
        explicit TOwnedCamList(TCamOutput& output) : output_(output) {}
        void Changed() override;

    private:
        TCamOutput& output_;
    };

    IOutputOwner* owner_;
    int program_;
    int number_;
    TOwnedCamList camList_;
    int reportedItems_ = 0;
};

// Adds the dead-time compensation values of the output.
class TDTCOutput : public TCamOutput {
public:
    using TCamOutput::TCamOutput;

    double DeadTimeOn() const { return deadTimeOn_; }
    double DeadTimeOff() const { return deadTimeOff_; }
    void SetDeadTimeOn(double value);
    void SetDeadTimeOff(double value);

    // Also sets both dead times to 0.0.
    void Clear() override;

private:
    double deadTimeOn_ = 0.0;
    double deadTimeOff_ = 0.0;
};

// Adds the analog value table of the output: lines "x=y", each taking one record.
class TAnalogOutput : public TDTCOutput {
public:
    using TDTCOutput::TDTCOutput;

    const std::vector<std::string>& AnalogValues() const { return analogValues_; }
    void SetAnalogValues(const std::vector<std::string>& lines);

    // Cams plus analog lines.
    int ItemCount() const override;
    // Also empties the analog values.
    void Clear() override;

private:
    std::vector<std::string> analogValues_;
};

class TOutput : public TAnalogOutput {
public:
    using TAnalogOutput::TAnalogOutput;
};

} // namespace kamdex
