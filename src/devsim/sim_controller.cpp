/*
 * Simulates one cam controller. The constructor settles its type code, program and output counts,
 * cam model and parameter table. Receive splits incoming bytes between the memory transfer,
 * telegram collection and the terminal. A complete telegram with a correct checksum goes to
 * Answer, which wraps what Arguments builds for that command. Positions come from the time since
 * axisStart_ at rpm_ turns a minute, less the zero-offset parameter. After a download, the
 * transfer calls ReadDownloadedImage to rebuild the model.
 */
#include "devsim/sim_controller.h"

#include "comm/command_table.h"
#include "comm/parameter_table.h"
#include "comm/telegram.h"
#include "base/text.h"
#include "image/device_table.h"

#include <algorithm>

namespace kamdex::devsim {

namespace {

// A byte outside a telegram that switches on the text terminal.
constexpr uint8_t kTerminalRequest = 22;
// Parameter number of the active program, defined with the range 0 to programs − 1 in
// DefineParameters.
constexpr uint16_t kActiveProgram = 52;
constexpr uint8_t kCarriageReturn = 13;
// The FIRST_CAM point of a cam search, and what a search that finds nothing answers.
constexpr uint32_t kFirstCamPoint = 0x7F00;

// High byte first: 0x1234 is pushed as 12 34.
void PushWord(std::vector<uint8_t>& v, uint32_t word)
{
    v.push_back(static_cast<uint8_t>(word >> 8));
    v.push_back(static_cast<uint8_t>(word));
}

// Four bytes, high first: 0x01020304 is pushed as 01 02 03 04.
void PushLong(std::vector<uint8_t>& v, uint32_t value)
{
    PushWord(v, value >> 16);
    PushWord(v, value);
}

std::vector<uint8_t> Text(const std::string& s)
{
    return {s.begin(), s.end()};
}

} // namespace

TSimController::TSimController(int id, const TSimOptions& options, std::unique_ptr<TEEROM> image)
    : id_(id), version_(options.version), image_(std::move(image)), rpm_(options.rpm),
      options_(options), transfer_(image_, [this] { ReadDownloadedImage(); })
{
    // The type code comes from the options when given, else from byte 1 of an image of two or more
    // bytes, else from kDefaultTypeCode.
    const int fromImage = image_ && image_->Size() > 1 ? image_->GetByte(1) : -1;
    typeCode_ = static_cast<uint8_t>(options.typeCode >= 0 ? options.typeCode
                                     : fromImage >= 0      ? fromImage
                                                           : kDefaultTypeCode);
    const TDeviceRow& row = DeviceRow(TypeCodeToIndex(typeCode_));
    // At least one program. Outputs are held to 1 .. 64, which keeps the output bit field at most
    // 8 bytes.
    programs_ = std::max(row.programs, 1);
    outputs_ = std::clamp(row.outputs, 1, 64);
    if (image_)
        model_ = TSimModel::FromImage(*image_, rpm_);
    DefineParameters(options);
    SetFaults(true);
}

void TSimController::DefineParameters(const TSimOptions& options)
{
    using P = TSimParameters::TParameter;
    // A fixed parameter has equal value, minimum and maximum and carries the true flag; a range
    // parameter starts at v within lo .. hi.
    auto fixed = [](int32_t v) { return P{v, v, v, true}; };
    auto range = [](int32_t v, int32_t lo, int32_t hi) { return P{v, lo, hi, false}; };
    // The first three characters of the version as a number: "205" gives 205.
    const int32_t version = (version_[0] - '0') * 100 + (version_[1] - '0') * 10 + (version_[2] - '0');
    const int32_t r = static_cast<int32_t>(model_.Range());
    const std::pair<uint16_t, P> table[] = {
        {1, fixed(version)}, {2, fixed(1)}, {4, fixed(typeCode_)}, {5, fixed(1)}, {6, fixed(10000 + id_)},
        {16, range(0, 0, 7)}, {17, fixed(r)}, {18, fixed(1)}, {19, fixed(r)}, {20, range(0, 0, 1)},
        {24, fixed(r)}, {25, range(0, 0, r - 1)}, {28, range(1, 1, 1000)}, {32, fixed(outputs_)},
        {33, fixed(0)}, {34, fixed(model_.TotalCams())}, {35, fixed(8)}, {36, fixed(0)}, {37, fixed(8)},
        {38, fixed(programs_)}, {39, fixed(1)}, {48, range(1, 1, 1000)}, {49, range(0, 0, 1)},
        {50, range(0, 0, 2)}, {51, range(0, 0, r - 1)}, {52, range(0, 0, programs_ - 1)},
        {53, range(0, 0, 0)}, {54, range(0, 0, 6000)}, {55, range(0, 0, 6000)}, {56, fixed(id_)},
        {57, range(0, 0, 0xFFFF)}, {58, range(0, 0, 0xFFFF)}, {59, range(0, 0, 6000)},
        {80, fixed(options.moduleProtocol ? static_cast<int32_t>(kModuleProtocolFlag) : 0)},
        {91, range(0, 0, 1)},
    };
    for (const auto& [number, p] : table)
        parameters_.Define(number, p);
    // The action is given no time of its own, so it uses now_, the time of the latest Receive.
    parameters_.DefineAction(parameter::Restart, [this] { Restart(now_); });
    // Clearing or resetting the memory takes the cams with it.
    parameters_.DefineAction(parameter::ClearEerom, [this] { model_.ClearCams(); });
    parameters_.DefineAction(parameter::ResetEerom, [this] {
        model_.ClearCams();
        Restart(now_);
    });
}

void TSimController::SetFaults(bool on)
{
    // Checksums are corrupted only while faults apply and the option asks for it; the transfer
    // gets its faults, and the module result, under the same rule.
    corrupt_ = on && options_.corruptChecksums;
    transfer_.SetFaults(on && options_.corruptTransferSums, on ? options_.moduleResult : 0);
}

void TSimController::ReadDownloadedImage()
{
    // A memory the model cannot read leaves the cams as they were; the image itself is kept.
    try {
        // The model is replaced only when the new image reads without an exception.
        model_ = TSimModel::FromImage(*image_, rpm_);
    } catch (const std::exception&) {
    }
}

void TSimController::Restart(int64_t nowMs)
{
    axisStart_ = nowMs;
}

uint32_t TSimController::RawPosition(int64_t nowMs) const
{
    // An axis that has not started counts from time 0.
    const int64_t since = axisStart_ < 0 ? nowMs : nowMs - axisStart_;
    // Multiplies before dividing to keep precision. At 60 rpm, range 3600, 500 ms gives 500 × 60 ×
    // 3600 / 60000 = 1800.
    const int64_t travelled = since * rpm_ * static_cast<int64_t>(model_.Range()) / 60000;
    return static_cast<uint32_t>(travelled % model_.Range());
}

uint32_t TSimController::Position(int64_t nowMs) const
{
    const uint32_t zero = static_cast<uint32_t>(parameters_.Value(parameter::ZeropointOffset));
    // Adds the range before subtracting so the unsigned value cannot wrap: raw 100, zero 300,
    // range 3600 gives (100 + 3600 − 300) % 3600 = 3400.
    return (RawPosition(nowMs) + model_.Range() - zero % model_.Range()) % model_.Range();
}

std::vector<std::vector<uint8_t>> TSimController::Receive(std::span<const uint8_t> bytes, int64_t nowMs,
                                                          uint8_t requester)
{
    now_ = nowMs;
    // The axis starts turning with the first bytes the controller receives.
    if (axisStart_ < 0)
        axisStart_ = nowMs;
    std::vector<std::vector<uint8_t>> pieces;
    for (const uint8_t b : bytes) {
        // Between telegrams the transfer sees each byte first; bytes it takes never reach telegram
        // collection.
        if (telegram_.empty() && transfer_.Take(b, nowMs, pieces))
            continue;
        if (!telegram_.empty()) {
            telegram_.push_back(b);
            // Byte 1 of a telegram is its count. The telegram is complete at count + 3 bytes, so a
            // count of 4 ends after 7 bytes.
            const int count = telegram_.size() >= 2 ? telegram_[1] : -1;
            // A count outside the known range abandons the collection, and the bytes after it are
            // read afresh.
            if (count >= 0 && (count < kMinTelegramCount || count > kMaxTelegramCount)) {
                telegram_.clear();          // no telegram of ours: forget it
                continue;
            }
            if (count >= 0 && telegram_.size() == static_cast<size_t>(count) + 3) {
                const TKAVNETDaten record = TKAVNETDaten::FromTelegram(0, telegram_);
                telegram_.clear();
                // A telegram damaged on the line is not answered.
                if (TelegramChecksum(record) != record.Byte(static_cast<size_t>(4 + count)))
                    continue;
                if (auto answer = Answer(record, nowMs, requester); !answer.empty())
                    pieces.push_back(std::move(answer));
            }
            continue;
        }
        // Only the start byte begins a telegram; other bytes go to the terminal or are ignored.
        if (b == kTelegramStart) {
            telegram_.push_back(b);
        } else if (b == kTerminalRequest) {
            terminal_ = true;
            pieces.push_back(TerminalText(nowMs));
        } else if (terminal_) {
            // With the terminal on, keys are echoed, and a carriage return answers with a new line
            // and a prompt.
            pieces.push_back(b == kCarriageReturn ? Text("\r\n> ") : std::vector<uint8_t>{b});
        }
    }
    return pieces;
}

// Eight characters of an output's name, from character 8 × pointer on, filled with blanks.
std::vector<uint8_t> TSimController::OutputName(int output, int pointer) const
{
    // Pads with blanks so every 8-character slice exists: pointer 1 of a 5-character name gives 8
    // blanks.
    std::string name = Utf8ToLatin1(model_.Name(output));
    name.resize(static_cast<size_t>(8 * (pointer + 1)), ' ');
    return Text(name.substr(static_cast<size_t>(8 * pointer), 8));
}

std::vector<uint8_t> TSimController::TerminalText(int64_t nowMs) const
{
    const std::string text = "\r\nkamdex-devsim " + std::string(LongName(TypeCodeToIndex(typeCode_))) + " V"
                           + version_.substr(0, 1) + "." + version_.substr(1) + " ID=" + std::to_string(id_)
                           + "\r\nPosition " + std::to_string(Position(nowMs)) + "\r\n> ";
    return Text(text);
}

std::vector<uint8_t> TSimController::Answer(const TKAVNETDaten& telegram, int64_t nowMs, uint8_t requester)
{
    const uint8_t code = telegram.CommandCode();
    const TCommandRow* row = CommandRow(code);
    // Unknown commands, Raw and AdapterMessage get no answer; Receive drops the empty result.
    if (!row || code == Code(Command::Raw) || code == Code(Command::AdapterMessage))
        return {};
    const std::vector<uint8_t> args = Arguments(telegram, nowMs);
    std::vector<uint8_t> bytes = MakeTelegram(0, requester, code, args).DataBytes();
    // Flips bits of the final byte so the program sees a bad checksum.
    if (corrupt_)
        bytes.back() ^= 0x5A;
    return bytes;
}

std::vector<uint8_t> TSimController::Arguments(const TKAVNETDaten& t, int64_t nowMs)
{
    const uint32_t position = Position(nowMs);
    const int program = parameters_.Value(kActiveProgram);
    std::vector<uint8_t> a;
    switch (static_cast<Command>(t.CommandCode())) {
    case Command::GetOutput:
    case Command::GetOutPos:
        return model_.OutputBytes(program, std::min(outputs_, 64), position);
    case Command::GetNextCam:
    case Command::GetBackCam: {
        // Five or more arguments carry the high byte of the point in argument 4: word 0x1234 with
        // 0x01 gives 0x011234.
        const bool mt = t.ArgumentCount() >= 5;
        const uint32_t point = t.ArgumentWord(2) | (mt ? static_cast<uint32_t>(t.Argument(4)) << 16 : 0);
        // The FIRST_CAM marker is recognised in the low 16 bits whatever the high byte.
        const bool first = (point & 0xFFFF) == kFirstCamPoint;
        const auto found = t.CommandCode() == Code(Command::GetNextCam)
                             ? model_.Next(t.Argument(0), t.Argument(1), point, first)
                             : model_.Back(t.Argument(0), t.Argument(1), point, first);
        // Nothing found answers the FIRST_CAM point as both on and off, with cam number 0.
        const TSimCam cam = found ? found->first : TSimCam{kFirstCamPoint, kFirstCamPoint};
        PushWord(a, cam.on);
        PushWord(a, cam.off);
        PushWord(a, found ? static_cast<uint32_t>(found->second) : 0);
        if (mt) {
            a.push_back(static_cast<uint8_t>(cam.on >> 16));
            a.push_back(static_cast<uint8_t>(cam.off >> 16));
        }
        return a;
    }
    case Command::GetIdleTime: {
        const auto [on, off] = model_.DeadTimes(t.Argument(0), t.Argument(1));
        PushWord(a, on);
        PushWord(a, off);
        return a;
    }
    case Command::GetType:
        a.push_back(typeCode_);
        a.insert(a.end(), version_.begin(), version_.end());
        return a;
    case Command::GetMaxPara:
        a.push_back(static_cast<uint8_t>(programs_));
        a.push_back(static_cast<uint8_t>(outputs_));
        // The largest position, range − 1, as a high byte followed by its low word.
        a.push_back(static_cast<uint8_t>((model_.Range() - 1) >> 16));
        PushWord(a, model_.Range() - 1);
        PushWord(a, 9999);
        a.push_back(1);
        return a;
    case Command::GetPosition:
        PushWord(a, position);
        // Positions above 0xFFFF add a third byte, so the answer grows from 2 to 3 bytes.
        if (position > 0xFFFF)
            a.push_back(static_cast<uint8_t>(position >> 16));
        return a;
    case Command::GetSpeed:
        PushWord(a, static_cast<uint32_t>(rpm_));
        return a;
    case Command::GetStatus:
        // The active program goes in byte 1; the other bytes are constant.
        return {0, static_cast<uint8_t>(program), 0, 1};
    case Command::GetConfigPara:
        a = {static_cast<uint8_t>(id_), 0};
        PushWord(a, model_.Range());
        a.push_back(0);
        a.push_back(0);
        return a;
    case Command::GetOutName:
        return OutputName(1, 0);
    case Command::GetDisplay:
        a = {0, static_cast<uint8_t>(program)};
        PushWord(a, static_cast<uint32_t>(rpm_));
        PushWord(a, position);
        if (position > 0xFFFF)
            a.push_back(static_cast<uint8_t>(position >> 16));
        return a;
    case Command::SetCamNew: {
        const bool mt = t.ArgumentCount() >= 8;
        const uint32_t on = t.ArgumentWord(2) | (mt ? static_cast<uint32_t>(t.Argument(6)) << 16 : 0);
        const uint32_t off = t.ArgumentWord(4) | (mt ? static_cast<uint32_t>(t.Argument(7)) << 16 : 0);
        // A cam is stored only if its program and output exist, both points lie within the range,
        // and it is not dead time. The answer is 0 when stored and 1 when refused.
        const bool fits = t.Argument(0) < programs_ && t.Argument(1) >= 1 && t.Argument(1) <= outputs_
                       && on < model_.Range() && off < model_.Range() && on != off;
        if (fits)
            model_.Add(t.Argument(0), t.Argument(1), {on, off});
        return {static_cast<uint8_t>(fits ? 0 : 1)};
    }
    case Command::SetParameter: {
        const uint16_t number = static_cast<uint16_t>(t.ArgumentWord(0));
        uint8_t resultByte = 0;
        // Teach-in makes the current raw position the zero offset, so Position reads 0 at this
        // moment.
        if (number == parameter::TeachinZeropoint) {
            parameters_.Set(parameter::ZeropointOffset, RawPosition(nowMs));
        } else {
            // The answer carries the parameter number and the result byte returned by Set.
            resultByte = parameters_.Set(number, t.ArgumentLong(2));
        }
        PushWord(a, number);
        a.push_back(resultByte);
        return a;
    }
    case Command::GetLogic:
        // Echoes argument 1 followed by six zero bytes.
        return {t.Argument(1), 0, 0, 0, 0, 0, 0};
    case Command::GetDataExist:
        return {static_cast<uint8_t>(model_.CamCount(t.Argument(0), t.Argument(1))), 0};
    case Command::GetGatewayId:
        return {static_cast<uint8_t>(id_)};
    case Command::GetParameter: {
        const uint16_t number = static_cast<uint16_t>(t.ArgumentWord(0));
        const auto got = parameters_.Get(number, t.Argument(2));
        PushWord(a, number);
        a.push_back(got.selectorCode);
        PushLong(a, static_cast<uint32_t>(got.value));
        return a;
    }
    case Command::GetOutputName:
        // Taking the pointer modulo 4 limits names to 32 characters, four slices of 8.
        return OutputName(t.Argument(0), t.Argument(1) % 4);
    case Command::GetInput:
        // Input 1 follows the axis: on in the first half of each turn.
        return {static_cast<uint8_t>(position < model_.Range() / 2 ? 0x01 : 0x00), 0x80};
    case Command::GetSystemPara:
    case Command::GetOutputMatte:
    case Command::GetProtRec:
    case Command::GetGearPara:
        // These commands are answered with no arguments.
        return {};
    default:
        // The remaining SET_ commands are acknowledged.
        return {0};
    }
}

} // namespace kamdex::devsim
