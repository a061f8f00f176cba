/*
 * Maps a device image onto the model for a device whose header is laid out by its own table and
 * which has no header sum. Thirty-character output names sit in a fixed area from address 64.
 * Eight-byte records start at 1024: the program and a dead-time flag are in byte 0, the output and
 * an empty marker in byte 1, and on and off are 24-bit values. Records are read through the base
 * selection and then typed by the head byte. Writes claim a free record through TakeFreeRecord and
 * fill it with WriteEightByteRecord. After the base has read the image, a pass over paired dead
 * times follows. GetParamProps builds every parameter from scratch instead of refining the base.
 */
#include "devices/qarn32_filter.h"

#include "base/format.h"
#include "base/text.h"
#include "devices/choice_lists.h"
#include "devices/eight_byte_record.h"
#include "devices/paired_dead_times.h"
#include "image/encoder_type.h"
#include "image/param_values.h"
#include "image/texts.h"

#include <algorithm>

namespace kamdex {

namespace {

// Every position is the model's own; there is no header sum.
constexpr HeaderLayout kLayout = {
    .headerSumFirst = kAbsent, .headerSumLast = kAbsent, .encoderResolution = 10, .encoderTypeCode = 12,
    .language = 14, .headerSum = kAbsent, .directionOutputs = 15, .virtualResolution = 57, .displayFactor = 43,
    .fieldbus = kAbsent, .slowDownCamA = kAbsent, .slowDownCamB = kAbsent, .turnCount = 25, .turnDirection = 24,
    .analogEndValue = 28, .angleTimeOutputs = 48, .recordStart = 1024, .recordSize = 8,
};

// At most 32 name slots of 30 bytes each begin at 64. 64 + 32 × 30 = 1024, so the names end where
// the records begin.
constexpr int kNameChars = 30;
constexpr uint32_t kNameArea = 64;
constexpr int kNameSlots = 32;
// The flag bit that WriteNames sets to mark that names are stored.
constexpr int kFlagNamesStored = 2;

// Byte 0: bits 0..6 program, bit 7 dead-time record. Byte 1: bits 0..4 output - 1; bits 5..7 all
// set: the record is empty.
constexpr uint8_t kProgramBits = 0x7F;
constexpr uint8_t kDeadTimeRecord = 0x80;
constexpr uint8_t kOutputBits = 0x1F;
constexpr uint8_t kEmptyBits = 0xE0;
// On and off hold 24 bits, so values must be below 16777216.
constexpr uint32_t kValueLimit = 1u << 24;

// Encoder type codes 1..5 are the types 1..5; 6 is "SSI multiturn", which the model offers and
// therefore has to keep.
constexpr int kSsiMultiturnCode = 6;

constexpr uint8_t kPageCategory = 2;
constexpr int32_t kSmallestCountRange = 2;
constexpr uint32_t kLargestCountRange = 8192;
constexpr uint32_t kLargestVirtualResolution = 32768;
constexpr uint32_t kLargestTimeBase = 4096;
constexpr uint32_t kLargestAnalogEndValue = 100;
constexpr uint32_t kLargestNetId = 15;
constexpr uint32_t kLargestWord = 0xFFFF;

} // namespace

TQarn32Filter::TQarn32Filter(int programs, int outputs) : TQarnFilter(programs, outputs)
{
    // The whole base layout is replaced. Positions left out of kLayout keep HeaderLayout's own
    // defaults, as countRange and zeroOffset do here.
    layout_ = kLayout;
    nameLength_ = kNameChars;
    namesCostRecords_ = false;
    // The names have their own area and cost no records.
    SetCountNames(false);
    // Storing names is forced on, and SetStoreNames keeps it that way.
    TQarnFilter::SetStoreNames(true);
}

// --- header items ---

uint32_t TQarn32Filter::GetCountRange() const
{
    return ItemWord(layout_.countRange);
}

void TQarn32Filter::SetCountRange(uint32_t value)
{
    SetItemWord(layout_.countRange, value);
}

int TQarn32Filter::GetEncoderType() const
{
    // Code 6 maps to "SSI multiturn". Codes from "absolute parallel" to "timer" pass through as
    // they are, and any other byte reads as type 0.
    const uint8_t code = ItemByte(layout_.encoderTypeCode);
    if (code == kSsiMultiturnCode)
        return kEncoderSsiMultiturn;
    return code >= kEncoderAbsoluteParallel && code <= kEncoderTimer ? code : 0;
}

void TQarn32Filter::SetEncoderType(int type)
{
    // The inverse of GetEncoderType: a type outside the known range is written as code 0.
    const int code = type == kEncoderSsiMultiturn                                    ? kSsiMultiturnCode
                     : type >= kEncoderAbsoluteParallel && type <= kEncoderTimer ? type
                                                                                 : 0;
    SetItemByte(layout_.encoderTypeCode, static_cast<uint32_t>(code));
}

uint32_t TQarn32Filter::GetEncoderResolution() const
{
    // For types whose resolution is the count range, reads and writes go to the count range item,
    // so the two can never disagree.
    return ResolutionIsCountRange(GetEncoderType()) ? GetCountRange() : ItemWord(layout_.encoderResolution);
}

void TQarn32Filter::SetEncoderResolution(uint32_t value)
{
    if (ResolutionIsCountRange(GetEncoderType()))
        SetCountRange(value);
    else
        SetItemWord(layout_.encoderResolution, value);
}

bool TQarn32Filter::GetRunControl() const
{
    // The device has no run control: it always reads off, and the setter drops the value.
    return false;
}

void TQarn32Filter::SetRunControl(bool)
{
}

bool TQarn32Filter::GetStoreNames() const
{
    return true;
}

void TQarn32Filter::SetStoreNames(bool)
{
    TQarnFilter::SetStoreNames(true);
}

// --- records ---

int TQarn32Filter::RecordsInImage() const
{
    const int size = image_ ? image_->Size() : 0;
    // The record count comes from the image length after the record start, clamped at 0. Example:
    // 3072 bytes give (3072 − 1024) / 8 = 256 records. An image shorter than 1024 gives 0.
    return std::max(0, (size - layout_.recordStart) / layout_.recordSize);
}

bool TQarn32Filter::IsRecordEmpty(int record) const
{
    // All three top bits of byte 1 set marks an empty record. A written record never has them,
    // because PutRecord masks the output to bits 0..4.
    return image_ && (image_->GetByte(RecordAddress(record) + 1) & kEmptyBits) == kEmptyBits;
}

RecordKind TQarn32Filter::SelectRecord(int record)
{
    const RecordKind base = TQarnFilter::SelectRecord(record);
    // A record number beyond the image's records is reported as empty even when the base selected
    // it, so no bytes past the end are read as a record.
    if (record > RecordsInImage() || base == RecordKind::Empty)
        return RecordKind::Empty;
    return (Selected().head & kDeadTimeRecord) ? RecordKind::DeadTime : RecordKind::Cam;
}

TEightByteRecord TQarn32Filter::Selected() const
{
    return ReadEightByteRecord(image_.get(), SelectedRecordAddress());
}

int TQarn32Filter::RecordProgram() const
{
    return Selected().head & kProgramBits;
}

int TQarn32Filter::RecordOutput() const
{
    // The output is stored as output − 1 in five bits, so it reads as 1..32.
    return (Selected().second & kOutputBits) + 1;
}

uint32_t TQarn32Filter::RecordOn() const
{
    return Selected().on;
}

uint32_t TQarn32Filter::RecordOff() const
{
    return Selected().off;
}

uint32_t TQarn32Filter::RecordValueLimit() const
{
    return kValueLimit;
}

void TQarn32Filter::PutRecord(uint8_t head, int output, uint32_t on, uint32_t off)
{
    // When TakeFreeRecord yields 0 (no record free), nothing is written.
    if (const int r = TakeFreeRecord())
        WriteEightByteRecord(*image_, RecordAddress(r), {head, static_cast<uint8_t>((output - 1) & kOutputBits), on, off});
}

void TQarn32Filter::WriteCamRecord(int program, int output, uint32_t off, uint32_t on)
{
    // The caller passes off before on, while PutRecord takes on before off. The values land in
    // their matching record fields.
    PutRecord(static_cast<uint8_t>(program & kProgramBits), output, on, off);
}

// The mode is ignored because one record holds both times. The set top bit of byte 0 tells it from
// a cam record.
void TQarn32Filter::WriteDeadTimeRecord(int program, int output, int, uint32_t off, uint32_t on)
{
    // One record keeps both values, whatever the mode.
    PutRecord(static_cast<uint8_t>((program & kProgramBits) | kDeadTimeRecord), output, on, off);
}

void TQarn32Filter::WriteNames()
{
    if (!image_)
        return;
    SetFlagBit(kFlagNamesStored, true);
    // Output k's name starts at 64 + 30 × (k − 1); output 3, for example, starts at 124. The name
    // is cut to 30 characters, converted to Latin-1 and padded with zero bytes to the full slot.
    // Outputs beyond 32 get no slot.
    for (int k = 1; k <= std::min(OutputsInImage(), kNameSlots); ++k) {
        const uint32_t at = kNameArea + static_cast<uint32_t>(kNameChars * (k - 1));
        const std::string name = Utf8ToLatin1(Utf8Left(GetOutputName(k), kNameChars));
        for (int i = 0; i < kNameChars; ++i)
            image_->SetByte(at + static_cast<uint32_t>(i),
                            i < static_cast<int>(name.size()) ? static_cast<uint8_t>(name[static_cast<size_t>(i)]) : 0);
    }
}

void TQarn32Filter::ReadNames()
{
    if (!image_)
        return;
    for (int k = 1; k <= std::min(OutputsInImage(), kNameSlots); ++k) {
        const uint32_t at = kNameArea + static_cast<uint32_t>(kNameChars * (k - 1));
        std::string latin1;
        // Every zero byte is skipped, not only trailing padding, before the Latin-1 text is
        // converted back to UTF-8.
        for (int i = 0; i < kNameChars; ++i)
            if (const uint8_t b = image_->GetByte(at + static_cast<uint32_t>(i)))
                latin1 += static_cast<char>(b);
        SetOutputName(k, Latin1ToUtf8(latin1));
    }
}

int TQarn32Filter::ReadableRecords() const
{
    // Reading is limited both by the usable record count and by the records the image actually
    // holds.
    return std::min(UsableRecords(), RecordsInImage());
}

void TQarn32Filter::ImageToModel()
{
    TQarnFilter::ImageToModel();
    // Runs after the base read, so the paired dead-time pass sees the records the base has loaded.
    ReadPairedDeadTimes(*this);
}

// --- parameters ---

TConfigParamProps TQarn32Filter::GetParamProps(int id)
{
    // Every parameter not listed here is absent.
    TConfigParamProps p;
    const int type = GetEncoderType();
    const uint32_t positions = GetPositionRange();
    const auto editable = [&p](int32_t minimum, uint32_t maximum) {
        p.ReadOnly = false;
        p.SetRange(minimum, maximum);
    };
    // Every parameter defaults to category 2 unless its case sets another, and unlisted ids fall
    // to category 0. The editable helper clears ReadOnly and sets the range in one step.
    p.Category = kPageCategory;
    switch (id) {
    case kParamSoftwareVersion:
        p.Available = true;
        p.Category = 0;
        break;
    case kParamDeviceType:
    case kParamOutputs:
        p.Available = true;
        p.Hardware = true;
        p.Category = 0;
        break;
    case kParamZeroOffset:
        p.Available = ReportsAbsolutePosition(type);
        // The zero shift may go from 0 to one below the position range; 4096 positions allow
        // 0..4095. A position range of 0 allows only 0.
        editable(0, positions ? positions - 1 : 0);
        break;
    case kParamCountRange:
        p.Available = type == kEncoderIncremental24V || type == kEncoderTimer;
        editable(kSmallestCountRange, kLargestCountRange);
        p.Category = 1;
        break;
    case kParamEncoderResolution:
        p.Available = type != kEncoderTimer;
        p.Rebuild = true;
        // Both choice lists run up to 4096, and incremental(24V) and SSI singleturn also allow
        // 7200 and 8192. "SSI multiturn" gets no list from here.
        if (type != kEncoderSsiMultiturn) {
            p.SetChoices(type == kEncoderIncremental24V || type == kEncoderSsiSingleturn
                             ? NumberTexts({256, 360, 512, 720, 1000, 1024, 2048, 3600, 4096, 7200, 8192})
                             : NumberTexts({256, 360, 512, 720, 1000, 1024, 2048, 3600, 4096}));
        }
        break;
    case kParamLockedOutputs:
        p.Available = true;
        editable(0, static_cast<uint32_t>(std::max(0, GetOutputs())));
        break;
    case kParamEncoderType: {
        p.Available = true;
        p.Rebuild = true;
        std::vector<std::string> names;
        // Type number 6 is left out of the offered names.
        for (const int t : {1, 2, 3, 4, 5, 7})
            names.emplace_back(EncoderTypeName(t));
        p.SetChoices(std::move(names));
        break;
    }
    case kParamDeadTimeMode:
        p.Available = true;
        p.Rebuild = true;
        // The modes are listed in the order 2, 1, 3.
        p.SetChoices({std::string(DeadTimeModeName(2)), std::string(DeadTimeModeName(1)), std::string(DeadTimeModeName(3))});
        break;
    case kParamNetId:
        p.Available = true;
        editable(0, kLargestNetId);
        break;
    case kParamPartialDeadTimeStart:
    case kParamPartialDeadTimeStop: {
        const uint32_t stop = ItemWord(layout_.partialDeadTimeStop);
        // The window is offered only while its stop word is non-zero and below the count range.
        p.Available = stop != 0 && stop < GetCountRange();
        editable(0, positions ? positions - 1 : 0);
        break;
    }
    case kParamDisplayFactor:
        p.Available = true;
        editable(0, kLargestWord);
        break;
    case kParamTurnDirection:
        p.Available = true;
        p.SetChoices({std::string(TurnDirectionName(0)), std::string(TurnDirectionName(1))});
        break;
    case kParamVirtualResolution:
        p.Available = type != kEncoderTimer;
        editable(2, kLargestVirtualResolution);
        break;
    case kParamLanguage:
        p.Available = true;
        p.SetChoices(AllLanguageNames());
        break;
    case kParamAnalogEndValue:
        p.Available = true;
        editable(0, kLargestAnalogEndValue);
        p.Category = 1;
        break;
    case kParamTimeBase:
        p.Available = type == kEncoderTimer;
        editable(2, kLargestTimeBase);
        p.Category = 0;
        break;
    default:
        p.Category = 0;
        break;
    }
    return p;
}

} // namespace kamdex
