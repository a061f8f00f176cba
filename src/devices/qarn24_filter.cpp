// The header items and parameters of the eight-byte record family.
#include "devices/qarn24_filter.h"

#include "base/text.h"
#include "devices/choice_lists.h"
#include "image/encoder_type.h"
#include "image/param_values.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kamdex {

namespace {

// Header positions of the family; everything not listed keeps the base position. The family has
// no language, net ID, partial dead-time window, slow-down cams or fieldbus block.
constexpr HeaderLayout kLayout = {
    .countRange = 4, .outputs = 7, .encoderResolution = 10, .encoderTypeCode = 12, .language = kAbsent,
    .partialDeadTimeStart = kAbsent, .partialDeadTimeStop = kAbsent, .netId = kAbsent,
    .directionOutputs = kAbsent, .logicInputs = 24, .virtualResolution = 25, .displayFactor = 27,
    .fieldbus = kAbsent, .slowDownCamA = kAbsent, .slowDownCamB = kAbsent, .analogOutputs = 30,
    .angleTimeOutputs = 31, .angleTimeBase = 52, .versionNumber = 48, .serialNumber = 50,
    .highDynamicOutputs = 54, .recordStart = 96, .recordSize = 8,
};

// Bit 0 of this byte switches encoder monitoring on; byte 12 then holds the monitoring frame.
constexpr uint8_t kEncoderMonitoring = 29;
constexpr int kMonitoringFrameModulus = 100;
// Flags byte.
constexpr int kFlagTurnDirection = 7;
constexpr int kFlagDirectionOutputs = 6;

// The encoder type of each code of byte 12; a type without a code ("SSI/DSI") is stored as 0.
constexpr std::array<int, 12> kTypeOfCode = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};

constexpr uint32_t kLargestWord = 0xFFFF;
constexpr int kLogicTargets = 16;

std::string Number(int64_t value)
{
    return std::to_string(value);
}

} // namespace

TQarn24Filter::TQarn24Filter(int programs, int outputs) : TQarnFilter(programs, outputs)
{
    layout_ = kLayout;
    nameLength_ = kNameChars;
    namesCostRecords_ = false;
    SetDirectionMode(1);
    TQarnFilter::SetStoreNames(true);
}

// --- header items ---

uint32_t TQarn24Filter::GetCountRange() const
{
    return ItemWord(layout_.countRange);
}

void TQarn24Filter::SetCountRange(uint32_t value)
{
    SetItemWord(layout_.countRange, value);
}

int TQarn24Filter::GetEncoderType() const
{
    if (GetEncoderMonitoring())
        return 1;
    const uint8_t code = ItemByte(layout_.encoderTypeCode);
    return code < kTypeOfCode.size() ? kTypeOfCode[code] : 0;
}

void TQarn24Filter::SetEncoderType(int type)
{
    // While encoder monitoring is on the byte holds the monitoring frame.
    if (GetEncoderMonitoring())
        return;
    const auto code = std::find(kTypeOfCode.begin() + 1, kTypeOfCode.end(), type);
    SetItemByte(layout_.encoderTypeCode, code == kTypeOfCode.end() ? 0 : static_cast<uint32_t>(code - kTypeOfCode.begin()));
}

uint32_t TQarn24Filter::GetEncoderResolution() const
{
    return ItemWord(layout_.encoderResolution);
}

void TQarn24Filter::SetEncoderResolution(uint32_t value)
{
    SetItemWord(layout_.encoderResolution, value);
}

int TQarn24Filter::GetTurnDirection() const
{
    return FlagBit(kFlagTurnDirection) ? 1 : 0;
}

void TQarn24Filter::SetTurnDirection(int direction)
{
    SetFlagBit(kFlagTurnDirection, direction != 0);
}

bool TQarn24Filter::GetDirectionOutputs() const
{
    return FlagBit(kFlagDirectionOutputs);
}

void TQarn24Filter::SetDirectionOutputs(bool on)
{
    SetFlagBit(kFlagDirectionOutputs, on);
}

bool TQarn24Filter::GetEncoderMonitoring() const
{
    return (ItemByte(kEncoderMonitoring) & 1) != 0;
}

void TQarn24Filter::SetEncoderMonitoring(bool on)
{
    const uint8_t item = ItemByte(kEncoderMonitoring);
    SetItemByte(kEncoderMonitoring, on ? (item | 1u) : (item & ~1u));
}

uint32_t TQarn24Filter::GetEncoderMonitoringWindow() const
{
    return ItemByte(layout_.encoderTypeCode) % kMonitoringFrameModulus;
}

bool TQarn24Filter::GetRunControl() const
{
    return false;
}

void TQarn24Filter::SetRunControl(bool)
{
}

bool TQarn24Filter::GetStoreNames() const
{
    return true;
}

void TQarn24Filter::SetStoreNames(bool)
{
    // The family always stores its names.
    TQarnFilter::SetStoreNames(true);
}

bool TQarn24Filter::GetSpeedDisplay() const
{
    return true;
}

int TQarn24Filter::GetLastProgram() const
{
    return 0;
}

void TQarn24Filter::SetLastProgram(int)
{
}

void TQarn24Filter::SetAngleTimeOutputCount(int count)
{
    TQarnFilter::SetAngleTimeOutputCount(count);
    MarkAngleTimeOutputs();
}

void TQarn24Filter::MarkAngleTimeOutputs()
{
    const int angleTime = GetAngleTimeOutputCount();
    for (int o = 1; o <= OutputCapacity(); ++o) {
        const uint8_t flags = OutputFlags(o);
        SetOutputFlags(o, o <= angleTime ? (flags | kOutputFlagAngleTime) : (flags & ~kOutputFlagAngleTime));
    }
}

uint32_t TQarn24Filter::GetPositionRange() const
{
    switch (GetEncoderType()) {
    case 1:     // absolute parallel
    case 3:     // SSI singleturn
    case 4:     // DSI, an absolute single-turn encoder as well
        return GetVirtualResolution();
    case 2:     // incremental(24V)
    case 8:     // inc. 16777216(24V)
    case 9:     // incremental(422)
    case 10: {  // incremental 16777216(422)
        const uint32_t resolution = GetEncoderResolution();
        if (resolution == 0)
            return 0;
        const uint64_t range = uint64_t{GetVirtualResolution()} * GetCountRange() / resolution;
        return static_cast<uint32_t>(std::min<uint64_t>(range, UINT32_MAX));
    }
    case 5:     // Timer
    case 7:     // SSI multiturn
    case 11:    // Timer 16777216
    case 12:    // PLL: the positions the loop generates over the count range
        return GetCountRange();
    default:
        return 0;
    }
}

int TQarn24Filter::UsedRecordCount() const
{
    int names = 0;
    for (int k = 1; k <= OutputsInImage(); ++k) {
        const size_t length = std::min<size_t>(Utf8Length(GetOutputName(k)), kNameChars);
        if (length > 0)
            names += static_cast<int>(length) / kNameChunkChars + 1;
    }
    return TQarnFilter::UsedRecordCount() - NameRecordCount() + names;
}

TLogicGeometry TQarn24Filter::LogicRecordGeometry() const
{
    TLogicGeometry geometry = TQarnFilter::LogicRecordGeometry();
    geometry.module[0] = static_cast<uint16_t>(GetLogicInputCount());
    // A logic record has four bits for its target.
    geometry.module[1] = static_cast<uint16_t>(std::min(EffectiveOutputs(), kLogicTargets));
    return geometry;
}

// --- parameters ---

std::vector<std::pair<std::string, int>> TQarn24Filter::RecordCountChoices() const
{
    // Shown as with names stored although the family's names do not take the last 64 records.
    return kamdex::RecordCountChoices(RecordCount(), {{500, 436}, {1000, 936}, {2000, 1936}}, true);
}

std::string TQarn24Filter::GetParamText(int id)
{
    if (id == kParamRecordCount)
        return Number(std::max(0, RecordCount() - kNameRecords));
    return TQarnFilter::GetParamText(id);
}

void TQarn24Filter::SetParamText(int id, const std::string& text)
{
    if (id == kParamRecordCount) {
        SetModified(true);
        int count = -1;
        for (const auto& [choice, records] : RecordCountChoices())
            if (choice == text)
                count = records;
        // A typed number means what the page shows: the record count less 64.
        if (count < 0)
            count = static_cast<int>(std::clamp<int64_t>(ParamNumberOrZero(text) + kNameRecords, 0, kLargestWord));
        SetRecordCount(count);
        return;
    }
    TQarnFilter::SetParamText(id, text);
    const int type = GetEncoderType();
    if (id == kParamEncoderResolution && ReportsAbsolutePosition(type)) {
        const uint32_t resolution = GetEncoderResolution();
        SetCountRange(resolution);
        SetVirtualResolution(resolution);
    } else if (id == kParamTimeBase && type == kEncoderTimer) {
        // For "Timer" the resolution is the time base.
        SetVirtualResolution(GetEncoderResolution());
    }
}

uint32_t TQarn24Filter::LargestZeroOffset() const
{
    return kLargestWord;
}

TConfigParamProps TQarn24Filter::GetParamProps(int id)
{
    TConfigParamProps p = TQarnFilter::GetParamProps(id);
    switch (id) {
    case kParamEncoderType:
        p.Available = true;
        p.Choices.clear();
        p.Style = EditStyle::FreeText;
        p.ReadOnly = true;
        p.Hardware = true;
        break;
    case kParamVirtualResolution:
        p.Available = true;
        p.ReadOnly = false;
        p.SetRange(2, kVirtualResolutionMaximum);
        break;
    case kParamCountRange:
        if (!p.ReadOnly)
            p.SetRange(0, kLargestWord);
        break;
    case kParamZeroOffset:
        // Never more than the item keeps.
        p.Maximum = std::min(p.Maximum, LargestZeroOffset());
        break;
    default:
        break;
    }
    return p;
}

} // namespace kamdex
