/*
 * Maps the device image onto a model for a device whose encoder type is always reported as 6
 * (kSsiDsi) and cannot be changed. It also sets up that device's own parameter set, which starts
 * from an empty property set rather than from the base's. Parameters left out of the switch are
 * absent.
 */
#include "devices/qarn7_filter.h"

#include "devices/choice_lists.h"

namespace kamdex {

namespace {

constexpr int kSsiDsi = 6;
constexpr uint32_t kLargestWord = 0xFFFF;

} // namespace

int TQarn7Filter::GetEncoderType() const
{
    // The value is fixed, so every choice that depends on the encoder type sees the SSI/DSI type.
    return kSsiDsi;
}

void TQarn7Filter::SetEncoderType(int)
{
}

TConfigParamProps TQarn7Filter::GetParamProps(int id)
{
    // Every parameter not listed here is absent.
    TConfigParamProps p;
    const uint32_t positions = GetPositionRange();
    // The editable range runs from 0 to one below the position range, which is read once per call;
    // 4096 positions give 0..4095. The helper also sets the page category.
    const auto editable = [&p, positions](uint8_t category) {
        p.ReadOnly = false;
        p.SetRange(0, positions ? positions - 1 : 0);
        p.Category = category;
    };
    switch (id) {
    case kParamSoftwareVersion:
    case kParamRecordCount:
    case kParamDeadTimeMode:
    case kParamDirectionOutputs:
    case kParamStoreNames:
    case kParamEncoderResolution:       // the encoder is absolute
        p.Available = true;
        break;
    case kParamDeviceType:
    case kParamOutputs:
    case kParamLockedOutputs:
    case kParamEncoderType:
    case kParamRunControl:
        p.Available = true;
        p.Hardware = true;
        break;
    case kParamZeroOffset:
        p.Available = true;
        editable(1);
        break;
    case kParamPartialDeadTimeStart:
    case kParamPartialDeadTimeStop: {
        const uint32_t stop = ItemWord(layout_.partialDeadTimeStop);
        p.Available = stop != 0 && stop < GetCountRange();
        editable(0);
        break;
    }
    case kParamDisplayFactor:
        p.Available = true;
        p.ReadOnly = false;
        // The display factor runs from 2 to 65535, unlike the zero-based ranges of the helper.
        p.SetRange(2, kLargestWord);
        p.Category = 1;
        break;
    case kParamLanguage:
        p.Available = true;
        p.SetChoices(AllLanguageNames());
        p.Category = 2;
        break;
    default:
        break;
    }
    return p;
}

} // namespace kamdex
