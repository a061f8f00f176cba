#pragma once
#include "comm/event_loop.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kamdex {

// The line speed and framing every device and the network adapter use: 9600 baud, 8 data bits,
// no parity, 1 stop bit, no flow control.
inline constexpr int kLineBaud = 9600;
// The serial service's timers count ticks of the PC timer: 18.2 a second.
inline constexpr double kTicksPerSecond = 18.2;
inline constexpr int kHighestPortNumber = 64;

// Milliseconds as whole ticks (truncated), and ticks back as milliseconds (rounded up, so a timer
// of n ticks never fires before n ticks have passed).
int MsToTicks(int64_t ms);
int64_t TicksToMs(int ticks);

// What the serial service tells its user. All calls come on the user-interface thread.
class ISerialEvents {
public:
    virtual ~ISerialEvents() = default;
    // `count` received bytes wait to be taken with ReadBlock.
    virtual void TriggerAvail(int count) = 0;
    // The text of a data trigger appeared in the received bytes.
    virtual void TriggerData(int handle) = 0;
    // A timer trigger expired.
    virtual void TriggerTimer(int handle) = 0;
    // The line went away while open (a USB adapter pulled out, the other end of a pseudo-terminal
    // closed). The port is already closed; this comes once per failure.
    virtual void TriggerLineLost(const std::string& reason) = 0;
};

// The serial port service: one port, chosen by number 1..64, used from one thread. Received
// bytes are buffered and announced; data triggers watch them for a text; timer triggers are
// one-shot timers in ticks. The device side (opening a file, writing, reading) is left to a
// subclass: the Qt one over QSerialPort, or a scripted one in tests.
class TSerialPort {
public:
    explicit TSerialPort(IEventLoop& loop);
    virtual ~TSerialPort();
    TSerialPort(const TSerialPort&) = delete;
    TSerialPort& operator=(const TSerialPort&) = delete;

    void SetEvents(ISerialEvents* events) { events_ = events; }
    IEventLoop& Loop() const { return loop_; }

    void SetComNumber(int number) { comNumber_ = number; }
    int ComNumber() const { return comNumber_; }
    // Opens the chosen port at 9600 8N1; raises KamdexError with the service's message.
    void Open();
    // Closes the port; buffered input is dropped and every timer trigger is disarmed.
    void Close();
    bool IsOpen() const { return open_; }
    // True when port n can be opened, or when opening is refused because it is in use.
    virtual bool IsPortPresent(int number) = 0;
    // A line naming the device the port number stands for ("/dev/ttyUSB0"), for messages.
    virtual std::string DeviceName(int number) const = 0;

    // Queues bytes for sending; false when the port is not open or the device refused them.
    bool Write(std::span<const uint8_t> bytes);
    // Takes up to buffer.size() received bytes; returns how many.
    int ReadBlock(std::span<uint8_t> buffer);
    int InputCount() const { return static_cast<int>(input_.size()); }

    // A handle whose TriggerData comes when `text` appears in the received bytes.
    int AddDataTrigger(const std::string& text, bool ignoreCase);
    // A handle for a one-shot timer, disarmed.
    int AddTimerTrigger();
    // Arms the timer with `ticks` (at least one) or disarms it.
    void SetTimerTrigger(int handle, int ticks, bool enable);
    bool TimerArmed(int handle) const;
    void RemoveTrigger(int handle);

protected:
    // The device side. OpenDevice raises KamdexError when the port cannot be opened.
    virtual void OpenDevice(int number) = 0;
    virtual void CloseDevice() = 0;
    virtual bool WriteDevice(std::span<const uint8_t> bytes) = 0;

    // Called by the device side with bytes that came in.
    void Received(std::span<const uint8_t> bytes);
    // Called by the device side when the line failed: closes the port and reports it once.
    void LineLost(const std::string& reason);

private:
    struct DataTrigger {
        std::string text;
        bool ignoreCase = false;
    };
    void CheckDataTriggers(std::span<const uint8_t> fresh);
    void Deliver();

    IEventLoop& loop_;
    ISerialEvents* events_ = nullptr;
    int comNumber_ = 0;
    bool open_ = false;
    bool delivering_ = false;
    size_t fresh_ = 0;                   // received bytes not yet announced
    std::vector<uint8_t> input_;
    std::vector<int> firedTriggers_;
    std::string recent_;                 // the tail of received bytes a trigger text may start in
    int nextHandle_ = 1;
    std::map<int, DataTrigger> dataTriggers_;
    std::map<int, std::unique_ptr<ITimer>> timers_;
};

} // namespace kamdex
