// The records of the eight-byte family: cams, angle-time cams, dead times, logic records, analog
// points, name records and the direction masks.
#include "devices/qarn24_filter.h"

#include "base/format.h"
#include "base/text.h"
#include "devices/eight_byte_record.h"
#include "devices/flag_scope.h"
#include "devices/paired_dead_times.h"
#include "devices/qarn24_logic_record.h"
#include "devices/texts.h"
#include "image/texts.h"

#include <algorithm>

namespace kamdex {

namespace {

// Byte 0: bits 0..5 program, bit 6 name record, bit 7 dead-time record.
constexpr uint8_t kProgramBits = 0x3F;
// In a name record the program bits carry the chunk index instead: WriteNames stores kNameRecord +
// c, and ReadNames takes bits 0..5 times six as the first character of the chunk.
constexpr uint8_t kNameRecord = 0x40;
constexpr uint8_t kDeadTimeRecord = 0x80;
// Byte 1: bits 0..5 output - 1, bit 7 logic record; 0xFF an empty record.
constexpr uint8_t kOutputBits = 0x3F;
// An empty record's 0xFF also has this bit set, so the kind tests run only after the base
// selection has ruled out an empty record.
constexpr uint8_t kLogicRecord = 0x80;
constexpr uint8_t kEmptyRecord = 0xFF;
constexpr int kFlagNamesStored = 2;
// An off value at or above this mark can mean a duration instead of a position; KindOfSelected
// decides which.
constexpr uint32_t kAngleTimeFlag = 0x8000;
// Outputs 49 .. 48 + analog count carry analog points, e.g. outputs 49 and 50 with two analog
// outputs.
constexpr int kAnalogOutputBase = 48;
// On and off are 24 bits each, so values stay below 16777216.
constexpr uint32_t kValueLimit = 1u << 24;

// Direction mask A and B: output i owns bit (i - 1) mod 8 of byte (i - 1) div 8.
constexpr uint32_t kMaskA = 32;
constexpr uint32_t kMaskB = 40;
constexpr int kMaskBytes = 8;
constexpr int kMaskOutputs = 8 * kMaskBytes;
// WriteDirections starts from all ones, so the bits of outputs it does not write stay set and read
// back as direction 3.
constexpr uint8_t kMaskFill = 0xFF;

} // namespace

// Without an image every byte reads 0, so RecordProgram then gives 0 and RecordOutput gives 1.
uint8_t TQarn24Filter::SelectedByte(int offset) const
{
    return image_ ? image_->GetByte(SelectedRecordAddress() + static_cast<uint32_t>(offset)) : 0;
}

bool TQarn24Filter::IsRecordEmpty(int record) const
{
    return image_ && image_->GetByte(RecordAddress(record) + 1) == kEmptyRecord;
}

// Used by ReadNames so that scanning every record adds no findings for records the model cannot
// take.
RecordKind TQarn24Filter::QuietKindAt(int record)
{
    // The base selection sets the address and tells empty records.
    if (TQarnFilter::SelectRecord(record) == RecordKind::Empty)
        return RecordKind::Empty;
    return KindOfSelected().value_or(RecordKind::Empty);
}

RecordKind TQarn24Filter::SelectRecord(int record)
{
    // A record the model cannot take is reported only while reading_ is set, which ImageToModel
    // does around the base read.
    if (TQarnFilter::SelectRecord(record) == RecordKind::Empty)
        return RecordKind::Empty;
    if (const auto kind = KindOfSelected())
        return *kind;
    if (reading_)
        AddFinding(Sprintf(kRecordOutsideModel, record, RecordProgram(), RecordOutput()) + std::string(kFindingEnd));
    return RecordKind::Empty;
}

// The dead-time bit is tested first, then the logic bit of byte 1, then the name bit, so a record
// carrying several marks takes the first kind that matches.
std::optional<RecordKind> TQarn24Filter::MarkedKindOfSelected() const
{
    if (SelectedByte(0) & kDeadTimeRecord)
        return RecordKind::DeadTime;
    if (SelectedByte(1) & kLogicRecord)
        return RecordKind::Logic;
    if (SelectedByte(0) & kNameRecord)
        return RecordKind::Name;
    return std::nullopt;
}

// Example with 16 outputs and two analog outputs: output 49 is an analog point, output 20 has no
// kind.
std::optional<RecordKind> TQarn24Filter::KindOfSelected() const
{
    if (const auto marked = MarkedKindOfSelected())
        return marked;
    const int output = RecordOutput();
    if (output > GetOutputs()) {
        if (output > kAnalogOutputBase && output <= kAnalogOutputBase + GetAnalogOutputCount())
            return RecordKind::Analog;
        return std::nullopt;
    }
    // An off value with the angle-time flag is a duration, except on an output without angle-time
    // cams whose position range holds the value (Timer and multiturn ranges reach beyond 0x8000):
    // there it is an ordinary position.
    const uint32_t off = RecordOff();
    // Example with a Timer range of 100000: off 0x9000 (36864) on an output without angle-time
    // cams stays a Cam, while with a range of 1000 it is an AngleTimeCam.
    if (off >= kAngleTimeFlag && (AngleTimeAllowed(output) || off >= GetPositionRange()))
        return RecordKind::AngleTimeCam;
    return RecordKind::Cam;
}

int TQarn24Filter::RecordProgram() const
{
    return SelectedByte(0) & kProgramBits;
}

int TQarn24Filter::RecordOutput() const
{
    return (SelectedByte(1) & kOutputBits) + 1;
}

uint32_t TQarn24Filter::RecordOn() const
{
    return ReadEightByteRecord(image_.get(), SelectedRecordAddress()).on;
}

uint32_t TQarn24Filter::RecordOff() const
{
    return ReadEightByteRecord(image_.get(), SelectedRecordAddress()).off;
}

uint32_t TQarn24Filter::RecordValueLimit() const
{
    return kValueLimit;
}

// A zero from TakeFreeRecord means no free record was found, and nothing is written.
void TQarn24Filter::PutRecordBytes(const std::array<uint8_t, 8>& bytes)
{
    if (const int r = TakeFreeRecord())
        for (size_t i = 0; i < bytes.size(); ++i)
            image_->SetByte(RecordAddress(r) + static_cast<uint32_t>(i), bytes[i]);
}

void TQarn24Filter::PutRecord(uint8_t head, uint8_t output, uint32_t on, uint32_t off)
{
    if (const int r = TakeFreeRecord())
        WriteEightByteRecord(*image_, RecordAddress(r), {head, output, on, off});
}

// The off value comes before the on value here, while PutRecord takes on before off.
void TQarn24Filter::WriteCamRecord(int program, int output, uint32_t off, uint32_t on)
{
    PutRecord(static_cast<uint8_t>(program & kProgramBits), static_cast<uint8_t>((output - 1) & kOutputBits), on, off);
}

void TQarn24Filter::WriteDeadTimeRecord(int program, int output, int, uint32_t off, uint32_t on)
{
    // One record keeps both values, whatever the mode.
    PutRecord(static_cast<uint8_t>((program & kProgramBits) | kDeadTimeRecord),
              static_cast<uint8_t>((output - 1) & kOutputBits), on, off);
}

// A record that does not fit is reported and not written, so it takes no record.
void TQarn24Filter::WriteLogicRecord(const TLogicRecord& record)
{
    if (!FitsQarn24LogicRecord(record)) {
        AddFinding(Sprintf(kLogicRecordOutOfRange, record.Program, record.Number, record.GetText()));
        return;
    }
    PutRecordBytes(PackQarn24LogicRecord(record));
}

// Reads the bytes at the record's address directly, without selecting the record.
std::optional<TLogicRecord> TQarn24Filter::ReadLogicRecord(int record)
{
    if (!image_)
        return std::nullopt;
    TQarn24LogicBytes bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = image_->GetByte(RecordAddress(record) + static_cast<uint32_t>(i));
    // The record shows its trigger and delay by the model's record size, as one made in the editor.
    return UnpackQarn24LogicRecord(bytes, LogicRecordSize());
}

// Example: "Pump" takes one record, "Pump  ", and the six characters of "Motor1" take two, the
// second all spaces.
void TQarn24Filter::WriteNames()
{
    if (!image_)
        return;
    SetFlagBit(kFlagNamesStored, true);
    for (int k = 1; k <= OutputsInImage(); ++k) {
        // The name is cut to 30 characters before it is converted to Latin-1, one byte per
        // character.
        const std::string name = Utf8ToLatin1(Utf8Left(GetOutputName(k), kNameChars));
        if (name.empty())
            continue;
        // n characters take n div 6 + 1 records, the last one padded with spaces.
        const int chunks = static_cast<int>(name.size()) / kNameChunkChars + 1;
        for (int c = 0; c < chunks; ++c) {
            std::array<uint8_t, 8> bytes{static_cast<uint8_t>(kNameRecord + c), static_cast<uint8_t>(k - 1)};
            for (int i = 0; i < kNameChunkChars; ++i) {
                const size_t at = static_cast<size_t>(c * kNameChunkChars + i);
                bytes[static_cast<size_t>(2 + i)] = at < name.size() ? static_cast<uint8_t>(name[at]) : ' ';
            }
            PutRecordBytes(bytes);
        }
    }
}

void TQarn24Filter::ReadNames()
{
    if (!image_)
        return;
    const int outputs = OutputsInImage();
    // Entry 0 is unused, so output k's name sits at index k; each name starts as 30 spaces so that
    // chunks may arrive in any order.
    std::vector<std::string> names(static_cast<size_t>(outputs) + 1, std::string(kNameChars, ' '));
    for (int n = 1; n <= UsableRecords(); ++n) {
        if (QuietKindAt(n) != RecordKind::Name)
            continue;
        const int output = RecordOutput();
        if (output > outputs)
            continue;
        // With up to 30 characters only chunks 0..4 add characters; any later chunk stops at the
        // kNameChars bound.
        const int first = (SelectedByte(0) & kProgramBits) * kNameChunkChars;
        for (int i = 0; i < kNameChunkChars && first + i < kNameChars; ++i) {
            const uint8_t c = SelectedByte(2 + i);
            // Control bytes below 32 leave a space.
            if (c > 31)
                names[static_cast<size_t>(output)][static_cast<size_t>(first + i)] = static_cast<char>(c);
        }
    }
    for (int k = 1; k <= outputs; ++k) {
        std::string& name = names[static_cast<size_t>(k)];
        // A name made of spaces becomes empty, since find_last_not_of gives npos and npos + 1 is
        // 0.
        name.erase(name.find_last_not_of(' ') + 1);
        SetOutputName(k, Latin1ToUtf8(name));
    }
}

void TQarn24Filter::ReadDirections()
{
    // The masks are read only while the direction-outputs flag is set, and only for outputs 1..64.
    if (!image_ || !GetDirectionOutputs())
        return;
    for (int o = 1; o <= std::min(OutputsInImage(), kMaskOutputs); ++o) {
        const uint32_t byte = static_cast<uint32_t>((o - 1) / 8);
        const int bit = (o - 1) % 8;
        const bool a = (image_->GetByte(kMaskA + byte) >> bit) & 1;
        const bool b = (image_->GetByte(kMaskB + byte) >> bit) & 1;
        // A set bit in A and B gives 3, A alone 1, B alone 2, neither 0.
        SetDirectionOf(o, a && b ? 3 : a ? 1 : b ? 2 : 0);
    }
}

void TQarn24Filter::WriteDirections()
{
    if (!image_ || !GetDirectionOutputs())
        return;
    for (uint32_t i = 0; i < kMaskBytes; ++i) {
        image_->SetByte(kMaskA + i, kMaskFill);
        image_->SetByte(kMaskB + i, kMaskFill);
    }
    for (int o = 1; o <= std::min(OutputsInImage(), kMaskOutputs); ++o) {
        const uint32_t byte = static_cast<uint32_t>((o - 1) / 8);
        const auto keep = static_cast<uint8_t>(~(1u << ((o - 1) % 8)));
        const int value = DirectionOf(o);
        // Value 0 clears both bits, 1 clears B, 2 clears A and 3 clears neither, which
        // ReadDirections reads back as the same value.
        if (value == 0 || value == 2)
            image_->SetByte(kMaskA + byte, image_->GetByte(kMaskA + byte) & keep);
        if (value == 0 || value == 1)
            image_->SetByte(kMaskB + byte, image_->GetByte(kMaskB + byte) & keep);
    }
}

void TQarn24Filter::ImageToModel()
{
    // The angle-time flags of the outputs are refreshed before the base read classifies the
    // records.
    MarkAngleTimeOutputs();
    {
        TFlagScope reading(reading_);
        TQarnFilter::ImageToModel();
    }
    // Dead-time records are paired up only after all records have been read.
    ReadPairedDeadTimes(*this);
}

} // namespace kamdex
