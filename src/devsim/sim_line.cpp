/*
 * Connects the program to the simulated controllers. In direct mode bytes go to the first
 * controller. In adapter mode records are framed and the probe is answered. Each record is
 * acknowledged and routed by address, and answers are re-framed in record-sized chunks. Outgoing
 * bytes are queued with due times (answer delay, optional byte time, timed adapter messages), and
 * TakeDue releases them. While the faults-while file exists, faults apply: silence, late answers,
 * noise, corrupted checksums and drops after byte counts.
 */
#include "devsim/sim_line.h"

#include "comm/adapter_message.h"
#include "comm/telegram.h"
#include "devsim/sim_controller.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace kamdex::devsim {

namespace {

// A controller takes a moment to answer; the adapter acknowledges at once.
constexpr int64_t kAnswerUs = 2000;
// Delay before the adapter's acknowledgements and error messages.
constexpr int64_t kAcknowledgeUs = 500;
// 9600 baud, 8N1: ten bits a byte.
constexpr int64_t kByteUs = 10 * 1000000 / 9600;
constexpr uint8_t kAdapterType = 0x61;
// Sent when the line opens, in adapter mode with announce set.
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
    // Every controller answers while no faults apply; during faults, the silent option or a listed
    // id keeps it quiet.
    return !faulty_ || (!options_.silent && !options_.silentIds.count(c.Id()));
}

void TSimLine::UpdateFaults()
{
    if (options_.faultsWhile.empty())
        return;
    std::error_code ec;
    // The error_code overload does not throw: a failed check counts as no file.
    const bool on = std::filesystem::exists(options_.faultsWhile, ec);
    if (on && !faulty_) {
        // The line starts to misbehave now: dropping it counts from here.
        received_ = 0;
        sent_ = 0;
    }
    faulty_ = on;
    for (auto& c : controllers_)
        c->SetFaults(on);
}

void TSimLine::Redialled()
{
    out_.clear();
    messages_.clear();
    lastDue_ = 0;
    received_ = 0;
    sent_ = 0;
    dropped_ = false;
    framed_.Clear();
    identified_ = false;
}

int64_t TSimLine::AnswerDue(int64_t nowUs) const
{
    // Late answers are delayed by the extra time: lateMs 300 makes the delay 2000 + 300000 µs.
    return nowUs + kAnswerUs + (faulty_ ? options_.lateMs * 1000LL : 0);
}

// Line noise: a fixed pseudo-random sequence, so that a run can be repeated.
std::vector<uint8_t> TSimLine::Noise()
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < options_.garbageBytes; ++i) {
        // A shift-and-xor step on noise_; each byte takes the bits from 11 up. Redialled does not
        // reset noise_, so the sequence continues across redials.
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
        bytes.push_back(static_cast<uint8_t>(noise_ >> 11));
    }
    return bytes;
}

void TSimLine::SendNoise(int64_t dueUs)
{
    if (faulty_ && options_.garbageBytes > 0)
        Send(Noise(), dueUs);
}

void TSimLine::SendAnswer(std::vector<uint8_t> bytes, int64_t nowUs)
{
    const int64_t due = AnswerDue(nowUs);
    // The noise is queued at the same due time just before the answer, so it reaches the program
    // first.
    SendNoise(due);
    Send(std::move(bytes), due);
}

void TSimLine::Opened(int64_t nowUs)
{
    // A new opener starts with empty framing and has to probe again.
    framed_.Clear();
    identified_ = false;
    if (options_.adapter && options_.announce)
        Send({kAnnouncement.begin(), kAnnouncement.end()}, nowUs);
}

void TSimLine::Receive(std::span<const uint8_t> bytes, int64_t nowUs)
{
    if (dropped_)
        return;
    UpdateFaults();
    if (faulty_ && options_.dropAfterBytes >= 0
        && received_ + static_cast<long>(bytes.size()) >= options_.dropAfterBytes) {
        // Cuts the bytes at the limit: with dropAfterBytes 10, 7 received and 5 arriving, only 3
        // pass on and the line is marked dropped.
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
    // Direct mode talks only to the first controller, with requester 0. Controllers count time in
    // ms, so µs are divided by 1000.
    TSimController& c = *controllers_.front();
    for (auto& piece : c.Receive(bytes, nowUs / 1000, 0))
        if (Answers(c))
            SendAnswer(std::move(piece), nowUs);
}

void TSimLine::ReceiveFramed(std::span<const uint8_t> bytes, int64_t nowUs)
{
    for (const uint8_t b : bytes) {
        if (!framed_.AppendByte(b))
            continue;
        // Copies the record before Clear empties the framer for the next one.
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
    // Only the 16 device addresses from the base up are served; others are ignored.
    if (address < TKAVNETDaten::kDeviceAddressBase || address >= TKAVNETDaten::kDeviceAddressBase + 16)
        return;
    // The XOR covers Length + 2 bytes of the record; a mismatch is reported to the program as a
    // receive error.
    const uint8_t expected = XorChecksum(record.Bytes().first(static_cast<size_t>(record.Length()) + 2));
    if (record.Checksum() != expected) {
        AdapterMessage(adapter::RxError, nowUs + kAcknowledgeUs);
        return;
    }
    // The acknowledgement goes out before the controller is looked up, so an unknown id is
    // acknowledged and then reported.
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
        const int64_t due = AnswerDue(nowUs);
        SendNoise(due);
        // Pieces longer than one record are split: 20 bytes with a limit of 14 go as 14 and 6, all
        // at the same due time.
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
    // Timed adapter messages are set up only on the first probe after an open or redial; messages
    // with a time of 0 go out at once.
    if (identified_)
        return;
    identified_ = true;
    for (const TTimedMessage& m : options_.adapterMessages) {
        if (m.afterMs == 0)
            AdapterMessage(static_cast<uint8_t>(m.code), nowUs + kAnswerUs);
        else
            messages_.emplace_back(nowUs + m.afterMs * 1000LL, static_cast<uint8_t>(m.code));
    }
}

void TSimLine::AdapterMessage(uint8_t code, int64_t dueUs)
{
    const auto telegram = MakeTelegram(0, 0, 48, std::vector<uint8_t>{code}).DataBytes();
    SendRecord(TKAVNETDaten::kAdapterStatusAddress, telegram, dueUs);
}

void TSimLine::SendRecord(uint8_t address, std::span<const uint8_t> data, int64_t dueUs)
{
    auto wire = TKAVNETDaten::FromTelegram(address, data).WireBytes();
    // Records from the adapter status address are never corrupted.
    if (faulty_ && options_.corruptChecksums && address != TKAVNETDaten::kAdapterStatusAddress)
        wire.back() ^= 0x5A;
    Send(std::move(wire), dueUs);
}

void TSimLine::Send(std::vector<uint8_t> bytes, int64_t dueUs)
{
    Log("->", bytes);
    for (const uint8_t b : bytes) {
        // A byte is never due before the one queued ahead of it, so the queue stays ordered. With
        // the line rate on, each byte adds 10 × 1000000 / 9600 = 1041 µs.
        int64_t due = std::max(dueUs, lastDue_);
        if (options_.lineRate)
            due += kByteUs;
        lastDue_ = due;
        out_.emplace_back(due, b);
    }
}

std::vector<uint8_t> TSimLine::TakeDue(int64_t nowUs)
{
    // Messages the adapter sends later are scheduled when their time comes, so that they do not
    // hold up the answers before them.
    for (auto it = messages_.begin(); it != messages_.end();) {
        if (it->first <= nowUs) {
            // A message whose time has come is queued behind bytes already waiting, from now.
            AdapterMessage(it->second, nowUs);
            it = messages_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<uint8_t> due;
    // Once the line is dropped nothing more is released; the rest stays queued until Redialled.
    while (!out_.empty() && out_.front().first <= nowUs && !dropped_) {
        due.push_back(out_.front().second);
        out_.pop_front();
        // Sent bytes count towards the drop limit only while faults apply.
        if (faulty_ && options_.dropAfterSentBytes >= 0 && ++sent_ >= options_.dropAfterSentBytes)
            dropped_ = true;
    }
    return due;
}

int64_t TSimLine::NextDue() const
{
    // The queue front is its earliest byte because Send keeps due times ascending; −1 means
    // nothing is pending.
    int64_t next = out_.empty() ? -1 : out_.front().first;
    for (const auto& m : messages_)
        if (next < 0 || m.first < next)
            next = m.first;
    return next;
}

void TSimLine::Log(const std::string& what, std::span<const uint8_t> bytes)
{
    if (!options_.verbose || bytes.empty())
        return;
    std::string line = what;
    char hex[4];
    for (const uint8_t b : bytes) {
        // " %02X" writes three characters plus the terminator, which fills the 4-byte buffer.
        std::snprintf(hex, sizeof hex, " %02X", b);
        line += hex;
    }
    log_.push_back(line);
}

} // namespace kamdex::devsim
