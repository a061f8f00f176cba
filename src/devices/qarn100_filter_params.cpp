// The configuration parameters of the I/O-mapped family: texts, setting from text and the
// property tables of QARN 100, QARN 90 and ZELVO 100.
#include "devices/qarn100_filter.h"

#include "base/format.h"
#include "devices/flag_scope.h"
#include "devices/io_texts.h"
#include "devices/io_values.h"
#include "image/param_values.h"
#include "model/dead_time_mode.h"

#include <algorithm>

namespace kamdex {

namespace {

// Largest value of a 16-bit item: the record count is clamped to it, and it is the upper bound of
// the time base and PLL sync window ranges.
constexpr uint32_t kWordMaximum = 0xFFFF;
// The zero offset range is capped at this count, so its editable maximum never exceeds 16777215
// even for a larger count range.
constexpr uint32_t kLargestCountRange = 16777216;
// The interface mode parameter is offered only when the software version byte is at least this and
// no fieldbus is present.
constexpr int kInterfaceModeVersion = 36;
// The output enable map may name no input pin above this, however many input pins are free.
constexpr int kOutputEnableLastPin = 16;

std::string Number(int64_t value)
{
    return std::to_string(value);
}

// Parses through ParamNumberOrZero and truncates to 32 bits; SetParamText computes it for every
// parameter, but only numeric cases use it.
uint32_t NumberOf(const std::string& text)
{
    return static_cast<uint32_t>(ParamNumberOrZero(text));
}

// Parameters whose value is a pin map. GetParamText and SetParamText handle these through
// PinMapText and SetPinMapText before their switches. The ranges depend on the numeric order of
// the parameter ids.
bool IsPinMap(int id)
{
    return (id >= kParamProgramEnable && id <= kParamOutputEnable) || id == kParamPreset1 || id == kParamPreset2
           || id == kParamDynamicZeroShiftMap || (id >= kParamRunControlOutput && id <= kParamPllSyncOutput)
           || id == kParamFirstTeachInInput || id == kParamFirstTeachInOutput;
}

// True is listed first, then false.
std::vector<std::string> BoolChoices()
{
    return {std::string(BoolText(true)), std::string(BoolText(false))};
}

} // namespace

// Builds the pick list "not mapped" followed by "I/O<n>" for each pin from first to last, with a
// first below 1 raised to 1. For example, (3, 5) gives not mapped, I/O3, I/O4, I/O5, and (1, 0)
// gives "not mapped" alone. While listing_ is set, each (first, last) list is built once and then
// served from listedPinChoices_.
std::vector<std::string> TQarn100Filter::PinChoices(int first, int last) const
{
    // The cache is consulted only during a listing; single calls always build afresh, since pins
    // can change between calls.
    if (listing_)
        if (const auto at = listedPinChoices_.find({first, last}); at != listedPinChoices_.end())
            return at->second;
    std::vector<std::string> choices = {std::string(kNotMapped)};
    for (int pin = std::max(first, 1); pin <= last; ++pin)
        choices.push_back(Sprintf(kPinText, pin));
    if (listing_)
        listedPinChoices_.emplace(std::pair{first, last}, choices);
    return choices;
}

// Input pins lie below the outputs, after the encoder's own pins: EncoderPins()+1 ..
// MaxIo()-GetOutputs(). For example, 32 pins, 16 outputs and an encoder taking 2 pins give I/O3 ..
// I/O16.
std::vector<std::string> TQarn100Filter::FreeInputPinChoices(int id) const
{
    const int maxIo = MaxIo();
    // When the outputs take every pin, no input is left and only "not mapped" is offered.
    if (GetOutputs() >= maxIo)
        return PinChoices(1, 0);
    int last = maxIo - GetOutputs();
    if (id == kParamOutputEnable)
        last = std::min(last, kOutputEnableLastPin);
    return PinChoices(EncoderPins() + 1, last);
}

std::string TQarn100Filter::GetParamText(int id)
{
    // A pin map that the image header does not have shows as empty text.
    if (IsPinMap(id))
        return IsPresent(PinMapAddress(id)) ? PinMapText(id) : std::string();
    switch (id) {
    case kParamRecordCount: return Number(ItemWord(layout_.recordCount));
    case kParamEeromLength: return Number(ItemWord(io_.eeromLength));
    case kParamProgramCount: return Number(GetProgramCountItem());
    case kParamDeadTimeBase: return Number(GetDeadTimeBase());
    case kParamMaxIo: return Number(ItemByte(io_.maxIo));
    case kParamLogicMarks: return Number(GetLogicMarks());
    case kParamProfibusId: return Number(ItemByte(io_.profibusId));
    case kParamPresetPolarity1: return std::string(PresetPolarityText(ItemByte(io_.presetPolarity1)));
    case kParamPresetPolarity2: return std::string(PresetPolarityText(ItemByte(io_.presetPolarity2)));
    case kParamBusMode: return std::string(BusModeText(ItemByte(io_.busMode)));
    case kParamVirtualCountRange: return Number(GetVirtualResolution());
    case kParamVirtualResolutionPerTurn: return Number(ItemWord(io_.virtualResolutionPerTurn));
    case kParamVirtualTurns: return Number(ItemWord(io_.virtualTurns));
    case kParamPresetLogic: return std::string((FlagByte() & kIoFlagPresetAnd) ? kPresetAnd : kPresetOr);
    case kParamPllSyncWindow: return Number(ItemWord(io_.pllSyncWindow));
    case kParamDynamicZeroShift: return Number(ItemLong(io_.dynamicZeroShift));
    // The pre-divider is stored one less than shown: a stored 0 reads as 1. SetParamText subtracts
    // the one again.
    case kParamPreDivider: return Number(ItemByte(io_.preDivider) + 1);
    case kParamDtcFunction: return std::string(DtcFunctionText(ItemByte(io_.dtcFunction)));
    case kParamInterfaceMode: return std::string(InterfaceModeText(ItemByte(io_.interfaceMode)));
    case kParamMaxEncoderDifference: return Number(ItemByte(io_.maxEncoderDifference));
    case kParamDataInRamOnly: return std::string(BoolText((FlagByte() & kIoFlagDataInRamOnly) != 0));
    case kParamRunControlType: return std::string(RunControlTypeText(ItemByte(io_.runControlType)));
    case kParamOptionX: return Number(ItemByte(io_.optionX));
    case kParamRunControlInterval: return Number(ItemByte(io_.interfaceMode));
    default: return TQarn24Filter::GetParamText(id);
    }
}

void TQarn100Filter::SetParamText(int id, const std::string& text)
{
    // Empty text returns before SetModified, so it neither marks the model modified nor changes an
    // item.
    if (text.empty())
        return;
    SetModified(true);
    // Parsed once up front; non-numeric parameters ignore it and read `text` instead.
    const uint32_t n = NumberOf(text);
    const int type = GetEncoderType();
    if (IsPinMap(id)) {
        SetPinMapText(id, text);
        // A new pin map changes which pins are taken, so labels and row marks are rebuilt at once.
        RefreshPins();
        return;
    }
    switch (id) {
    case kParamZeroOffset:
    case kParamIncrementalStart: SetZeroOffset(n); return;
    case kParamCountRange: SetCountRange(n); return;
    case kParamVirtualResolution:
    case kParamVirtualCountRange: SetVirtualResolution(n); return;
    case kParamAngleTimeBase: SetAngleTimeBase(n); return;
    case kParamDynamicZeroShift: SetItemLong(io_.dynamicZeroShift, n); return;
    // The record count item is 16 bits wide; larger numbers are clamped to 65535 rather than
    // wrapped.
    case kParamRecordCount: SetRecordCount(static_cast<int>(std::min(n, kWordMaximum))); return;
    case kParamTurnCount: SetTurnCount(n); return;
    case kParamEeromLength: SetItemWord(io_.eeromLength, n); return;
    case kParamVirtualResolutionPerTurn: SetItemWord(io_.virtualResolutionPerTurn, n); return;
    case kParamVirtualTurns: SetItemWord(io_.virtualTurns, n); return;
    case kParamPllSyncWindow: SetItemWord(io_.pllSyncWindow, n); return;
    case kParamDeadTimeBase:
        SetItemWord(io_.deadTimeBase, n);
        // The index is kept in step with the stored base, so the model shows dead times by the new
        // base. Microseconds not matching a listed base are mapped however
        // TimeBaseIndexOfMicroseconds decides.
        deadTimeBaseIndex_ = TimeBaseIndexOfMicroseconds(static_cast<int>(n));
        return;
    case kParamEncoderResolution:
        // For other encoder types the break hands the value to the base class, and the check after
        // it still refreshes the pins.
        if (IsIncrementalEncoder(type)) {
            SetEncoderResolution(n);
            RefreshPins();
            return;
        }
        break;
    case kParamMaxIo: SetItemByte(io_.maxIo, n); RefreshPins(); return;
    case kParamOutputs: SetOutputs(static_cast<int>(n)); RefreshPins(); return;
    case kParamProgramCount:
        // The program count item is a word or a byte, as the layout says.
        if (io_.programCountWidth == 2)
            SetItemWord(io_.programCount, n);
        else
            SetItemByte(io_.programCount, n);
        return;
    case kParamLogicMarks: SetItemByte(io_.logicMarks, n); return;
    case kParamProfibusId: SetItemByte(io_.profibusId, n); return;
    case kParamMaxEncoderDifference: SetItemByte(io_.maxEncoderDifference, n); return;
    case kParamOptionX: SetItemByte(io_.optionX, n); return;
    case kParamRunControlInterval: SetItemByte(io_.interfaceMode, n); return;
    // Shown values 0 and 1 both store 0, so a zero entry never underflows.
    case kParamPreDivider: SetItemByte(io_.preDivider, n > 0 ? n - 1 : 0); return;
    case kParamPresetPolarity1: SetItemByte(io_.presetPolarity1, static_cast<uint32_t>(PresetPolarityOfText(text))); return;
    case kParamPresetPolarity2: SetItemByte(io_.presetPolarity2, static_cast<uint32_t>(PresetPolarityOfText(text))); return;
    case kParamBusMode: SetItemByte(io_.busMode, static_cast<uint32_t>(BusModeOfText(text))); return;
    case kParamDtcFunction: SetItemByte(io_.dtcFunction, static_cast<uint32_t>(DtcFunctionOfText(text))); return;
    case kParamInterfaceMode: SetItemByte(io_.interfaceMode, static_cast<uint32_t>(InterfaceModeOfText(text))); return;
    case kParamRunControlType: SetItemByte(io_.runControlType, static_cast<uint32_t>(RunControlTypeOfText(text))); return;
    // Any text other than the AND text clears the bit, which reads back as OR.
    case kParamPresetLogic: SetFlagBits(kIoFlagPresetAnd, text == kPresetAnd); return;
    case kParamDataInRamOnly: SetFlagBits(kIoFlagDataInRamOnly, ParseBool(text)); return;
    default: break;
    }
    // Parameters not handled here go to the QARN 24 handling. Encoder type, resolution, dead-time
    // mode and angle-time outputs afterwards refresh the pins, because the encoder's pins and the
    // output kinds follow from them.
    TQarn24Filter::SetParamText(id, text);
    if (id == kParamEncoderType || id == kParamEncoderResolution || id == kParamDeadTimeMode
        || id == kParamAngleTimeOutputs)
        RefreshPins();
}

void TQarn100Filter::RefreshPins()
{
    // Without an image nothing is rebuilt; the labels are rebuilt before the rows are marked.
    if (!image_)
        return;
    RebuildPinLabels();
    MarkPins();
}

TConfigParamProps TQarn100Filter::GetParamProps(int id)
{
    RefreshPins();
    return IoParamProps(id);
}

std::vector<TConfigParamProps> TQarn100Filter::GetParamPropsOf(const std::vector<int>& ids)
{
    // One refresh serves the whole list; IoParamProps itself does not refresh.
    RefreshPins();
    std::vector<TConfigParamProps> props;
    props.reserve(ids.size());
    {
        listedPinChoices_.clear();
        // The scope object holds listing_ for the loop only, so PinChoices caches lists just while
        // these properties are built.
        TFlagScope listing(listing_);
        for (const int id : ids)
            props.push_back(IoParamProps(id));
    }
    // The cache is dropped again so it never outlives the listing it was made for.
    listedPinChoices_.clear();
    return props;
}

// Properties of one parameter from the encoder type and header items. `show` sets availability and
// category, and `editable` clears ReadOnly and sets the range. A parameter with no case here, and
// no program or output enable id, is returned with default properties.
TConfigParamProps TQarn100Filter::IoParamProps(int id)
{
    TConfigParamProps p;
    const int type = GetEncoderType();
    const bool absolute = ReportsAbsolutePosition(type);
    const bool counting = IsCountingEncoder(type);
    const auto is = [type](std::initializer_list<int> types) {
        return std::find(types.begin(), types.end(), type) != types.end();
    };
    const auto show = [&p](bool available, uint8_t category) {
        p.Available = available;
        p.Category = category;
    };
    const auto editable = [&p](int32_t minimum, uint32_t maximum) {
        p.ReadOnly = false;
        p.SetRange(minimum, maximum);
    };
    // Last value of a count range: 4096 gives 4095, and 0 gives 0 instead of wrapping to
    // 0xFFFFFFFF.
    const auto lastOf = [](uint32_t range) { return range ? range - 1 : 0; };

    switch (id) {
    case kParamDeviceType:
    case kParamRecordCount:
    case kParamLogicInputs:
    case kParamEeromLength:
    case kParamMaxIo:
        show(true, 0);
        p.Hardware = true;
        break;
    case kParamOutputs:
    case kParamAngleTimeOutputs:
    case kParamProgramCount:
        show(true, 0);
        break;
    case kParamZeroOffset:
        show(absolute, 1);
        // For example, a count range of 33554432 is capped to 16777216, giving the range 0 ..
        // 16777215.
        editable(0, lastOf(std::min(GetCountRange(), kLargestCountRange)));
        break;
    case kParamCountRange: show(counting, kWizardCategory); break;
    case kParamEncoderResolution:
        show(IsAbsoluteEncoder(type) || IsIncrementalEncoder(type), kWizardCategory);
        p.Hardware = true;
        break;
    case kParamEncoderType:
        show(true, kWizardCategory);
        p.Hardware = true;
        p.Rebuild = true;
        break;
    case kParamDeadTimeMode: show(true, kWizardCategory); break;
    case kParamDisplayFactor:
        show(true, 2);
        editable(0, 9999);
        break;
    case kParamTurnDirection:
        show(true, 2);
        p.SetChoices({std::string(TurnDirectionName(0)), std::string(TurnDirectionName(1))});
        break;
    case kParamVirtualResolution: show(absolute, kWizardCategory); break;
    case kParamEncoderMonitoring:
        show(is({kEncoderAbsoluteParallel, kEncoderSsiSingleturn}), 2);
        p.SetChoices(BoolChoices());
        break;
    case kParamTurnCount:
        show(type == kEncoderSsiMultiturn, kWizardCategory);
        p.Hardware = true;
        break;
    case kParamSerialNumber:
        show(true, 0);
        editable(0, 99999999);
        break;
    case kParamTimeBase:
        show(IsTimerEncoder(type), 0);
        editable(1, kWordMaximum);
        break;
    case kParamProfibusId:
        show(FieldbusPresent(), 1);
        editable(0, 126);
        break;
    case kParamIncrementalStart:
        show(counting, 1);
        editable(0, lastOf(GetCountRange()));
        break;
    case kParamAngleTimeBase:
        show(GetAngleTimeOutputCount() > 0, 1);
        // The range is set without `editable`, so ReadOnly keeps its default.
        p.SetRange(100, 2000);
        break;
    case kParamDeadTimeBase: show(GetDeadTimeMode() != kDeadTimeNone, 0); break;
    case kParamCountEnable:
        show(IsIncrementalEncoder(type) || IsTimerEncoder(type), 2);
        p.SetChoices(FreeInputPinChoices(id));
        break;
    case kParamPreset1:
    case kParamPreset2:
        show(counting, 2);
        p.SetChoices(FreeInputPinChoices(id));
        break;
    case kParamPresetLogic:
        show(counting, 2);
        p.SetChoices(PresetLogicChoices());
        break;
    case kParamPresetPolarity1:
    case kParamPresetPolarity2:
        show(counting, 2);
        p.SetChoices(PresetPolarityChoices());
        break;
    case kParamBusMode:
        show(FieldbusPresent(), 2);
        p.SetChoices(BusModeChoices());
        break;
    case kParamVirtualCountRange: show(IsIncrementalEncoder(type) || type == kEncoderPll, kWizardCategory); break;
    case kParamVirtualResolutionPerTurn:
    case kParamVirtualTurns: show(type == kEncoderSsiMultiturn, kWizardCategory); break;
    case kParamDynamicZeroShiftMap:
        show(absolute, 2);
        p.SetChoices(FreeInputPinChoices(id));
        break;
    case kParamRunControlOutput: {
        show(true, 2);
        // The run control output may name any output pin of the device, so the list is built from
        // IsOutputPin over pins 1 .. MaxIo().
        std::vector<std::string> choices = {std::string(kNotMapped)};
        for (int pin = 1; pin <= MaxIo(); ++pin)
            if (IsOutputPin(pin))
                choices.push_back(Sprintf(kPinText, pin));
        p.SetChoices(std::move(choices));
        break;
    }
    case kParamPllInitiator:
        show(type == kEncoderPll, 2);
        p.SetChoices(FreeInputPinChoices(id));
        break;
    case kParamPllSyncOutput:
        show(type == kEncoderPll, 2);
        // GetOutputCount is every pin, so the PLL sync output may name any row, input or output.
        p.SetChoices(PinChoices(1, GetOutputCount()));
        break;
    case kParamPllSyncWindow:
        show(type == kEncoderPll, 1);
        editable(0, kWordMaximum);
        break;
    case kParamPreDivider:
        show(IsIncrementalEncoder(type), 1);
        editable(1, 100);
        break;
    case kParamDtcFunction:
        show(!IsTimerEncoder(type), 2);
        p.SetChoices(DtcFunctionChoices());
        break;
    case kParamInterfaceMode:
        // Needs the software version at or above 36 and no fieldbus.
        show(ItemByte(layout_.softwareVersion) >= kInterfaceModeVersion && !FieldbusPresent(), 2);
        p.SetChoices(InterfaceModeChoices());
        break;
    case kParamMaxEncoderDifference:
        show(GetEncoderMonitoring(), 2);
        p.SetChoices(MaxEncoderDifferenceChoices());
        break;
    case kParamDataInRamOnly:
        show((FlagByte() & kIoFlagDataInRamOnlyEnabled) != 0, 2);
        p.SetChoices(BoolChoices());
        break;
    case kParamRunControlType:
        show(true, 2);
        p.SetChoices(RunControlTypeChoices());
        break;
    case kParamOptionX:
        show(true, 1);
        editable(0, 255);
        break;
    default:
        // Covers program enable through the last program bit in use, kParamProgramBit1 +
        // programBitCount - 1, relying on the order of the ids. Bits beyond the count keep default
        // properties.
        if (id >= kParamProgramEnable && id < kParamProgramBit1 + io_.programBitCount) {
            show(true, 2);
            p.SetChoices(FreeInputPinChoices(id));
        } else if (id == kParamOutputEnable) {
            show(true, 2);
            p.SetChoices(FreeInputPinChoices(id));
        }
        break;
    }
    return p;
}

// QARN 90 lacks these five parameters: they return default properties. Every other parameter is
// handled as for QARN 100.
TConfigParamProps TQarn90Filter::IoParamProps(int id)
{
    switch (id) {
    case kParamMaxEncoderDifference:
    case kParamDataInRamOnly:
    case kParamRunControlType:
    case kParamOptionX:
    case kParamInterfaceMode:
        RefreshPins();
        return {};
    default:
        return TQarn100Filter::IoParamProps(id);
    }
}

// ZELVO 100 maps no pins, so its pin maps and the preset, PLL and dynamic zero shift items return
// default properties.
TConfigParamProps TZelvo100Filter::IoParamProps(int id)
{
    switch (id) {
    case kParamProgramEnable:
    case kParamProgramStart:
    case kParamCountEnable:
    case kParamOutputEnable:
    case kParamPreset1:
    case kParamPreset2:
    case kParamPresetPolarity1:
    case kParamPresetPolarity2:
    case kParamDynamicZeroShiftMap:
    case kParamPllInitiator:
    case kParamPllSyncOutput:
    case kParamPllSyncWindow:
    case kParamDynamicZeroShift:
    case kParamInterfaceMode:
    case kParamOptionX:
        RefreshPins();
        return {};
    case kParamRunControlOutput: {
        TConfigParamProps p = TQarn100Filter::IoParamProps(id);
        // Rows are plain outputs here, so the run control output offers pins 1 .. 16 instead of
        // scanning for output pins.
        p.SetChoices(PinChoices(1, 16));
        return p;
    }
    // The run control interval is built directly: available in category 1 and editable 0 .. 255
    // whatever the encoder type.
    case kParamRunControlInterval: {
        RefreshPins();
        TConfigParamProps p;
        p.Available = true;
        p.Category = 1;
        p.ReadOnly = false;
        p.SetRange(0, 255);
        return p;
    }
    default:
        // Program bits in use are hidden like the other pin maps. Ids past them fall to the base,
        // which leaves them unavailable.
        if (id >= kParamProgramBit1 && id < kParamProgramBit1 + io_.programBitCount) {
            RefreshPins();
            return {};
        }
        return TQarn100Filter::IoParamProps(id);
    }
}

} // namespace kamdex
