/*
 * Keeps the device-independent half of the serial service: received bytes are buffered, announced
 * and scanned for trigger texts, and timer triggers wrap event-loop timers. A subclass calls
 * Received with incoming bytes. Received appends them to input_, scans them with the kept tail in
 * recent_, and starts Deliver unless a delivery is already running. Data and timer triggers draw
 * handles from one counter, so a handle names at most one trigger. Close disarms timers and drops
 * all pending state.
 */
#include "comm/serial_port.h"

#include "base/text.h"

#include <algorithm>

namespace kamdex {

int MsToTicks(int64_t ms)
{
    if (ms <= 0)
        return 0;
    // 18.2 ticks a second is 182 per 10000 ms; for example 1000 ms gives 182000 / 10000 = 18
    // ticks.
    const int64_t ticks = ms * 182 / 10000;
    return static_cast<int>(std::min<int64_t>(ticks, 0x7FFFFFFF));
}

int64_t TicksToMs(int ticks)
{
    if (ticks <= 0)
        return 0;
    // Adding 181 before dividing rounds up: 18 ticks give 180181 / 182 = 990 ms, where the exact
    // value is 989.01.
    return (static_cast<int64_t>(ticks) * 10000 + 181) / 182;
}

TSerialPort::TSerialPort(IEventLoop& loop) : loop_(loop) {}

TSerialPort::~TSerialPort() = default;

void TSerialPort::Open()
{
    if (open_)
        return;
    // open_ is set only after OpenDevice returns, so a throwing open leaves the port closed.
    OpenDevice(comNumber_);
    open_ = true;
    input_.clear();
    recent_.clear();
}

void TSerialPort::Close()
{
    // Timers and buffers are reset even when the port is already closed; only the device close
    // needs open_.
    for (auto& [handle, timer] : timers_)
        timer->Stop();
    input_.clear();
    recent_.clear();
    firedTriggers_.clear();
    if (!open_)
        return;
    open_ = false;
    CloseDevice();
}

bool TSerialPort::Write(std::span<const uint8_t> bytes)
{
    if (!open_)
        return false;
    return WriteDevice(bytes);
}

int TSerialPort::ReadBlock(std::span<uint8_t> buffer)
{
    const size_t n = std::min(buffer.size(), input_.size());
    std::copy_n(input_.begin(), n, buffer.begin());
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(n));
    return static_cast<int>(n);
}

int TSerialPort::AddDataTrigger(const std::string& text, bool ignoreCase)
{
    const int handle = nextHandle_++;
    dataTriggers_[handle] = DataTrigger{ignoreCase ? AsciiUpper(text) : text, ignoreCase};
    return handle;
}

int TSerialPort::AddTimerTrigger()
{
    const int handle = nextHandle_++;
    timers_[handle] = loop_.CreateTimer(
        [this, handle] {
            if (events_)
                events_->TriggerTimer(handle);
        },
        true);
    return handle;
}

void TSerialPort::SetTimerTrigger(int handle, int ticks, bool enable)
{
    const auto it = timers_.find(handle);
    if (it == timers_.end())
        return;
    if (enable)
        it->second->Start(TicksToMs(std::max(ticks, 1)));
    else
        it->second->Stop();
}

bool TSerialPort::TimerArmed(int handle) const
{
    const auto it = timers_.find(handle);
    return it != timers_.end() && it->second->IsActive();
}

void TSerialPort::RemoveTrigger(int handle)
{
    dataTriggers_.erase(handle);
    // A handle lives in only one map, so one of these erases does nothing; erasing a timer
    // destroys it.
    timers_.erase(handle);
}

void TSerialPort::CheckDataTriggers(std::span<const uint8_t> fresh)
{
    size_t longest = 0;
    for (const auto& [handle, trigger] : dataTriggers_)
        longest = std::max(longest, trigger.text.size());
    // With no trigger text there is nothing to match, and recent_ is not kept.
    if (longest == 0)
        return;
    // A text may begin in an earlier delivery: keep the tail that could hold its start.
    const size_t kept = recent_.size();
    recent_.append(fresh.begin(), fresh.end());
    const std::string upper = AsciiUpper(recent_);
    for (const auto& [handle, trigger] : dataTriggers_) {
        const std::string& hay = trigger.ignoreCase ? upper : recent_;
        // The search starts where a match would still contain a fresh byte. For example, with kept
        // = 5 and a three-byte text it starts at 3, covering bytes 3..5, and a match found earlier
        // is not reported again.
        const size_t from = kept >= trigger.text.size() ? kept - trigger.text.size() + 1 : 0;
        if (!trigger.text.empty() && hay.find(trigger.text, from) != std::string::npos)
            firedTriggers_.push_back(handle);
    }
    // Only longest - 1 bytes are kept, because no text can lie wholly inside them.
    if (recent_.size() > longest - 1)
        recent_.erase(0, recent_.size() - (longest - 1));
}

void TSerialPort::Received(std::span<const uint8_t> bytes)
{
    if (!open_ || bytes.empty())
        return;
    input_.insert(input_.end(), bytes.begin(), bytes.end());
    fresh_ += bytes.size();
    CheckDataTriggers(bytes);
    // A Received call made during a delivery only queues its bytes; the running loop announces
    // them.
    if (!delivering_)
        Deliver();
}

void TSerialPort::Deliver()
{
    delivering_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{delivering_};
    // A handler may send, which may bring more input inside it: the loop announces that too.
    while (open_ && (fresh_ > 0 || !firedTriggers_.empty())) {
        if (fresh_ > 0) {
            fresh_ = 0;
            if (events_ && !input_.empty())
                events_->TriggerAvail(static_cast<int>(input_.size()));
            // Bytes are announced before fired triggers; the loop then comes back for any input a
            // handler brought.
            continue;
        }
        // Handlers that fire new triggers fill a new vector, which a later pass handles.
        const std::vector<int> fired = std::move(firedTriggers_);
        firedTriggers_.clear();
        for (const int handle : fired)
            if (events_ && open_ && dataTriggers_.count(handle))
                events_->TriggerData(handle);
    }
}

void TSerialPort::LineLost(const std::string& reason)
{
    if (!open_)
        return;
    // Closing first makes the open_ check stop a second report.
    Close();
    if (events_)
        events_->TriggerLineLost(reason);
}

} // namespace kamdex
