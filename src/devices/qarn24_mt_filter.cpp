// The multiturn variants of the eight-byte record family.
#include "devices/qarn24_filter.h"

#include "base/format.h"
#include "devices/choice_lists.h"
#include "devices/eight_byte_record.h"
#include "image/encoder_type.h"
#include "image/param_values.h"

#include <algorithm>

namespace kamdex {

namespace {

// Bits 16..23 of the count range (with "SSI multiturn") and of the zero shift, and the number of
// turns as a plain word.
constexpr uint8_t kCountRangeHigh = 55;
// Bits 16..23 of a 24-bit value are kept in these bytes, and the low 16 bits in the header item.
// Example: a count range of 65536 keeps 0 in the word and 1 in byte 55.
constexpr uint8_t kZeroOffsetHigh = 56;
constexpr uint8_t kTurns = 57;
constexpr uint32_t kFullRange = 16777216;      // 4096 turns of 4096 steps; stored as 0
constexpr uint32_t kLargestTurns = 4096;
constexpr uint32_t kLargestResolution = 4096;
constexpr uint32_t kLargestZeroOffset = 0xFFFFFF;
constexpr uint32_t kLargestDisplayFactor = 0xFFFF;

} // namespace

// Adds nothing to the base construction. Only the multiturn handling of count range, zero shift
// and turns differs.
TQarn24MTFilter::TQarn24MTFilter(int programs, int outputs) : TQarn24Filter(programs, outputs)
{
}

uint32_t TQarn24MTFilter::GetCountRange() const
{
    // The count range is found in a different place for each encoder type. With "SSI multiturn" it
    // is a 24-bit split value in which 0 stands for the full range. The 16M incremental type
    // always has the full range. Every other type reads the plain word.
    switch (GetEncoderType()) {
    case kEncoderSsiMultiturn: {
        const uint32_t range = GetSplitValue(image_.get(), layout_.countRange, kCountRangeHigh);
        return range == 0 ? kFullRange : range;
    }
    case kEncoderIncremental16M24V:
        return kFullRange;
    default:
        return ItemWord(layout_.countRange);
    }
}

void TQarn24MTFilter::SetCountRange(uint32_t value)
{
    switch (GetEncoderType()) {
    case kEncoderSsiMultiturn:
        // 16777216 does not fit 24 bits and is kept as 0.
        SetSplitValue(image_.get(), layout_.countRange, kCountRangeHigh, value >= kFullRange ? 0 : value);
        break;
    // The 16M incremental type has a fixed range, so a written value is dropped.
    case kEncoderIncremental16M24V:
        break;
    default:
        SetItemWord(layout_.countRange, value);
        break;
    }
}

uint32_t TQarn24MTFilter::GetZeroOffset() const
{
    return GetSplitValue(image_.get(), layout_.zeroOffset, kZeroOffsetHigh);
}

void TQarn24MTFilter::SetZeroOffset(uint32_t value)
{
    SetSplitValue(image_.get(), layout_.zeroOffset, kZeroOffsetHigh, value);
}

uint32_t TQarn24MTFilter::GetTurnCount() const
{
    // Without an image the filter reports one turn, so products with the resolution stay
    // meaningful.
    return image_ ? ItemWord(kTurns) : 1;
}

void TQarn24MTFilter::SetTurnCount(uint32_t turns)
{
    // The turns are stored before the count range is worked out, because the count range follows
    // from them. Example: 1024 turns × 360 steps gives 368640. 4096 × 4096 hits the 16777216 cap,
    // which SetCountRange stores as 0 under "SSI multiturn".
    SetItemWord(kTurns, turns);
    const uint64_t range = uint64_t{turns} * GetEncoderResolution();
    SetCountRange(static_cast<uint32_t>(std::min<uint64_t>(range, kFullRange)));
}

uint32_t TQarn24MTFilter::GetMaxTurns() const
{
    return kLargestTurns;
}

uint32_t TQarn24MTFilter::LargestZeroOffset() const
{
    return kLargestZeroOffset;
}

uint32_t TQarn24MTFilter::GetPositionRange() const
{
    // Absolute single-turn types have no turns, so their virtual resolution is the position range.
    // The counting types use the count range. Unlisted types give 0.
    switch (GetEncoderType()) {
    case 1:     // absolute parallel
    case 3:     // SSI singleturn
    case 4:     // DSI, an absolute single-turn encoder as well
        return GetVirtualResolution();
    case 2: case 5: case 7: case 8: case 9: case 10: case 11:
    case 12:    // PLL: the positions the loop generates over the count range
        return GetCountRange();
    default:
        return 0;
    }
}

std::string TQarn24MTFilter::InfoLine() const
{
    // The base line is rewritten only for types that report an absolute position, and only when it
    // ends exactly in " <position range> <mode>". Example: " 4096 mode" becomes " 65536 mode" for
    // a count range of 65536. Otherwise the line is returned unchanged.
    const std::string line = TQarn24Filter::InfoLine();
    if (!ReportsAbsolutePosition(GetEncoderType()))
        return line;
    // The line ends with the position range and the dead-time mode; absolute encoders show the
    // count range there.
    const std::string_view mode = DeadTimeModeName(GetDeadTimeMode());
    const std::string tail = Sprintf(" %d %s", GetPositionRange(), mode);
    if (!line.ends_with(tail))
        return line;
    return line.substr(0, line.size() - tail.size()) + Sprintf(" %d %s", GetCountRange(), mode);
}

void TQarn24MTFilter::SetParamText(int id, const std::string& text)
{
    // The base stores the text first. After a resolution change, the count range is recomputed as
    // resolution × turns and capped at the full range, so the two stay consistent.
    TQarn24Filter::SetParamText(id, text);
    if (id == kParamEncoderResolution && ReportsAbsolutePosition(GetEncoderType())) {
        const uint64_t range = uint64_t{GetEncoderResolution()} * GetTurnCount();
        SetCountRange(static_cast<uint32_t>(std::min<uint64_t>(range, kFullRange)));
    }
}

TConfigParamProps TQarn24MTFilter::GetParamProps(int id)
{
    TConfigParamProps p = TQarn24Filter::GetParamProps(id);
    switch (id) {
    // The resolution is offered only for the SSI and DSI types, as powers of two from 2 up to
    // 4096.
    case kParamEncoderResolution: {
        const int type = GetEncoderType();
        p.Available = type == kEncoderSsiSingleturn || type == kEncoderDsi || type == kEncoderSsiMultiturn;
        p.SetChoices(PowersOfTwoTexts(2, kLargestResolution));
        break;
    }
    case kParamDisplayFactor:
        p.SetRange(1, kLargestDisplayFactor);
        break;
    case kParamVirtualResolution:
        p.Available = false;
        break;
    case kParamTurnCount:
        p.Available = true;
        p.SetChoices(PowersOfTwoTexts(1, kLargestTurns));
        break;
    default:
        break;
    }
    return p;
}

// A selected record with no marked kind counts as a cam record.
std::optional<RecordKind> TQarn24MTFilter::KindOfSelected() const
{
    return MarkedKindOfSelected().value_or(RecordKind::Cam);
}

} // namespace kamdex
