// The pin pool of the I/O-mapped family: pin maps, labels, output kinds, the plausibility check
// and reconfiguration.
#include "devices/qarn100_filter.h"

#include "base/format.h"
#include "devices/io_texts.h"
#include "devices/io_values.h"
#include "image/config_params.h"
#include "model/dead_time_mode.h"

#include <algorithm>

namespace kamdex {

namespace {

// Byte stored in a pin map that is not mapped; PinMapText shows it as kNotMapped, and it is also
// the fallback passed to ItemByte there.
constexpr uint8_t kUnmapped = 255;
// Byte written when the text names pin 255; MappedPin treats it like 255 and gives no pin, while
// PinMapText still shows it with its number.
constexpr uint8_t kNoPin = 254;
// Characters skipped before the pin number is parsed; text of this length or shorter is stored as
// unmapped.
constexpr int kPinTextPrefix = 3;       // "I/O"

// Puts a newline between each pair of lines and none at the end; an empty list gives an empty
// string.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

} // namespace

// Returns the header address of a pin map's item, or kAbsent if the id has none in this layout.
// Program bits lie one after another, pinMapWidth apart from programBits: with programBits 72 and
// width 2, bit 2 is at 76. Bits at or beyond programBitCount, and every id not listed, give
// kAbsent.
uint8_t TQarn100Filter::PinMapAddress(int id) const
{
    switch (id) {
    case kParamProgramEnable: return io_.programEnable;
    case kParamProgramStart: return io_.programStart;
    case kParamCountEnable: return io_.countEnable;
    case kParamOutputEnable: return io_.outputEnable;
    case kParamPreset1: return io_.preset1;
    case kParamPreset2: return io_.preset2;
    case kParamDynamicZeroShiftMap: return io_.dynamicZeroShiftMap;
    case kParamRunControlOutput: return io_.runControlOutput;
    case kParamPllInitiator: return io_.pllInitiator;
    case kParamPllSyncOutput: return io_.pllSyncOutput;
    case kParamFirstTeachInInput: return io_.firstTeachInInput;
    case kParamFirstTeachInOutput: return io_.firstTeachInOutput;
    default: break;
    }
    // Zero-based bit index; it is negative for ids below kParamProgramBit1.
    const int bit = id - kParamProgramBit1;
    if (bit >= 0 && bit < io_.programBitCount && IsPresent(io_.programBits))
        return static_cast<uint8_t>(io_.programBits + bit * io_.pinMapWidth);
    return kAbsent;
}

// Returns the one-based pin of a map, or nothing when there is no image, no item, or a stored 254
// or 255. The byte holds the pin minus one, so a stored 4 gives pin 5.
std::optional<int> TQarn100Filter::MappedPin(int id) const
{
    const uint8_t address = PinMapAddress(id);
    if (!IsPresent(address) || !image_)
        return std::nullopt;
    const uint8_t v = ItemByte(address);
    // 255 is "not mapped"; 254 names no pin either (it is shown as I/O255 so that it is kept).
    if (v >= kNoPin)
        return std::nullopt;
    return v + 1;
}

// Shows the stored byte plus one through kPinText, so 11 shows as pin 12 and 254 as pin 255; only
// 255 shows as kNotMapped.
std::string TQarn100Filter::PinMapText(int id) const
{
    const uint8_t address = PinMapAddress(id);
    const uint8_t v = ItemByte(address, kUnmapped);
    return v == kUnmapped ? std::string(kNotMapped) : Sprintf(kPinText, v + 1);
}

// Parses the number after the prefix and stores it minus one; kNotMapped, text that is too short
// and numbers outside 1..255 store 255. The text for pin 12 stores 11, and pin 255 stores 254,
// which reads back as no pin.
void TQarn100Filter::SetPinMapText(int id, const std::string& text)
{
    uint32_t v = kUnmapped;
    if (text != kNotMapped && text.size() > kPinTextPrefix) {
        const int64_t n = ParseParamNumber(std::string_view(text).substr(kPinTextPrefix));
        if (n >= 1 && n <= kUnmapped)
            v = static_cast<uint32_t>(n - 1);
    }
    SetItemByte(PinMapAddress(id), v);
}

// Counts the pins the encoder takes from pin 1 up, capped at MaxIo.
int TQarn100Filter::EncoderPins() const
{
    return std::min(EncoderPinCount(GetEncoderType(), GetEncoderResolution()), MaxIo());
}

// The program selection with six program bits, the count and output enables, the presets, the
// dynamic zero shift and the run control output.
std::vector<int> TQarn100Filter::PinMapsClearedWithDevice() const
{
    // Lists six program bits whatever programBitCount is; PinMapAddress gives kAbsent for bits
    // beyond it.
    std::vector<int> maps = {kParamProgramEnable, kParamProgramStart};
    for (int bit = 0; bit < 6; ++bit)
        maps.push_back(kParamProgramBit1 + bit);
    maps.insert(maps.end(), {kParamCountEnable, kParamOutputEnable, kParamPreset1, kParamPreset2,
                             kParamDynamicZeroShiftMap, kParamRunControlOutput});
    return maps;
}

// Writes kNotMapped through SetPinMapText to each id from kParamProgramEnable to
// kParamFirstTeachInOutput that has an item in this layout; the rest are skipped.
void TQarn100Filter::UnmapPins()
{
    for (int id = kParamProgramEnable; id <= kParamFirstTeachInOutput; ++id)
        if (IsPresent(PinMapAddress(id)))
            SetPinMapText(id, std::string(kNotMapped));
}

// Outputs take the top pins. With MaxIo 16 and 4 outputs, pins 13..16 are outputs; with more
// outputs than MaxIo, every pin from 1 to MaxIo is one.
bool TQarn100Filter::IsOutputPin(int pin) const
{
    const int maxIo = MaxIo();
    return pin >= 1 && pin <= maxIo && pin > maxIo - std::min(GetOutputs(), maxIo);
}

// Maps checked for shared pins and for rows with data: the enables, program bits up to
// programBitCount, and the presets. Dynamic zero shift, run control and the PLL maps are left out.
std::vector<int> TQarn100Filter::CheckedPinMaps() const
{
    std::vector<int> ids = {kParamProgramEnable, kParamProgramStart};
    for (int bit = 0; bit < io_.programBitCount; ++bit)
        ids.push_back(kParamProgramBit1 + bit);
    for (const int id : {kParamCountEnable, kParamOutputEnable, kParamPreset1, kParamPreset2})
        ids.push_back(id);
    return ids;
}

// Order matters: RebuildPinLabels writes these in turn, so a later entry's label wins on a shared
// pin. Program bit labels carry the bit's weight, 1 for bit 0 and 8 for bit 3. Preset labels are
// added only when presetLabels_ is set.
std::vector<std::pair<int, std::string>> TQarn100Filter::LabelledPinMaps() const
{
    std::vector<std::pair<int, std::string>> labels;
    for (int bit = 0; bit < io_.programBitCount; ++bit)
        labels.emplace_back(kParamProgramBit1 + bit, std::string(kLabelProgramBit) + std::to_string(1 << bit));
    labels.emplace_back(kParamDynamicZeroShiftMap, kLabelDynamicZeroShift);
    labels.emplace_back(kParamPllInitiator, kLabelPllInput);
    labels.emplace_back(kParamPllSyncOutput, kLabelPllOutput);
    labels.emplace_back(kParamCountEnable, kLabelCountEnable);
    labels.emplace_back(kParamProgramStart, kLabelProgramStart);
    labels.emplace_back(kParamProgramEnable, kLabelProgramEnable);
    labels.emplace_back(kParamOutputEnable, kLabelOutputEnable);
    labels.emplace_back(kParamRunControlOutput, kLabelRunControl);
    if (presetLabels_) {
        labels.emplace_back(kParamPreset1, kLabelPreset1);
        labels.emplace_back(kParamPreset2, kLabelPreset2);
    }
    return labels;
}

// Gives an empty label for outputs and whenever pinLabels_ is off.
std::string TQarn100Filter::InputLabel(int pin) const
{
    return pinLabels_ && !IsOutputPin(pin) ? std::string(kLabelInput) + std::to_string(pin) : std::string();
}

// Runs three passes, each overwriting the one before. First come default input labels for pins up
// to the output count, with pins above it cleared. Then come the labels of mapped pins, and last
// the encoder tracks on the first pins. The first two passes leave pins at or beyond kInputTexts
// alone.
void TQarn100Filter::RebuildPinLabels()
{
    const int rows = GetOutputCount();
    for (int pin = 1; pin <= OutputCapacity() && pin < kInputTexts; ++pin)
        SetInputText(pin, pin <= rows ? InputLabel(pin) : std::string());
    // Later functions replace the labels of earlier ones on a shared pin.
    for (const auto& [id, label] : LabelledPinMaps())
        if (const auto pin = MappedPin(id); pin && *pin <= rows && *pin < kInputTexts)
            SetInputText(*pin, label);
    const int type = GetEncoderType();
    const int pins = EncoderPins();
    // An incremental 24 V encoder labels track A on pin 1, and track B on pin 2 only when it takes
    // two pins; a parallel absolute encoder labels each of its pins.
    if (IsIncremental24VEncoder(type)) {
        SetInputText(1, std::string(kLabelTrackA));
        if (pins > 1)
            SetInputText(2, std::string(kLabelTrackB));
    } else if (type == kEncoderAbsoluteParallel) {
        for (int track = 1; track <= pins; ++track)
            SetInputText(track, std::string(kLabelTrack) + std::to_string(track));
    }
}

// A pin is marked used when the encoder takes it or a map points at it. Outputs also get the cam
// flag and the mode's dead-time flags. The first GetAngleTimeOutputCount outputs also get the
// angle-time flag.
void TQarn100Filter::MarkPins()
{
    const int mode = GetDeadTimeMode();
    uint8_t deadTimeBits = 0;
    // Mode 0 sets neither dead-time flag; a mode with separate on and off times sets both.
    if (mode != 0)
        deadTimeBits |= kPinFlagDeadTimeOn;
    if (HasSeparateOnOff(mode))
        deadTimeBits |= kPinFlagDeadTimeOff;
    // One slot per pin with slot 0 unused, so pins index it directly.
    std::vector<bool> used(static_cast<size_t>(OutputCapacity()) + 1, false);
    for (int pin = 1; pin <= EncoderPins(); ++pin)
        used[static_cast<size_t>(pin)] = true;
    // Walks every id below kParamCount; ids with no map give no pin, and mapped pins above
    // OutputCapacity are ignored.
    for (int id = kParamProgramEnable; id < kParamCount; ++id)
        if (const auto pin = MappedPin(id); pin && *pin <= OutputCapacity())
            used[static_cast<size_t>(*pin)] = true;
    // First output pin, matching IsOutputPin: with MaxIo 16 and 4 outputs it is 13, so an
    // angle-time count of 2 flags pins 13 and 14.
    const int firstOutput = MaxIo() - std::min(GetOutputs(), MaxIo()) + 1;
    for (int pin = 1; pin <= OutputCapacity(); ++pin) {
        const bool output = IsOutputPin(pin);
        uint8_t flags = used[static_cast<size_t>(pin)] ? kPinFlagUsed : 0;
        if (output) {
            flags |= kPinFlagCams | deadTimeBits;
            if (pin - firstOutput < GetAngleTimeOutputCount())
                flags |= kOutputFlagAngleTime;
        }
        // Kind 1 is an output, 0 an input.
        SetOutputKind(pin, output ? 1 : 0);
        SetOutputFlags(pin, flags);
    }
}

// --- plausibility ---

bool TQarn100Filter::RowHoldsData(int row) const
{
    // The row holds data when any program has cams or analog values on it, or either stored dead
    // time at its dead-time index differs from DeadTimeMin. A logic record that names the row also
    // counts.
    const int object = DeadTimeIndex(row);
    for (int p = 0; p < ProgramCount(); ++p) {
        if (const TOutput* out = Output(p, row); out && (out->CamList().Count() > 0 || !out->AnalogValues().empty()))
            return true;
        if (StoredDeadTime(p, object, 0) != DeadTimeMin() || StoredDeadTime(p, object, 1) != DeadTimeMin())
            return true;
    }
    for (const auto& entry : LogicRecords())
        if (entry.second.Number == row)
            return true;
    return false;
}

// Reads the uncapped maxIo byte, unlike MaxIo, and subtracts the encoder's pins; the result can be
// negative.
int TQarn100Filter::FreePinsForCheck() const
{
    return static_cast<int>(ItemByte(io_.maxIo)) - EncoderPinCount(GetEncoderType(), GetEncoderResolution());
}

int TQarn100Filter::CheckedDataRows() const
{
    return MaxIo();
}

// Collects messages in four groups. For pin-based encoders it checks for too few free pins and an
// unmapped PLL initiator. It also reports checked maps that share a pin and checked maps on rows
// that hold output data. When a track length is set, it checks the simulation settings.
std::vector<std::string> TQarn100Filter::PlausibilityFindings()
{
    std::vector<std::string> findings;
    const int type = GetEncoderType();
    if (type == kEncoderAbsoluteParallel || IsIncremental24VEncoder(type) || type == kEncoderPll) {
        const int free = FreePinsForCheck();
        if (free < GetOutputs())
            findings.push_back(Sprintf(kNotEnoughIos, GetOutputs(), free));
        if (type == kEncoderPll && !MappedPin(kParamPllInitiator))
            findings.push_back(Sprintf(kPllNeedsMapping, ParamCaption(kParamPllInitiator)));
    }

    const std::vector<int> ids = CheckedPinMaps();
    // Each sharing map is reported once, under the first map on its pin. With maps A, B and C all
    // on pin 3, A gets a line naming the pin, then B and C get one line each, and both are skipped
    // later.
    std::vector<bool> reported(ids.size(), false);
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto pin = MappedPin(ids[i]);
        if (!pin || reported[i])
            continue;
        std::vector<std::string> sharing;
        for (size_t j = i + 1; j < ids.size(); ++j)
            if (!reported[j] && MappedPin(ids[j]) == pin) {
                sharing.push_back(Sprintf(kMappingSharesPin, ParamCaption(ids[j])));
                reported[j] = true;
            }
        // A map alone on its pin adds nothing.
        if (sharing.empty())
            continue;
        findings.push_back(Sprintf(kMappingUsesPin, ParamCaption(ids[i]), PinMapText(ids[i])));
        findings.insert(findings.end(), sharing.begin(), sharing.end());
    }

    // Rows 1..MaxIo are checked; a row with cams, dead times or logic is reported once for each
    // checked map that points at it.
    for (int row = 1; row <= CheckedDataRows(); ++row) {
        if (!RowHoldsData(row))
            continue;
        for (const int id : ids)
            if (MappedPin(id) == row)
                findings.push_back(Sprintf(kMappingUsedAsOutput, ParamCaption(id), row));
    }

    const uint16_t length = ItemWord(io_.trackLength);
    // A track length of 0 skips every simulation check.
    if (length != 0) {
        if (IsIncremental24VEncoder(type))
            for (const int id : ids)
                if (const auto pin = MappedPin(id); pin && *pin >= static_cast<int>(ItemByte(io_.maxIo)) - 2)
                    findings.push_back(Sprintf(kMapUsesEncoderPin, ParamCaption(id)));
        if (ItemByte(io_.trackA) == ItemByte(io_.trackB))
            findings.push_back(std::string(kSimulationSameTracks));
        const uint16_t steps = ItemWord(io_.trackSteps);
        // Steps must lie in 1..length-1, and the message names length-1 as the limit.
        if (steps == 0 || steps >= length)
            findings.push_back(Sprintf(trackStepsText_, length - 1));
        if (ItemWord(io_.trackOffset) >= length)
            findings.push_back(Sprintf(trackOffsetText_, length - 1));
    }
    return findings;
}

bool TQarn100Filter::CheckPlausibility(std::vector<std::string>& findings)
{
    // The findings passed in are replaced, not appended to; the keeper object spans the whole
    // pass.
    TSelectionKeeper keep(*this);
    findings = PlausibilityFindings();
    return findings.empty();
}

// With report set, it shows either kNoErrorsFound or all findings and returns the result.
// Otherwise it asks only when findings exist: Ignore lets the caller go on as if the check passed,
// and Cancel gives false.
bool TQarn100Filter::CheckPlausibility(bool report)
{
    std::vector<std::string> findings;
    const bool consistent = CheckPlausibility(findings);
    if (report) {
        UserInteraction().Message(consistent ? std::string(kNoErrorsFound) : Joined(findings), MessageKind::Information);
        return consistent;
    }
    return consistent || UserInteraction().Confirm(Joined(findings), Buttons::CancelIgnore) == Answer::Ignore;
}

// --- reconfiguration ---

bool TQarn100Filter::HoldsData() const
{
    if (LogicRecordCount() > 0)
        return true;
    for (int o = 1; o <= OutputCapacity(); ++o)
        if (!GetOutputName(o).empty())
            return true;
    for (int p = 0; p < ProgramCount(); ++p)
        for (int o = 1; o <= OutputCapacity(); ++o) {
            const TOutput* out = Output(p, o);
            if (out && (out->CamList().Count() > 0 || !out->AnalogValues().empty()
                        || StoredDeadTime(p, o, 0) != DeadTimeMin() || StoredDeadTime(p, o, 1) != DeadTimeMin()))
                return true;
        }
    return false;
}

// Refuses with refusalText_ while data is held. Returns false when there is no wizard or its run
// does not complete, and emits OnConfigurationChanged only after a completed run.
bool TQarn100Filter::ExecuteConfigWizard()
{
    if (HoldsData()) {
        UserInteraction().Message(std::string(refusalText_), MessageKind::Information);
        return false;
    }
    if (!wizard_ || !wizard_->Run(WizardModel(), *this))
        return false;
    OnConfigurationChanged.Emit();
    return true;
}

} // namespace kamdex
