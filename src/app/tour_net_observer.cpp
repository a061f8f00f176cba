/*
 * Shoots the network observer against a simulated adapter with devices 0 and 3: first its profile
 * after a GET_TYPE command typed by hand, then the page the observer action opens, then its ports
 * page. Each step waits for the state the next shot needs, and the link is set back to offline at
 * the end.
 */
#include "app/tour.h"

#include "comm_ui/device_link.h"
#include "comm_ui/net_observer.h"
#include "comm_ui/net_observer_manual.h"
#include "comm_ui/net_observer_ports.h"
#include "ui/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTabWidget>

#include <functional>

namespace kamdex::app {

namespace {

} // namespace

void TourNetObserver(TTour& tour)
{
    ui::TSteuerung& window = tour.Window();
    comm_ui::TDeviceLink& link = window.Link();
    link.SelectSimulator({"--adapter", "--ids", "0,3"});
    // The menu actions need a link, so this waits until the port reports a connection kind other
    // than None.
    tour.WaitFor([&link] { return link.Port().ConnectionKind() != TConnectionKind::None; });

    // The communication profile, after a command asked by hand.
    window.Action("actProfiles")->trigger();
    auto* observer = window.findChild<comm_ui::TNetObserver*>();
    if (!observer)
        return;
    comm_ui::TNetObserverManual& manual = observer->Manual();
    manual.Command()->setEditText("GET_TYPE ID=3");
    manual.Send();
    // A shot taken while the reply is still awaited would show the profile without the answer.
    tour.WaitFor([&manual] { return !manual.Waiting(); });
    tour.Shoot(observer, "net-observer-profile");
    observer->hide();

    window.Action("actNetObserver")->trigger();
    tour.Shoot(observer, "net-observer-statistics");
    // The ports page is chosen by hand after the action's default page has been shot.
    observer->Pages()->setCurrentWidget(&observer->Ports());
    tour.Shoot(observer, "net-observer-ports");
    observer->hide();

    link.SelectPort(comm_ui::kOffline);
}

} // namespace kamdex::app
