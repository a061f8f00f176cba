#pragma once
#include "base/signal.h"
#include "devices/config_wizard.h"
#include "devices/io_layout.h"
#include "devices/qarn24_filter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kamdex {

// The I/O-mapped family: QARN 100, QARN 90 and ZELVO 100. Inputs, outputs and encoder tracks
// share one pool of pins I/O1 .. I/O<Max I/O's>: the upper "Outputs" pins are outputs, the encoder
// takes the first input pins, and the control functions (program selection, enables, presets,
// PLL signals) are mapped to input pins. The model has one row per pin. Records are eight bytes
// from 192 with a kind encoding of their own; dead times are stored in units of the dead-time time
// base. The multi-module filters build on this family.
class TQarn100Filter : public TQarn24Filter {
public:
    TQarn100Filter(int programs, int outputs);
    std::string_view ClassName() const override { return "TQarn100Filter"; }
    bool IsIoMapped() const override { return true; }
    std::vector<int> PinMapsClearedWithDevice() const override;
    void UnmapPins() override;

    // --- header items ---
    int GetEncoderType() const override;
    void SetEncoderType(int type) override;
    uint32_t GetEncoderResolution() const override;
    void SetEncoderResolution(uint32_t value) override;
    uint32_t GetCountRange() const override;
    void SetCountRange(uint32_t value) override;
    uint32_t GetVirtualResolution() const override;
    void SetVirtualResolution(uint32_t value) override;
    uint32_t GetZeroOffset() const override;
    void SetZeroOffset(uint32_t value) override;
    uint32_t GetAngleTimeBase() const override;
    void SetAngleTimeBase(uint32_t value) override;
    uint32_t GetSerialNumber() const override;
    void SetSerialNumber(uint32_t value) override;
    uint32_t GetTurnCount() const override;
    void SetTurnCount(uint32_t turns) override;
    int GetTurnDirection() const override;
    void SetTurnDirection(int direction) override;
    bool GetEncoderMonitoring() const override;
    void SetEncoderMonitoring(bool on) override;
    bool GetDirectionOutputs() const override;
    int GetLastProgram() const override;
    void SetLastProgram(int program) override;
    uint32_t GetPositionRange() const override;
    // The rows of the model: every pin.
    int GetOutputCount() const override;

    // Pins of the device ("Max I/O's"), bounded by the model's capacity and the direction masks.
    virtual int MaxIo() const;
    int GetProgramCountItem() const;
    int GetLogicMarks() const;
    // The dead-time time base in microseconds, and its index in the time base list (1 ms, 500 µs,
    // ... 10 µs) by which the model shows dead times.
    int GetDeadTimeBase() const;
    int DeadTimeBaseIndex() const { return deadTimeBaseIndex_; }
    bool FieldbusPresent() const;

    // --- records ---
    bool IsRecordEmpty(int record) const override;
    RecordKind SelectRecord(int record) override;
    void WriteDeadTimes() override;
    void ReadNames() override;
    void WriteNames() override;
    void ReadDirections() override;
    void WriteDirections() override;
    void ImageToModel() override;
    void ModelToImage() override;
    // What ModelToImage writes: cams, logic records, dead-time records and name records.
    int UsedRecordCount() const override;

    // --- parameters ---
    std::string GetParamText(int id) override;
    // Empty text changes nothing.
    void SetParamText(int id, const std::string& text) override;
    // Both refresh the pin labels first, once per call.
    TConfigParamProps GetParamProps(int id) final;
    std::vector<TConfigParamProps> GetParamPropsOf(const std::vector<int>& ids) final;

    // --- the operations the program window calls ---
    std::string InfoLine() const override;
    // The caption of row `value`.
    std::string FormatPosition(int64_t value, int axis) const override;
    // Collects the findings of the plausibility check; answers whether there were none.
    bool CheckPlausibility(std::vector<std::string>& findings) override;
    // The check with its dialogs. With `report` the findings are shown in an information box, or
    // "Keine Fehler gefunden" when there are none, and the answer is whether there were none.
    // Without it (before writing) findings are shown with Cancel and Ignore; the answer is true
    // when there were none or the user chose Ignore.
    bool CheckPlausibility(bool report);
    // Refuses while the model holds data; otherwise runs the wizard and, when it was confirmed,
    // raises OnConfigurationChanged.
    bool ExecuteConfigWizard() override;
    TLogicGeometry LogicRecordGeometry() const override;
    bool HasLogic() const override;

    // The wizard the filter runs; without one reconfiguration changes nothing.
    void SetConfigWizard(IConfigWizard* wizard) { wizard_ = wizard; }
    virtual ConfigWizardModel WizardModel() const { return ConfigWizardModel::Qarn100; }
    // Raised after a confirmed reconfiguration: the owner rebuilds its view of the model.
    TSignal<> OnConfigurationChanged;

    // Whether the model holds any data: cams, dead times, analog values, names or logic records.
    bool HoldsData() const;
    // What the last reading or writing of the image found.
    const std::vector<std::string>& IoFindings() const { return ioFindings_; }

    // --- pins ---
    // The input pins the encoder takes (I/O1 .. I/On).
    int EncoderPins() const;
    bool IsOutputPin(int pin) const override;
    // The model row a pin map refers to; none for "not mapped" and for a map naming no pin.
    virtual std::optional<int> MappedPin(int id) const;
    // The text of a pin map, and storing one from its text.
    virtual std::string PinMapText(int id) const;
    virtual void SetPinMapText(int id, const std::string& text);
    // The address of the pin map of a parameter; kAbsent for a parameter that is no pin map.
    uint8_t PinMapAddress(int id) const;
    // Rebuilds the labels of the input pins from the encoder and the pin maps.
    virtual void RebuildPinLabels();

protected:
    // The properties of one parameter, the pin labels being fresh.
    virtual TConfigParamProps IoParamProps(int id);

    uint32_t ItemLong(uint8_t address) const;
    void SetItemLong(uint8_t address, uint32_t value);
    uint8_t FlagByte() const;
    void SetFlagBits(uint8_t mask, bool on);

    // Dead-time values are stored in units of the time base: 1 per ms at 1 ms, 10 at 100 µs. Any
    // other time base raises "ITC Granularity not implemented E1001".
    int DeadTimeFactor() const;
    // Whether dead-time values can be converted: a mode that keeps dead times and a time base
    // of 1 ms or 100 µs.
    bool DeadTimesConvertible() const;
    // A dead time in units of the time base, truncated: the stored number. Defined here, since
    // writers convert every dead time of every program.
    static uint32_t DeadTimeUnits(double ms, int factor)
    {
        constexpr double kUnitTolerance = 1e-6;
        return static_cast<uint32_t>(std::max(0.0, std::floor(ms * factor + kUnitTolerance)));
    }
    // The dead times of an output object, on and off, in units of the time base.
    struct TDeadTimeUnits {
        uint32_t on = 0;
        uint32_t off = 0;
        bool operator==(const TDeadTimeUnits&) const = default;
    };
    // The dead times of `object` that need a record, program by program: program 0's where they
    // are not the lower bound; another program's where they differ from program 0's (a program
    // that keeps the lower bound uses program 0's value). Each program's output is looked up
    // once, since writers walk every program for every object.
    template <typename Visit>
    void ForEachDeadTimeRecord(int object, int factor, Visit visit) const
    {
        const double min = DeadTimeMin();
        const TDeadTimeUnits none{DeadTimeUnits(min, factor), DeadTimeUnits(min, factor)};
        const double zeroOn = StoredDeadTime(0, object, 0);
        const double zeroOff = StoredDeadTime(0, object, 1);
        const TDeadTimeUnits zero{DeadTimeUnits(zeroOn, factor), DeadTimeUnits(zeroOff, factor)};
        if (zero != none)
            visit(0, zero);
        for (int program = 1; program < ProgramCount(); ++program) {
            const TOutput* out = Output(program, object);
            const double on = out && out->DeadTimeOn() != min ? out->DeadTimeOn() : zeroOn;
            const double off = out && out->DeadTimeOff() != min ? out->DeadTimeOff() : zeroOff;
            const TDeadTimeUnits units{DeadTimeUnits(on, factor), DeadTimeUnits(off, factor)};
            if (units != none && units != zero)
                visit(program, units);
        }
    }
    // The value of the output field of a dead-time record that keeps the dead times of `pin`.
    virtual int DeadTimeRecordField(int pin) const;
    // Calls `visit(program, field, off, on)` for each dead-time record the writer writes, the
    // values in units of the time base.
    template <typename Visit>
    void ForEachIoDeadTime(int factor, Visit visit) const;

    // Output kinds and flag bytes of every row, and the labels.
    virtual void MarkPins();
    void RefreshPins();
    virtual std::string InputLabel(int pin) const;
    // The maps that label their pins, in the order in which later ones replace earlier ones.
    virtual std::vector<std::pair<int, std::string>> LabelledPinMaps() const;
    // The parameters that select a pin, in the order the plausibility check compares them.
    virtual std::vector<int> CheckedPinMaps() const;
    // Pins left when the encoder has taken its own, for the check.
    virtual int FreePinsForCheck() const;
    // Rows 1 .. this are checked for data on a mapped pin.
    virtual int CheckedDataRows() const;
    bool RowHoldsData(int row) const;
    virtual std::vector<std::string> PlausibilityFindings();

    // Pick lists: "not mapped" and "I/O<n>" for the pins first .. last, and the free input pins.
    std::vector<std::string> PinChoices(int first, int last) const;
    virtual std::vector<std::string> FreeInputPinChoices(int id) const;

    // Names are kept for pins 1 .. this.
    virtual int LastNamedPin() const;
    // Direction masks: all bits set, then the bits of the `pins` rows from `firstRow` (output
    // pins only when `outputPinsOnly`) by their values; the first row owns bit 0 of byte 0.
    void WriteDirectionMasks(int firstRow, int pins, bool outputPinsOnly);

    // Writing: one record into the first free one; a record that finds none is counted and
    // fails the write.
    void PutIoRecord(uint8_t byte0, uint8_t byte1, uint32_t on, uint32_t off);
    void PutIoBytes(const std::array<uint8_t, 8>& bytes);
    // Takes the record count of the selected module image and the usable records from it.
    void TakeRecordCountOfSelectedModule();
    int FirstFreeAreaRecord() const;
    void FillRecordArea();
    void AddIoFinding(const std::string& text);
    void ClearIoFindings();
    // Reading: the findings are asked about with "Falsche Sätze vorhanden! …"; Abort raises.
    void AskAboutFindings();
    // Writing: the findings are shown in one message.
    void ShowWriteFindings();
    // Findings about header counts that do not fit the model or the buffer.
    void CheckImageCounts();
    // The model's dead-time bounds from the largest dead time of the header. The records are read
    // without that bound, and every dead time above it is reported afterwards.
    void TakeLargestDeadTime();
    void ReadDeadTimesUnbounded();
    void ReportDeadTimesAboveMax();

    // Reading records: an I/O-mapped record names a pin, keeps an angle-time cam's duration as it
    // is and its dead times in units of the time base.
    TRecordFields DecodeRecord(int record) override;
    bool SelectCamTarget(int record, const TRecordFields& fields) override;
    void AddReadFinding(const std::string& text) override;
    void TakeDeadTimeRecord(int record, const TRecordFields& fields) override;
    std::optional<TLogicRecord> LogicRecordToKeep(int record, const TRecordFields& fields) override;
    void TakeAnalogRecord(int record, const TRecordFields& fields) override;

    TIoLayout io_;
    bool pinLabels_ = true;             // input pins are labelled "Eingang <n>"
    bool presetLabels_ = false;         // preset pins are labelled too
    std::string_view refusalText_;      // reconfiguration of a model with data
    std::string_view trackStepsText_;
    std::string_view trackOffsetText_;
    int droppedIoRecords_ = 0;

private:
    void WriteOutputRecords(int program, int pin, uint32_t positions);
    void WriteIoLogicRecord(const TLogicRecord& record);
    void WriteNameRecords(int pin);

    // While the parameters are listed, the pin lists offered are made once: several parameters
    // offer the same pins, and a listing asks for all of them at once.
    bool listing_ = false;
    mutable std::map<std::pair<int, int>, std::vector<std::string>> listedPinChoices_;
    int deadTimeBaseIndex_ = 3;
    IConfigWizard* wizard_ = nullptr;
    std::vector<std::string> ioFindings_;
};

// QARN 90: the QARN 100 design with fewer parameters; the preset pins are labelled too.
class TQarn90Filter : public TQarn100Filter {
public:
    TQarn90Filter(int programs, int outputs);
    std::string_view ClassName() const override { return "TQarn90Filter"; }
    // The device table gives the QARN 90 row no type code of its own; a QARN 90 image is written
    // with 29, the code its devices report.
    void SetDeviceIndex(int index) override;
    TConfigParamProps IoParamProps(int id) override;
    ConfigWizardModel WizardModel() const override { return ConfigWizardModel::Qarn90; }
};

// ZELVO 100: the QARN 100 image without pin mapping; rows are captioned "Out <n>", names and
// directions are kept for outputs 1 .. "Outputs".
class TZelvo100Filter : public TQarn100Filter {
public:
    TZelvo100Filter(int programs, int outputs);
    std::string_view ClassName() const override { return "TZelvo100Filter"; }
    TConfigParamProps IoParamProps(int id) override;
    std::string FormatPosition(int64_t value, int axis) const override;
    TLogicGeometry LogicRecordGeometry() const override;
    // Nothing to check: the model maps no pins.
    bool CheckPlausibility(std::vector<std::string>& findings) override;
    using TQarn100Filter::CheckPlausibility;
    ConfigWizardModel WizardModel() const override { return ConfigWizardModel::Zelvo100; }
    void WriteDirections() override;

protected:
    int LastNamedPin() const override;
};

} // namespace kamdex
