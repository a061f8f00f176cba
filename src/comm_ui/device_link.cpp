/*
 * Owns the link's parts and builds them in the order they depend on each other: the serial service
 * on the loop, the port on the serial service, the queue on the loop and the port, then the
 * transfers and the scan on the queue. Port and queue events are forwarded as Qt signals. Port
 * selection updates selected_ and may start or stop the simulator process, whose pseudo-terminal
 * path is mapped onto kSimulatorPortNumber while it runs.
 */
#include "comm_ui/device_link.h"

#include "platform/devsim_process.h"

namespace kamdex::comm_ui {

// Members are initialised in declaration order, and each one here uses the one before it.
// Destruction runs in reverse, so the scan and the transfers go before the queue, and the queue
// goes before the port.
TDeviceLink::TDeviceLink(IUserInteraction& ui, TPortMap map, QObject* parent)
    : QObject(parent),
      serial_(std::make_unique<TQtSerialPort>(loop_, std::move(map))),
      port_(std::make_unique<TKAVNETPort>(*serial_)),
      queue_(std::make_unique<TNetBuffer>(loop_, *port_, ui)),
      transfers_(std::make_unique<TTransfers>(*queue_, ui)),
      scan_(std::make_unique<TDeviceScan>(*queue_))
{
    port_->OnStateChange.Connect([this] { emit StatusChanged(); });
    port_->OnLineLost.Connect([this](const std::string&) {
        selected_ = kOffline;
        emit StatusChanged();
    });
    queue_->OnUnsolicited = [this](const TKAVNETDaten& record) { emit Unsolicited(record); };
    queue_->OnListEmpty = [this] { emit ListEmpty(); };
    queue_->OnOrdersChanged.Connect([this] { emit OrdersChanged(); });
}

TDeviceLink::~TDeviceLink()
{
    Shutdown();
}

void TDeviceLink::SelectPort(int number)
{
    // Choosing the simulator's port number again while the simulator is the selection keeps the
    // simulator running.
    if (number != kSimulatorPortNumber || selected_ != kSimulatorChoice)
        StopSimulator();
    // The link reads offline while SetPortType runs, so if that call raises, the selection stays
    // offline.
    selected_ = kOffline;
    port_->SetPortType(number);
    // Reads back the port type the port actually took, rather than the number that was asked for.
    selected_ = port_->PortType();
    emit StatusChanged();
}

void TDeviceLink::SelectSimulator(const std::vector<std::string>& options)
{
    port_->SetPortType(kOffline);
    StopSimulator();
    selected_ = kOffline;
    sim_ = std::make_unique<TDevsimProcess>(TDevsimProcess::Locate(), options);
    // From here on, opening kSimulatorPortNumber opens the simulator's pseudo-terminal.
    serial_->Map().SetOverride(kSimulatorPortNumber, sim_->Path());
    try {
        port_->SetPortType(kSimulatorPortNumber);
    } catch (...) {
        // Undoes the start so the link stays offline, and then passes the error on to the caller.
        StopSimulator();
        emit StatusChanged();
        throw;
    }
    selected_ = kSimulatorChoice;
    emit StatusChanged();
}

void TDeviceLink::StopSimulator()
{
    if (!sim_)
        return;
    // Only a port that is open on the simulator is closed, so a chosen real port stays open.
    if (port_->PortType() == kSimulatorPortNumber)
        port_->SetPortType(kOffline);
    serial_->Map().SetOverride(kSimulatorPortNumber, "");
    sim_.reset();
}

void TDeviceLink::Shutdown()
{
    // The destructor calls this again after an explicit Shutdown, and the flag makes that second
    // call do nothing.
    if (shutDown_)
        return;
    shutDown_ = true;
    queue_->Shutdown();
    StopSimulator();
    selected_ = kOffline;
}

} // namespace kamdex::comm_ui
