#pragma once
#include "base/signal.h"
#include "comm/custom_counter.h"
#include "comm/direct_assembler.h"
#include "comm/kavnet_daten.h"
#include "comm/serial_port.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kamdex {

// How records travel on the line.
enum class TLinkMode : uint8_t {
    Unknown = 0,    // no port; received bytes are not read
    Direct = 1,     // telegrams without record framing: a device attached directly, or not yet known
    Kavnet = 2,     // whole records: the network adapter is attached
};
// What answered the probe.
enum class TConnectionKind : uint8_t { None = 0, Device = 1, Adapter = 2 };

std::string_view LinkModeName(TLinkMode mode);

// The GET_TYPE telegram with the addressed flag set, written to the line as it is in every mode.
inline constexpr std::array<uint8_t, 5> kProbe = {0x0B, 0x02, 0x01, 0x06, 0x05};
// The type code with which the network adapter answers the probe.
inline constexpr uint8_t kAdapterTypeCode = 0x61;
// The most bytes taken from the service at once; more are read in further portions.
inline constexpr int kReceivePortion = 32001;

// The port component: moves link records over the serial service, frames them for the link mode,
// assembles received bytes into records, counts the adapter's acknowledges and messages, finds
// out what is attached and checks the line at intervals. Every record it does not keep goes to
// OnDataAvail (the order queue).
class TCustomKavnetPort : public TCustomCounter, private ISerialEvents {
public:
    explicit TCustomKavnetPort(TSerialPort& service);
    ~TCustomKavnetPort() override;
    TCustomKavnetPort(const TCustomKavnetPort&) = delete;
    TCustomKavnetPort& operator=(const TCustomKavnetPort&) = delete;

    // Chooses and opens port n (1..64) and sends the probe, or closes with 0; above 64 nothing
    // happens. A failure to open falls back to port 0 and is raised to the caller.
    void SetPortType(int n);
    int PortType() const { return portType_; }
    // Opens or closes the link on the chosen port; a failure gives "unassigned", no exception.
    void SetKommOpen(bool open);
    bool KommOpen() const { return kommOpen_; }
    // The live check's interval in ms: 0 or a negative value switch it off; a positive one is at
    // least one tick.
    void SetLiveCheckingInterval(int ms);
    int LiveCheckingInterval() const { return liveCheckingInterval_; }
    // How long the live check waits for an answer to its probe, ms.
    void SetTimeOut(int ms) { timeOut_ = ms; }
    int TimeOut() const { return timeOut_; }
    // In direct mode, look for telegrams in the incoming bytes (false: pass everything on as text).
    void SetMmode(bool on) { mmode_ = on; }
    bool Mmode() const { return mmode_; }
    int Baud() const { return kLineBaud; }
    // Once something answered, the live check stops probing.
    void SetStopAfterConnect(bool on) { stopAfterConnect_ = on; }
    bool StopAfterConnect() const { return stopAfterConnect_; }

    TLinkMode Mode() const { return mode_; }
    TConnectionKind ConnectionKind() const { return connectionKind_; }
    // Uploads, downloads, the on-line view and the zero offset teach-in are offered only while a
    // device or the network adapter answered the probe: on any other line they would talk into
    // the void.
    bool DeviceFunctionsOffered() const
    {
        return connectionKind_ == TConnectionKind::Device || connectionKind_ == TConnectionKind::Adapter;
    }
    // Raises KamdexError with the state text ("No device" while nothing answered yet) when the
    // device functions are not offered.
    void RequireDeviceFunctions() const;
    const std::string& StateText() const { return stateText_; }
    bool ServiceOpen() const { return service_.IsOpen(); }
    uint8_t LastSentAddress() const { return lastSentAddress_; }
    // Changes whenever the port is chosen, opened, closed or lost: a transfer started on one
    // session must not go on on another.
    uint32_t Session() const { return session_; }
    TSerialPort& Service() { return service_; }

    // Frames and writes one record (its checksum computed by the caller). False when the link is
    // not open or the line refused the bytes. An L above 14 raises and sends nothing.
    bool SendRecord(const TKAVNETDaten& record);
    // A record of one byte (a keystroke of the terminal).
    bool SendShort(uint8_t address, uint8_t byte);
    // A record of up to 13 characters, sent as ISO-8859-1; a longer text is not sent.
    bool SendText(uint8_t address, const std::string& text);
    void Probe();

    // The state text changed, or the link opened or closed.
    TSignal<> OnStateChange;
    // A received record that the port does not keep itself; the handler takes it. Exceptions the
    // handler raises are dropped: reception goes on.
    std::function<void(TKAVNETDaten)> OnDataAvail;
    TSignal<> OnLiveChecking;
    // The line went away under an open port; the port is closed and offline.
    TSignal<const std::string&> OnLineLost;
    // Whether orders are queued: then an expiring live check only re-arms, since a probe in the
    // middle of a transfer would be taken for a module result or break the adapter framing.
    std::function<bool()> Busy;

private:
    void TriggerAvail(int count) override;
    void TriggerData(int handle) override;
    void TriggerTimer(int handle) override;
    void TriggerLineLost(const std::string& reason) override;

    void SetMode(TLinkMode mode);
    void SetStateText(const std::string& text);
    void Assemble(std::span<const uint8_t> bytes);
    void Dispatch(TKAVNETDaten record, bool telegram);
    void CountAdapterMessage(uint8_t code);
    void ArmLiveCheck();
    void ArmProbeAnswer();
    void ProbeAndWait();
    void LiveCheckExpired();
    void ProbeUnanswered();
    void Disarm();
    bool WriteCounted(std::span<const uint8_t> bytes, int counted);

    TSerialPort& service_;
    int portType_ = 0;
    bool kommOpen_ = false;
    int liveCheckingInterval_ = 0;
    int timeOut_ = 2000;
    bool mmode_ = true;
    bool stopAfterConnect_ = false;
    TLinkMode mode_ = TLinkMode::Unknown;
    TConnectionKind connectionKind_ = TConnectionKind::None;
    std::string stateText_;
    uint8_t lastSentAddress_ = 0;
    uint32_t session_ = 0;
    TDirectAssembler direct_;
    TKAVNETDaten framed_;           // the record under assembly in adapter mode
    int gatewayTrigger_ = 0;
    int liveTimer_ = 0;
    int probeTimer_ = 0;
};

// The port component as the program uses it, with the published defaults: telegrams looked for,
// link closed, live check answer time 2000 ms, offline, no live check, 9600 baud.
class TKAVNETPort : public TCustomKavnetPort {
public:
    explicit TKAVNETPort(TSerialPort& service) : TCustomKavnetPort(service) {}
};

} // namespace kamdex
