#pragma once
#include "devices/qarn100_filter.h"

#include <functional>
#include <vector>

namespace kamdex {

// One module of a multi-module device as the model sees it.
struct TModuleInfo {
    int firstRow = 1;           // model row of the module's first pin
    int pins = 0;
    int outputs = 0;            // the first "outputs" pins of the module are outputs
    int angleTimeOutputs = 0;   // the first of them take angle-time cams
    int logicInputs = 0;
    int deadTimeMode = 0;
    int marks = 0;
    int logicLimit = 0;         // byte 12 of the module header
    int secondFlags = 0;        // byte 43, kept as it is
    int records = 0;            // record count of the module image
};

// QARN 2000: a base unit (module 0) with extension modules, each with its own image of the
// I/O-mapped header and record area. The model has one row per pin of every module, module after
// module. Records name the output within their module in three bits, so a module keeps cams, dead
// times and names for its pins 1..8; a module's first "Outputs" pins are its outputs.
class TQarn2000Filter : public TQarn100Filter {
public:
    TQarn2000Filter(int programs, int outputs);
    std::string_view ClassName() const override { return "TQarn2000Filter"; }
    // Clearing a multi-module device leaves its pin maps as they are.
    std::vector<int> PinMapsClearedWithDevice() const override { return {}; }

    // --- the module table ---
    const std::vector<TModuleInfo>& Modules() const { return modules_; }
    // Reads the table from the module images; rows that do not fit the model are a finding.
    void BuildModuleTable();
    int ModuleOfOutput(int row) const override;
    // Records module `module` takes: cams, logic records, dead-time and name records.
    int ModuleRecordCount(int module) const override;
    int UsedRecordCount() const override;
    // The records left in the module of the selected row.
    int FreeRecordCount() const override;
    // Pins of the selected module.
    int MaxIo() const override;
    // The rows of the model: the pins of every module.
    int GetOutputCount() const override;
    bool IsOutputPin(int row) const override;
    bool HasLogic() const override;
    TLogicGeometry LogicRecordGeometry() const override;
    // In the blockwise modes the dead times of an output are kept on the first output of its
    // block of eight within its module.
    int DeadTimeIndex(int row) const override;
    int DeadTimeFirstOutput(int index) const override;

    // --- image ---
    void ImageToModel() override;
    void ModelToImage() override;

    // --- pins ---
    std::optional<int> MappedPin(int id) const override;
    std::string PinMapText(int id) const override;
    void SetPinMapText(int id, const std::string& text) override;
    void RebuildPinLabels() override;

    // --- parameters and captions ---
    // Items that shape the module table rebuild it.
    void SetParamText(int id, const std::string& text) override;
    TConfigParamProps IoParamProps(int id) override;
    std::string InfoLine() const override;
    std::string FormatPosition(int64_t value, int axis) const override;
    ConfigWizardModel WizardModel() const override { return ConfigWizardModel::Qarn2000; }

protected:
    void MarkPins() override;
    std::string InputLabel(int row) const override;
    std::string RowText(int row) const;
    // The word of a pin map that names a pin; none for "not mapped" and for no pin map.
    std::optional<uint16_t> PinMapWord(int id) const;
    // A pin map word keeps a module in its high byte and a number - 1 in its low byte. Its text
    // fills `format` with the module and the number; "not mapped" where the map names none.
    std::string ModulePinMapText(int id, std::string_view format) const;
    // Module and number of a pin map text in the form `scanFormat` ("M%d:IN %d%c", the last
    // conversion catching anything after the number); none for "not mapped" and any other text.
    static std::optional<std::pair<int, int>> ScanModulePinMap(const std::string& text, const char* scanFormat);
    // Stores a module and a number from 1 in a pin map; "not mapped" where there is none.
    void SetModulePinMap(int id, std::optional<std::pair<int, int>> modulePin);
    // "not mapped" and the text of every row for which `take` holds.
    std::vector<std::string> RowChoices(const std::function<bool(int)>& take) const;
    // The caption of rows 9.. of module 0.
    std::string_view module0InputCaption_;
    std::string_view cannotCreateCamText_;
    int inputLabelOffset_ = 0;
    // Whether reading writes the findings only (no question) and what the reading adds.
    virtual void AfterReading() {}
    // Reading records: a module's record names its output within the module in three bits and
    // keeps its dead times by the module's own mode.
    TRecordFields DecodeRecord(int record) override;
    bool SelectCamTarget(int record, const TRecordFields& fields) override;
    bool CamFits(const TRecordFields& fields, uint32_t positions) const override;
    std::string CamNotReadText(const TRecordFields& fields) const override;
    int ReadingDeadTimeMode() const override;
    void TakeDeadTimeRecord(int record, const TRecordFields& fields) override;
    std::optional<TLogicRecord> LogicRecordToKeep(int record, const TRecordFields& fields) override;
    // Whether writing runs the plausibility check first.
    bool checkBeforeWriting_ = false;

private:
    void ReadModule(int module);
    void ReadModuleNames(int module);
    void ReadModuleDirections(int module);
    void WriteModule(int module);
    void WriteModuleCams(int module, int program, int row, uint32_t positions);
    void WriteModuleLogicRecord(int module, const TLogicRecord& record);
    void WriteModuleDeadTimes(int module);
    void WriteModuleNames(int module);
    void WriteModuleDirections(int module);
    // Calls `visit(program, index, off, on)` for each dead-time record of the module, the values
    // in units of `factor` per millisecond.
    template <typename Visit>
    void ForEachModuleDeadTime(int module, int factor, Visit visit) const;
    int MarksBelow(int module) const;
    int RowsRead() const;

    std::vector<TModuleInfo> modules_;
    // The module of each row read (index 0 and rows of no module: -1), kept with the table:
    // every record read or written asks for its row's module.
    std::vector<int> moduleOfRow_ = {-1};
    int writtenRecords_ = 0;
    int readingModule_ = 0;     // the module whose records are being read
};

// QARN 200: the QARN 2000 design with German texts, teach-in inputs, incremental tracks and a
// plausibility check of its own.
class TQarn200Filter : public TQarn2000Filter {
public:
    TQarn200Filter(int programs, int outputs);
    std::string_view ClassName() const override { return "TQarn200Filter"; }
    std::vector<int> PinMapsClearedWithDevice() const override;

    std::optional<int> MappedPin(int id) const override;
    std::string PinMapText(int id) const override;
    void SetPinMapText(int id, const std::string& text) override;
    std::string GetParamText(int id) override;
    void SetParamText(int id, const std::string& text) override;
    TConfigParamProps IoParamProps(int id) override;
    ConfigWizardModel WizardModel() const override { return ConfigWizardModel::Qarn200; }

    bool HasIncrementalTracks() const override;
    // Pin A, pin B, length in increments, increments between A and B, offset.
    std::vector<std::string> GetIncrementalTrackTexts() const override;
    void SetIncrementalTrackTexts(const std::vector<std::string>& texts) override;

protected:
    int CheckedDataRows() const override;
    void AfterReading() override;
    std::vector<std::string> InputRowChoices() const;
    std::vector<std::string> OutputRowChoices() const;
};

} // namespace kamdex
