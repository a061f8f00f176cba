#include "devsim/sim_line.h"

#include "comm/adapter_message.h"
#include "comm/telegram.h"
#include "devsim/sim_controller.h"

#include <algorithm>
#include <cstdio>

namespace kamdex::devsim {

namespace {

// A controller takes a moment to answer; the adapter acknowledges at once.
constexpr int64_t kAnswerUs = 2000;
constexpr int64_t kAcknowledgeUs = 500;
// 9600 baud, 8N1: ten bits a byte.
constexpr int64_t kByteUs = 10 * 1000000 / 9600;
constexpr uint8_t kAdapterType = 0x61;
const std::string kAnnouncement = "ZE232 V1.0\r\n";

bool IsProbe(const TKAVNETDaten& r)
{
    // The probe 0B 02 01 06 05 read with record framing: address 11, L = 2, data 01 06.
    return r.Address() == TKAVNETDaten::kAdapterIdentAddress && r.Length() == 2 && r.Byte(2) == 0x01
        && r.Byte(3) == 0x06;
}

} // namespace

TSimLine::TSimLine(const TSimOptions& options, std::vector<std::unique_ptr<TSimController>> controllers)
    : options_(options), controllers_(std::move(controllers))
{
}

TSimController* TSimLine::Controller(int id)
{
    for (auto& c : controllers_)
        if (c->Id() == id)
            return c.get();
    return nullptr;
}

bool TSimLine::Answers(const TSimController& c) const
{
    return !options_.silent && !options_.silentIds.count(c.Id());
}

void TSimLine::Opened(int64_t nowUs)
{
    framed_.Clear();
    identified_ = false;
    if (options_.adapter && options_.announce)
        Send({kAnnouncement.begin(), kAnnouncement.end()}, nowUs);
}

void TSimLine::Receive(std::span<const uint8_t> bytes, int64_t nowUs)
{
    if (dropped_)
        return;
    if (options_.dropAfterBytes >= 0 && received_ + static_cast<long>(bytes.size()) >= options_.dropAfterBytes) {
        bytes = bytes.first(static_cast<size_t>(std::max(0L, options_.dropAfterBytes - received_)));
        dropped_ = true;
    }
    received_ += static_cast<long>(bytes.size());
    Log("<-", bytes);
    if (options_.adapter)
        ReceiveFramed(bytes, nowUs);
    else
        ReceiveDirect(bytes, nowUs);
}

void TSimLine::ReceiveDirect(std::span<const uint8_t> bytes, int64_t nowUs)
{
    TSimController& c = *controllers_.front();
    for (auto& piece : c.Receive(bytes, nowUs / 1000, 0))
        if (Answers(c))
            Send(std::move(piece), nowUs + kAnswerUs + options_.lateMs * 1000LL);
}

void TSimLine::ReceiveFramed(std::span<const uint8_t> bytes, int64_t nowUs)
{
    for (const uint8_t b : bytes) {
        if (!framed_.AppendByte(b))
            continue;
        const TKAVNETDaten record = framed_;
        framed_.Clear();
        FramedRecord(record, nowUs);
    }
}

void TSimLine::FramedRecord(const TKAVNETDaten& record, int64_t nowUs)
{
    if (IsProbe(record)) {
        Identify(nowUs);
        return;
    }
    const uint8_t address = record.Address();
    if (address < TKAVNETDaten::kDeviceAddressBase || address >= TKAVNETDaten::kDeviceAddressBase + 16)
        return;
    const uint8_t expected = XorChecksum(record.Bytes().first(static_cast<size_t>(record.Length()) + 2));
    if (record.Checksum() != expected) {
        AdapterMessage(adapter::RxError, nowUs + kAcknowledgeUs);
        return;
    }
    Send({TKAVNETDaten::kAdapterStatusAddress, 0x00, TKAVNETDaten::kAdapterStatusAddress}, nowUs + kAcknowledgeUs);
    TSimController* c = Controller(address - TKAVNETDaten::kDeviceAddressBase);
    if (!c) {
        AdapterMessage(adapter::UnknownId, nowUs + kAcknowledgeUs);
        return;
    }
    const auto data = record.DataBytes();
    for (auto& piece : c->Receive(data, nowUs / 1000, address)) {
        if (!Answers(*c))
            continue;
        // What the controller sends goes back in records of at most 14 bytes from its address.
        const int64_t due = nowUs + kAnswerUs + options_.lateMs * 1000LL;
        for (size_t at = 0; at < piece.size(); at += TKAVNETDaten::kMaxDataLength) {
            const size_t n = std::min(piece.size() - at, static_cast<size_t>(TKAVNETDaten::kMaxDataLength));
            SendRecord(address, std::span(piece).subspan(at, n), due);
        }
    }
}

void TSimLine::Identify(int64_t nowUs)
{
    // The adapter answers the probe as a device would, with its own type code. A program still in
    // direct mode takes it for a GET_TYPE answer and switches to records; read with record
    // framing the same bytes are the identification from address 11. Sent twice, it serves both.
    std::vector<uint8_t> args{kAdapterType};
    args.insert(args.end(), options_.adapterVersion.begin(), options_.adapterVersion.end());
    const auto answer = MakeTelegram(0, 0, 6, args).DataBytes();
    Send(answer, nowUs + kAcknowledgeUs);
    Send(answer, nowUs + kAcknowledgeUs);
    if (identified_)
        return;
    identified_ = true;
    for (const int code : options_.adapterMessages)
        AdapterMessage(static_cast<uint8_t>(code), nowUs + kAnswerUs);
}

void TSimLine::AdapterMessage(uint8_t code, int64_t dueUs)
{
    const auto telegram = MakeTelegram(0, 0, 48, std::vector<uint8_t>{code}).DataBytes();
    SendRecord(TKAVNETDaten::kAdapterStatusAddress, telegram, dueUs);
}

void TSimLine::SendRecord(uint8_t address, std::span<const uint8_t> data, int64_t dueUs)
{
    auto wire = TKAVNETDaten::FromTelegram(address, data).WireBytes();
    if (options_.corruptChecksums && address != TKAVNETDaten::kAdapterStatusAddress)
        wire.back() ^= 0x5A;
    Send(std::move(wire), dueUs);
}

void TSimLine::Send(std::vector<uint8_t> bytes, int64_t dueUs)
{
    Log("->", bytes);
    for (const uint8_t b : bytes) {
        int64_t due = std::max(dueUs, lastDue_);
        if (options_.lineRate)
            due += kByteUs;
        lastDue_ = due;
        out_.emplace_back(due, b);
    }
}

std::vector<uint8_t> TSimLine::TakeDue(int64_t nowUs)
{
    std::vector<uint8_t> due;
    while (!out_.empty() && out_.front().first <= nowUs) {
        due.push_back(out_.front().second);
        out_.pop_front();
    }
    return due;
}

int64_t TSimLine::NextDue() const
{
    return out_.empty() ? -1 : out_.front().first;
}

void TSimLine::Log(const std::string& what, std::span<const uint8_t> bytes)
{
    if (!options_.verbose || bytes.empty())
        return;
    std::string line = what;
    char hex[4];
    for (const uint8_t b : bytes) {
        std::snprintf(hex, sizeof hex, " %02X", b);
        line += hex;
    }
    log_.push_back(line);
}

} // namespace kamdex::devsim
