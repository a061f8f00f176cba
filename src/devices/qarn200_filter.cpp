// QARN 200: pin maps by model row, teach-in inputs, incremental tracks, its parameter table and
// its plausibility check.
#include "devices/qarn2000_filter.h"

#include "base/format.h"
#include "devices/io_texts.h"
#include "devices/io_values.h"
#include "image/param_values.h"

#include <algorithm>

namespace kamdex {

namespace {

constexpr uint8_t kTeachInCount = 113;
constexpr uint8_t kFirstTeachInInput = 114;
constexpr uint8_t kFirstTeachInOutput = 116;
// Reading labels at most this many rows.
constexpr int kInputLabelRows = 48;
// The pin A, pin B, length, steps and offset texts.
constexpr int kTrackTexts = 5;

} // namespace

TQarn200Filter::TQarn200Filter(int programs, int outputs) : TQarn2000Filter(programs, outputs)
{
    // These set the item positions of the teach-in settings and the texts this model uses. Writing
    // is made to run the plausibility check first.
    io_.teachInCount = kTeachInCount;
    io_.firstTeachInInput = kFirstTeachInInput;
    io_.firstTeachInOutput = kFirstTeachInOutput;
    refusalText_ = kReconfigurationRefusedGerman;
    trackStepsText_ = kTrackStepsRange;
    trackOffsetText_ = kTrackOffsetRange;
    module0InputCaption_ = kModule0IoCaption;
    cannotCreateCamText_ = kCannotCreateCamGerman;
    checkBeforeWriting_ = true;
    // Input rows are labelled with their number counted from 0.
    inputLabelOffset_ = -1;
}

// --- pin maps: module and row - 1 of a model row ---

// Those of the single-module models with all eight program bits.
std::vector<int> TQarn200Filter::PinMapsClearedWithDevice() const
{
    // Program bits 7 and 8 are inserted before the count-enable map. If the base list has no
    // count-enable map, find yields end and they are appended.
    std::vector<int> maps = TQarn100Filter::PinMapsClearedWithDevice();
    const auto afterBits = std::find(maps.begin(), maps.end(), kParamCountEnable);
    maps.insert(afterBits, {kParamProgramBit1 + 6, kParamProgramBit1 + 7});
    return maps;
}

std::optional<int> TQarn200Filter::MappedPin(int id) const
{
    // The low byte holds row − 1, so 0x10 names row 17. The stored module byte is ignored, and a
    // row of no module counts as unmapped.
    const auto v = PinMapWord(id);
    if (!v || ModuleOfOutput((*v & 0xFF) + 1) < 0)
        return std::nullopt;
    return (*v & 0xFF) + 1;
}

std::string TQarn200Filter::PinMapText(int id) const
{
    return ModulePinMapText(id, kModuleRowText);
}

void TQarn200Filter::SetPinMapText(int id, const std::string& text)
{
    // "M<module>:I/O<row>" names a model row; the module kept is the row's own.
    std::optional<std::pair<int, int>> modulePin;
    // The module typed is replaced by the row's owner, so "M0:I/O17" for a row in module 1 is
    // stored with module 1. An unknown row or any other text stores "not mapped".
    if (const auto scanned = ScanModulePinMap(text, "M%d:I/O%d%c"))
        if (const int owner = ModuleOfOutput(scanned->second); owner >= 0)
            modulePin = std::make_pair(owner, scanned->second);
    SetModulePinMap(id, modulePin);
}

// --- incremental tracks ---

bool TQarn200Filter::HasIncrementalTracks() const
{
    return true;
}

std::vector<std::string> TQarn200Filter::GetIncrementalTrackTexts() const
{
    const uint8_t a = ItemByte(io_.trackA);
    const uint8_t b = ItemByte(io_.trackB);
    const uint16_t length = ItemWord(io_.trackLength);
    const uint16_t steps = ItemWord(io_.trackSteps);
    const uint16_t offset = ItemWord(io_.trackOffset);
    // An all-zero track shows both pins undefined with length "2" and zero steps and offset.
    if (a == 0 && b == 0 && length == 0 && steps == 0 && offset == 0)
        return {std::string(kTrackNotDefined), std::string(kTrackNotDefined), "2", "0", "0"};
    // A pin text is the row's caption, and row 0 reads as not defined.
    const auto pin = [this](uint8_t row) { return row ? FormatPosition(row, 0) : std::string(kTrackNotDefined); };
    return {pin(a), pin(b), std::to_string(length), std::to_string(steps), std::to_string(offset)};
}

void TQarn200Filter::SetIncrementalTrackTexts(const std::vector<std::string>& texts)
{
    // A list of the wrong size, or the absence of an image, leaves the track unchanged.
    if (texts.size() != kTrackTexts || !image_)
        return;
    // A track pin is the output row whose caption the text is; anything else is no pin.
    const auto row = [this](const std::string& text) {
        // Only rows that fit a byte are searched. A text that matches no output caption stores 0,
        // which reads back as "not defined".
        for (int r = 1; r <= std::min(GetOutputCount(), 255); ++r)
            if (IsOutputPin(r) && FormatPosition(r, 0) == text)
                return static_cast<uint32_t>(r);
        return 0u;
    };
    const auto word = [](const std::string& text) {
        // Numbers are clamped to 0..65535, so "70000" stores 65535 and "-5" stores 0.
        return static_cast<uint32_t>(std::clamp<int64_t>(ParamNumberOrZero(text), 0, 0xFFFF));
    };
    SetItemByte(io_.trackA, row(texts[0]));
    SetItemByte(io_.trackB, row(texts[1]));
    SetItemWord(io_.trackLength, word(texts[2]));
    SetItemWord(io_.trackSteps, word(texts[3]));
    SetItemWord(io_.trackOffset, word(texts[4]));
    SetModified(true);
}

// --- reading ---

void TQarn200Filter::AfterReading()
{
    // Rows start with their input label; the mapped functions replace it.
    for (int row = 1; row <= std::min(kInputLabelRows, OutputCapacity()); ++row)
        SetInputText(row, std::string(kLabelInputQarn200) + std::to_string(row - 1));
    // Mapped functions then overwrite the label of their row, but only for rows below kInputTexts.
    for (const auto& [id, label] : LabelledPinMaps())
        if (const auto row = MappedPin(id); row && *row < kInputTexts)
            SetInputText(*row, label);
    // With a parallel absolute encoder, this warns when the pins left after the encoder's pins are
    // fewer than the configured outputs. The message is only informational.
    if (GetEncoderType() == kEncoderAbsoluteParallel
        && MaxIo() - EncoderPinCount(kEncoderAbsoluteParallel, GetEncoderResolution()) < GetOutputs())
        UserInteraction().Message(std::string(kNotEnoughIosEnglish), MessageKind::Information);
}

int TQarn200Filter::CheckedDataRows() const
{
    // The configured outputs are clamped to 0..capacity, so a negative or oversized setting cannot
    // exceed the rows checked.
    return std::clamp(GetOutputs(), 0, OutputCapacity());
}

// --- parameters ---

std::string TQarn200Filter::GetParamText(int id)
{
    if (id == kParamTeachInCount)
        return std::to_string(ItemByte(io_.teachInCount));
    return TQarn2000Filter::GetParamText(id);
}

void TQarn200Filter::SetParamText(int id, const std::string& text)
{
    // An empty text falls through to the base handling.
    if (id == kParamTeachInCount && !text.empty()) {
        SetModified(true);
        SetItemByte(io_.teachInCount, static_cast<uint32_t>(ParamNumberOrZero(text)));
        return;
    }
    TQarn2000Filter::SetParamText(id, text);
}

std::vector<std::string> TQarn200Filter::InputRowChoices() const
{
    // A row counts as an input exactly when it is not an output pin.
    return RowChoices([this](int row) { return !IsOutputPin(row); });
}

std::vector<std::string> TQarn200Filter::OutputRowChoices() const
{
    return RowChoices([this](int row) { return IsOutputPin(row); });
}

TConfigParamProps TQarn200Filter::IoParamProps(int id)
{
    const int type = GetEncoderType();
    const bool fieldbus = FieldbusPresent();
    const bool presets = IsCountingEncoder(type);
    // pickList builds a category 2 choice list. base keeps QARN 100's properties and only replaces
    // their availability.
    const auto pickList = [](bool available, std::vector<std::string> choices) {
        TConfigParamProps p;
        p.Available = available;
        p.Category = 2;
        p.SetChoices(std::move(choices));
        return p;
    };
    // The QARN 100 table, with its presence changed.
    const auto base = [this, id](bool available) {
        TConfigParamProps p = TQarn100Filter::IoParamProps(id);
        p.Available = available;
        return p;
    };
    switch (id) {
    case kParamDeadTimeMode: return base(IsAbsoluteEncoder(type) || IsIncrementalEncoder(type));
    case kParamDisplayFactor:
        return base((IsAbsoluteEncoder(type) && type != kEncoderSsiMultiturn) || IsIncrementalEncoder(type));
    case kParamProfibusId: return base(fieldbus);
    case kParamIncrementalStart: return base(presets);
    case kParamCountEnable: return pickList(IsIncrementalEncoder(type) || IsTimerEncoder(type), InputRowChoices());
    case kParamPreset1:
    case kParamPreset2: return pickList(presets, InputRowChoices());
    case kParamPresetPolarity1:
    case kParamPresetPolarity2: return pickList(presets, PresetPolarityChoices());
    case kParamPresetLogic: return pickList(presets, PresetLogicChoices());
    case kParamBusMode: return pickList(fieldbus, BusModeChoices());
    case kParamDynamicZeroShiftMap: return pickList(IsAbsoluteEncoder(type), InputRowChoices());
    case kParamRunControlOutput: return pickList(true, OutputRowChoices());
    case kParamPllInitiator: return pickList(type == kEncoderPll, InputRowChoices());
    case kParamPllSyncOutput: return pickList(type == kEncoderPll, RowChoices([](int) { return true; }));
    case kParamPreDivider: return base(IsIncrementalEncoder(type));
    case kParamDtcFunction:
        return pickList(IsAbsoluteEncoder(type) || IsIncrementalEncoder(type), DtcFunctionChoices());
    // The interface mode also depends on the device's software version byte.
    case kParamInterfaceMode: return base(ItemByte(layout_.softwareVersion) >= 36 && !fieldbus);
    case kParamMaxEncoderDifference: return base(GetEncoderMonitoring());
    case kParamTeachInCount: {
        TConfigParamProps p;
        p.Available = !fieldbus;
        p.Category = 1;
        p.ReadOnly = false;
        // The teach-in count is edited as a number from 0 to 8, and it is not offered with a
        // fieldbus.
        p.SetRange(0, 8);
        return p;
    }
    case kParamFirstTeachInInput:
        // The first teach-in input and output are offered only while the teach-in count is
        // nonzero.
        return pickList(ItemByte(io_.teachInCount) != 0 && !fieldbus, InputRowChoices());
    case kParamFirstTeachInOutput:
        return pickList(ItemByte(io_.teachInCount) != 0 && !fieldbus, OutputRowChoices());
    case kParamDataInRamOnly: return base((FlagByte() & kIoFlagDataInRamOnlyEnabled) != 0);
    case kParamRunControlType: return base(true);
    // OptionX gets default-constructed properties.
    case kParamOptionX: return {};
    default: break;
    }
    // Program enable, the program bits up to the device's bit count, and output enable all pick an
    // input row.
    if ((id >= kParamProgramEnable && id < kParamProgramBit1 + io_.programBitCount) || id == kParamOutputEnable)
        return pickList(true, InputRowChoices());
    return TQarn100Filter::IoParamProps(id);
}

} // namespace kamdex
