/*
 * Connects the online manager to Qt widgets: the manager asks this object, through Create, for a
 * window per device, and it owns the TOnlineWindowView wrapped round each TOnline1. The link's
 * ListEmpty signal drives the manager's cycle through QueueEmpty, and AddDevice defers Start to
 * the event loop.
 */
#include "comm_ui/online_monitor.h"

#include "comm_ui/device_link.h"
#include "comm_ui/online_window.h"

#include <QTimer>

namespace kamdex::comm_ui {

namespace {

// The manager's handle on one window. The window may already be gone with its parent.
class TOnlineWindowView : public IOnlineView {
public:
    explicit TOnlineWindowView(TOnline1* window) : window_(window) {}
    // Deleting the handle schedules the window's deletion, unless its parent has already destroyed
    // it and the QPointer has turned null.
    ~TOnlineWindowView() override
    {
        if (window_)
            window_->deleteLater();
    }
    void ShowAgain() override
    {
        if (window_) {
            window_->show();
            window_->raise();
        }
    }
    void Update(const TSingleDevice& device) override
    {
        if (window_)
            window_->Show(device);
    }

private:
    QPointer<TOnline1> window_;
};

} // namespace

TOnlineMonitor::TOnlineMonitor(TDeviceLink& link, IUserInteraction& ui, QWidget* windowParent)
    : QObject(windowParent), link_(link), windowParent_(windowParent), manager_(link.Queue(), ui, *this),
      windows_(T_Online_Manager::kSlots)
{
    connect(&link_, &TDeviceLink::ListEmpty, this, [this] { manager_.QueueEmpty(); });
}

TOnlineMonitor::~TOnlineMonitor() = default;

void TOnlineMonitor::AddDevice(int id)
{
    manager_.SetLinkMode(link_.Port().Mode());
    manager_.AddDevice(id);
    // A zero-delay timer runs StartPolling after the current event returns.
    QTimer::singleShot(0, this, &TOnlineMonitor::StartPolling);
}

void TOnlineMonitor::StartPolling()
{
    // A start reached from inside manager_.Start() returns at once instead of nesting.
    if (busy_)
        return;
    busy_ = true;
    manager_.Start();
    busy_ = false;
}

TOnline1* TOnlineMonitor::Window(int id) const
{
    if (id < 0 || id >= static_cast<int>(windows_.size()))
        return nullptr;
    return windows_[static_cast<size_t>(id)];
}

std::unique_ptr<IOnlineView> TOnlineMonitor::Create(int id)
{
    auto* window = new TOnline1(id, windowParent_);
    // The window outlives its closing: closeEvent only emits Closed, and the window goes when the
    // manager drops its handle.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(window, &TOnline1::Closed, this, [this](int closed) { manager_.WindowClosed(closed); });
    windows_[static_cast<size_t>(id)] = window;
    window->ShowInitialization();
    return std::make_unique<TOnlineWindowView>(window);
}

} // namespace kamdex::comm_ui
