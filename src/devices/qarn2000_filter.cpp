// The multi-module filters: module table, rows, pins, captions and parameters.
#include "devices/qarn2000_filter.h"

#include "base/format.h"
#include "devices/io_texts.h"
#include "devices/io_values.h"
#include "image/device_table.h"
#include "image/param_values.h"
#include "image/texts.h"
#include "model/dead_time_mode.h"

#include <algorithm>

namespace kamdex {

namespace {

// Pin-map word meaning not mapped; PinMapWord gives nothing for it.
constexpr uint16_t kUnmappedWord = 0xFFFF;
// A module keeps at most 16 pins: its direction masks have two bytes.
constexpr int kModulePins = 16;
// FormatPosition captions rows 1..8 of module 0 as its outputs and its later rows as inputs.
constexpr int kModule0Outputs = 8;

// The module header: the items of the single-module header at the places of a module image.
constexpr HeaderLayout kModuleBaseLayout = {
    .headerSumLast = 125, .countRange = kAbsent, .lockedOutputs = 8, .outputs = 7, .recordCount = 13,
    .encoderResolution = 32, .encoderTypeCode = 40, .language = 133, .deadTimeMode = 41, .headerSum = 126,
    .zeroOffset = kAbsent, .flags = 42, .partialDeadTimeStart = kAbsent, .partialDeadTimeStop = kAbsent,
    .netId = kAbsent, .directionOutputs = kAbsent, .logicInputs = 10, .displayFactor = 62, .fieldbus = kAbsent,
    .slowDownCamA = kAbsent, .slowDownCamB = kAbsent, .angleTimeOutputs = 9, .lastProgram = 132,
    .recordStart = 192, .recordSize = 8,
};

// The items the single-module header keeps at 76..81 and 144..157 lie inside the pin maps and
// the PLL window of a module header; both multi-module models keep them where QARN 200 does.
constexpr TIoLayout kModuleLayout = {
    .maxIo = 4, .programCount = 5, .programCountWidth = 2, .logicMarks = 11, .moduleLogicLimit = 12,
    .encoderResolution = 32, .turns = 34, .countRange = 36, .encoderTypeCode = 40, .secondFlags = 43,
    .busMode = 27, .serialHigh = 44, .serialLow = 46, .eeromLength = 48, .virtualCountRange = 50,
    .zeroOffset = 54, .angleTimeBase = 58, .deadTimeBase = 64, .largestDeadTime = 66, .pinMapWidth = 2,
    .programEnable = 68, .programStart = 70, .programBits = 72, .programBitCount = 8, .countEnable = 88,
    .outputEnable = 90, .preset1 = 92, .preset2 = 94, .presetPolarity1 = 96, .presetPolarity2 = 97,
    .profibusId = 98, .virtualResolutionPerTurn = 99, .virtualTurns = 101, .dynamicZeroShiftMap = 103,
    .runControlOutput = 105, .pllInitiator = 107, .pllSyncOutput = 109, .preDivider = 111, .dtcFunction = 31,
    .interfaceMode = 112, .runControlType = 124, .optionX = kAbsent, .maxEncoderDifference = 125,
    .directionMaskA = 128, .directionMaskB = 130, .directionMaskBytes = 2, .dynamicZeroShift = 136,
    .trackA = 140, .trackB = 141, .trackLength = 142, .trackSteps = 144, .trackOffset = 146,
    .pllSyncWindow = 148, .teachInCount = kAbsent, .firstTeachInInput = kAbsent, .firstTeachInOutput = kAbsent,
};

} // namespace

// Swaps in the module header and pin layouts, and sets the multi-module flag and texts; the module
// table stays empty until BuildModuleTable runs.
TQarn2000Filter::TQarn2000Filter(int programs, int outputs) : TQarn100Filter(programs, outputs)
{
    layout_ = kModuleBaseLayout;
    io_ = kModuleLayout;
    multiModule_ = true;
    refusalText_ = kReconfigurationRefusedEnglish;
    module0InputCaption_ = kModule0InCaption;
    cannotCreateCamText_ = kCannotCreateCam;
}

// --- module table ---

void TQarn2000Filter::BuildModuleTable()
{
    modules_.clear();
    moduleOfRow_.assign(1, -1);
    if (!image_)
        return;
    const int selected = image_->SelectedModule();
    int row = 1;
    for (int m = 0; m < ModuleCount(); ++m) {
        SelectModule(m);
        // Runs after each selection and before RecordCount and UsableRecords are read for that
        // module.
        TakeRecordCountOfSelectedModule();
        TModuleInfo info;
        info.firstRow = row;
        const int pins = ItemByte(io_.maxIo);
        info.pins = std::min(pins, kModulePins);
        // More than 16 pins are cut to 16, with a finding.
        if (pins > kModulePins)
            AddIoFinding(Sprintf(kCountBeyondLimit, ParamCaption(kParamMaxIo), pins, kModulePins));
        // A module whose rows would pass OutputCapacity ends the walk, so it and every later
        // module stay out of the table.
        if (row + info.pins - 1 > OutputCapacity()) {
            AddIoFinding(Sprintf(kModuleRowsBeyondModel, OutputCapacity(), m));
            break;
        }
        info.outputs = std::min<int>(GetOutputs(), info.pins);
        info.angleTimeOutputs = std::min(GetAngleTimeOutputCount(), info.outputs);
        info.logicInputs = GetLogicInputCount();
        info.deadTimeMode = GetDeadTimeMode();
        info.marks = GetLogicMarks();
        info.logicLimit = ItemByte(io_.moduleLogicLimit);
        info.secondFlags = ItemByte(io_.secondFlags);
        info.records = std::min(RecordCount(), UsableRecords());
        if (UsableRecords() < RecordCount())
            AddIoFinding(Sprintf(kRecordAreaBeyondImage, RecordCount(), UsableRecords()));
        modules_.push_back(info);
        moduleOfRow_.insert(moduleOfRow_.end(), static_cast<size_t>(info.pins), m);
        // The logic geometry caps the output count at 16.
        SetModuleGeometry(m, {static_cast<uint16_t>(info.logicInputs), static_cast<uint16_t>(std::min(info.outputs, 16)),
                              static_cast<uint16_t>(info.marks), static_cast<uint16_t>(info.logicLimit)});
        row += info.pins;
    }
    SelectModule(selected);
    // The model's record count is the base unit's.
    recordCount_ = modules_.empty() ? 0 : modules_[0].records;
    UpdateUsableRecords();
}

// After the base write, a parameter that changes rows, outputs, logic, dead-time mode or records
// rebuilds the table and the pins. Nothing is rebuilt until the table has been built once.
void TQarn2000Filter::SetParamText(int id, const std::string& text)
{
    TQarn100Filter::SetParamText(id, text);
    // The rows, outputs and dead-time modes of the modules follow their headers at once.
    switch (id) {
    case kParamMaxIo:
    case kParamOutputs:
    case kParamAngleTimeOutputs:
    case kParamLogicInputs:
    case kParamLogicMarks:
    case kParamDeadTimeMode:
    case kParamRecordCount:
        if (image_ && !modules_.empty()) {
            ClearIoFindings();
            BuildModuleTable();
            RefreshPins();
        }
        break;
    default:
        break;
    }
}

// Last row of the last module, or 0 with an empty table.
int TQarn2000Filter::RowsRead() const
{
    return modules_.empty() ? 0 : modules_.back().firstRow + modules_.back().pins - 1;
}

// Gives -1 for row 0 and for rows past the table.
int TQarn2000Filter::ModuleOfOutput(int row) const
{
    return row >= 1 && row < static_cast<int>(moduleOfRow_.size()) ? moduleOfRow_[static_cast<size_t>(row)] : -1;
}

// Pin count of the selected module, capped at 16.
int TQarn2000Filter::MaxIo() const
{
    return std::min<int>(ItemByte(io_.maxIo), kModulePins);
}

int TQarn2000Filter::GetOutputCount() const
{
    return image_ ? RowsRead() : TQarn100Filter::GetOutputCount();
}

// Outputs are a module's first pins, unlike the top pins of the single-module filter. With
// firstRow 17 and 4 outputs, rows 17..20 are outputs; rows outside the table are inputs.
bool TQarn2000Filter::IsOutputPin(int row) const
{
    const int m = ModuleOfOutput(row);
    return m >= 0 && row - modules_[static_cast<size_t>(m)].firstRow < modules_[static_cast<size_t>(m)].outputs;
}

bool TQarn2000Filter::HasLogic() const
{
    return std::any_of(modules_.begin(), modules_.end(), [](const TModuleInfo& m) { return m.logicInputs > 0; });
}

TLogicGeometry TQarn2000Filter::LogicRecordGeometry() const
{
    return {ModuleGeometry(CurrentModule()), LogicRecordSize()};
}

// In a blockwise mode, rows share the index of their block of 8, counted from the module's first
// row. With first row 17, row 27 gives 17 + 10 / 8 * 8 = 25. Other modes, and rows outside the
// table, use the row itself.
int TQarn2000Filter::DeadTimeIndex(int row) const
{
    const int m = ModuleOfOutput(row);
    if (m < 0 || !IsBlockwise(modules_[static_cast<size_t>(m)].deadTimeMode))
        return row;
    const int first = modules_[static_cast<size_t>(m)].firstRow;
    return first + (row - first) / 8 * 8;
}

int TQarn2000Filter::DeadTimeFirstOutput(int index) const
{
    return index;
}

// Sums the marks of the modules below the given one; modules past the table add nothing.
int TQarn2000Filter::MarksBelow(int module) const
{
    int marks = 0;
    for (int m = 0; m < module && m < static_cast<int>(modules_.size()); ++m)
        marks += modules_[static_cast<size_t>(m)].marks;
    return marks;
}

// --- rows and pins ---

std::string TQarn2000Filter::FormatPosition(int64_t value, int) const
{
    const int row = static_cast<int>(value);
    const int m = ModuleOfOutput(row);
    if (m >= 1)
        return Sprintf(kModuleRowText, m, row);
    if (row >= 1 && row <= kModule0Outputs)
        return Sprintf(kModuleOutCaption, 0, row);
    return std::string(module0InputCaption_) + std::to_string(value);
}

// Rows outside the table are shown under module 0.
std::string TQarn2000Filter::RowText(int row) const
{
    return Sprintf(kModuleRowText, std::max(ModuleOfOutput(row), 0), row);
}

// The first choice is always kNotMapped, followed by the rows the predicate accepts.
std::vector<std::string> TQarn2000Filter::RowChoices(const std::function<bool(int)>& take) const
{
    std::vector<std::string> choices = {std::string(kNotMapped)};
    for (int row = 1; row <= RowsRead(); ++row)
        if (take(row))
            choices.push_back(RowText(row));
    return choices;
}

// The word holds the module in its high byte and the zero-based pin in its low byte. A word of
// 0xFFFF, no image or no item gives nothing.
std::optional<uint16_t> TQarn2000Filter::PinMapWord(int id) const
{
    const uint8_t address = PinMapAddress(id);
    if (!IsPresent(address) || !image_ || ItemWord(address) == kUnmappedWord)
        return std::nullopt;
    return ItemWord(address);
}

// Turns a module and pin into a row: word 0x0103 names pin index 3 of module 1, which is row 20
// when module 1 starts at row 17. Modules outside the table, and pin indexes at or past the
// module's pin count, give nothing.
std::optional<int> TQarn2000Filter::MappedPin(int id) const
{
    const auto v = PinMapWord(id);
    const int m = v ? *v >> 8 : 0;
    if (!v || m >= static_cast<int>(modules_.size()) || (*v & 0xFF) >= modules_[static_cast<size_t>(m)].pins)
        return std::nullopt;
    return modules_[static_cast<size_t>(m)].firstRow + (*v & 0xFF);
}

std::string TQarn2000Filter::ModulePinMapText(int id, std::string_view format) const
{
    const auto v = PinMapWord(id);
    // Shows the module and the pin plus one.
    return v ? Sprintf(format, *v >> 8, (*v & 0xFF) + 1) : std::string(kNotMapped);
}

// Accepts only two numbers with nothing after them: the trailing %c turns extra characters into a
// third match, so the text is rejected.
std::optional<std::pair<int, int>> TQarn2000Filter::ScanModulePinMap(const std::string& text, const char* scanFormat)
{
    int module = 0;
    int number = 0;
    char tail = 0;
    if (text == kNotMapped || std::sscanf(text.c_str(), scanFormat, &module, &number, &tail) != 2)
        return std::nullopt;
    return std::make_pair(module, number);
}

// Stores module << 8 | pin - 1, so module 1 pin 4 becomes 0x0103; an empty value stores 0xFFFF.
void TQarn2000Filter::SetModulePinMap(int id, std::optional<std::pair<int, int>> modulePin)
{
    SetItemWord(PinMapAddress(id),
                modulePin ? static_cast<uint32_t>(modulePin->first << 8 | (modulePin->second - 1)) : kUnmappedWord);
}

std::string TQarn2000Filter::PinMapText(int id) const
{
    return ModulePinMapText(id, kModuleInputText);
}

void TQarn2000Filter::SetPinMapText(int id, const std::string& text)
{
    // "M<module>:IN <n>" is stored as module and n - 1, whichever module is selected.
    auto modulePin = ScanModulePinMap(text, "M%d:IN %d%c");
    // Modules outside 0..254 and pins outside 1..256 are stored as not mapped.
    if (modulePin && !(modulePin->first >= 0 && modulePin->first < 255 && modulePin->second >= 1 && modulePin->second <= 256))
        modulePin.reset();
    SetModulePinMap(id, modulePin);
}

// Input labels number rows with inputLabelOffset_ added; outputs get none.
std::string TQarn2000Filter::InputLabel(int row) const
{
    return IsOutputPin(row) ? std::string() : std::string(kLabelInput) + std::to_string(row + inputLabelOffset_);
}

// Runs the same first two passes as the single-module filter over the rows read, with no encoder
// track pass.
void TQarn2000Filter::RebuildPinLabels()
{
    const int rows = RowsRead();
    for (int row = 1; row <= OutputCapacity() && row < kInputTexts; ++row)
        SetInputText(row, row <= rows ? InputLabel(row) : std::string());
    for (const auto& [id, label] : LabelledPinMaps())
        if (const auto row = MappedPin(id); row && *row <= rows && *row < kInputTexts)
            SetInputText(*row, label);
}

// Works like the single-module marking, but the flags come from each row's module and no pins are
// reserved for the encoder.
void TQarn2000Filter::MarkPins()
{
    std::vector<bool> used(static_cast<size_t>(OutputCapacity()) + 1, false);
    for (int id = kParamProgramEnable; id < kParamCount; ++id)
        if (const auto row = MappedPin(id); row && *row <= OutputCapacity())
            used[static_cast<size_t>(*row)] = true;
    for (int row = 1; row <= OutputCapacity(); ++row) {
        const int m = ModuleOfOutput(row);
        const bool output = IsOutputPin(row);
        uint8_t flags = used[static_cast<size_t>(row)] ? kPinFlagUsed : 0;
        if (output) {
            const TModuleInfo& info = modules_[static_cast<size_t>(m)];
            flags |= kPinFlagCams;
            if (info.deadTimeMode != 0)
                flags |= kPinFlagDeadTimeOn;
            if (HasSeparateOnOff(info.deadTimeMode))
                flags |= kPinFlagDeadTimeOff;
            if (row - info.firstRow < info.angleTimeOutputs)
                flags |= kOutputFlagAngleTime;
        }
        SetOutputKind(row, output ? 1 : 0);
        SetOutputFlags(row, flags);
    }
}

// --- parameters and info line ---

std::string TQarn2000Filter::InfoLine() const
{
    const int type = GetEncoderType();
    return Sprintf(kModulesInfoLine, ShortName(GetDeviceIndex()), GetSoftwareVersionText(), ProgramCount(),
                   GetOutputCount(), EncoderAbbreviation(type), GetCountRange(), ModuleCount());
}

// Parameters with no place here return default props. Control inputs offer not mapped plus the
// logic inputs of module 0, and those inputs appear only when maxIo is above 1 and the table is
// built.
TConfigParamProps TQarn2000Filter::IoParamProps(int id)
{
    const int type = GetEncoderType();
    // Control inputs are the logic inputs of module 0.
    const auto inputChoices = [this] {
        std::vector<std::string> choices = {std::string(kNotMapped)};
        if (ItemByte(io_.maxIo) > 1 && !modules_.empty())
            for (int n = 1; n <= modules_[0].logicInputs; ++n)
                choices.push_back(Sprintf(kModuleInputText, 0, n));
        return choices;
    };
    const auto pickList = [](bool available, std::vector<std::string> choices) {
        TConfigParamProps p;
        p.Available = available;
        p.Category = 2;
        p.SetChoices(std::move(choices));
        return p;
    };
    switch (id) {
    case kParamIncrementalStart:
    case kParamPreset1:
    case kParamPreset2:
    case kParamPresetPolarity1:
    case kParamPresetPolarity2:
    case kParamDynamicZeroShiftMap:
    case kParamPresetLogic:
    case kParamRunControlOutput:
    case kParamPreDivider:
    case kParamOptionX:
        return {};
    case kParamCountEnable:
        // Count enable is offered only for incremental 24 V, timer and the 16M range of types.
        return pickList(type == kEncoderIncremental24V || type == kEncoderTimer
                            || (type >= kEncoderIncremental16M24V && type <= kEncoderTimer16M),
                        inputChoices());
    case kParamPllInitiator:
        return pickList(type == kEncoderPll, inputChoices());
    case kParamPllSyncOutput:
        // The PLL sync output can name any row read.
        return pickList(type == kEncoderPll, RowChoices([](int) { return true; }));
    case kParamDtcFunction: {
        TConfigParamProps p = TQarn100Filter::IoParamProps(id);
        // Only modules other than 0 offer the DTC function.
        p.Available = CurrentModule() != 0;
        return p;
    }
    default:
        break;
    }
    // Ids from kParamProgramEnable below kParamProgramBit1 + programBitCount, and output enable,
    // pick from the module 0 inputs.
    if ((id >= kParamProgramEnable && id < kParamProgramBit1 + io_.programBitCount) || id == kParamOutputEnable) {
        return pickList(true, inputChoices());
    }
    return TQarn100Filter::IoParamProps(id);
}

} // namespace kamdex
