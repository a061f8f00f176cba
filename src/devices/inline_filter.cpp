/*
 * Adapts the eight-byte family's filter to the bus-coupler model. It overrides how the count range
 * is read and written, which parameters follow a change of another, and which choices and ranges
 * the parameter dialog offers. The encoder type drives all three: SetParamText fills resolution,
 * turns, count range and virtual resolution from it, GetCountRange derives the range from it, and
 * GetParamProps locks or bounds the count range by it. Everything else falls back to
 * TQarn24Filter.
 */
#include "devices/inline_filter.h"

#include "devices/choice_lists.h"
#include "devices/texts.h"
#include "image/encoder_type.h"
#include "image/param_values.h"
#include "model/dead_time_mode.h"

#include <algorithm>
#include <cstdint>

namespace kamdex {

namespace {

constexpr uint8_t kTurnExponent = 57;
// 2^24, the fixed count range reported with kEncoderIncremental16M24V; the highest value the
// dialog lets the user enter for it is one less.
constexpr uint32_t kFullRange = 16777216;

// What choosing an absolute encoder sets: resolution and turns.
constexpr uint32_t kMultiturnResolution = 4096;
constexpr uint32_t kMultiturnTurns = 4096;
constexpr uint32_t kSingleturnResolution = 1024;

constexpr uint32_t kLargestIncrementalRange = 4096;
constexpr uint32_t kLargestWord = 0xFFFF;

} // namespace

TInlineFilter::TInlineFilter(int programs, int outputs) : TQarn24Filter(programs, outputs)
{
    layout_.analogOutputs = kAbsent;
    layout_.highDynamicOutputs = kAbsent;
    layout_.turnCount = kTurnExponent;
}

uint32_t TInlineFilter::GetCountRange() const
{
    switch (GetEncoderType()) {
    case kEncoderSsiMultiturn: {
        // Computed in 64 bits and capped at UINT32_MAX so a large product cannot wrap; 4096 steps
        // times 4096 turns gives 16777216.
        const uint64_t range = uint64_t{GetEncoderResolution()} * GetTurnCount();
        return static_cast<uint32_t>(std::min<uint64_t>(range, UINT32_MAX));
    }
    case kEncoderIncremental16M24V:
        return kFullRange;
    default:
        return TQarn24Filter::GetCountRange();
    }
}

void TInlineFilter::SetCountRange(uint32_t value)
{
    // That encoder's range is fixed at kFullRange, so a written value is dropped. Otherwise only
    // the low 16 bits are kept: 70000 is stored as 4464.
    if (GetEncoderType() == kEncoderIncremental16M24V)
        return;
    SetItemWord(layout_.countRange, value & kLargestWord);
}

void TInlineFilter::SetParamText(int id, const std::string& text)
{
    // The base class stores the text first, so the follow-up steps below read the new value.
    TQarn24Filter::SetParamText(id, text);
    switch (id) {
    case kParamCountRange:
        // With "SSI multiturn" the count range is made from the resolution, not the other way.
        if (GetEncoderType() != kEncoderSsiMultiturn)
            SetEncoderResolution(GetCountRange());
        break;
    case kParamOutputs: {
        const int outputs = GetOutputs();
        // Angle-time cams exist with 16, 24 and 48 outputs only.
        if (outputs != 16 && outputs != 24 && outputs != 48) {
            SetAngleTimeOutputCount(0);
            UserInteraction().Message(std::string(kAngleTimeOutputsReset), MessageKind::Information);
        }
        break;
    }
    case kParamEncoderType: {
        const int type = GetEncoderType();
        // Resolution and turns are set before the count range because the range is written as
        // their product: singleturn gives 1024 x 1 = 1024, and the virtual resolution then also
        // becomes 1024.
        if (ReportsAbsolutePosition(type)) {
            const bool multiturn = type == kEncoderSsiMultiturn;
            SetEncoderResolution(multiturn ? kMultiturnResolution : kSingleturnResolution);
            SetTurnCount(multiturn ? kMultiturnTurns : 1);
            SetCountRange(GetEncoderResolution() * GetTurnCount());
            SetVirtualResolution(GetEncoderResolution());
        } else {
            // An encoder that reports no absolute position gets its zero offset cleared, and the
            // user is told.
            SetZeroOffset(0);
            UserInteraction().Message(std::string(kZeroShiftReset), MessageKind::Information);
        }
        break;
    }
    default:
        break;
    }
}

TConfigParamProps TInlineFilter::GetParamProps(int id)
{
    TConfigParamProps p = TQarn24Filter::GetParamProps(id);
    const int type = GetEncoderType();
    switch (id) {
    case kParamCountRange:
        // With this encoder the range follows from resolution and turns, so the dialog may not
        // edit it.
        if (type == kEncoderSsiMultiturn) {
            p.ReadOnly = true;
        } else {
            p.ReadOnly = false;
            // "inc. 16777216(24V)" counts 24 bits.
            p.SetRange(0, type == kEncoderIncremental24V ? kLargestIncrementalRange
                          : type == kEncoderIncremental16M24V ? kFullRange - 1 : p.Maximum);
        }
        break;
    case kParamEncoderResolution:
        // With multiturn the resolution props stay as the base class gives them.
        if (type != kEncoderSsiMultiturn)
            p.SetChoices(NumberTexts({256, 360, 512, 720, 1000, 1024, 2048, 3600, 4096, 7200}));
        break;
    case kParamOutputs:
        p.SetChoices(NumberTexts({24, 32, 40, 48, 64}));
        break;
    case kParamRecordCount:
        p.Available = true;
        break;
    case kParamEncoderType:
        p.SetChoices({std::string(EncoderTypeName(kEncoderSsiSingleturn)),
                      std::string(EncoderTypeName(kEncoderSsiMultiturn)),
                      std::string(EncoderTypeName(kEncoderIncremental24V)),
                      std::string(EncoderTypeName(kEncoderIncremental16M24V)),
                      std::string(EncoderTypeName(kEncoderTimer))});
        break;
    case kParamDeadTimeMode:
        p.SetChoices({std::string(DeadTimeModeName(kDeadTimeNone)), std::string(DeadTimeModeName(kDeadTimeBitwise)),
                      std::string(DeadTimeModeName(kDeadTimeBlockwise)),
                      std::string(DeadTimeModeName(kDeadTimeBlockwiseOnOff))});
        break;
    case kParamVirtualResolution:
        p.SetRange(0, kLargestWord);
        break;
    case kParamAngleTimeOutputs:
        // 32 angle-time outputs are offered only with 48 outputs.
        p.SetChoices(GetOutputs() == 48 ? NumberTexts({0, 16, 32}) : NumberTexts({0, 16}));
        break;
    case kParamLogicInputs:
        p.SetChoices(NumberTexts({0, 16}));
        break;
    default:
        break;
    }
    return p;
}

} // namespace kamdex
