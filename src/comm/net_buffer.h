#pragma once
#include "base/format.h"
#include "base/signal.h"
#include "base/user_interaction.h"
#include "comm/event_loop.h"
#include "comm/kavnet_port.h"
#include "comm/order.h"

#include <array>
#include <list>
#include <memory>
#include <string>
#include <string_view>

namespace kamdex {

class TNetBuffer;

// The steps of the transfer protocols, driven by the queue: records routed to an uploading or
// downloading order, and the paced steps of the current download.
class ITransferProtocol {
public:
    virtual ~ITransferProtocol() = default;
    virtual void UploadData(TNetBuffer& queue, TOrder& order, const TKAVNETDaten& record) = 0;
    virtual void DownloadAnswer(TNetBuffer& queue, TOrder& order, const TKAVNETDaten& record) = 0;
    virtual void DownloadStep(TNetBuffer& queue, TOrder& order) = 0;
};

// What the port settings page holds.
struct TPortSettings {
    std::string port;               // a port name of the port list; empty means offline
    bool checkPort = false;         // "Geraet regelmaessig testen"
    std::string interval;           // "Testintervall in Millisekunden"
    bool stopAfterConnect = true;   // "Test nach Erfolg aus"
};

// The order queue: sends the orders' records, routes every received record to the order that
// waits for it, ends orders whose deadline passed, paces downloads and reports results. One for
// the whole program; it owns nothing of the port but its handlers.
class TNetBuffer {
public:
    static constexpr int kScanInterval = 300;
    static constexpr int kDownloadInterval = 50;
    static constexpr int kOrderTimeout = 12000;

    TNetBuffer(IEventLoop& loop, TKAVNETPort& port, IUserInteraction& ui);
    ~TNetBuffer();
    TNetBuffer(const TNetBuffer&) = delete;
    TNetBuffer& operator=(const TNetBuffer&) = delete;

    // Parses the command text (a parse failure is raised and nothing is placed), sends it and
    // runs the event loop until the answer, the timeout or shutdown. The caller reads the result
    // code and the answer, then calls Finish.
    TOrderPtr Request(std::string_view text, int timeoutMs);
    template <typename... Args>
    TOrderPtr RequestFormat(std::string_view format, int timeoutMs, const Args&... values)
    {
        return Request(Sprintf(format, values...), timeoutMs);
    }
    // The caller is done with the order; the next scan removes it.
    void Finish(TOrder& order);
    // Sends the command text without waiting: `onEnd` runs once, on the event loop, with the
    // order's result (and its answer when the result is 0); then the queue removes the order.
    // A parse failure is raised and nothing is placed. Windows talk to devices this way: a
    // window that may close first guards `onEnd` (QPointer or TLifeToken).
    TOrderPtr StartRequest(std::string_view text, int timeoutMs, TOrder::Callback onEnd);
    // Starts an order a transfer built, or a request. An order that is not Created is finished.
    TOrder& StartOrder(TOrderPtr order);
    // Sends the order's record to 80 + its address. A closed port, or a port chosen anew since
    // the order started, fails: the order then ends (a download with 18, an upload with 14, a
    // request with 22) and false comes back.
    bool SendOrderRecord(TOrder& order);
    // Sends a record outside any order (address below 80 gets 80 added, checksum computed).
    bool SendRecord(TKAVNETDaten record);

    int ActiveOrderCount() const { return static_cast<int>(orders_.size()); }
    int TotalOrders() const { return totalOrders_; }
    int UploadCount() const { return uploadCount_; }
    const std::list<TOrderPtr>& Orders() const { return orders_; }
    TOrder* CurrentDownload() const { return currentDownload_; }
    // Stops pacing the current download (a cancelled or failed transfer).
    void StopCurrentDownload(const TOrder& order);
    // A running order is over with `code`: it stops being the current download and the result
    // is reported at the scan posted now.
    void EndRunning(TOrder& order, uint8_t code);
    bool ShuttingDown() const { return shuttingDown_; }

    void ApplyPortSettings(const TPortSettings& settings);
    // Program end: waiting callers return, timers stop, every order is finished, the port closes.
    void Shutdown();

    TKAVNETPort& Port() { return port_; }
    IEventLoop& Loop() { return loop_; }
    void SetTransferProtocol(ITransferProtocol* protocol) { transfers_ = protocol; }

    // Results of the device scan: whether it ran since the network last started, and the type
    // codes of IDs 0..15. A scan speaks for the line it ran on: once the port is chosen anew or
    // the line went away, the devices count as not scanned.
    bool DevicesScanned() const { return devicesScanned_ && scannedSession_ == port_.Session(); }
    void SetDevicesScanned(bool scanned)
    {
        devicesScanned_ = scanned;
        scannedSession_ = port_.Session();
    }
    std::array<int, 16>& DeviceTypes() { return deviceTypes_; }

    // A record that no order took (terminal text); the handler may keep a copy.
    std::function<void(const TKAVNETDaten&)> OnUnsolicited;
    // Posted when the last order left the list while the port is open: the on-line view polls
    // its next device.
    std::function<void()> OnListEmpty;
    // The list length or the total changed.
    TSignal<> OnOrdersChanged;

    // The scan: ends timed-out orders, moves results on and removes finished orders. Runs every
    // 300 ms and on each posted request; never inside itself.
    void ScanTimeout();
    // One pacing step of the current download (two in direct mode).
    void DownloadTimerTimer();

private:
    // Parses the text into the order, sets its deadline and starts it (shutting down: ends it).
    TOrderPtr PlaceRequest(std::string_view text, int timeoutMs, TOrderPtr order);
    void Enqueue(const TOrderPtr& order);
    void PostScan();
    void Remove(std::list<TOrderPtr>::iterator it);
    void Route(TKAVNETDaten record);
    void UnknownId(uint8_t address);
    void LineLost();
    bool TimedOut(const TOrder& order) const;
    void Report(TOrder& order);

    IEventLoop& loop_;
    TKAVNETPort& port_;
    IUserInteraction& ui_;
    ITransferProtocol* transfers_ = nullptr;
    std::list<TOrderPtr> orders_;
    std::unique_ptr<ITimer> scanTimer_;
    std::unique_ptr<ITimer> downloadTimer_;
    TOrder* currentDownload_ = nullptr;
    int totalOrders_ = 0;
    int uploadCount_ = 0;
    bool scanning_ = false;
    bool shuttingDown_ = false;
    bool devicesScanned_ = false;
    uint32_t scannedSession_ = 0;
    std::array<int, 16> deviceTypes_{};
    std::array<TSignal<int32_t>::Connection, 2> counterConnections_{};
    TSignal<uint8_t>::Connection unknownIdConnection_ = 0;
    TSignal<const std::string&>::Connection lineLostConnection_ = 0;
    TLifeToken life_;
};

} // namespace kamdex
