#pragma once
#include "comm/online_manager.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QWidget;

namespace kamdex {
class IUserInteraction;
}

namespace kamdex::comm_ui {

class TDeviceLink;
class TOnline1;

// The on-line view of the program: the manager's cycle on the program's link, driven by the
// queue running empty, and a window per device.
class TOnlineMonitor : public QObject, private IOnlineViews {
    Q_OBJECT
public:
    // The windows are top-level windows of `windowParent` and go with it.
    TOnlineMonitor(TDeviceLink& link, IUserInteraction& ui, QWidget* windowParent);
    ~TOnlineMonitor() override;

    // Puts device `id` on line in the link's current mode and starts the cycle after the current
    // event, unless it is starting already.
    void AddDevice(int id);

    T_Online_Manager& Manager() { return manager_; }
    // The windows that exist, by ID (empty pointers for devices without one).
    TOnline1* Window(int id) const;

private:
    std::unique_ptr<IOnlineView> Create(int id) override;
    void StartPolling();

    TDeviceLink& link_;
    QPointer<QWidget> windowParent_;
    T_Online_Manager manager_;
    std::vector<QPointer<TOnline1>> windows_;
    bool busy_ = false;     // the cycle is being started; a second start waits for it
};

} // namespace kamdex::comm_ui
