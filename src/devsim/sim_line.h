#pragma once
#include "comm/kavnet_daten.h"
#include "devsim/sim_controller.h"
#include "devsim/sim_options.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kamdex::devsim {

// What is attached to the line: one controller directly, or the network adapter with its
// controllers. It takes the bytes the program writes and schedules what goes back, each byte
// with the time it is due; the faults of the options apply here.
class TSimLine {
public:
    TSimLine(const TSimOptions& options, std::vector<std::unique_ptr<TSimController>> controllers);

    // Bytes from the program at `nowUs` (microseconds of a monotonic clock).
    void Receive(std::span<const uint8_t> bytes, int64_t nowUs);
    // The program opened the line (the other end of the pseudo-terminal).
    void Opened(int64_t nowUs);
    // A dropped line is offered again: nothing is pending, nothing counted.
    void Redialled();
    // Takes the bytes due by `nowUs`.
    std::vector<uint8_t> TakeDue(int64_t nowUs);
    // When the next byte is due, or −1.
    int64_t NextDue() const;
    // The line is to be dropped (the received-bytes limit was reached).
    bool Dropped() const { return dropped_; }
    // One line of traffic log per event, when asked for.
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

private:
    void ReceiveDirect(std::span<const uint8_t> bytes, int64_t nowUs);
    void ReceiveFramed(std::span<const uint8_t> bytes, int64_t nowUs);
    void FramedRecord(const TKAVNETDaten& record, int64_t nowUs);
    void Identify(int64_t nowUs);
    void AdapterMessage(uint8_t code, int64_t nowUs);
    void UpdateFaults();
    void SendAnswer(std::vector<uint8_t> bytes, int64_t nowUs);
    std::vector<uint8_t> Noise();
    void SendNoise(int64_t dueUs);
    int64_t AnswerDue(int64_t nowUs) const;
    void Send(std::vector<uint8_t> bytes, int64_t dueUs);
    void SendRecord(uint8_t address, std::span<const uint8_t> data, int64_t dueUs);
    bool Answers(const TSimController& c) const;
    TSimController* Controller(int id);
    void Log(const std::string& what, std::span<const uint8_t> bytes);

    const TSimOptions& options_;
    std::vector<std::unique_ptr<TSimController>> controllers_;
    std::deque<std::pair<int64_t, uint8_t>> out_;
    int64_t lastDue_ = 0;
    TKAVNETDaten framed_;
    bool identified_ = false;
    long received_ = 0;
    long sent_ = 0;
    bool dropped_ = false;
    bool faulty_ = true;                // the fault options apply now
    uint32_t noise_ = 0x2545F491u;      // state of the line noise generator
    std::vector<std::pair<int64_t, uint8_t>> messages_;   // adapter messages due later
    std::vector<std::string> log_;
};

} // namespace kamdex::devsim
