// Reading and writing the records of every module of a multi-module image.
#include "devices/qarn2000_filter.h"

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "devices/eight_byte_record.h"
#include "devices/io_texts.h"
#include "devices/qarn24_logic_record.h"
#include "image/texts.h"
#include "model/cam.h"
#include "model/dead_time_mode.h"

#include <algorithm>
#include <cmath>

namespace kamdex {

namespace {

// Byte 1: the kind in the upper four bits, the output within the module in the lower three.
constexpr uint8_t kKindCam = 0x00;
// The kind sits in the upper four bits of byte 1 and the module's output index is OR-ed into the
// lower three. An angle-time cam for a module's third output (index 2) therefore has byte 1 =
// 0x12.
constexpr uint8_t kKindAngleTime = 0x10;
constexpr uint8_t kKindName = 0x20;
constexpr uint8_t kKindDeadTime = 0x40;
constexpr uint8_t kIndexBits = 0x07;
// Three index bits name only outputs 0..7 of a module. Rows further into a module get no cams,
// dead times or names, and writing them is reported as a finding.
constexpr int kWritableOutputs = 8;
// A byte 1 of 0xFF marks an unused record, which reading skips.
constexpr uint8_t kEmpty = 0xFF;
// Cam positions and angle-time starts at or above 2^24 are reported instead of written.
constexpr uint32_t kTripleLimit = 0x1000000;
// Each name record carries six characters in bytes 2..7, and byte 0 holds the chunk number.
constexpr int kChunkChars = 6;

// Byte 1 values 0x80..0xBF are logic records. In DecodeRecord, any upper nibble that matches no
// known kind is read as Empty.
bool IsLogicKind(uint8_t byte1)
{
    return byte1 >= 0x80 && byte1 < 0xC0;
}

} // namespace

// --- reading ---

TQarnBasisFilter::TRecordFields TQarn2000Filter::DecodeRecord(int record)
{
    // A record past the image's used size decodes to default fields, the same result as an unused
    // record.
    const uint32_t at = RecordAddress(record);
    if (at >= image_->RealUsedSize())
        return {};
    const TEightByteRecord bytes = ReadEightByteRecord(image_.get(), at);
    if (bytes.second == kEmpty)
        return {};
    // The row is the module's first row plus the three index bits. With firstRow 17, byte 1 = 0x43
    // is a dead-time record for row 20. readingModule_ must already name the module whose area is
    // being read.
    const int row = Modules()[static_cast<size_t>(readingModule_)].firstRow + (bytes.second & kIndexBits);
    const auto kind = [&] {
        switch (bytes.second & 0xF0) {
        case kKindCam: return RecordKind::Cam;
        case kKindAngleTime: return RecordKind::AngleTimeCam;
        case kKindDeadTime: return RecordKind::DeadTime;
        case kKindName: return RecordKind::Name;
        default: return IsLogicKind(bytes.second) ? RecordKind::Logic : RecordKind::Empty;
        }
    }();
    // Byte 0 (head) becomes the program field, and the record's on and off values are passed
    // through unchanged.
    return {kind, bytes.head, row, bytes.on, bytes.off};
}

// The program and output are selected only when both lie inside the model. Otherwise the record is
// reported and false tells the caller to skip it.
bool TQarn2000Filter::SelectCamTarget(int record, const TRecordFields& fields)
{
    if (IsValidProgram(fields.program) && IsOutputPin(fields.output)) {
        SelectProgram(fields.program);
        SelectOutput(fields.output);
        return true;
    }
    AddIoFinding(Sprintf(kRecordTargetOutsideModel, record, fields.program, fields.output));
    return false;
}

// For example, a plain cam read with on = off = 100 is refused. An angle-time record with equal
// values only has to pass the base test.
bool TQarn2000Filter::CamFits(const TRecordFields& fields, uint32_t positions) const
{
    // A cam whose on and off values are equal is no cam.
    return TQarn100Filter::CamFits(fields, positions) && (fields.kind != RecordKind::Cam || fields.on != fields.off);
}

// Angle-time cams use the shared text, while other cams use the class's own text, which QARN 200
// replaces with its German one.
std::string TQarn2000Filter::CamNotReadText(const TRecordFields& fields) const
{
    return Sprintf(fields.kind == RecordKind::AngleTimeCam ? kCannotCreateCam : cannotCreateCamText_, fields.program,
                   fields.output, fields.on, fields.off);
}

// This reads the mode of readingModule_, so each module's dead-time records are interpreted by
// that module's own header.
int TQarn2000Filter::ReadingDeadTimeMode() const
{
    return Modules()[static_cast<size_t>(readingModule_)].deadTimeMode;
}

void TQarn2000Filter::TakeDeadTimeRecord(int record, const TRecordFields& fields)
{
    // In the blockwise modes only a block's first output keeps dead times: any other would be
    // lost on the next save.
    if (IsBlockwise(ReadingDeadTimeMode()) && DeadTimeIndex(fields.output) != fields.output) {
        AddIoFinding(Sprintf(kRecordTargetOutsideModel, record, fields.program, fields.output));
        return;
    }
    if (!SelectCamTarget(record, fields))
        return;
    // The stored values are units of DeadTimeFactor per millisecond. With factor 10, on = 25
    // becomes 2.5 ms. Slot 0 takes the on time and slot 1 the off time.
    const int factor = DeadTimeFactor();
    SetDeadTime(0, static_cast<double>(fields.on) / factor);
    SetDeadTime(1, static_cast<double>(fields.off) / factor);
}

std::optional<TLogicRecord> TQarn2000Filter::LogicRecordToKeep(int record, const TRecordFields& fields)
{
    // Logic records are read module by module, so the module comes from readingModule_ and not
    // from the record.
    const int module = readingModule_;
    const TModuleInfo& info = Modules()[static_cast<size_t>(module)];
    const uint32_t at = RecordAddress(record);
    TQarn24LogicBytes logicBytes{};
    for (size_t i = 0; i < logicBytes.size(); ++i)
        logicBytes[i] = image_->GetByte(at + static_cast<uint32_t>(i));
    // The raw logic bytes are read straight from the record's address, not taken from the decoded
    // fields.
    TLogicRecord logic = UnpackQarn24LogicRecord(logicBytes, LogicRecordSize());
    // The whole byte 0 is the program, targets count from the module's first target and operand
    // numbers are stored as they are. The editor makes the records of an I/O-mapped model with
    // modules with the module in front of their texts, so a record read back shows the same way.
    logic.Program = static_cast<uint16_t>(fields.program);
    logic.Module = static_cast<uint8_t>(module);
    logic.ModulePrefix = IsIoMapped() && IsMultiModule();
    // The stored target number counts from 1 within the module, so relative counts from 0. A
    // stored 0 makes relative negative, and the record is then refused below.
    const int relative = logic.Number - 1;
    // Example: a marker target in a module with 5 marks below it, stored as 3, becomes marker 8.
    // An output target stored as 3 in a module starting at row 17 becomes row 19.
    logic.Number = static_cast<uint16_t>(logic.Kind == kLogicTargetMarker ? relative + 1 + MarksBelow(module)
                                                                          : relative + info.firstRow);
    // The first operand is always decremented, and a later one only when the operator before it is
    // used. WriteModuleLogicRecord increments the same operands, so a read-write round trip keeps
    // their numbers.
    for (size_t k = 0; k < TLogicRecord::kOperandCount; ++k)
        if (k == 0 || logic.Operators[k - 1] != kOperatorNone)
            --logic.Operands[k].Number;
    // Only records the module writes back are kept: a model without logic inputs writes no logic,
    // and an output target must be an output pin at or after the module's first row. Anything else
    // would be lost without a word on the next save.
    const bool writable = HasLogic() && relative >= 0
        && (logic.Kind == kLogicTargetMarker || IsOutputPin(logic.Number));
    if (IsValidProgram(logic.Program) && writable)
        return logic;
    // The finding shows the target number after it has been converted to a model number.
    AddIoFinding(Sprintf(kRecordTargetOutsideModel, record, fields.program, logic.Number));
    return std::nullopt;
}

void TQarn2000Filter::ReadModuleNames(int module)
{
    const TModuleInfo& info = Modules()[static_cast<size_t>(module)];
    // Each slot holds one name. A slot starts at kNameChars blanks when its first chunk arrives,
    // so chunks may come in any order and gaps stay blank.
    std::vector<std::string> names(kWritableOutputs);
    std::vector<bool> named(kWritableOutputs, false);
    // Names are gathered from the whole record area of the module, independent of the other record
    // kinds.
    for (int r = 1; r <= info.records; ++r) {
        const uint32_t at = RecordAddress(r);
        const uint8_t b1 = image_->GetByte(at + 1);
        if (at >= image_->RealUsedSize() || b1 == kEmpty || (b1 & 0xF0) != kKindName)
            continue;
        const size_t index = b1 & kIndexBits;
        // Names for index bits beyond the module's pin count are ignored.
        if (static_cast<int>(index) >= info.pins)
            continue;
        if (!named[index])
            names[index].assign(kNameChars, ' ');
        named[index] = true;
        const int chunk = image_->GetByte(at);
        for (int i = 0; i < kChunkChars; ++i) {
            const int position = chunk * kChunkChars + i;
            const uint8_t c = image_->GetByte(at + 2 + static_cast<uint32_t>(i));
            // Control characters (below 32) and characters past kNameChars are dropped, which
            // leaves blanks in their place.
            if (position < kNameChars && c > 31)
                names[index][static_cast<size_t>(position)] = static_cast<char>(c);
        }
    }
    // Every pin up to the eighth gets its name set, so a pin with no name records ends up with an
    // empty name.
    for (int index = 0; index < std::min(info.pins, kWritableOutputs); ++index) {
        std::string name = names[static_cast<size_t>(index)];
        // Trailing blanks are cut. An all-blank slot gives npos + 1 = 0 and so becomes empty.
        name.erase(name.find_last_not_of(' ') + 1);
        SetOutputName(info.firstRow + index, Latin1ToUtf8(name));
    }
}

void TQarn2000Filter::ReadModuleDirections(int module)
{
    const TModuleInfo& info = Modules()[static_cast<size_t>(module)];
    // Each pin has one bit in mask A and one in mask B. Pin 10 uses bit 0x02 of byte 1. The
    // direction value is A + 2·B, in the range 0..3.
    for (int pin = 1; pin <= info.pins; ++pin) {
        const uint32_t byte = static_cast<uint32_t>((pin - 1) / 8);
        const auto bit = static_cast<uint8_t>(1u << ((pin - 1) % 8));
        const bool a = (image_->GetByte(io_.directionMaskA + byte) & bit) != 0;
        const bool b = (image_->GetByte(io_.directionMaskB + byte) & bit) != 0;
        SetDirectionOf(info.firstRow + pin - 1, (a ? 1 : 0) | (b ? 2 : 0));
    }
}

void TQarn2000Filter::ReadModule(int module)
{
    // The module is selected first so that the record count, image and header belong to it.
    // readingModule_ is set before the record area is read because DecodeRecord,
    // ReadingDeadTimeMode and LogicRecordToKeep all consult it.
    SelectModule(module);
    TakeRecordCountOfSelectedModule();
    readingModule_ = module;
    ReadRecordArea(Modules()[static_cast<size_t>(module)].records);
    ReadModuleDirections(module);
    ReadModuleNames(module);
}

void TQarn2000Filter::ImageToModel()
{
    ClearIoFindings();
    // Without record handling, the plain base reading is used and no module table is built.
    if (!HandlesRecords()) {
        TQarnFilter::ImageToModel();
        return;
    }
    // The table must exist before any row is mapped to its module.
    BuildModuleTable();
    {
        // Labels, marks and the unbounded dead-time pass are set up with module 0 selected. The
        // keeper restores the selection when the block ends.
        TSelectionKeeper keep(*this);
        SelectModule(0);
        RebuildPinLabels();
        MarkPins();
        ReadDeadTimesUnbounded();
        for (int m = 0; m < static_cast<int>(Modules().size()); ++m)
            ReadModule(m);
    }
    // Module 0 is reselected afterwards so that the shown record count belongs to the base unit.
    SelectModule(0);
    TakeRecordCountOfSelectedModule();
    TakeLargestDeadTime();
    ReportDeadTimesAboveMax();
    ShowWriteFindings();
    AfterReading();
}

// --- writing ---

void TQarn2000Filter::WriteModuleCams(int module, int program, int row, uint32_t positions)
{
    // A row with no output or no cams writes nothing, even when it lies past the eighth output.
    const TOutput* out = Output(program, row);
    if (!out || out->CamList().Count() == 0)
        return;
    const int index = row - Modules()[static_cast<size_t>(module)].firstRow;
    // Rows from index 8 on have no index bits, so their cams are reported instead of written.
    if (index >= kWritableOutputs) {
        AddIoFinding(Sprintf(kModuleOutputNotWritable, program, row, module));
        return;
    }
    // A row's cams come first, then its angle-time cams.
    for (const TCam& cam : out->CamList().Cams()) {
        if (cam.IsAngleTime())
            continue;
        // The counter also counts refused cams. The capacity check in WriteModule therefore
        // compares what the model holds, not what fit.
        ++writtenRecords_;
        if (cam.On < positions && cam.Off < positions && cam.On < kTripleLimit && cam.Off < kTripleLimit)
            PutIoRecord(static_cast<uint8_t>(program), static_cast<uint8_t>(kKindCam | index), cam.On, cam.Off);
        else
            AddIoFinding(Sprintf(kCamOutOfRange, program, row, cam.On, cam.Off));
    }
    for (const TCam& cam : out->CamList().Cams()) {
        if (!cam.IsAngleTime())
            continue;
        ++writtenRecords_;
        // An angle-time cam's off value is a time, so it is bounded by kLongestAngleTime instead
        // of the position range.
        if (cam.On < positions && cam.On < kTripleLimit && cam.Off <= kLongestAngleTime)
            PutIoRecord(static_cast<uint8_t>(program), static_cast<uint8_t>(kKindAngleTime | index), cam.On, cam.Off);
        else
            AddIoFinding(Sprintf(kAngleTimeCamOutOfRange, program, row, cam.On, cam.Off));
    }
}

void TQarn2000Filter::WriteModuleLogicRecord(int module, const TLogicRecord& record)
{
    // Only records of this module are written, and trivial ones are skipped silently.
    if (record.Module != module || record.IsTrivial(record.Number))
        return;
    const TModuleInfo& info = Modules()[static_cast<size_t>(module)];
    TLogicRecord packed = record;
    // The program is cleared before packing and then written over the whole of byte 0 afterwards.
    // This lets programs up to 255 pass FitsQarn24LogicRecord.
    packed.Program = 0;
    // This is the inverse of reading. Marker 8 with 5 marks below becomes 3, and row 19 in a
    // module starting at row 17 becomes 3.
    packed.Number = static_cast<uint16_t>(record.Kind == kLogicTargetMarker ? record.Number - MarksBelow(module)
                                                                            : record.Number - info.firstRow + 1);
    for (size_t k = 0; k < TLogicRecord::kOperandCount; ++k)
        if (k == 0 || packed.Operators[k - 1] != kOperatorNone)
            ++packed.Operands[k].Number;
    const bool inModule = record.Kind == kLogicTargetMarker || IsOutputPin(record.Number);
    if (!inModule || record.Program > 255 || record.Number < (record.Kind == kLogicTargetMarker ? 1 : info.firstRow)
        || !FitsQarn24LogicRecord(packed)) {
        AddIoFinding(Sprintf(kModuleLogicNotWritable, record.Program, record.Number, module));
        return;
    }
    // Unlike cams, only logic records that are actually written are counted.
    ++writtenRecords_;
    TQarn24LogicBytes bytes = PackQarn24LogicRecord(packed);
    bytes[0] = static_cast<uint8_t>(record.Program);
    PutIoBytes(bytes);
}

template <typename Visit>
void TQarn2000Filter::ForEachModuleDeadTime(int module, int factor, Visit visit) const
{
    const TModuleInfo& info = Modules()[static_cast<size_t>(module)];
    // A mode that keeps no dead times visits nothing.
    if (!KeepsDeadTimes(info.deadTimeMode))
        return;
    for (int index = 0; index < std::min(info.outputs, kWritableOutputs); ++index) {
        const int row = info.firstRow + index;
        // In the blockwise modes the block's first output keeps the dead times.
        if (IsBlockwise(info.deadTimeMode) && DeadTimeIndex(row) != row)
            continue;
        // The units come as off and on here, and the lambda passes them to visit in the same off,
        // on order.
        ForEachDeadTimeRecord(row, factor,
                              [&](int program, TDeadTimeUnits units) { visit(program, index, units.off, units.on); });
    }
}

void TQarn2000Filter::WriteModuleDeadTimes(int module)
{
    // Mode 0 writes no dead-time records, and DeadTimeFactor is not asked for it.
    if (Modules()[static_cast<size_t>(module)].deadTimeMode == 0)
        return;
    ForEachModuleDeadTime(module, DeadTimeFactor(), [this](int program, int index, uint32_t off, uint32_t on) {
        ++writtenRecords_;
        // PutIoRecord takes on before off, the same order DecodeRecord reads them back in.
        PutIoRecord(static_cast<uint8_t>(program), static_cast<uint8_t>(kKindDeadTime | index), on, off);
    });
}

void TQarn2000Filter::WriteModuleNames(int module)
{
    const TModuleInfo& info = Modules()[static_cast<size_t>(module)];
    for (int index = 0; index < info.pins; ++index) {
        const int row = info.firstRow + index;
        // A name is cut to kNameChars UTF-8 characters before it is converted to Latin-1.
        const std::string latin1 = Utf8ToLatin1(Utf8Left(GetOutputName(row), kNameChars));
        if (latin1.empty())
            continue;
        if (index >= kWritableOutputs) {
            AddIoFinding(Sprintf(kModuleNameNotWritable, row, module));
            continue;
        }
        // The chunk count is size / 6 + 1. A 13-character name gives 3 chunks, the last holding
        // one character and five blanks. A 12-character name also gives 3, the last all blanks.
        // ModuleRecordCount uses the same formula.
        const int chunks = static_cast<int>(latin1.size()) / kChunkChars + 1;
        for (int chunk = 0; chunk < chunks; ++chunk) {
            ++writtenRecords_;
            // Six characters a record, the last one padded with blanks.
            std::array<uint8_t, 8> bytes = {static_cast<uint8_t>(chunk), static_cast<uint8_t>(kKindName | index)};
            for (size_t i = 0; i < kChunkChars; ++i) {
                const size_t position = static_cast<size_t>(chunk * kChunkChars) + i;
                bytes[2 + i] = position < latin1.size() ? static_cast<uint8_t>(latin1[position]) : ' ';
            }
            PutIoBytes(bytes);
        }
    }
}

void TQarn2000Filter::WriteModuleDirections(int module)
{
    const TModuleInfo& info = Modules()[static_cast<size_t>(module)];
    WriteDirectionMasks(info.firstRow, info.pins, true);
}

void TQarn2000Filter::WriteModule(int module)
{
    SelectModule(module);
    TakeRecordCountOfSelectedModule();
    const TModuleInfo& info = Modules()[static_cast<size_t>(module)];
    writtenRecords_ = 0;
    droppedIoRecords_ = 0;
    // The used size is cut back to the record start before the header sum is computed and the area
    // is filled.
    image_->SetRealUsedSize(RecordStart());
    SetHeaderSum(ComputeHeaderSum());
    FillRecordArea();
    const uint32_t positions = GetPositionRange();
    // Only rows up to the module's output count take cams in the loop below.
    const int lastRow = info.firstRow + info.outputs - 1;
    // Each output row's cams are followed by its logic records; the module's records of no such
    // row follow all.
    for (int p = 0; p < ProgramCount(); ++p)
        for (int row = info.firstRow; row <= lastRow; ++row) {
            WriteModuleCams(module, p, row, positions);
            if (HasLogic())
                for (const TLogicRecord* record : LogicRecordsAt(p, row))
                    WriteModuleLogicRecord(module, *record);
        }
    // This catches logic records that the loop never reached, because of their program or target
    // row. WriteModuleLogicRecord then keeps only those of this module.
    if (HasLogic())
        for (const auto& [key, record] : LogicRecords())
            if (record.Program >= ProgramCount() || record.Number < info.firstRow || record.Number > lastRow)
                WriteModuleLogicRecord(module, record);
    WriteModuleDeadTimes(module);
    WriteModuleDirections(module);
    WriteModuleNames(module);
    const int free = FirstFreeAreaRecord();
    // The used size ends at the first free record. In a full area it ends after the last one: with
    // 100 records, that is the address of record 101.
    const int used = free ? static_cast<int>(RecordAddress(free)) : static_cast<int>(RecordAddress(info.records + 1));
    image_->SetRealUsedSize(used);
    image_->SetSize(used);
    // This is reported after writing, since writtenRecords_ also counts refused cams.
    if (writtenRecords_ > info.records)
        AddIoFinding(Sprintf(kModuleRecordsExceed, writtenRecords_, info.records, module));
}

void TQarn2000Filter::ModelToImage()
{
    if (!HandlesRecords())
        return;
    // If the plausibility check fails, this throws before anything is cleared or written.
    if (checkBeforeWriting_ && !CheckPlausibility(false))
        throw KamdexError(std::string(kDataInconsistent));
    ClearIoFindings();
    BuildModuleTable();
    // Dead times that cannot be converted stop the write before any module is touched.
    for (size_t m = 0; m < Modules().size(); ++m) {
        SelectModule(static_cast<int>(m));
        if (Modules()[m].deadTimeMode != 0)
            DeadTimeFactor();
    }
    {
        // Every module is written in turn, each in its own image. The keeper then restores the
        // prior selection.
        TSelectionKeeper keep(*this);
        for (int m = 0; m < static_cast<int>(Modules().size()); ++m)
            WriteModule(m);
    }
    // Module 0 is selected again so that the shown record count is the base unit's.
    SelectModule(0);
    TakeRecordCountOfSelectedModule();
    ShowWriteFindings();
}

// --- usage ---

int TQarn2000Filter::ModuleRecordCount(int module) const
{
    // An unknown module takes no records.
    if (module < 0 || module >= static_cast<int>(Modules().size()))
        return 0;
    const TModuleInfo& info = Modules()[static_cast<size_t>(module)];
    int records = 0;
    // Program by program, as the outputs lie in memory.
    for (int p = 0; p < ProgramCount(); ++p)
        for (int index = 0; index < std::min(info.outputs, kWritableOutputs); ++index)
            if (const TOutput* out = Output(p, info.firstRow + index))
                records += out->CamList().Count();
    for (const auto& entry : LogicRecords())
        if (entry.second.Module == module && !entry.second.IsTrivial(entry.second.Number))
            ++records;
    for (int index = 0; index < std::min(info.pins, kWritableOutputs); ++index) {
        const size_t length = std::min<size_t>(Utf8Length(GetOutputName(info.firstRow + index)), kNameChars);
        // The name length counts UTF-8 characters capped at kNameChars, with the same chunk
        // formula as WriteModuleNames.
        if (length > 0)
            records += static_cast<int>(length) / kChunkChars + 1;
    }
    // Dead times are compared in tenths of a millisecond, the finest time base the family keeps.
    ForEachModuleDeadTime(module, 10, [&records](int, int, uint32_t, uint32_t) { ++records; });
    return records;
}

int TQarn2000Filter::FreeRecordCount() const
{
    const int m = ModuleOfOutput(CurrentOutput());
    // A row outside every module has no free records. An overfull module gives a negative count.
    return m < 0 ? 0 : Modules()[static_cast<size_t>(m)].records - ModuleRecordCount(m);
}

int TQarn2000Filter::UsedRecordCount() const
{
    int used = 0;
    // The sum is taken over every module of the table.
    for (int m = 0; m < static_cast<int>(Modules().size()); ++m)
        used += ModuleRecordCount(m);
    return used;
}

} // namespace kamdex
