#include "app/tour.h"

#include "comm_ui/device_link.h"
#include "comm_ui/port_selector.h"
#include "comm_ui/progress_window.h"
#include "comm_ui/visual_kavnet.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>

#include <functional>

namespace kamdex::app {

namespace {

bool Connected(comm_ui::TDeviceLink& link)
{
    return link.Port().DeviceFunctionsOffered();
}

// Starts an upload from a slow simulator and pictures its progress window half way.
void ShootProgress(TTour& tour, const std::vector<std::string>& options, const char* name)
{
    comm_ui::TDeviceLink& link = tour.Window().Link();
    link.SelectSimulator(options);
    if (!tour.WaitFor([&] { return Connected(link); }))
        return;
    tour.Window().Action("actUpload")->trigger();
    comm_ui::TProgressWindow* window = nullptr;
    tour.WaitFor([&] {
        const auto open = comm_ui::OpenProgressWindows();
        window = open.empty() ? nullptr : open.front();
        return window != nullptr;
    });
    if (!window)
        return;
    QPointer<comm_ui::TProgressWindow> guard(window);
    // Some way into the transfer, so that the gauges show it.
    QElapsedTimer clock;
    clock.start();
    tour.WaitFor([&] { return !guard || clock.elapsed() > 2500; });
    if (!guard)
        return;
    tour.Shoot(guard, name);
    guard->CancelButton()->click();
    tour.WaitFor([&] { return link.Queue().ActiveOrderCount() == 0; });
}

} // namespace

void TourDeviceWindows(TTour& tour)
{
    ui::TSteuerung& main = tour.Window();
    comm_ui::TDeviceLink& link = main.Link();
    try {
        // A network adapter with three devices: the selection window after its scan.
        link.SelectSimulator({"--adapter", "--ids", "0,3,7", "--type", "QARN 48"});
        if (tour.WaitFor([&] { return Connected(link); })) {
            tour.Shoot(&main, "main-connected-adapter");
            comm_ui::TVisualKavnet::SelectDevice(link, &main, [](int) {});
            comm_ui::TVisualKavnet* selection = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* v = qobject_cast<comm_ui::TVisualKavnet*>(w); v && v->isVisible())
                    selection = v;
            if (selection) {
                QPointer<comm_ui::TVisualKavnet> guard(selection);
                tour.Shoot(guard, "device-selection-scanning");
                tour.WaitFor([&] { return !link.Scan().Running(); });
                if (guard) {
                    tour.Shoot(guard, "device-selection");
                    guard->reject();
                }
            }
        }
        ShootProgress(tour, {"--line-rate"}, "progress-simple");
        // A device memory of some kilobytes keeps the module transfer going for seconds.
        ShootProgress(tour, {"--line-rate", "--module-protocol", "--image", tour.MakeDocument("QARN 64", "module.KDX")},
                      "progress-module");
    } catch (const std::exception&) {
        // A tour without the simulator still pictures the port selector.
    }
    link.SelectPort(comm_ui::kOffline);
    if (auto* selector = main.findChild<comm_ui::TPortSelector*>("portSelector")) {
        QMenu* menu = selector->menu();
        menu->popup(selector->mapToGlobal(QPoint(0, selector->height())));
        tour.ShootWithPopup(&main, menu, "port-selector");
        menu->hide();
    }
    tour.CloseAll();
    Settle();
}

} // namespace kamdex::app
