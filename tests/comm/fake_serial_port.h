#pragma once
#include "base/error.h"
#include "comm/serial_port.h"

#include <functional>
#include <memory>
#include <utility>
#include <set>
#include <string>
#include <vector>

namespace kamdex::test {

// A serial port whose far end is the test: what the port writes is collected (and may be answered
// by a script), what the test feeds arrives as received bytes.
class TFakeSerialPort : public TSerialPort {
public:
    using TSerialPort::TSerialPort;

    std::vector<uint8_t> written;
    std::set<int> present{1, 2, 3, 12};
    std::string openFailure;                 // non-empty: opening raises this text
    int opened = 0;
    bool acceptWrites = true;
    // Called with every block written; may Feed an answer or schedule one.
    std::function<void(std::vector<uint8_t>)> device;

    bool IsPortPresent(int number) override { return present.count(number) > 0; }
    std::string DeviceName(int number) const override { return "/dev/fake" + std::to_string(number); }

    void Feed(std::vector<uint8_t> bytes) { Received(bytes); }
    void FeedAfter(int64_t ms, std::vector<uint8_t> bytes)
    {
        pending_.push_back(Loop().CreateTimer([this, bytes] { Received(bytes); }, true));
        pending_.back()->Start(ms);
    }
    void Drop(const std::string& reason) { LineLost(reason); }
    std::vector<uint8_t> TakeWritten() { return std::exchange(written, {}); }

protected:
    void OpenDevice(int number) override
    {
        if (!openFailure.empty())
            throw KamdexError(openFailure);
        (void)number;
        ++opened;
    }
    void CloseDevice() override { pending_.clear(); }
    bool WriteDevice(std::span<const uint8_t> bytes) override
    {
        if (!acceptWrites)
            return false;
        written.insert(written.end(), bytes.begin(), bytes.end());
        if (device)
            device(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return true;
    }

private:
    std::vector<std::unique_ptr<ITimer>> pending_;
};

// Events of the service, recorded.
struct TRecordingEvents : ISerialEvents {
    TSerialPort* port = nullptr;
    bool read = true;                        // take the announced bytes
    std::vector<int> announced;
    std::vector<std::vector<uint8_t>> chunks;
    std::vector<int> dataTriggers;
    std::vector<int> timers;
    std::vector<std::string> lost;

    void TriggerAvail(int count) override
    {
        announced.push_back(count);
        if (!read)
            return;
        std::vector<uint8_t> chunk(static_cast<size_t>(count));
        chunk.resize(static_cast<size_t>(port->ReadBlock(chunk)));
        chunks.push_back(chunk);
    }
    void TriggerData(int handle) override { dataTriggers.push_back(handle); }
    void TriggerTimer(int handle) override { timers.push_back(handle); }
    void TriggerLineLost(const std::string& reason) override { lost.push_back(reason); }
};

inline std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

} // namespace kamdex::test
