/*
 * Translates between a device memory image and the cam model for an I/O-mapped family. Header
 * items sit at fixed addresses given by kLayout and io_. Eight-byte records follow, and the top
 * two bits of bytes 0 and 1 tell cams, angle-time cams, dead times, logic and names apart.
 * ImageToModel checks the header counts, reads records, directions and names, bounds the dead
 * times, then lets the user abort over the findings. ModelToImage blanks the record area and
 * writes cams and logic pin by pin, then directions, dead times and names, each record into the
 * first free slot. Records that find no slot are counted and stop the write once everything is
 * placed. Findings gather in ioFindings_ during a read or a write; TQarn90Filter and
 * TZelvo100Filter change type code, labels, name range and direction writing.
 */
#include "devices/qarn100_filter.h"

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "devices/eight_byte_record.h"
#include "devices/io_texts.h"
#include "devices/io_values.h"
#include "devices/qarn24_logic_record.h"
#include "image/device_table.h"
#include "image/param_values.h"
#include "image/texts.h"
#include "model/cam.h"
#include "model/dead_time_mode.h"

#include <algorithm>
#include <cmath>

namespace kamdex {

namespace {

constexpr uint16_t kRecordStart = 192;
constexpr uint8_t kRecordSize = 8;
// Cam positions at or above this value are not written; they become findings.
constexpr uint32_t kTripleLimit = 0x1000000;
// Upper bound of MaxIo whatever the header and capacity say.
constexpr int kMaskPins = 48;
// Dead times are stored in whole units of the time base, truncated; a value that is whole in
// that unit but for the rounding of its milliseconds counts as whole (12.3 ms at 100 µs is 123).

// Kinds in the top two bits of bytes 0 and 1.
constexpr uint8_t kTopBits = 0xC0;
// A name record keeps its chunk number in the low six bits of byte 0, and a dead-time record keeps
// its program there. Byte 1's low six bits hold the pin minus one.
constexpr uint8_t kTopName = 0x40;
constexpr uint8_t kTopDeadTime = 0x80;
constexpr uint8_t kFieldBits = 0x3F;

// Header positions of the family; the base items it does not have are absent.
constexpr HeaderLayout kLayout = {
    .headerSumLast = 125, .countRange = kAbsent, .lockedOutputs = 7, .outputs = 6, .recordCount = 11,
    .encoderResolution = 16, .encoderTypeCode = 24, .language = 141, .deadTimeMode = 25, .headerSum = 126,
    .zeroOffset = kAbsent, .flags = 26, .partialDeadTimeStart = kAbsent, .partialDeadTimeStop = kAbsent,
    .netId = kAbsent, .directionOutputs = kAbsent, .logicInputs = 9, .displayFactor = 46, .fieldbus = kAbsent,
    .slowDownCamA = kAbsent, .slowDownCamB = kAbsent, .angleTimeOutputs = 8, .lastProgram = 140,
    .recordStart = kRecordStart, .recordSize = kRecordSize,
};

} // namespace

TQarn100Filter::TQarn100Filter(int programs, int outputs) : TQarn24Filter(programs, outputs)
{
    // The family layout replaces the base layout, so the items marked kAbsent read as 0 and ignore
    // writes.
    layout_ = kLayout;
    nameLength_ = kNameChars;
    refusalText_ = kReconfigurationRefusedGerman;
    trackStepsText_ = kSimulationStepsRange;
    trackOffsetText_ = kSimulationOffsetRange;
    // A name of n characters takes n div 6 + 1 name records.
    SetCharsPerNameRecord(kNameChunkChars - 1);
}

TQarn90Filter::TQarn90Filter(int programs, int outputs) : TQarn100Filter(programs, outputs)
{
    presetLabels_ = true;
}

void TQarn90Filter::SetDeviceIndex(int index)
{
    // When the index has no type code of its own but this code maps to it, the code is written
    // directly. Every other index goes through the base.
    constexpr int kQarn90TypeCode = 29;
    if (IndexToTypeCode(index) < 0 && TypeCodeToIndex(kQarn90TypeCode) == index)
        SetItemByte(layout_.typeCode, kQarn90TypeCode);
    else
        TQarn100Filter::SetDeviceIndex(index);
}

TZelvo100Filter::TZelvo100Filter(int programs, int outputs) : TQarn100Filter(programs, outputs)
{
    pinLabels_ = false;
    refusalText_ = kReconfigurationRefusedEnglish;
}

// --- header items ---

uint32_t TQarn100Filter::ItemLong(uint8_t address) const
{
    // With no image or an absent address, this reads 0, and SetItemLong drops the write.
    return image_ && IsPresent(address) ? image_->GetLong(address) : 0;
}

void TQarn100Filter::SetItemLong(uint8_t address, uint32_t value)
{
    if (image_ && IsPresent(address))
        image_->SetLong(address, value);
}

uint8_t TQarn100Filter::FlagByte() const
{
    return ItemByte(layout_.flags);
}

void TQarn100Filter::SetFlagBits(uint8_t mask, bool on)
{
    const uint8_t flags = FlagByte();
    SetItemByte(layout_.flags, on ? (flags | mask) : (flags & ~mask));
}

int TQarn100Filter::GetEncoderType() const
{
    return EncoderTypeOfIoCode(ItemByte(io_.encoderTypeCode));
}

void TQarn100Filter::SetEncoderType(int type)
{
    SetItemByte(io_.encoderTypeCode, static_cast<uint32_t>(IoCodeOfEncoderType(type)));
}

uint32_t TQarn100Filter::GetEncoderResolution() const
{
    return ItemWord(io_.encoderResolution);
}

void TQarn100Filter::SetEncoderResolution(uint32_t value)
{
    // Word items are clamped rather than wrapped, e.g. a resolution of 70000 is stored as 65535.
    SetItemWord(io_.encoderResolution, std::min<uint32_t>(value, 0xFFFF));
}

uint32_t TQarn100Filter::GetCountRange() const
{
    return ItemLong(io_.countRange);
}

void TQarn100Filter::SetCountRange(uint32_t value)
{
    SetItemLong(io_.countRange, value);
}

uint32_t TQarn100Filter::GetVirtualResolution() const
{
    return ItemLong(io_.virtualCountRange);
}

void TQarn100Filter::SetVirtualResolution(uint32_t value)
{
    SetItemLong(io_.virtualCountRange, value);
}

uint32_t TQarn100Filter::GetZeroOffset() const
{
    return ItemLong(io_.zeroOffset);
}

void TQarn100Filter::SetZeroOffset(uint32_t value)
{
    SetItemLong(io_.zeroOffset, value);
}

uint32_t TQarn100Filter::GetAngleTimeBase() const
{
    return ItemLong(io_.angleTimeBase);
}

void TQarn100Filter::SetAngleTimeBase(uint32_t value)
{
    SetItemLong(io_.angleTimeBase, value);
}

uint32_t TQarn100Filter::GetSerialNumber() const
{
    // The serial number is split into two words in base 10000. For example, 1234567 is stored as
    // high 123 and low 4567 and read back as 123 * 10000 + 4567.
    return uint32_t{ItemWord(io_.serialHigh)} * 10000 + ItemWord(io_.serialLow);
}

void TQarn100Filter::SetSerialNumber(uint32_t value)
{
    SetItemWord(io_.serialHigh, std::min<uint32_t>(value / 10000, 0xFFFF));
    SetItemWord(io_.serialLow, value % 10000);
}

uint32_t TQarn100Filter::GetTurnCount() const
{
    return ItemWord(io_.turns);
}

void TQarn100Filter::SetTurnCount(uint32_t turns)
{
    SetItemWord(io_.turns, std::min<uint32_t>(turns, 0xFFFF));
}

int TQarn100Filter::GetTurnDirection() const
{
    return (FlagByte() & kIoFlagCounterClockwise) ? 1 : 0;
}

void TQarn100Filter::SetTurnDirection(int direction)
{
    SetFlagBits(kIoFlagCounterClockwise, direction != 0);
}

bool TQarn100Filter::GetEncoderMonitoring() const
{
    return (FlagByte() & kIoFlagEncoderMonitoring) != 0;
}

void TQarn100Filter::SetEncoderMonitoring(bool on)
{
    SetFlagBits(kIoFlagEncoderMonitoring, on);
}

bool TQarn100Filter::GetDirectionOutputs() const
{
    // This family always has direction outputs.
    return true;
}

int TQarn100Filter::GetLastProgram() const
{
    return ItemByte(layout_.lastProgram);
}

void TQarn100Filter::SetLastProgram(int program)
{
    SetItemByte(layout_.lastProgram, static_cast<uint32_t>(program));
}

bool TQarn100Filter::FieldbusPresent() const
{
    return (FlagByte() & kIoFlagFieldbus) != 0;
}

uint32_t TQarn100Filter::GetPositionRange() const
{
    // Zero for encoders without a virtual position range. WriteOutputRecords then turns every cam
    // into a finding, since no On is below 0.
    return HasVirtualPositionRange(GetEncoderType()) ? GetVirtualResolution() : 0;
}

int TQarn100Filter::MaxIo() const
{
    // The smallest of the header byte, the output capacity and 48 pins, e.g. a header of 64 with
    // capacity 32 gives 32.
    return std::min({static_cast<int>(ItemByte(io_.maxIo)), OutputCapacity(), kMaskPins});
}

int TQarn100Filter::GetOutputCount() const
{
    return image_ ? MaxIo() : TQarn24Filter::GetOutputCount();
}

int TQarn100Filter::GetProgramCountItem() const
{
    // The program count item is one or two bytes wide, as io_ says.
    return io_.programCountWidth == 2 ? ItemWord(io_.programCount) : ItemByte(io_.programCount);
}

int TQarn100Filter::GetLogicMarks() const
{
    return ItemByte(io_.logicMarks);
}

int TQarn100Filter::GetDeadTimeBase() const
{
    return ItemWord(io_.deadTimeBase);
}

int TQarn100Filter::DeadTimeFactor() const
{
    // Maps the dead-time base in microseconds to stored units per millisecond. At 100 µs a stored
    // 123 is 12.3 ms. Any other base throws.
    switch (GetDeadTimeBase()) {
    case 1000: return 1;
    case 100: return 10;
    default: throw KamdexError(std::string(kItcGranularityNotImplemented));
    }
}

bool TQarn100Filter::HasLogic() const
{
    return (FlagByte() & kIoFlagLogic) != 0;
}

TLogicGeometry TQarn100Filter::LogicRecordGeometry() const
{
    const std::array<uint16_t, 4> base = ModuleGeometry(CurrentModule());
    // Logic targets are capped at 16, e.g. 24 outputs give 16 targets.
    const int targets = std::min(GetOutputCount(), 16);
    return {{static_cast<uint16_t>(GetLogicInputCount()), static_cast<uint16_t>(targets),
             static_cast<uint16_t>(GetLogicMarks()), base[3]},
            LogicRecordSize()};
}

// --- records ---

bool TQarn100Filter::IsRecordEmpty(int record) const
{
    // Byte 1 of 0xFF is how FillRecordArea leaves a free record.
    return image_ && image_->GetByte(RecordAddress(record) + 1) == 0xFF;
}

RecordKind TQarn100Filter::SelectRecord(int record)
{
    // The base selection sets the address the record fields read.
    TQarnFilter::SelectRecord(record);
    const uint32_t at = RecordAddress(record);
    // Records at or beyond the used size count as empty.
    if (!image_ || at >= image_->RealUsedSize())
        return RecordKind::Empty;
    // Byte 0 decides first; byte 1 is looked at only when byte 0's top bits are 00.
    const uint8_t b0 = image_->GetByte(at) & kTopBits;
    const uint8_t b1 = image_->GetByte(at + 1) & kTopBits;
    switch (b0) {
    case kTopName: return RecordKind::Name;
    case kTopDeadTime: return RecordKind::DeadTime;
    case kTopBits: return RecordKind::Empty;
    default: break;
    }
    switch (b1) {
    case 0x40: return RecordKind::AngleTimeCam;
    case 0x80: return RecordKind::Logic;
    case 0xC0: return RecordKind::Empty;
    default: break;
    }
    // Compared with the raw header byte, not MaxIo, e.g. with a header of 32 a record for output
    // 40 is analog.
    return RecordOutput() > static_cast<int>(ItemByte(io_.maxIo)) ? RecordKind::Analog : RecordKind::Cam;
}

void TQarn100Filter::TakeRecordCountOfSelectedModule()
{
    recordCount_ = ItemWord(layout_.recordCount);
    UpdateUsableRecords();
}

void TQarn100Filter::FillRecordArea()
{
    // Sets every record byte up to where record RecordCount()+1 begins to 0xFF, which
    // IsRecordEmpty and SelectRecord read as free.
    image_->Fill(layout_.recordStart, RecordAddress(RecordCount() + 1), 0xFF);
    // Every record is free again.
    UpdateUsableRecords();
}

int TQarn100Filter::FirstFreeAreaRecord() const
{
    // Returns 0 when every usable record is taken. ModelToImage then takes the whole image as
    // used.
    for (int r = 1; r <= UsableRecords(); ++r)
        if (IsRecordEmpty(r))
            return r;
    return 0;
}

void TQarn100Filter::CheckImageCounts()
{
    // A count beyond what the device holds is limited as the finding says, so that the document
    // saved from it opens without the same finding.
    const int maxIo = ItemByte(io_.maxIo);
    // For example, a header of 64 with capacity 32 adds a finding and stores 32. A record count
    // beyond the usable records is only reported.
    const int limit = MaxIo();
    if (maxIo > limit) {
        AddIoFinding(Sprintf(kCountBeyondLimit, ParamCaption(85), maxIo, limit));
        SetItemByte(io_.maxIo, static_cast<uint32_t>(limit));
    }
    if (GetOutputs() > limit) {
        AddIoFinding(Sprintf(kCountBeyondLimit, ParamCaption(kParamOutputs), GetOutputs(), limit));
        SetOutputs(limit);
    }
    if (UsableRecords() < RecordCount())
        AddIoFinding(Sprintf(kRecordAreaBeyondImage, RecordCount(), UsableRecords()));
}

void TQarn100Filter::TakeLargestDeadTime()
{
    // The header stores the largest dead time in units, e.g. 5000 at a factor of 10 bounds dead
    // times at 500.0 ms. A 0, or a mode or base that cannot convert, keeps 999.9.
    const uint16_t largest = ItemWord(io_.largestDeadTime);
    double max = 999.9;
    if (largest != 0 && DeadTimesConvertible())
        max = static_cast<double>(largest) / DeadTimeFactor();
    SetDeadTimeBounds(DeadTimeMin(), max);
}

void TQarn100Filter::ReadDeadTimesUnbounded()
{
    // The largest dead time of the header bounds the model once the records are read; until then
    // every dead time a record holds is taken.
    SetDeadTimeBounds(DeadTimeMin(), static_cast<double>(kTripleLimit));
}

void TQarn100Filter::ReportDeadTimesAboveMax()
{
    // A dead time above the largest one is kept as the image holds it, and written back so.
    for (const std::string& text : DeadTimeRangeViolations())
        AddIoFinding(text);
}

// --- reading records: the family's part ---

TQarnBasisFilter::TRecordFields TQarn100Filter::DecodeRecord(int record)
{
    const RecordKind kind = SelectRecord(record);
    // Name and empty records carry no target, so only their kind is returned.
    if (kind == RecordKind::Empty || kind == RecordKind::Name)
        return {kind};
    // An angle-time record keeps its duration as it is: its kind is in byte 1.
    return {kind, RecordProgram(), RecordOutput(), RecordOn(), RecordOff()};
}

bool TQarn100Filter::SelectCamTarget(int record, const TRecordFields& fields)
{
    // The program must be valid, and the output within MaxIo and an output pin. Otherwise the
    // record becomes a finding and nothing is selected.
    if (IsValidProgram(fields.program) && fields.output <= MaxIo() && IsOutputPin(fields.output)) {
        SelectProgram(fields.program);
        SelectOutput(fields.output);
        return true;
    }
    AddIoFinding(Sprintf(kRecordTargetOutsideModel, record, fields.program, fields.output));
    return false;
}

void TQarn100Filter::AddReadFinding(const std::string& text)
{
    AddIoFinding(text);
}

void TQarn100Filter::TakeDeadTimeRecord(int record, const TRecordFields& fields)
{
    // Throws for an unknown time base. Stored units divide by the factor, e.g. on 123 at factor 10
    // reads as 12.3.
    const int factor = DeadTimeFactor();
    int target = fields.output;
    bool output = IsOutputPin(target);
    // In blockwise mode the block is accepted when any of the eight pins from its first pin is an
    // output.
    if (IsBlockwise(GetDeadTimeMode())) {
        // The block keeps the dead times of its output pins; its first pin may be an input.
        target = DeadTimeFirstOutput(target);
        output = false;
        for (int pin = target; pin < target + 8; ++pin)
            output = output || IsOutputPin(pin);
    }
    if (!IsValidProgram(fields.program) || target > MaxIo() || !output) {
        AddIoFinding(Sprintf(kRecordTargetOutsideModel, record, fields.program, target));
        return;
    }
    SelectProgram(fields.program);
    SelectOutput(target);
    SetDeadTime(0, static_cast<double>(fields.on) / factor);
    SetDeadTime(1, static_cast<double>(fields.off) / factor);
}

std::optional<TLogicRecord> TQarn100Filter::LogicRecordToKeep(int record, const TRecordFields&)
{
    return ReadLogicRecord(record);
}

void TQarn100Filter::TakeAnalogRecord(int, const TRecordFields&)
{
    // Each analog record adds its own finding and is not kept.
    AddIoFinding(std::string(kAnalogRecordsNotSupported));
}

void TQarn100Filter::ImageToModel()
{
    ClearIoFindings();
    if (!HandlesRecords()) {
        TQarn24Filter::ImageToModel();
        return;
    }
    {
        // The braces end the keeper, so the selection is restored before the user is asked.
        TSelectionKeeper keep(*this);
        // The time base index is set first, so later dead-time reads use the header's base.
        deadTimeBaseIndex_ = TimeBaseIndexOfMicroseconds(GetDeadTimeBase());
        CheckImageCounts();
        RebuildPinLabels();
        MarkPins();
        // Bounds are lifted before the records are read, so no dead time is clipped, and are
        // narrowed only after reading.
        ReadDeadTimesUnbounded();
        ReadRecordArea(UsableRecords());
        ReadDirections();
        ReadNames();
        TakeLargestDeadTime();
        ReportDeadTimesAboveMax();
    }
    AskAboutFindings();
}

void TQarn100Filter::WriteOutputRecords(int program, int pin, uint32_t positions)
{
    const TOutput* out = Output(program, pin);
    if (!out)
        return;
    // A pin beyond MaxIo, or one that is not an output, turns each of its cams into a finding
    // instead of a record.
    const bool writable = pin <= MaxIo() && IsOutputPin(pin);
    // A pin's cams come first, then its angle-time cams.
    for (const TCam& cam : out->CamList().Cams()) {
        if (cam.IsAngleTime())
            continue;
        // Byte 1 holds the pin minus one. With at most 48 pins this stays in the low six bits, and
        // byte 1's top bits stay 00 for a cam.
        if (writable && cam.On < positions && cam.Off < positions && cam.On < kTripleLimit && cam.Off < kTripleLimit)
            PutIoRecord(static_cast<uint8_t>(program), static_cast<uint8_t>(pin - 1), cam.On, cam.Off);
        else
            AddIoFinding(Sprintf(kIoCamOutOfRange, program, pin, cam.On, cam.Off));
    }
    for (const TCam& cam : out->CamList().Cams()) {
        if (!cam.IsAngleTime())
            continue;
        // An angle-time cam's Off is its duration, bounded by kLongestAngleTime rather than the
        // position range. The 0x40 in byte 1 makes SelectRecord read it back as angle-time.
        if (writable && cam.On < positions && cam.On < kTripleLimit && cam.Off <= kLongestAngleTime)
            PutIoRecord(static_cast<uint8_t>(program), static_cast<uint8_t>((pin - 1) | 0x40), cam.On, cam.Off);
        else
            AddIoFinding(Sprintf(kIoAngleTimeCamOutOfRange, program, pin, cam.On, cam.Off));
    }
}

void TQarn100Filter::ModelToImage()
{
    if (!HandlesRecords())
        return;
    // Dead times that cannot be converted stop the write before anything is asked or written.
    if (GetDeadTimeMode() != 0)
        DeadTimeFactor();
    // An implausible model throws before the image is touched.
    if (!CheckPlausibility(false))
        throw KamdexError(std::string(kDataInconsistent));
    TSelectionKeeper keep(*this);
    ClearIoFindings();
    droppedIoRecords_ = 0;
    FillRecordArea();
    // The header sum is computed here, after the record area is blanked and before any record is
    // written.
    SetHeaderSum(ComputeHeaderSum());

    const uint32_t positions = GetPositionRange();
    // Each pin's cams are followed by its logic records; records of no pin of the model follow all.
    for (int p = 0; p < ProgramCount(); ++p)
        for (int pin = 1; pin <= OutputCapacity(); ++pin) {
            WriteOutputRecords(p, pin, positions);
            for (const TLogicRecord* record : LogicRecordsAt(p, pin))
                WriteIoLogicRecord(*record);
        }
    // Logic records whose program or pin lies outside the model are written after all pins.
    for (const auto& [key, record] : LogicRecords())
        if (record.Program >= ProgramCount() || record.Number < 1 || record.Number > OutputCapacity())
            WriteIoLogicRecord(record);
    WriteDirections();
    WriteDeadTimes();
    WriteNames();

    image_->SetSize(image_->ImageSizeForType());
    // The image is sized before the check, and dropped records are counted across the whole write.
    // The throw therefore reports every record that did not fit.
    if (droppedIoRecords_ > 0)
        throw KamdexError(Sprintf(kRecordsDoNotFit, droppedIoRecords_));
    const int free = FirstFreeAreaRecord();
    // The used size ends where the first free record starts.
    image_->SetRealUsedSize(free ? static_cast<int>(RecordAddress(free)) : image_->Size());
    ShowWriteFindings();
}

// --- dead times ---

template <typename Visit>
void TQarn100Filter::ForEachIoDeadTime(int factor, Visit visit) const
{
    const int mode = GetDeadTimeMode();
    // Modes that keep no dead times visit nothing.
    if (!KeepsDeadTimes(mode))
        return;
    int lastObject = 0;
    for (int pin = 1; pin <= MaxIo(); ++pin) {
        if (!IsOutputPin(pin))
            continue;
        const int object = DeadTimeIndex(pin);
        // Pins that share a dead-time object with the pin visited just before are skipped. A block
        // is therefore visited once, at its first output pin.
        if (object == lastObject)
            continue;
        lastObject = object;
        // In blockwise mode the record field is the object index; otherwise it is the pin itself.
        const int field = IsBlockwise(mode) ? DeadTimeRecordField(pin) : pin;
        ForEachDeadTimeRecord(object, factor,
                              [&](int program, TDeadTimeUnits units) { visit(program, field, units.off, units.on); });
    }
}

bool TQarn100Filter::DeadTimesConvertible() const
{
    const int base = GetDeadTimeBase();
    // True exactly when a mode is set and DeadTimeFactor would not throw.
    return GetDeadTimeMode() != 0 && (base == 1000 || base == 100);
}

int TQarn100Filter::DeadTimeRecordField(int pin) const
{
    return DeadTimeIndex(pin);
}

void TQarn100Filter::WriteDeadTimes()
{
    if (GetDeadTimeMode() == 0)
        return;
    ForEachIoDeadTime(DeadTimeFactor(), [this](int program, int field, uint32_t off, uint32_t on) {
        // Byte 0 gets 0x80 for a dead-time record, with the program in the low six bits. Byte 1
        // gets the field minus one.
        PutIoRecord(static_cast<uint8_t>(kTopDeadTime | (program & kFieldBits)),
                    static_cast<uint8_t>((field - 1) & kFieldBits), on, off);
    });
}

int TQarn100Filter::UsedRecordCount() const
{
    int used = TBaseNSW::UsedRecordCount() + LogicRecordCount() + NameRecordCount();
    // Counts one record per visit, as WriteDeadTimes would write them. The count is taken only
    // when DeadTimeFactor cannot throw.
    if (DeadTimesConvertible())
        ForEachIoDeadTime(DeadTimeFactor(), [&used](int, int, uint32_t, uint32_t) { ++used; });
    return used;
}

// --- record writers ---

void TQarn100Filter::PutIoBytes(const std::array<uint8_t, 8>& bytes)
{
    const int r = FirstFreeRecord();
    // A full record area counts the record as dropped; ModelToImage throws on these after writing.
    if (r == 0) {
        ++droppedIoRecords_;
        return;
    }
    for (size_t i = 0; i < bytes.size(); ++i)
        image_->SetByte(RecordAddress(r) + static_cast<uint32_t>(i), bytes[i]);
}

void TQarn100Filter::PutIoRecord(uint8_t byte0, uint8_t byte1, uint32_t on, uint32_t off)
{
    const int r = FirstFreeRecord();
    if (r == 0) {
        ++droppedIoRecords_;
        return;
    }
    WriteEightByteRecord(*image_, RecordAddress(r), {byte0, byte1, on, off});
}

void TQarn100Filter::WriteIoLogicRecord(const TLogicRecord& record)
{
    // Trivial logic records are skipped. Records that do not fit the format, or whose program is
    // invalid, become findings.
    if (record.IsTrivial(record.Number))
        return;
    if (!FitsQarn24LogicRecord(record) || !IsValidProgram(record.Program)) {
        AddIoFinding(Sprintf(kModuleLogicNotWritable, record.Program, record.Number, record.Module));
        return;
    }
    PutIoBytes(PackQarn24LogicRecord(record));
}

// --- names ---

int TQarn100Filter::LastNamedPin() const
{
    return MaxIo();
}

void TQarn100Filter::ReadNames()
{
    if (!image_)
        return;
    const int last = LastNamedPin();
    std::vector<std::string> names(static_cast<size_t>(last) + 1);
    std::vector<bool> named(names.size(), false);
    for (int n = 1; n <= UsableRecords(); ++n) {
        if (SelectRecord(n) != RecordKind::Name)
            continue;
        const uint32_t at = RecordAddress(n);
        // The pin comes from byte 1's low six bits plus one, and the chunk from byte 0's.
        const int pin = (image_->GetByte(at + 1) & kFieldBits) + 1;
        const int chunk = image_->GetByte(at) & kFieldBits;
        if (pin > last)
            continue;
        std::string& name = names[static_cast<size_t>(pin)];
        // A pin's name starts as kNameChars blanks at its first chunk. Control characters and
        // positions past kNameChars leave those blanks.
        if (!named[static_cast<size_t>(pin)])
            name.assign(kNameChars, ' ');
        named[static_cast<size_t>(pin)] = true;
        for (int i = 0; i < kNameChunkChars; ++i) {
            const int position = chunk * kNameChunkChars + i;
            const uint8_t c = image_->GetByte(at + 2 + static_cast<uint32_t>(i));
            if (position < kNameChars && c > 31)
                name[static_cast<size_t>(position)] = static_cast<char>(c);
        }
    }
    for (int pin = 1; pin <= last; ++pin) {
        std::string name = names[static_cast<size_t>(pin)];
        // A pin without a name record has an empty string, and the erase leaves it empty. Every
        // pin up to last is set, so names missing from the image are cleared.
        name.erase(name.find_last_not_of(' ') + 1);
        SetOutputName(pin, Latin1ToUtf8(name));
    }
}

void TQarn100Filter::WriteNameRecords(int pin)
{
    // The name is cut to kNameChars before its conversion to Latin-1. An empty result writes no
    // record.
    const std::string latin1 = Utf8ToLatin1(Utf8Left(GetOutputName(pin), kNameChars));
    if (latin1.empty())
        return;
    // A name of exactly kNameChunkChars characters takes two records, the second all blanks.
    const int records = static_cast<int>(latin1.size()) / kNameChunkChars + 1;
    for (int chunk = 0; chunk < records; ++chunk) {
        const int r = FirstFreeRecord();
        if (r == 0) {
            ++droppedIoRecords_;
            // A record that finds no free slot is counted as dropped, and the next chunk still
            // tries.
            continue;
        }
        const uint32_t at = RecordAddress(r);
        image_->SetByte(at, static_cast<uint8_t>(kTopName + chunk));
        image_->SetByte(at + 1, static_cast<uint8_t>(pin - 1));
        // The last record is padded with blanks.
        for (int i = 0; i < kNameChunkChars; ++i) {
            const size_t position = static_cast<size_t>(chunk * kNameChunkChars + i);
            image_->SetByte(at + 2 + static_cast<uint32_t>(i),
                            position < latin1.size() ? static_cast<uint8_t>(latin1[position]) : ' ');
        }
    }
}

void TQarn100Filter::WriteNames()
{
    if (!image_)
        return;
    for (int pin = 1; pin <= LastNamedPin(); ++pin)
        WriteNameRecords(pin);
}

// --- directions ---

void TQarn100Filter::ReadDirections()
{
    if (!image_)
        return;
    // Each pin has one bit in mask A and one in mask B; A counts 1 and B counts 2. For example,
    // with A set and B clear the direction is 1.
    for (int pin = 1; pin <= std::min(MaxIo(), io_.directionMaskBytes * 8); ++pin) {
        const uint32_t byte = static_cast<uint32_t>((pin - 1) / 8);
        const uint8_t bit = static_cast<uint8_t>(1u << ((pin - 1) % 8));
        const bool a = (image_->GetByte(io_.directionMaskA + byte) & bit) != 0;
        const bool b = (image_->GetByte(io_.directionMaskB + byte) & bit) != 0;
        SetDirectionOf(pin, (a ? 1 : 0) | (b ? 2 : 0));
    }
}

void TQarn100Filter::WriteDirectionMasks(int firstRow, int pins, bool outputPinsOnly)
{
    if (!image_)
        return;
    // Every bit starts set, i.e. direction 3. Pins skipped below keep that.
    for (uint32_t i = 0; i < io_.directionMaskBytes; ++i) {
        image_->SetByte(io_.directionMaskA + i, 0xFF);
        image_->SetByte(io_.directionMaskB + i, 0xFF);
    }
    for (int pin = 1; pin <= std::min(pins, io_.directionMaskBytes * 8); ++pin) {
        const int row = firstRow + pin - 1;
        if (outputPinsOnly && !IsOutputPin(row))
            continue;
        const uint32_t byte = static_cast<uint32_t>((pin - 1) / 8);
        const auto bit = static_cast<uint8_t>(1u << ((pin - 1) % 8));
        const int value = DirectionOf(row);
        // Clears the bit of each side the direction lacks, e.g. direction 1 keeps A and clears B,
        // which ReadDirections reads back as 1.
        if (value == 2 || value == 0)
            image_->SetByte(io_.directionMaskA + byte, image_->GetByte(io_.directionMaskA + byte) & ~bit);
        if (value == 1 || value == 0)
            image_->SetByte(io_.directionMaskB + byte, image_->GetByte(io_.directionMaskB + byte) & ~bit);
    }
}

void TQarn100Filter::WriteDirections()
{
    // Only output pins carry a direction; the others keep both bits set.
    WriteDirectionMasks(1, MaxIo(), true);
}

// --- findings ---

void TQarn100Filter::AddIoFinding(const std::string& text)
{
    ioFindings_.push_back(text);
}

void TQarn100Filter::ClearIoFindings()
{
    ioFindings_.clear();
}

void TQarn100Filter::AskAboutFindings()
{
    if (ioFindings_.empty())
        return;
    std::string text;
    for (const std::string& line : ioFindings_)
        text += line + "\n";
    text += "\r\n" + std::string(kInvalidRecords);
    // Abort throws. OK keeps the model as read.
    if (UserInteraction().Confirm(text, Buttons::OkAbort) == Answer::Abort)
        throw KamdexError(std::string(kFileHasInvalidRecords));
}

void TQarn100Filter::ShowWriteFindings()
{
    if (ioFindings_.empty())
        return;
    std::string text;
    for (size_t i = 0; i < ioFindings_.size(); ++i)
        text += (i ? "\n" : "") + ioFindings_[i];
    // Write findings are only shown; the image is already written.
    UserInteraction().Message(text, MessageKind::Warning);
}

// --- captions and info line ---

std::string TQarn100Filter::InfoLine() const
{
    const int type = GetEncoderType();
    const std::string version = GetSoftwareVersionText();
    const std::string_view shortName = ShortName(GetDeviceIndex());
    // A timer encoder shows its resolution where other encoders show the dead-time mode.
    if (IsTimerEncoder(type))
        return Sprintf(kIoTimerInfoLine, shortName, version, ProgramCount(), MaxIo(), EncoderAbbreviation(type),
                       GetPositionRange(), GetEncoderResolution());
    return Sprintf(kIoInfoLine, shortName, version, ProgramCount(), MaxIo(), EncoderAbbreviation(type),
                   GetPositionRange(), DeadTimeModeName(GetDeadTimeMode()));
}

std::string TQarn100Filter::FormatPosition(int64_t value, int) const
{
    return Sprintf(kPinText, value);
}

// --- ZELVO 100 ---

std::string TZelvo100Filter::FormatPosition(int64_t value, int) const
{
    return Sprintf(kOutCaption, value);
}

TLogicGeometry TZelvo100Filter::LogicRecordGeometry() const
{
    TLogicGeometry geometry = TQarn100Filter::LogicRecordGeometry();
    // This model always gets 16 logic targets, whatever its output count.
    geometry.module[1] = 16;
    return geometry;
}

bool TZelvo100Filter::CheckPlausibility(std::vector<std::string>& findings)
{
    // This model's plausibility check always passes with no findings.
    findings.clear();
    return true;
}

int TZelvo100Filter::LastNamedPin() const
{
    // For example, 60 outputs with capacity 64 give 48, and a negative output count gives 0.
    return std::clamp(GetOutputs(), 0, std::min(OutputCapacity(), kMaskPins));
}

void TZelvo100Filter::WriteDirections()
{
    // Unlike the base, this writes directions for every pin up to LastNamedPin, inputs included.
    WriteDirectionMasks(1, LastNamedPin(), false);
}

} // namespace kamdex
