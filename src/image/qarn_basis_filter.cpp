#include "image/qarn_basis_filter.h"

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "image/base_record.h"
#include "image/device_table.h"
#include "image/document_file.h"
#include "image/document_save.h"
#include "image/document_settings_hook.h"
#include "image/encoder_type.h"
#include "image/info_file.h"
#include "image/param_values.h"
#include "image/texts.h"
#include "model/cam.h"
#include "model/dead_time_mode.h"

#include <algorithm>
#include <cmath>

namespace kamdex {

namespace {

constexpr double kDeadTimeMin = 0.0;
constexpr double kDeadTimeMax = 999.9;
// An off dead time keeps eleven bits in its record: what an image holds is taken up to there.
constexpr double kLargestStoredDeadTime = 2047.0;
constexpr uint32_t kOffDeadTimeBits = 2047;
constexpr uint32_t kAngleTimeFlag = 32768;
constexpr int kAnalogOutputBase = 48;
constexpr int kNameLimit = 50;
constexpr int kImageSizeUnit = 512;
constexpr int kIncrementalTrackTexts = 5;

std::string Join(const std::vector<std::string>& lines, std::string_view separator)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += separator;
        text += lines[i];
    }
    return text;
}

// An analog line "x=y": position and value; none when either side is no number.
std::optional<std::pair<int64_t, int64_t>> ParseAnalogLine(const std::string& line)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    const int64_t x = ParseParamNumber(line.substr(0, eq));
    const int64_t y = ParseParamNumber(line.substr(eq + 1));
    if (x == kInvalidNumber || y == kInvalidNumber)
        return std::nullopt;
    return std::make_pair(x, y);
}

} // namespace

TQarnBasisFilter::TQarnBasisFilter(int programs, int outputs)
    : TNSW(programs, outputs), parameterList_(DisplayOrder().begin(), DisplayOrder().end()),
      name_(kDefaultDocumentName)
{
    SetDeadTimeBounds(kDeadTimeMin, kDeadTimeMax);
    for (int o = 0; o <= kMaxOutputs; ++o)
        SetOutputKind(o, 1);
    SetCountNames(true);
}

TQarnBasisFilter::~TQarnBasisFilter() = default;

// --- geometry ---

void TQarnBasisFilter::UpdateUsableRecords()
{
    const int wanted = std::max(0, RecordCount() - (NamesTakeRecords() ? kNameRecords : 0));
    const int fitting = layout_.recordSize ? std::max(0, (kImageCapacity - layout_.recordStart) / layout_.recordSize) : 0;
    usableRecords_ = std::min(wanted, fitting);
    freeSearchStart_ = 1;
}

int TQarnBasisFilter::OutputsInImage() const
{
    return std::clamp(GetOutputs(), 0, OutputCapacity());
}

int TQarnBasisFilter::AnalogOutputsInImage() const
{
    return std::clamp(GetAnalogOutputCount(), 0, OutputCapacity());
}

bool TQarnBasisFilter::HandlesRecords() const
{
    return image_ && !keepImageBytes_ && IsSupportedDevice(GetDeviceIndex());
}

int TQarnBasisFilter::ModuleCount() const
{
    return image_ ? image_->ModuleCount() : 1;
}

void TQarnBasisFilter::SelectModule(int module)
{
    if (module < 0 || module >= ModuleCount())
        throw KamdexError(Sprintf(kCannotSelectModule, module, ModuleCount() - 1));
    if (image_)
        image_->SelectModule(module);
    TNSW::SelectModule(module);
}

void TQarnBasisFilter::SetRecordCount(int count)
{
    SetItemWord(layout_.recordCount, static_cast<uint32_t>(count));
    TNSW::SetRecordCount(count);
    UpdateUsableRecords();
    OnRecordCountChanged.Emit();
}

// --- records ---

int TQarnBasisFilter::FirstFreeRecord()
{
    if (!image_)
        return 0;
    for (int r = std::max(freeSearchStart_, 1); r <= usableRecords_; ++r)
        if (IsRecordEmpty(r)) {
            freeSearchStart_ = r;
            return r;
        }
    freeSearchStart_ = usableRecords_ + 1;
    return 0;
}

bool TQarnBasisFilter::IsRecordEmpty(int record) const
{
    return image_ && IsRecordEmptyAt(*image_, RecordAddress(record), layout_.recordSize);
}

RecordKind TQarnBasisFilter::SelectRecord(int record)
{
    recordAddress_ = RecordAddress(record);
    if (IsRecordEmpty(record))
        return RecordKind::Empty;
    // A record whose on and off values are equal is a dead-time record.
    return RecordOn() == RecordOff() ? RecordKind::DeadTime : RecordKind::Cam;
}

int TQarnBasisFilter::RecordProgram() const
{
    return image_ ? ReadBaseRecord(*image_, recordAddress_).program : 0;
}

int TQarnBasisFilter::RecordOutput() const
{
    return image_ ? ReadBaseRecord(*image_, recordAddress_).output : 0;
}

uint32_t TQarnBasisFilter::RecordOn() const
{
    return image_ ? ReadBaseRecord(*image_, recordAddress_).on : 0;
}

uint32_t TQarnBasisFilter::RecordOff() const
{
    return image_ ? ReadBaseRecord(*image_, recordAddress_).off : 0;
}

uint32_t TQarnBasisFilter::RecordValueLimit() const
{
    return kBaseRecordValueLimit;
}

void TQarnBasisFilter::WriteCamRecord(int program, int output, uint32_t off, uint32_t on)
{
    const int r = FirstFreeRecord();
    if (r == 0) {
        ++droppedRecords_;
        return;
    }
    WriteBaseRecord(*image_, RecordAddress(r), {program, output, on, off});
}

void TQarnBasisFilter::WriteDeadTimeRecord(int program, int output, int mode, uint32_t off, uint32_t on)
{
    int r = FirstFreeRecord();
    if (r == 0) {
        droppedRecords_ += DeadTimeRecordsFor(mode, off, on);
        return;
    }
    WriteBaseDeadTimeRecord(*image_, RecordAddress(r), program, output, on, false);
    if (DeadTimeRecordsFor(mode, off, on) == 1)
        return;
    r = FirstFreeRecord();
    if (r == 0) {
        ++droppedRecords_;
        return;
    }
    WriteBaseDeadTimeRecord(*image_, RecordAddress(r), program, output, off, true);
}

int TQarnBasisFilter::DeadTimeRecordsFor(int mode, uint32_t off, uint32_t on) const
{
    return off == on && !HasSeparateOnOff(mode) ? 1 : 2;
}

void TQarnBasisFilter::WriteLogicRecord(const TLogicRecord&)
{
}

std::optional<TLogicRecord> TQarnBasisFilter::ReadLogicRecord(int)
{
    return std::nullopt;
}

int TQarnBasisFilter::DeadTimeColumns() const
{
    const int mode = GetDeadTimeMode();
    const int outputs = OutputsInImage();
    if (!KeepsDeadTimes(mode) || outputs == 0)
        return 0;
    return IsBlockwise(mode) ? DeadTimeIndex(outputs) : outputs;
}

std::optional<std::pair<uint32_t, uint32_t>> TQarnBasisFilter::DeadTimePair(int program, int column) const
{
    const int object = DeadTimeIndex(IsBlockwise(GetDeadTimeMode()) ? DeadTimeFirstOutput(column) : column);
    const auto min = static_cast<uint32_t>(std::lround(DeadTimeMin()));
    // The value a program uses: its own, or program 0's while it keeps the lower bound.
    const auto value = [this, object](int g, int which) {
        double v = StoredDeadTime(g, object, which);
        if (g != 0 && v == DeadTimeMin())
            v = StoredDeadTime(0, object, which);
        return static_cast<uint32_t>(std::lround(v));
    };
    const uint32_t on = value(program, 0);
    const uint32_t off = value(program, 1);
    if (on == min && off == min)
        return std::nullopt;
    // Another program stores its dead times only where they differ from program 0's.
    if (program != 0 && on == value(0, 0) && off == value(0, 1))
        return std::nullopt;
    return std::make_pair(off, on);
}

bool TQarnBasisFilter::KeepsOwnDeadTimes(int program) const
{
    // A program other than 0 without outputs uses program 0's dead times throughout.
    return program == 0 || ProgramHasOutputs(program);
}

void TQarnBasisFilter::WriteDeadTimes()
{
    const int mode = GetDeadTimeMode();
    for (int c = 1; c <= DeadTimeColumns(); ++c)
        for (int g = 0; g < ProgramCount(); ++g)
            if (const auto pair = KeepsOwnDeadTimes(g) ? DeadTimePair(g, c) : std::nullopt)
                WriteDeadTimeRecord(g, c, mode, pair->first, pair->second);
}

TQarnBasisFilter::TDeadTimeCount::Basis TQarnBasisFilter::DeadTimeCountBasis() const
{
    return {GetDeadTimeMode(), DeadTimeColumns(), DeadTimeMin()};
}

int TQarnBasisFilter::DeadTimeRecordsAt(int program, int column) const
{
    const auto pair = DeadTimePair(program, column);
    return pair ? DeadTimeRecordsFor(GetDeadTimeMode(), pair->first, pair->second) : 0;
}

void TQarnBasisFilter::RecountDeadTimes(int program, int column) const
{
    auto& n = deadTimeCount_.records[static_cast<size_t>(program * deadTimeCount_.basis.columns + column - 1)];
    deadTimeCount_.total -= n;
    n = static_cast<uint8_t>(DeadTimeRecordsAt(program, column));
    deadTimeCount_.total += n;
}

int TQarnBasisFilter::DeadTimeRecordsWritten() const
{
    const TDeadTimeCount::Basis basis = DeadTimeCountBasis();
    if (!deadTimeCount_.valid || !(deadTimeCount_.basis == basis)) {
        deadTimeCount_.basis = basis;
        deadTimeCount_.records.assign(static_cast<size_t>(ProgramCount() * basis.columns), 0);
        deadTimeCount_.total = 0;
        for (int g = 0; g < ProgramCount(); ++g)
            for (int c = 1; KeepsOwnDeadTimes(g) && c <= basis.columns; ++c)
                RecountDeadTimes(g, c);
        deadTimeCount_.valid = true;
    }
    return static_cast<int>(deadTimeCount_.total);
}

void TQarnBasisFilter::OutputDeadTimesChanged(int program, int object)
{
    TNSW::OutputDeadTimesChanged(program, object);
    if (!deadTimeCount_.valid)
        return;
    if (!(deadTimeCount_.basis == DeadTimeCountBasis()) || !IsValidProgram(program)) {
        deadTimeCount_.valid = false;
        return;
    }
    // Dead times live on the object of an output or block, which has its column's number;
    // objects beyond the columns are not written.
    if (object < 1 || object > deadTimeCount_.basis.columns)
        return;
    // Program 0's values are what every other program is compared with.
    if (program == 0)
        for (int g = 0; g < ProgramCount(); ++g)
            RecountDeadTimes(g, object);
    else
        RecountDeadTimes(program, object);
}

int TQarnBasisFilter::UsedRecordCount() const
{
    int used = TBaseNSW::UsedRecordCount() + LogicRecordCount() + DeadTimeRecordsWritten();
    if (namesCostRecords_)
        used += NamesTakeRecords() ? kNameRecords : 0;
    else
        used += NameRecordCount();
    return used;
}

void TQarnBasisFilter::WriteNames()
{
    if (!image_ || !GetStoreNames())
        return;
    const uint32_t first = RecordAddress(usableRecords_ + 1);
    for (int k = 1; k <= OutputsInImage(); ++k) {
        const uint32_t at = first + static_cast<uint32_t>(nameLength_ * (k - 1));
        // Cut to the slot, so that a long name never spills into the next one.
        const std::string bytes = Utf8ToLatin1(GetOutputName(k)).substr(0, static_cast<size_t>(nameLength_));
        for (int i = 0; i < nameLength_; ++i)
            image_->SetByte(at + static_cast<uint32_t>(i),
                            i < static_cast<int>(bytes.size()) ? static_cast<uint8_t>(bytes[static_cast<size_t>(i)]) : 0);
    }
}

void TQarnBasisFilter::ReadNames()
{
    if (!image_ || !GetStoreNames())
        return;
    const uint32_t first = RecordAddress(usableRecords_ + 1);
    const uint32_t end = first + static_cast<uint32_t>(nameLength_ * OutputsInImage());
    if (end > static_cast<uint32_t>(kImageCapacity)) {
        AddFinding(std::string(kNamesBeyondImage) + std::string(kFindingEnd));
        return;
    }
    for (int k = 1; k <= OutputsInImage(); ++k) {
        const uint32_t at = first + static_cast<uint32_t>(nameLength_ * (k - 1));
        std::string latin1;
        for (int i = 0; i < nameLength_; ++i)
            if (const uint8_t b = image_->GetByte(at + static_cast<uint32_t>(i)))
                latin1 += static_cast<char>(b);
        SetOutputName(k, Latin1ToUtf8(latin1));
    }
}

void TQarnBasisFilter::ReadDirections()
{
    if (!GetDirectionOutputs())
        return;
    switch (ItemByte(layout_.directionOutputs) & 3) {
    case 0: SetDirection(3); break;
    case 1: SetDirection(2); break;
    default: SetDirection(1); break;
    }
}

void TQarnBasisFilter::WriteDirections()
{
    if (!GetDirectionOutputs())
        return;
    int bits = 0;
    switch (GetDirection()) {
    case 1: bits = 2; break;
    case 2: bits = 1; break;
    case 3: bits = 0; break;
    default: return;
    }
    SetItemByte(layout_.directionOutputs, (ItemByte(layout_.directionOutputs) & ~3u) | static_cast<uint32_t>(bits));
}

int TQarnBasisFilter::RequiredImageSize() const
{
    const int bytes = RecordCount() * layout_.recordSize + layout_.recordStart;
    return (bytes + kImageSizeUnit - 1) / kImageSizeUnit * kImageSizeUnit;
}

std::string TQarnBasisFilter::InfoLine() const
{
    return Sprintf(kInfoLineFormat, ShortName(GetDeviceIndex()), GetSoftwareVersionText(), ProgramCount(),
                   GetOutputCount(), EncoderAbbreviation(GetEncoderType()), GetPositionRange(),
                   DeadTimeModeName(GetDeadTimeMode()));
}

// --- image -> model ---

bool TQarnBasisFilter::SelectRecordTarget(int record, int program, int output, int last)
{
    // SelectProgram and SelectOutput ignore numbers outside the model: the cam would land on
    // whatever happened to be selected. Records are written back up to `last` only (the outputs
    // item, or the analog outputs item): a target beyond would be lost on the next save.
    if (!IsValidProgram(program) || !IsValidOutput(output) || output > last) {
        AddReadFinding(Sprintf(kRecordOutsideModel, record, program, output));
        return false;
    }
    SelectProgram(program);
    SelectOutput(output);
    return true;
}

// --- reading records: the walk and the steps every family shares ---

void TQarnBasisFilter::ReadRecordArea(int records)
{
    const uint32_t positions = GetPositionRange();
    for (int n = 1; n <= records; ++n)
        ReadRecord(n, DecodeRecord(n), positions);
}

void TQarnBasisFilter::ReadRecord(int record, const TRecordFields& fields, uint32_t positions)
{
    switch (fields.kind) {
    case RecordKind::Cam:
    case RecordKind::AngleTimeCam:
        if (!SelectCamTarget(record, fields))
            return;
        if (CamFits(fields, positions))
            AddCamToCurrentOutput(fields.kind == RecordKind::AngleTimeCam ? TCam(fields.on, fields.off, kCamAngleTime)
                                                                          : TCam(fields.on, fields.off));
        else
            AddReadFinding(CamNotReadText(fields));
        return;
    case RecordKind::DeadTime:
        // Without dead-time compensation no dead time is written back: one taken into the model
        // would be lost without a word on the next save. A record of zeros (bytes beyond a short
        // file) holds none.
        if (!KeepsDeadTimes(ReadingDeadTimeMode())) {
            if (fields.on != 0 || fields.off != 0)
                AddReadFinding(Sprintf(kDeadTimeWithoutCompensation, record));
            return;
        }
        TakeDeadTimeRecord(record, fields);
        return;
    case RecordKind::Logic:
        // A trivial record (the output's own cam passed through) is never written: it is the same
        // as none.
        if (const auto logic = LogicRecordToKeep(record, fields); logic && !logic->IsTrivial(logic->Number))
            AddLogicRecord(*logic);
        return;
    case RecordKind::Analog:
        TakeAnalogRecord(record, fields);
        return;
    case RecordKind::Empty:
    case RecordKind::Name:
        return;
    }
}

TQarnBasisFilter::TRecordFields TQarnBasisFilter::DecodeRecord(int record)
{
    const RecordKind kind = SelectRecord(record);
    if (kind == RecordKind::Empty || kind == RecordKind::Name)
        return {kind};
    const uint32_t off = RecordOff();
    // An angle-time cam keeps its duration beside the angle-time flag.
    const bool flagged = kind == RecordKind::AngleTimeCam && off >= kAngleTimeFlag;
    return {kind, RecordProgram(), RecordOutput(), RecordOn(), flagged ? off - kAngleTimeFlag : off};
}

bool TQarnBasisFilter::SelectCamTarget(int record, const TRecordFields& fields)
{
    return SelectRecordTarget(record, fields.program, fields.output, OutputsInImage());
}

bool TQarnBasisFilter::CamFits(const TRecordFields& fields, uint32_t positions) const
{
    const bool angleTime = fields.kind == RecordKind::AngleTimeCam;
    return fields.on < positions && (angleTime ? fields.off <= kLongestAngleTime : fields.off < positions);
}

std::string TQarnBasisFilter::CamNotReadText(const TRecordFields& fields) const
{
    return Sprintf(fields.kind == RecordKind::AngleTimeCam ? kAngleTimeCamOutOfRangeOnRead : kCamOutOfRangeOnRead,
                   fields.on, fields.off);
}

void TQarnBasisFilter::AddReadFinding(const std::string& text)
{
    AddFinding(text + std::string(kFindingEnd));
}

int TQarnBasisFilter::ReadingDeadTimeMode() const
{
    return GetDeadTimeMode();
}

void TQarnBasisFilter::TakeDeadTimeRecord(int record, const TRecordFields& fields)
{
    const int mode = GetDeadTimeMode();
    int output = fields.output;
    if (IsBlockwise(mode)) {
        if (output > DeadTimeIndex(OutputCapacity())) {
            AddReadFinding(Sprintf(kRecordOutsideModel, record, fields.program, output));
            return;
        }
        output = DeadTimeFirstOutput(output);
    }
    if (!SelectRecordTarget(record, fields.program, output, OutputsInImage()))
        return;
    if (fields.on != fields.off) {
        SetDeadTime(0, fields.on);
        SetDeadTime(1, fields.off);
    } else if (fields.on <= kLargestOnDeadTime) {
        // Without separate on and off values one record carries both.
        SetDeadTime(HasSeparateOnOff(mode) ? 0 : 2, fields.on);
    } else {
        SetDeadTime(1, fields.off & kOffDeadTimeBits);
    }
}

std::optional<TLogicRecord> TQarnBasisFilter::LogicRecordToKeep(int record, const TRecordFields&)
{
    auto logic = ReadLogicRecord(record);
    // Records are written back for the outputs of the outputs item up to the logic input count
    // only: a target beyond would be lost without a word on the next save.
    if (logic && logic->Number > std::min(OutputsInImage(), GetLogicInputCount())) {
        AddReadFinding(Sprintf(kRecordOutsideModel, record, logic->Program, logic->Number));
        return std::nullopt;
    }
    return logic;
}

void TQarnBasisFilter::TakeAnalogRecord(int record, const TRecordFields& fields)
{
    const int analog = fields.output - kAnalogOutputBase;
    if (analog < 1) {
        AddReadFinding(Sprintf(kRecordOutsideModel, record, fields.program, fields.output));
        return;
    }
    if (!SelectRecordTarget(record, fields.program, analog, AnalogOutputsInImage()))
        return;
    std::vector<std::string> lines = AnalogValues(analog);
    lines.push_back(Sprintf("%d=%d", fields.on, fields.off));
    SetAnalogValues(analog, lines);
}

int TQarnBasisFilter::HeldRecordCount(int count, int names) const
{
    // The length rule of most types counts the records as if they started at 0, so the records of
    // some counts end beyond the image a save writes; no image holds more records than its
    // capacity (names come on top, and are reported on their own when they do not fit).
    const int fitting = layout_.recordSize ? (kImageCapacity - static_cast<int>(layout_.recordStart)) / layout_.recordSize : 0;
    for (int n = std::clamp(count, 0, fitting + names); n > names; --n) {
        const int size = image_->ImageSizeForRecords(n);
        if (size < 0 || static_cast<int>(RecordAddress(n + 1)) <= size)
            return n;
    }
    return 0;
}

void TQarnBasisFilter::CheckRecordArea()
{
    const int names = NamesTakeRecords() ? kNameRecords : 0;
    const int declared = RecordCount();
    const int held = std::max(HeldRecordCount(declared, names), std::min(declared, names));
    const int read = std::min(ReadableRecords(), std::max(0, held - names));
    if (read < std::max(0, declared - names))
        AddFinding(Sprintf(kRecordAreaBeyondImage, declared, read) + std::string(kFindingEnd));
    // The count is limited as the finding says, so that the document saved from it opens without
    // the finding again.
    if (held < declared)
        SetRecordCount(held);
}

void TQarnBasisFilter::ImageToModel()
{
    findings_.clear();
    if (HandlesRecords()) {
        TSelectionKeeper keep(*this);
        if (NamesTakeRecords() && RecordCount() < kNameRecords)
            AddFinding(Sprintf(kTooFewRecordsForNames, RecordCount()) + std::string(kFindingEnd));
        CheckRecordArea();
        // What the image holds is taken as it is, up to what a record can keep.
        SetDeadTimeBounds(kDeadTimeMin, kLargestStoredDeadTime);
        try {
            ReadRecordArea(usableRecords_);
        } catch (...) {
            SetDeadTimeBounds(kDeadTimeMin, kDeadTimeMax);
            throw;
        }
        SetDeadTimeBounds(kDeadTimeMin, kDeadTimeMax);
        // A dead time above the bound is kept as the image holds it, and written back so.
        for (const std::string& text : DeadTimeRangeViolations())
            AddFinding(text + std::string(kFindingEnd));
        ReadDirections();
        if (GetStoreNames())
            ReadNames();
    }
    if (findings_.empty())
        return;
    const std::string text = Join(findings_, "\n") + "\r\n" + std::string(kInvalidRecords);
    if (UserInteraction().Confirm(text, Buttons::OkAbort) == Answer::Abort)
        throw KamdexError(std::string(kFileHasInvalidRecords));
}

// --- model -> image ---

void TQarnBasisFilter::WriteOutputCams(int program, int output)
{
    const TOutput* out = Output(program, output);
    if (!out)
        return;
    const uint32_t positions = GetPositionRange();
    const uint32_t limit = RecordValueLimit();
    // Cams of outputs the device does not use cannot be written; they are reported, not dropped
    // without a word.
    const bool inImage = output <= OutputsInImage();
    for (const TCam& cam : out->CamList().Cams()) {
        if (cam.IsAngleTime()) {
            if (!inImage || cam.On > kLongestAngleTime || cam.Off > kLongestAngleTime || cam.On >= limit
                || cam.Off + kAngleTimeFlag >= limit)
                AddFinding(Sprintf(kAngleTimeCamOutOfRange, program, output, cam.On, cam.Off));
            else
                WriteCamRecord(program, output, cam.Off + kAngleTimeFlag, cam.On);
        } else if (inImage && cam.On < positions && cam.Off < positions && cam.On < limit && cam.Off < limit) {
            WriteCamRecord(program, output, cam.Off, cam.On);
        } else {
            AddFinding(Sprintf(kCamOutOfRange, program, output, cam.On, cam.Off));
        }
    }
}

void TQarnBasisFilter::WriteOutputLogic(int program, int output)
{
    if (GetLogicInputCount() < output)
        return;
    for (const int kind : {kLogicTargetOutput, kLogicTargetMarker})
        if (const TLogicRecord* record = FindLogicRecord(program, output, CurrentModule(), kind))
            if (!record->IsTrivial(output))
                WriteLogicRecord(*record);
}

void TQarnBasisFilter::WriteAnalogValues(int program)
{
    const uint32_t limit = RecordValueLimit();
    for (int a = 1; a <= AnalogOutputsInImage(); ++a) {
        const TOutput* out = Output(program, a);
        if (!out)
            continue;
        for (const std::string& line : out->AnalogValues()) {
            const auto point = ParseAnalogLine(line);
            if (point && point->first >= 0 && point->second >= 0 && point->first < limit && point->second < limit)
                WriteCamRecord(program, a + kAnalogOutputBase, static_cast<uint32_t>(point->second),
                               static_cast<uint32_t>(point->first));
            else
                AddFinding(Sprintf(kCamOutOfRange, program, a + kAnalogOutputBase, point ? point->first : 0,
                                   point ? point->second : 0));
        }
    }
}

int TQarnBasisFilter::RecordsBeyondSize() const
{
    int beyond = 0;
    for (int r = 1; r <= usableRecords_; ++r)
        if (!IsRecordEmpty(r) && RecordAddress(r) + layout_.recordSize > image_->Size())
            ++beyond;
    return beyond;
}

void TQarnBasisFilter::ModelToImage()
{
    if (!HandlesRecords())
        return;
    TSelectionKeeper keep(*this);
    findings_.clear();
    droppedRecords_ = 0;

    image_->Fill(layout_.recordStart, RecordAddress(RecordCount() + 1), 0xFF);
    freeSearchStart_ = 1;
    SetHeaderSum(ComputeHeaderSum());

    // The records take only the area after the header: the outputs item stays as it is.
    const int outputs = OutputsInImage();
    for (int p = 0; p < ProgramCount(); ++p) {
        for (int o = 1; o <= OutputCapacity(); ++o) {
            WriteOutputCams(p, o);
            if (o <= outputs)
                WriteOutputLogic(p, o);
        }
        WriteAnalogValues(p);
    }
    WriteDirections();
    WriteDeadTimes();
    WriteNames();

    image_->SetSize(image_->ImageSizeForType());
    image_->UpdateChecksum();
    // Nothing is left out without a word: records that found no place fail the whole write.
    const int lost = droppedRecords_ + RecordsBeyondSize();
    if (lost > 0)
        throw KamdexError(Sprintf(kRecordsDoNotFit, lost));
    // Names that take the last records need 64 of them: an image with fewer would not open again
    // without a finding.
    if (NamesTakeRecords() && RecordCount() < kNameRecords)
        throw KamdexError(Sprintf(kTooFewRecordsForNames, RecordCount()));
    // Names that take the last records follow the usable ones; other layouts keep them elsewhere.
    if (NamesTakeRecords() && RecordAddress(usableRecords_ + 1) + static_cast<uint32_t>(nameLength_ * OutputsInImage()) > image_->Size())
        throw KamdexError(std::string(kNamesBeyondImage));
    const int free = FirstFreeRecord();
    image_->SetRealUsedSize(free ? static_cast<int>(RecordAddress(free)) : image_->Size());
    if (!findings_.empty())
        UserInteraction().Message(findings_.front(), MessageKind::Warning);
}

// --- attaching and saving ---

void TQarnBasisFilter::AttachImage(std::unique_ptr<TEEROM> image)
{
    if (!image)
        return;
    image_ = std::move(image);
    recordCount_ = ItemWord(layout_.recordCount);
    UpdateUsableRecords();
    ImageToModel();
}

void TQarnBasisFilter::UpdateImage()
{
    if (!image_)
        return;
    const TEEROM before(*image_);
    try {
        ModelToImage();
    } catch (...) {
        *image_ = before;
        throw;
    }
}

TEEROM* TQarnBasisFilter::DetachImage()
{
    UpdateImage();
    return image_.get();
}

void TQarnBasisFilter::SetName(const std::string& name)
{
    name_ = Utf8Left(name, kNameLimit);
}

std::string TQarnBasisFilter::GetComment() const
{
    const auto at = comments_.find(Language());
    return at == comments_.end() ? std::string() : at->second;
}

void TQarnBasisFilter::SetComment(const std::string& text)
{
    comments_[Language()] = text;
    SetModified(true);
}

bool TQarnBasisFilter::SaveToFile(const std::string& path, bool asTemplate)
{
    try {
        UpdateImage();
    } catch (const std::exception& e) {
        UserInteraction().Message(std::string(kCannotSaveContradictoryData) + "\n" + e.what(), MessageKind::Error);
        return false;
    }
    // The image files and the settings file are saved together or not at all.
    TDocumentSave save(path);
    if (image_)
        SaveDocumentImage(*image_, path, save);
    if (!asTemplate)
        if (IDocumentSettings* settings = DocumentSettings())
            settings->WriteSettings(*this, path, save);
    save.Commit();
    SetModified(false);
    return true;
}

void TQarnBasisFilter::LoadSettings(const std::string& path)
{
    IDocumentSettings* settings = DocumentSettings();
    if (!settings || !settings->ReadSettings(*this, path, UserInteraction()))
        ReadInfoFile(path);
    SetModified(false);
}

void TQarnBasisFilter::ReadInfoFile(const std::string& path)
{
    // An info file that cannot be read leaves names and comment as they are.
    try {
        TPrecamInfoDatei info;
        info.Load(path);
        if (!GetStoreNames())
            for (int k = 1; k <= OutputsInImage(); ++k)
                SetOutputName(k, info.GetName(k));
        if (!info.Comment().empty())
            SetComment(info.Comment());
    } catch (const std::exception&) {
    }
}

// --- base answers of the operations model filters give meaning ---

void TQarnBasisFilter::AdjustByteOrder()
{
}

std::string TQarnBasisFilter::FormatPosition(int64_t value, int) const
{
    return std::to_string(value);
}

bool TQarnBasisFilter::CheckPlausibility(std::vector<std::string>&)
{
    return false;
}

int TQarnBasisFilter::ModuleOfOutput(int) const
{
    return 0;
}

bool TQarnBasisFilter::HasLogic() const
{
    return GetLogicInputCount() != 0;
}

TLogicGeometry TQarnBasisFilter::LogicRecordGeometry() const
{
    return {ModuleGeometry(CurrentModule()), LogicRecordSize()};
}

bool TQarnBasisFilter::ExecuteConfigWizard()
{
    return false;
}

bool TQarnBasisFilter::HasIncrementalTracks() const
{
    return false;
}

std::vector<std::string> TQarnBasisFilter::GetIncrementalTrackTexts() const
{
    return std::vector<std::string>(kIncrementalTrackTexts);
}

void TQarnBasisFilter::SetIncrementalTrackTexts(const std::vector<std::string>&)
{
}

int TQarnBasisFilter::ModuleRecordCount(int) const
{
    return 0;
}

} // namespace kamdex
