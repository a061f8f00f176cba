#pragma once
#include "base/signal.h"
#include "base/user_interaction.h"
#include "model/logic_record.h"
#include "model/program.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <utility>
#include <vector>

namespace kamdex {

inline constexpr int kMaxPrograms = 512;
inline constexpr int kMaxOutputs = 512;
inline constexpr int kModuleTableSize = 32;
// The per-output flag byte: what may be entered on an output. The models without pins set only
// the angle-time bit; the I/O-mapped models mark every pin.
inline constexpr uint8_t kOutputFlagAngleTime = 0x04;   // angle-time cams may be entered
inline constexpr uint8_t kPinFlagDeadTimeOn = 0x08;     // takes an ITC or a TZK-on value
inline constexpr uint8_t kPinFlagDeadTimeOff = 0x10;    // takes a TZK-off value
inline constexpr uint8_t kPinFlagUsed = 0x20;           // the pin is used by the encoder or a map
inline constexpr uint8_t kPinFlagCams = 0x40;           // takes cams and a turn direction

// The controller model's capacity and selection: programs 0 .. ProgramCount - 1 (program 0 holds
// the default dead times of every program), outputs 1 .. OutputCapacity, the selected program,
// output and module, the change events and the modified flag. The classes above it each add one
// concern; every filter derives from the last of them, TNSW.
class TBaseNSW : protected IOutputOwner {
public:
    // Raises KamdexError for a capacity the model cannot hold (programs 1..512, outputs 1..512).
    TBaseNSW(int programs, int outputs);
    TBaseNSW(const TBaseNSW&) = delete;
    TBaseNSW& operator=(const TBaseNSW&) = delete;
    virtual ~TBaseNSW() = default;

    // --- the model's virtual operations, in slot order ---

    // The output object, created when missing; none for a program or output that does not exist.
    virtual TOutput* OutputAt(int program, int output);
    virtual void NotifyDataChanged();
    virtual void NotifyOutputChanged();
    virtual void NotifyUsageChanged();
    virtual uint32_t GetEncoderResolution() const = 0;
    virtual void SetEncoderResolution(uint32_t value) = 0;
    virtual uint32_t GetCountRange() const = 0;
    virtual void SetCountRange(uint32_t value) = 0;
    virtual int GetAnalogOutputCount() const = 0;
    virtual void SetAnalogOutputCount(int count) = 0;
    // Records in use: cams and analog lines here; each concern above adds its own.
    virtual int UsedRecordCount() const;
    virtual uint32_t GetPositionRange() const;
    virtual void SetPositionRange(uint32_t value);
    virtual int GetAngleTimeOutputCount() const;
    virtual void SetAngleTimeOutputCount(int count);
    virtual void SetRecordCount(int count);
    virtual int GetProgramCount() const;
    virtual bool IsProgramEmpty(int program) = 0;
    // which: 0 on, 1 off (2 when setting: on, copied to off).
    virtual double GetDeadTime(int which) const = 0;
    virtual void SetDeadTime(int which, double value) = 0;
    // 0 none, 1 blockwise, 2 bitwise, 3 blockwise on/off, 4 bitwise on/off.
    virtual int GetDeadTimeMode() const = 0;
    virtual void SetDeadTimeMode(int mode) = 0;
    virtual void ClearAll();
    virtual int DeadTimeIndex(int output) const = 0;
    virtual int DeadTimeFirstOutput(int index) const = 0;
    virtual void SetStoreNames(bool store) = 0;
    virtual bool GetStoreNames() const = 0;
    virtual bool AddLogicRecord(const TLogicRecord& record) = 0;
    virtual int LogicRecordSize() const = 0;
    virtual int GetOutputCount() const = 0;
    virtual int FreeRecordCount() const;

    // --- capacity ---
    int ProgramCount() const { return static_cast<int>(programs_.size()); }
    int OutputCapacity() const { return outputCapacity_; }
    bool IsValidProgram(int program) const { return program >= 0 && program < ProgramCount(); }
    bool IsValidOutput(int output) const { return output >= 1 && output <= outputCapacity_; }
    // The program, or none when it does not exist.
    TProgram* Program(int program)
    {
        return IsValidProgram(program) ? programs_[static_cast<size_t>(program)].get() : nullptr;
    }
    const TProgram* Program(int program) const
    {
        return IsValidProgram(program) ? programs_[static_cast<size_t>(program)].get() : nullptr;
    }
    // Whether any output of the program exists: one that has none holds no cams or dead times
    // of its own.
    bool ProgramHasOutputs(int program) const
    {
        const TProgram* p = Program(program);
        return p && p->HasOutputs();
    }
    // The output object when it exists.
    TOutput* Output(int program, int output)
    {
        TProgram* p = Program(program);
        return p ? p->Output(output) : nullptr;
    }
    const TOutput* Output(int program, int output) const
    {
        const TProgram* p = Program(program);
        return p ? p->Output(output) : nullptr;
    }
    int AxisCount() const { return axisCount_; }
    void SetAxisCount(int count) { axisCount_ = count; }
    int RecordCount() const { return recordCount_; }

    // --- selection ---
    // Selects only programs and outputs that exist; any other number keeps the selection.
    void SelectProgram(int program);
    void SelectOutput(int output);
    virtual void SelectModule(int module);
    int CurrentProgram() const { return currentProgram_; }
    int CurrentOutput() const { return currentOutput_; }
    int CurrentModule() const { return currentModule_; }

    // --- output kinds: above 0 an output, 0 or less an input; every point is an output at first ---
    int OutputKind(int output) const;
    void SetOutputKind(int output, int kind);
    bool IsOutput(int output) const { return OutputKind(output) > 0; }

    // --- output attribute bits (kOutputFlagAngleTime) ---
    uint8_t OutputFlags(int output) const;
    void SetOutputFlags(int output, uint8_t flags);
    bool AngleTimeAllowed(int output) const { return (OutputFlags(output) & kOutputFlagAngleTime) != 0; }

    // --- module geometry: four values per module, used by logic texts and multi-module filters ---
    std::array<uint16_t, 4> ModuleGeometry(int module) const;
    void SetModuleGeometry(int module, const std::array<uint16_t, 4>& values);

    // --- dead-time bounds ---
    double DeadTimeMin() const { return deadTimeMin_; }
    double DeadTimeMax() const { return deadTimeMax_; }
    void SetDeadTimeBounds(double min, double max);

    // --- per-language output descriptions ---
    const std::string& Language() const { return language_; }
    void SetLanguageName(const std::string& language) { language_ = language; }
    std::string GetOutputText(int output) const;
    void SetOutputText(int output, const std::string& text);
    const std::map<std::pair<std::string, int>, std::string>& OutputTexts() const { return outputTexts_; }

    // --- modified flag and events ---
    bool Modified() const { return modified_; }
    void SetModified(bool modified);
    TSignal<> OnModifiedChanged;
    TSignal<> OnDataChanged;
    TSignal<> OnOutputChanged;
    TSignal<> OnUsageChanged;

    // --- the user the model tells and asks ---
    void SetUserInteraction(IUserInteraction& ui) { ui_ = &ui; }
    IUserInteraction& UserInteraction() const { return *ui_; }

    // Keeps the selection (program, output, module) and restores it when it goes out of scope:
    // for the operations on "the selected output" used on another one.
    class TSelectionKeeper {
    public:
        explicit TSelectionKeeper(TBaseNSW& model);
        ~TSelectionKeeper();
        TSelectionKeeper(const TSelectionKeeper&) = delete;
        TSelectionKeeper& operator=(const TSelectionKeeper&) = delete;

    private:
        TBaseNSW& model_;
        int program_, output_, module_;
    };

protected:
    // Calls `visit(output)` for every existing output object of every program.
    template <typename Visit>
    void ForEachOutput(Visit visit)
    {
        for (auto& p : programs_)
            for (int o = 1; p->HasOutputs() && o <= outputCapacity_; ++o)
                if (TOutput* out = p->Output(o))
                    visit(*out);
    }

    // The output capacity the blockwise dead-time rule counts with; a filter whose blocks follow
    // another geometry changes it.
    int DeadTimeBlockCapacity() const { return deadTimeBlockCapacity_; }
    void SetDeadTimeBlockCapacity(int capacity);

    // Notices from the outputs.
    void OutputItemCountChanged(int delta) override { itemCount_ += delta; }
    void OutputCamsChanged() override {}
    void OutputDeadTimesChanged(int, int) override {}
    void AnalogValuesChanged() override;

    int recordCount_ = 0;

private:
    // The first block of the output store: room for 64 outputs; later blocks grow.
    static constexpr size_t kOutputStoreBlock = 64 * sizeof(TOutput);

    int outputCapacity_;
    int deadTimeBlockCapacity_;
    // Holds the outputs of every program; declared before the programs, so it outlives them.
    std::pmr::monotonic_buffer_resource outputStore_{kOutputStoreBlock};
    std::vector<std::unique_ptr<TProgram>> programs_;
    int currentProgram_ = 0;
    int currentOutput_ = 1;
    int currentModule_ = 0;
    int axisCount_ = 1;
    double deadTimeMin_ = 0.0;
    double deadTimeMax_ = 999.9;
    std::string language_;
    std::map<std::pair<std::string, int>, std::string> outputTexts_;
    std::array<int, kMaxOutputs + 1> outputKinds_;
    std::array<uint8_t, kMaxOutputs + 1> outputFlags_{};
    std::array<std::array<uint16_t, 4>, kModuleTableSize> moduleTable_{};
    bool modified_ = false;
    long itemCount_ = 0;                 // cams and analog lines of every output
    TSilentUserInteraction silent_;
    IUserInteraction* ui_ = &silent_;
};

} // namespace kamdex
