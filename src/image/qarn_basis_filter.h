#pragma once
#include "base/signal.h"
#include "base/user_interaction.h"
#include "image/config_params.h"
#include "image/eerom.h"
#include "image/header_layout.h"
#include "model/logic_record.h"
#include "model/nsw.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kamdex {

// The module geometry of the selected module and the bytes of one logic record.
struct TLogicGeometry {
    std::array<uint16_t, 4> module{};
    int recordSize = 0;
};

// What SelectRecord finds at a record.
enum class RecordKind : int { Empty = 0, Cam = 1, AngleTimeCam = 2, DeadTime = 3, Logic = 4, Name = 5,
                              Analog = 6 };

// The controller model of one device model together with the knowledge of how the model is laid
// out in the device's memory image. The base reads and writes the base format: a header whose
// item addresses are in `layout_`, four-byte records from address 32, output names after the
// records. A model filter changes `layout_` and the record geometry in its constructor and
// overrides the operations its family does differently.
class TQarnBasisFilter : public TNSW {
public:
    TQarnBasisFilter(int programs, int outputs);
    ~TQarnBasisFilter() override;

    // The class name, for reports and the command-line tool.
    virtual std::string_view ClassName() const { return "TQarnBasisFilter"; }

    // --- model operations answered from the image ---
    uint32_t GetEncoderResolution() const override;
    void SetEncoderResolution(uint32_t value) override;
    uint32_t GetCountRange() const override;
    void SetCountRange(uint32_t value) override;
    int GetAnalogOutputCount() const override;
    void SetAnalogOutputCount(int count) override;
    uint32_t GetPositionRange() const override;
    int GetAngleTimeOutputCount() const override;
    void SetAngleTimeOutputCount(int count) override;
    void SetRecordCount(int count) override;
    int GetDeadTimeMode() const override;
    void SetDeadTimeMode(int mode) override;
    void SetStoreNames(bool store) override;
    bool GetStoreNames() const override;
    int GetOutputCount() const override;
    // Counts what ModelToImage really writes: cams, analog lines, logic records and the dead-time
    // records of WriteDeadTimes; names cost their 64 records while they are stored.
    int UsedRecordCount() const override;

    // --- operations of the filter ---
    virtual std::string GetModuleParamText(int id, uint32_t module);
    virtual void SetModuleParamText(int id, uint32_t module, const std::string& text);
    virtual uint32_t GetMaxIncrementsPerTurn() const;
    virtual void SetMaxIncrementsPerTurn(uint32_t value);
    virtual uint32_t GetMaxTurns() const;
    virtual void SetMaxTurns(uint32_t value);
    virtual int GetLanguage() const;
    virtual void SetLanguage(int language);
    virtual std::string GetSoftwareVersionText() const;
    virtual void SetSoftwareVersionText(const std::string& text);
    virtual int GetDeviceIndex() const;
    virtual void SetDeviceIndex(int index);
    virtual int GetEncoderType() const;
    virtual void SetEncoderType(int type);
    virtual int GetTurnDirection() const;
    virtual void SetTurnDirection(int direction);
    virtual uint32_t GetHeaderSum() const;
    virtual void SetHeaderSum(uint32_t sum);
    virtual int GetLockedOutputCount() const;
    virtual void SetLockedOutputCount(int count);
    virtual int GetOutputs() const;
    virtual void SetOutputs(int count);
    virtual int GetModuleOutputs() const;
    virtual void SetModuleOutputs(int count);
    virtual uint32_t GetDisplayFactor() const;
    virtual void SetDisplayFactor(uint32_t value);
    virtual uint32_t GetPartialDeadTimeStart() const;
    virtual void SetPartialDeadTimeStart(uint32_t value);
    virtual uint32_t GetPartialDeadTimeStop() const;
    virtual void SetPartialDeadTimeStop(uint32_t value);
    virtual int GetNetId() const;
    virtual void SetNetId(int id);
    virtual uint32_t GetZeroOffset() const;
    virtual void SetZeroOffset(uint32_t value);
    virtual uint32_t GetSlowDownCamA() const;
    virtual void SetSlowDownCamA(uint32_t value);
    virtual uint32_t GetSlowDownCamB() const;
    virtual void SetSlowDownCamB(uint32_t value);
    virtual int GetLastProgram() const;
    virtual void SetLastProgram(int program);
    virtual uint32_t GetVirtualResolution() const;
    virtual void SetVirtualResolution(uint32_t value);
    virtual uint32_t GetDisplayMode() const;
    virtual void SetDisplayMode(uint32_t value);
    virtual uint32_t GetVersionNumber() const;
    virtual void SetVersionNumber(uint32_t value);
    virtual uint32_t GetSerialNumber() const;
    virtual void SetSerialNumber(uint32_t value);
    virtual uint32_t GetAngleTimeBase() const;
    virtual void SetAngleTimeBase(uint32_t value);
    virtual int GetLogicInputCount() const;
    virtual void SetLogicInputCount(int count);
    virtual uint32_t GetTurnCount() const;
    virtual void SetTurnCount(uint32_t turns);
    virtual uint32_t GetAnalogEndValue() const;
    virtual void SetAnalogEndValue(uint32_t value);
    virtual bool GetSpeedDisplay() const;
    virtual void SetSpeedDisplay(bool on);
    virtual bool GetRunControl() const;
    virtual void SetRunControl(bool on);
    virtual bool GetEncoderMonitoring() const;
    virtual void SetEncoderMonitoring(bool on);
    virtual bool GetDirectionOutputs() const;
    virtual void SetDirectionOutputs(bool on);
    virtual uint32_t GetEncoderMonitoringWindow() const;

    virtual int FirstFreeRecord();
    virtual bool IsRecordEmpty(int record) const;
    virtual RecordKind SelectRecord(int record);
    virtual int RecordProgram() const;
    virtual int RecordOutput() const;
    virtual uint32_t RecordOn() const;
    virtual uint32_t RecordOff() const;
    virtual void WriteCamRecord(int program, int output, uint32_t off, uint32_t on);
    virtual void WriteDeadTimeRecord(int program, int output, int mode, uint32_t off, uint32_t on);
    virtual void WriteLogicRecord(const TLogicRecord& record);
    virtual std::optional<TLogicRecord> ReadLogicRecord(int record);
    virtual void WriteNames();
    virtual void ReadNames();
    virtual void WriteDeadTimes();
    virtual void ReadDirections();
    virtual void WriteDirections();
    virtual int RequiredImageSize() const;
    virtual std::string InfoLine() const;
    virtual void ImageToModel();
    virtual void ModelToImage();
    virtual void ImageFromParameters(const std::vector<std::string>& lines);
    virtual std::string GetParamText(int id);
    virtual void SetParamText(int id, const std::string& text);
    virtual void AdjustByteOrder();
    virtual TConfigParamProps GetParamProps(int id);
    // The properties of every parameter in `ids`, in their order: what a listing of the
    // configuration asks for, in one call, so that a filter does its preparation once.
    virtual std::vector<TConfigParamProps> GetParamPropsOf(const std::vector<int>& ids);
    virtual std::string FormatPosition(int64_t value, int axis) const;
    virtual bool CheckPlausibility(std::vector<std::string>& report);
    virtual int ModuleOfOutput(int output) const;
    using TNSW::HasLogic;
    virtual bool HasLogic() const;
    virtual TLogicGeometry LogicRecordGeometry() const;
    virtual bool ExecuteConfigWizard();
    virtual bool HasIncrementalTracks() const;
    virtual std::vector<std::string> GetIncrementalTrackTexts() const;
    virtual void SetIncrementalTrackTexts(const std::vector<std::string>& texts);
    virtual int ModuleRecordCount(int module) const;
    // The record count choices of the configuration page: the text offered and the record count
    // it stands for.
    virtual std::vector<std::pair<std::string, int>> RecordCountChoices() const;
    // The largest value a record field holds plus one; positions and times from here on cannot
    // be written.
    virtual uint32_t RecordValueLimit() const;

    // --- the image ---
    // Takes the image, reads the record geometry and fills the model (asking about invalid
    // records through the user interaction). Nothing happens for no image.
    void AttachImage(std::unique_ptr<TEEROM> image);
    // Fills the image from the model and answers it; the filter keeps owning it. None when no
    // image is attached.
    TEEROM* DetachImage();
    // Fills the attached image from the model. When that fails the image stays as it was.
    void UpdateImage();
    TEEROM* Image() { return image_.get(); }
    const TEEROM* Image() const { return image_.get(); }
    // Raises "Can not select Module %d, Max is %d" for a module the image does not have.
    void SelectModule(int module) override;
    int ModuleCount() const;
    // The sum of the header sum range.
    uint32_t ComputeHeaderSum() const;

    // While set, the filter does not know the image's record layout: records are neither read nor
    // written, and the image keeps its bytes through every save.
    void SetKeepImageBytes(bool keep) { keepImageBytes_ = keep; }
    bool KeepsImageBytes() const { return keepImageBytes_; }
    // Whether records are read from and written to the image: a supported device whose layout
    // the filter knows.
    bool HandlesRecords() const;

    // --- geometry ---
    int RecordSize() const { return layout_.recordSize; }
    int RecordStart() const { return layout_.recordStart; }
    int NameLength() const { return nameLength_; }
    bool NamesCostRecords() const { return namesCostRecords_; }
    int UsableRecords() const { return usableRecords_; }
    int EffectiveOutputs() const;
    const HeaderLayout& Layout() const { return layout_; }
    bool IsMultiModule() const { return multiModule_; }

    // --- family capabilities ---
    // The I/O-mapped models: their rows are pins, and pin maps in the header say which pin carries
    // which input function.
    virtual bool IsIoMapped() const { return false; }
    // Whether a pin is an output that takes cams; the models without pins have none.
    virtual bool IsOutputPin(int /*pin*/) const { return false; }
    // The pin maps that clearing the device sets to "not mapped".
    virtual std::vector<int> PinMapsClearedWithDevice() const { return {}; }
    // Sets every pin map the header has to "not mapped".
    virtual void UnmapPins() {}

    // The parameters in the order the configuration page lists them.
    const std::vector<int>& ParameterList() const { return parameterList_; }

    // --- document ---
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);      // at most 50 characters
    // The comment of the current comment language (empty when there is none); setting replaces
    // it or adds the language.
    std::string GetComment() const;
    void SetComment(const std::string& text);
    const std::map<std::string, std::string>& Comments() const { return comments_; }

    // Saves the document: the model goes into the image, the image and module files are written
    // and, unless a template, the settings file. When the model cannot be turned into an image,
    // "Kann die Datei nicht speichern weil die Daten widersprüchlich sind" is shown, nothing is
    // written, the document stays modified and the answer is false. Write failures raise.
    bool SaveToFile(const std::string& path, bool asTemplate);
    // Reads the settings file, or when there is none the info file, then clears the modified flag.
    void LoadSettings(const std::string& path);

    TSignal<> OnRecordCountChanged;

    // What the last ImageToModel or ModelToImage found.
    const std::vector<std::string>& Findings() const { return findings_; }

    // Module number of GetModuleParamText / SetModuleParamText that stands for every module.
    static constexpr uint32_t kEveryModule = 0x80000000u;
    // Records the stored names take when they cost records.
    static constexpr int kNameRecords = 64;

protected:
    // Header items: absent items read as their default and are never written; without an image
    // every item reads as its default.
    uint8_t ItemByte(uint8_t address, uint8_t absentValue = 0) const;
    uint16_t ItemWord(uint8_t address, uint16_t absentValue = 0) const;
    void SetItemByte(uint8_t address, uint32_t value);
    void SetItemWord(uint8_t address, uint32_t value);
    bool FlagBit(int bit) const;
    void SetFlagBit(int bit, bool on);
    bool FieldbusEnabled() const;
    // Names are stored and take the last 64 records.
    bool NamesTakeRecords() const;
    uint8_t MappingAddress(uint8_t first, int byte) const;
    int RecordCountOfText(const std::string& text) const;
    uint32_t RecordAddress(int record) const
    {
        return static_cast<uint32_t>(layout_.recordStart + layout_.recordSize * (record - 1));
    }
    // The address of the record SelectRecord chose; the record accessors read there.
    uint32_t SelectedRecordAddress() const { return recordAddress_; }
    // Usable records from the record count and the names flag, bounded by the image buffer.
    void UpdateUsableRecords();
    // The outputs the writers and readers visit: the outputs item, never beyond the capacity.
    int OutputsInImage() const;
    int AnalogOutputsInImage() const;
    // The columns WriteDeadTimes visits: outputs, or blocks of eight in the blockwise modes.
    int DeadTimeColumns() const;
    // The pair (off, on) WriteDeadTimes writes for a program and column; none where the program
    // keeps the defaults. Shared by the writer and the usage count.
    std::optional<std::pair<uint32_t, uint32_t>> DeadTimePair(int program, int column) const;
    // Whether DeadTimePair can answer anything for the program.
    bool KeepsOwnDeadTimes(int program) const;
    // Keeps the dead-time part of the usage count up to date as values change.
    void OutputDeadTimesChanged(int program, int object) override;
    // How many records WriteDeadTimeRecord takes for a pair; model filters whose records keep both
    // values answer 1.
    virtual int DeadTimeRecordsFor(int mode, uint32_t off, uint32_t on) const;

    // Collected while reading or writing the image.
    void AddFinding(const std::string& text) { findings_.push_back(text); }
    // Before the records are read: reports a record area that lies beyond what can be read, and
    // limits the record count to one whose records the image written for it holds.
    void CheckRecordArea();
    // The largest record count up to `count` whose records the image written for it holds.
    // `names` of them are name records.
    int HeldRecordCount(int count, int names) const;
    // The records reading can reach: the usable ones, fewer where a model reads only what lies
    // within the image.
    virtual int ReadableRecords() const { return usableRecords_; }
    // The first free record for a model filter's record writer. 0 when there is none; the record
    // that found no place is then counted, and the write fails.
    int TakeFreeRecord()
    {
        const int record = FirstFreeRecord();
        if (record == 0)
            ++droppedRecords_;
        return record;
    }

    // --- reading records ---
    // One record as its family's layout tells it: the kind, the program and output (row or pin)
    // it names, and its two values (an angle-time cam's second value is its duration).
    struct TRecordFields {
        RecordKind kind = RecordKind::Empty;
        int program = 0;
        int output = 0;
        uint32_t on = 0;
        uint32_t off = 0;
    };
    // Reads records 1 .. `records` into the model. The walk and the steps every family shares are
    // here: a cam lands on its target when its values fit, else it is reported; a dead time is
    // taken only where dead times are written back; a trivial logic record is the same as none.
    // The hooks below are what a family decides.
    void ReadRecordArea(int records);
    void ReadRecord(int record, const TRecordFields& fields, uint32_t positions);
    virtual TRecordFields DecodeRecord(int record);
    // Selects the program and output a cam record names, or reports that it names none the
    // family writes back.
    virtual bool SelectCamTarget(int record, const TRecordFields& fields);
    virtual bool CamFits(const TRecordFields& fields, uint32_t positions) const;
    virtual std::string CamNotReadText(const TRecordFields& fields) const;
    virtual void AddReadFinding(const std::string& text);
    // The dead-time mode of the records being read.
    virtual int ReadingDeadTimeMode() const;
    virtual void TakeDeadTimeRecord(int record, const TRecordFields& fields);
    // The logic record the family writes back, none when it is reported instead.
    virtual std::optional<TLogicRecord> LogicRecordToKeep(int record, const TRecordFields& fields);
    virtual void TakeAnalogRecord(int record, const TRecordFields& fields);

    HeaderLayout layout_;
    std::vector<int> parameterList_;
    int nameLength_ = 16;
    bool namesCostRecords_ = true;
    uint8_t fieldbusMask_ = 8;
    bool multiModule_ = false;
    std::unique_ptr<TEEROM> image_;

private:
    void ReadInfoFile(const std::string& path);
    bool SelectRecordTarget(int record, int program, int output, int last);
    void WriteOutputCams(int program, int output);
    void WriteOutputLogic(int program, int output);
    void WriteAnalogValues(int program);
    int RecordsBeyondSize() const;

    // The records WriteDeadTimes takes, per program and column, kept as values change so that
    // the usage display costs little on large models.
    struct TDeadTimeCount {
        struct Basis {
            int mode = -1;
            int columns = 0;
            double min = 0.0;
            bool operator==(const Basis&) const = default;
        } basis;
        bool valid = false;
        std::vector<uint8_t> records;
        long total = 0;
    };
    TDeadTimeCount::Basis DeadTimeCountBasis() const;
    int DeadTimeRecordsAt(int program, int column) const;
    void RecountDeadTimes(int program, int column) const;
    int DeadTimeRecordsWritten() const;

    mutable TDeadTimeCount deadTimeCount_;
    int usableRecords_ = 0;
    uint32_t recordAddress_ = 0;
    int freeSearchStart_ = 1;       // records before this one are known to be in use
    int droppedRecords_ = 0;        // records that found no free place while writing
    bool keepImageBytes_ = false;
    std::string name_;
    std::map<std::string, std::string> comments_;
    std::vector<std::string> findings_;
};

} // namespace kamdex
