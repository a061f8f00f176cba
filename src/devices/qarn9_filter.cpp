/*
 * Maps the device image onto a model whose header reuses the base layout but whose records are
 * five bytes long. In each record, byte 0 holds the program in bits 0..3 and output − 1 in bits
 * 4..6, followed by the on word and the off word. The count range word does double duty: its top
 * bit picks between the two encoder types it knows, and its low fifteen bits hold the range. Dead
 * times are written as records whose two words are equal, and a second such record is added when
 * the mode needs separate on and off values.
 */
#include "devices/qarn9_filter.h"

#include "devices/choice_lists.h"
#include "image/base_record.h"
#include "image/encoder_type.h"

namespace kamdex {

namespace {

constexpr int kRecordSize = 5;
constexpr uint16_t kIncrementalBit = 0x8000;
constexpr uint16_t kCountRangeBits = 0x7FFF;
constexpr uint32_t kRangeOfZero = 65536;
constexpr uint32_t kValueLimit = 65536;
// Byte 0: bits 0..3 program, bits 4..6 output - 1, bit 7 clear; 0xFF an empty record.
constexpr uint8_t kProgramBits = 0x0F;
constexpr uint8_t kOutputBits = 0x07;
constexpr int kOutputShift = 4;
constexpr uint8_t kEmptyRecord = 0xFF;
constexpr int32_t kLargestNetId = 15;

} // namespace

TQarn9Filter::TQarn9Filter(int programs, int outputs) : TQarnFilter(programs, outputs)
{
    // Only the record size differs from the base layout, so the record start and other positions
    // stay as they are.
    layout_.recordSize = kRecordSize;
}

int TQarn9Filter::GetEncoderType() const
{
    return (ItemWord(layout_.countRange) & kIncrementalBit) ? kEncoderIncremental24V : kEncoderAbsoluteParallel;
}

void TQarn9Filter::SetEncoderType(int type)
{
    // Changing the type keeps the range bits and sets or clears only bit 15. Any type other than
    // incremental(24V) clears it.
    const uint16_t word = ItemWord(layout_.countRange) & kCountRangeBits;
    SetItemWord(layout_.countRange, type == kEncoderIncremental24V ? (word | kIncrementalBit) : word);
}

uint32_t TQarn9Filter::GetCountRange() const
{
    const uint32_t range = ItemWord(layout_.countRange) & kCountRangeBits;
    // With bits 0..14 all zero, 0x0000 or 0x8000 reads as 65536.
    return range == 0 ? kRangeOfZero : range;
}

void TQarn9Filter::SetCountRange(uint32_t value)
{
    // Under "absolute parallel" the word keeps its range, so a write is dropped.
    if (GetEncoderType() != kEncoderIncremental24V)
        return;
    SetItemWord(layout_.countRange, (ItemWord(layout_.countRange) & kIncrementalBit) | (value & kCountRangeBits));
}

uint32_t TQarn9Filter::GetEncoderResolution() const
{
    if (GetEncoderType() != kEncoderIncremental24V)
        return GetCountRange();
    // With incremental(24V), the resolution lives in the display factor item, and 0 there also
    // means 65536.
    const uint32_t resolution = ItemWord(layout_.displayFactor);
    return resolution == 0 ? kRangeOfZero : resolution;
}

void TQarn9Filter::SetEncoderResolution(uint32_t value)
{
    // With "absolute parallel" the resolution is the count range, which cannot be written then.
    if (GetEncoderType() == kEncoderIncremental24V)
        SetItemWord(layout_.displayFactor, value & 0xFFFF);
}

bool TQarn9Filter::IsRecordEmpty(int record) const
{
    return image_ && image_->GetByte(RecordAddress(record)) == kEmptyRecord;
}

int TQarn9Filter::RecordOutput() const
{
    // The output reads as 1..8. Without an image it reads as 0, as do on and off.
    return image_ ? ((image_->GetByte(SelectedRecordAddress()) >> kOutputShift) & kOutputBits) + 1 : 0;
}

uint32_t TQarn9Filter::RecordOn() const
{
    return image_ ? image_->GetWord(SelectedRecordAddress() + 1) : 0;
}

uint32_t TQarn9Filter::RecordOff() const
{
    return image_ ? image_->GetWord(SelectedRecordAddress() + 3) : 0;
}

uint32_t TQarn9Filter::RecordValueLimit() const
{
    return kValueLimit;
}

void TQarn9Filter::PutRecord(int program, int output, uint32_t on, uint32_t off)
{
    const int r = TakeFreeRecord();
    if (r == 0)
        return;
    const uint32_t at = RecordAddress(r);
    // Bit 7 stays clear, so the highest byte written is 0x7F. A written record can therefore never
    // match the empty marker 0xFF. On and off are cut to 16 bits.
    image_->SetByte(at, static_cast<uint8_t>((program & kProgramBits) | ((output - 1) & kOutputBits) << kOutputShift));
    image_->SetWord(at + 1, static_cast<uint16_t>(on));
    image_->SetWord(at + 3, static_cast<uint16_t>(off));
}

void TQarn9Filter::WriteCamRecord(int program, int output, uint32_t off, uint32_t on)
{
    PutRecord(program, output, on, off);
}

void TQarn9Filter::WriteDeadTimeRecord(int program, int output, int mode, uint32_t off, uint32_t on)
{
    // A record whose words are equal is a dead-time record; the off value is told from the on
    // value by 2048 added.
    PutRecord(program, output, on, on);
    if (DeadTimeRecordsFor(mode, off, on) == 2)
        PutRecord(program, output, off + kOffDeadTimeMarker, off + kOffDeadTimeMarker);
}

std::vector<std::pair<std::string, int>> TQarn9Filter::RecordCountChoices() const
{
    // When names take records, each offered count pairs with one 64 lower (400 with 336, for
    // example). Otherwise it pairs with the same count.
    if (NamesTakeRecords())
        return kamdex::RecordCountChoices(RecordCount(), {{400, 336}, {800, 736}, {1600, 1536}}, true);
    return kamdex::RecordCountChoices(RecordCount(), {{400, 400}, {800, 800}, {1600, 1600}}, true);
}

TConfigParamProps TQarn9Filter::GetParamProps(int id)
{
    TConfigParamProps p = TQarnFilter::GetParamProps(id);
    switch (id) {
    case kParamNetId:
        p.Available = true;
        // The net ID is always shown, read-only, as 0..15.
        p.ReadOnly = true;
        p.SetRange(0, kLargestNetId);
        break;
    case kParamCountRange:
        // What bits 0..14 keep.
        if (!p.ReadOnly)
            p.SetRange(0, kCountRangeBits);
        break;
    default:
        break;
    }
    return p;
}

} // namespace kamdex
