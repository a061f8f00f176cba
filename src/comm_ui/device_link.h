#pragma once
#include "comm/device_scan.h"
#include "comm/net_buffer.h"
#include "comm/transfers.h"
#include "platform/qt_event_loop.h"
#include "platform/qt_serial_port.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

namespace kamdex {
class TDevsimProcess;
}

namespace kamdex::comm_ui {

// The port selector's choices besides COM 1..64.
inline constexpr int kOffline = 0;
inline constexpr int kSimulatorChoice = -1;
// The port number the simulator's pseudo-terminal takes while it runs.
inline constexpr int kSimulatorPortNumber = kHighestPortNumber;

// The program's one serial link: the serial port service, the port component, the order queue
// and the transfers, on the Qt event loop, and the device simulator while the user chose it.
// Device windows reach devices through it and get their results as callbacks on the UI thread.
class TDeviceLink : public QObject {
    Q_OBJECT
public:
    TDeviceLink(IUserInteraction& ui, TPortMap map, QObject* parent = nullptr);
    ~TDeviceLink() override;
    TDeviceLink(const TDeviceLink&) = delete;
    TDeviceLink& operator=(const TDeviceLink&) = delete;

    IEventLoop& Loop() { return loop_; }
    TQtSerialPort& Serial() { return *serial_; }
    TKAVNETPort& Port() { return *port_; }
    TNetBuffer& Queue() { return *queue_; }
    TTransfers& Transfers() { return *transfers_; }
    // The network scan of the device selection; it goes on when the window that started it closes.
    TDeviceScan& Scan() { return *scan_; }

    // Chooses port n (1..64) and probes it, or goes offline with 0. A port that cannot be opened
    // raises KamdexError with the reason and leaves the link offline. A running simulator stops.
    void SelectPort(int number);
    // Starts kamdex-devsim with the options (a running one stops first) and chooses its
    // pseudo-terminal. Raises KamdexError, offline, when it cannot be started.
    void SelectSimulator(const std::vector<std::string>& options);
    // kOffline, 1..64, or kSimulatorChoice.
    int Selected() const { return selected_; }
    bool SimulatorRunning() const { return sim_ != nullptr; }
    // Program end: waiting callers return, orders finish, the port closes, the simulator stops.
    void Shutdown();

signals:
    // The port was chosen, opened, closed or lost, or what answered the probe changed.
    void StatusChanged();
    // A record no order took (terminal text and the device's own messages).
    void Unsolicited(const kamdex::TKAVNETDaten& record);
    // The order list changed; its length is Queue().ActiveOrderCount().
    void OrdersChanged();
    // The last order left the list while the port is open.
    void ListEmpty();

private:
    void StopSimulator();

    TQtEventLoop loop_;
    std::unique_ptr<TQtSerialPort> serial_;
    std::unique_ptr<TKAVNETPort> port_;
    std::unique_ptr<TNetBuffer> queue_;
    std::unique_ptr<TTransfers> transfers_;
    std::unique_ptr<TDeviceScan> scan_;
    std::unique_ptr<TDevsimProcess> sim_;
    int selected_ = kOffline;
    bool shutDown_ = false;
};

} // namespace kamdex::comm_ui
