/*
 * Maps the device image onto a model for a multiturn device whose header replaces the base layout
 * and whose records are eight bytes long. The count range is never stored as such: it is derived
 * from the low thirteen bits of the encoder word times the turn count. The header also holds two
 * direction masks of up to two bytes each and a 24-bit zero shift. When the fieldbus is enabled,
 * the turn and increment limits report 1 and refuse writes. TQarn9MTFilter differs only in having
 * no fieldbus item, in its record count choices and in showing the net ID.
 */
#include "devices/qarn_mtr_filter.h"

#include "devices/choice_lists.h"
#include "devices/eight_byte_record.h"
#include "devices/paired_dead_times.h"

#include <algorithm>

namespace kamdex {

namespace {

// Header positions: the number of turns moves to 12 (no language), the direction masks and the
// high byte of the zero shift take 19..24 (no partial dead-time window, no direction item), the
// words at 28 and 30 are the largest number of turns and of increments per turn.
constexpr HeaderLayout kLayout = {
    .language = kAbsent, .partialDeadTimeStart = kAbsent, .partialDeadTimeStop = kAbsent,
    .directionOutputs = kAbsent, .turnCount = 12, .maxTurns = 28, .maxIncrementsPerTurn = 30,
    .recordStart = 32, .recordSize = 8,
};

// The low 13 bits of the count range word are the increments per turn. The setter keeps the upper
// three bits.
constexpr uint16_t kResolutionBits = 0x1FFF;
constexpr uint32_t kLargestResolution = 4096;      // the largest power of two 13 bits hold
constexpr uint8_t kZeroOffsetHigh = 24;
constexpr uint32_t kLargestZeroOffset = 0xFFFFFF;
constexpr uint32_t kMaskA = 19;
constexpr uint32_t kMaskB = 21;
constexpr int kLargestMaskBytes = 2;
constexpr uint8_t kMaskFill = 0xFF;

// Byte 0 bit 0 a dead-time record; byte 1 bits 0..3 program, bits 4..7 output - 1.
constexpr uint8_t kDeadTimeRecord = 0x01;
constexpr uint8_t kProgramBits = 0x0F;
constexpr int kOutputShift = 4;
constexpr uint32_t kValueLimit = 1u << 24;

} // namespace

TQarnMTRFilter::TQarnMTRFilter(int programs, int outputs) : TQarnFilter(programs, outputs)
{
    layout_ = kLayout;
    // Direction mode 1 is set at construction, so the direction masks are always in use;
    // GetDirectionOutputs also always returns true.
    SetDirectionMode(1);
}

uint32_t TQarnMTRFilter::GetResolutionPerTurn() const
{
    return ItemWord(layout_.countRange) & kResolutionBits;
}

void TQarnMTRFilter::SetResolutionPerTurn(uint32_t value)
{
    const uint16_t word = ItemWord(layout_.countRange);
    SetItemWord(layout_.countRange, (word & ~kResolutionBits) | (value & kResolutionBits));
}

uint32_t TQarnMTRFilter::GetCountRange() const
{
    // The count range is derived as resolution × turns; 4096 × 16 gives 65536.
    return GetResolutionPerTurn() * GetTurnCount();
}

void TQarnMTRFilter::SetCountRange(uint32_t value)
{
    // The range is divided by the turns, taken as at least 1, and the remainder is dropped.
    // Example: 1000 over 3 turns stores 333, which reads back as 999.
    SetResolutionPerTurn(value / std::max<uint32_t>(GetTurnCount(), 1));
}

uint32_t TQarnMTRFilter::GetEncoderResolution() const
{
    return GetResolutionPerTurn();
}

void TQarnMTRFilter::SetEncoderResolution(uint32_t value)
{
    SetResolutionPerTurn(value);
}

uint32_t TQarnMTRFilter::GetMaxTurns() const
{
    // With the fieldbus enabled, both limits read as 1 and writes to them are dropped.
    return FieldbusEnabled() ? 1 : TQarnFilter::GetMaxTurns();
}

void TQarnMTRFilter::SetMaxTurns(uint32_t value)
{
    if (!FieldbusEnabled())
        TQarnFilter::SetMaxTurns(value);
}

uint32_t TQarnMTRFilter::GetMaxIncrementsPerTurn() const
{
    return FieldbusEnabled() ? 1 : TQarnFilter::GetMaxIncrementsPerTurn();
}

void TQarnMTRFilter::SetMaxIncrementsPerTurn(uint32_t value)
{
    if (!FieldbusEnabled())
        TQarnFilter::SetMaxIncrementsPerTurn(value);
}

uint32_t TQarnMTRFilter::GetZeroOffset() const
{
    // The zero shift is 24 bits: the low word is at the zero offset item and the high byte at 24.
    return GetSplitValue(image_.get(), layout_.zeroOffset, kZeroOffsetHigh);
}

void TQarnMTRFilter::SetZeroOffset(uint32_t value)
{
    SetSplitValue(image_.get(), layout_.zeroOffset, kZeroOffsetHigh, value);
}

bool TQarnMTRFilter::GetStoreNames() const
{
    return false;
}

void TQarnMTRFilter::SetStoreNames(bool)
{
}

bool TQarnMTRFilter::GetDirectionOutputs() const
{
    return true;
}

uint32_t TQarnMTRFilter::GetPositionRange() const
{
    // The position range is the whole multiturn count range.
    return GetCountRange();
}

// --- direction masks ---

int TQarnMTRFilter::MaskBytes() const
{
    // One byte for every eight outputs, counted up; the masks have two.
    return std::clamp((GetOutputs() - 1) / 8 + 1, 1, kLargestMaskBytes);
}

int TQarnMTRFilter::MaskOutputs() const
{
    // At most 16 outputs have mask bits, however many outputs the image has.
    return std::min(OutputsInImage(), 8 * kLargestMaskBytes);
}

void TQarnMTRFilter::ReadDirections()
{
    if (!image_)
        return;
    const int bytes = MaskBytes();
    for (int o = 1; o <= MaskOutputs(); ++o) {
        // Output 1 is bit 0 of the last mask byte in use.
        const auto byte = static_cast<uint32_t>(bytes - 1 - (o - 1) / 8);
        const int bit = (o - 1) % 8;
        const bool a = (image_->GetByte(kMaskA + byte) >> bit) & 1;
        const bool b = (image_->GetByte(kMaskB + byte) >> bit) & 1;
        // Bits A and B together give the direction: both set is 3, A alone is 1, B alone is 2,
        // neither is 0.
        SetDirectionOf(o, a && b ? 3 : a ? 1 : b ? 2 : 0);
    }
}

void TQarnMTRFilter::WriteDirections()
{
    if (!image_)
        return;
    const int bytes = MaskBytes();
    // The bytes in use are first set to all ones, so value 3 needs no change and only bits that
    // need clearing are cleared. Unused outputs' bits stay set.
    for (uint32_t i = 0; i < static_cast<uint32_t>(bytes); ++i) {
        image_->SetByte(kMaskA + i, kMaskFill);
        image_->SetByte(kMaskB + i, kMaskFill);
    }
    for (int o = 1; o <= MaskOutputs(); ++o) {
        const auto byte = static_cast<uint32_t>(bytes - 1 - (o - 1) / 8);
        const auto keep = static_cast<uint8_t>(~(1u << ((o - 1) % 8)));
        const int value = DirectionOf(o);
        // The A bit is cleared for values 0 and 2, and the B bit for 0 and 1. This is the inverse
        // of ReadDirections.
        if (value == 0 || value == 2)
            image_->SetByte(kMaskA + byte, image_->GetByte(kMaskA + byte) & keep);
        if (value == 0 || value == 1)
            image_->SetByte(kMaskB + byte, image_->GetByte(kMaskB + byte) & keep);
    }
}

// --- records ---

TEightByteRecord TQarnMTRFilter::Selected() const
{
    return ReadEightByteRecord(image_.get(), SelectedRecordAddress());
}

RecordKind TQarnMTRFilter::SelectRecord(int record)
{
    if (TQarnFilter::SelectRecord(record) == RecordKind::Empty)
        return RecordKind::Empty;
    // A set bit 0 of byte 0 marks a dead-time record. PutRecord writes it only through
    // WriteDeadTimeRecord.
    return (Selected().head & kDeadTimeRecord) ? RecordKind::DeadTime : RecordKind::Cam;
}

int TQarnMTRFilter::RecordProgram() const
{
    return Selected().second & kProgramBits;
}

int TQarnMTRFilter::RecordOutput() const
{
    // Output − 1 takes the upper nibble of byte 1, so outputs read as 1..16.
    return (Selected().second >> kOutputShift) + 1;
}

uint32_t TQarnMTRFilter::RecordOn() const
{
    return Selected().on;
}

uint32_t TQarnMTRFilter::RecordOff() const
{
    return Selected().off;
}

uint32_t TQarnMTRFilter::RecordValueLimit() const
{
    return kValueLimit;
}

void TQarnMTRFilter::PutRecord(uint8_t head, int program, int output, uint32_t on, uint32_t off)
{
    // Only the usable records are taken.
    if (const int r = TakeFreeRecord())
        WriteEightByteRecord(*image_, RecordAddress(r),
                             {head, static_cast<uint8_t>((program & kProgramBits) | ((output - 1) & 0x0F) << kOutputShift), on, off});
}

void TQarnMTRFilter::WriteCamRecord(int program, int output, uint32_t off, uint32_t on)
{
    // Cam records carry head 0. Off and on arrive in the caller's order and are passed on in
    // PutRecord's order, on before off.
    PutRecord(0, program, output, on, off);
}

void TQarnMTRFilter::WriteDeadTimeRecord(int program, int output, int, uint32_t off, uint32_t on)
{
    // One record keeps both values, whatever the mode.
    PutRecord(kDeadTimeRecord, program, output, on, off);
}

void TQarnMTRFilter::ImageToModel()
{
    TQarnFilter::ImageToModel();
    ReadPairedDeadTimes(*this);
}

// --- parameters ---

std::vector<std::pair<std::string, int>> TQarnMTRFilter::RecordCountChoices() const
{
    return kamdex::RecordCountChoices(RecordCount(), {{250, 250}, {500, 500}, {1000, 1000}}, false);
}

TConfigParamProps TQarnMTRFilter::GetParamProps(int id)
{
    TConfigParamProps p = TQarnFilter::GetParamProps(id);
    switch (id) {
    case kParamEncoderResolution: {
        // Without the item the 13 bits of the encoder word are the limit.
        const uint32_t most = FieldbusEnabled() ? kLargestResolution : std::min(GetMaxIncrementsPerTurn(), kLargestResolution);
        p.SetChoices(PowersOfTwoTexts(1, most));
        break;
    }
    case kParamMaxTurns:
        p.Available = !FieldbusEnabled();
        break;
    case kParamMaxIncrementsPerTurn:
        p.Available = p.Available && !FieldbusEnabled();
        break;
    case kParamZeroOffset:
        // The base maximum is capped to what 24 bits of zero shift hold.
        p.Maximum = std::min(p.Maximum, kLargestZeroOffset);
        break;
    default:
        break;
    }
    return p;
}

TQarn9MTFilter::TQarn9MTFilter(int programs, int outputs) : TQarnMTRFilter(programs, outputs)
{
    // The layout has no fieldbus item.
    layout_.fieldbus = kAbsent;
}

std::vector<std::pair<std::string, int>> TQarn9MTFilter::RecordCountChoices() const
{
    // Same counts as the base device, but with the last argument set to true.
    return kamdex::RecordCountChoices(RecordCount(), {{250, 250}, {500, 500}, {1000, 1000}}, true);
}

TConfigParamProps TQarn9MTFilter::GetParamProps(int id)
{
    TConfigParamProps p = TQarnMTRFilter::GetParamProps(id);
    if (id == kParamNetId)
        p.Available = true;
    return p;
}

} // namespace kamdex
