#include "app/tour.h"

#include "base/user_interaction.h"
#include "comm_ui/device_link.h"
#include "comm_ui/online_monitor.h"
#include "comm_ui/online_window.h"
#include "comm_ui/zero_offset_form.h"
#include "devices/new_document.h"
#include "image/device_table.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "ui/main_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace kamdex::app {

namespace {

// A QARN 24 whose first outputs switch in turn over the axis, so an on-line view shows some lit.
std::string MachineDocument(TTour& tour)
{
    TSilentUserInteraction ui;
    auto filter = TFilterTool::FilterFromImage(NewDocumentImage(*DeviceIndexByName("QARN 24")), ui);
    const std::vector<std::pair<int, const char*>> cams = {
        {1, "0-300"}, {2, "200-600"}, {3, "500-900"}, {5, "0-1000"}, {8, "100-400;700-900"}, {13, "0-700"},
        {21, "300-1020"}, {30, "0-512"}};
    for (const int program : {0, 1})
        for (const auto& [output, text] : cams) {
            filter->SelectProgram(program);
            filter->SelectOutput(output);
            filter->SetCamText(text);
        }
    const std::string path = tour.DocumentPath("ONLINE.KDX");
    filter->SetName(path);
    SaveDocument(*filter, path);
    return path;
}

bool Connect(TTour& tour, comm_ui::TDeviceLink& link, const std::vector<std::string>& options)
{
    link.SelectSimulator(options);
    return tour.WaitFor([&link] { return link.Port().DeviceFunctionsOffered(); });
}

// Asks the teach-in question of device `id`, says yes and shoots the outcome.
void TeachIn(TTour& tour, comm_ui::TZeroOffsetForm& form, int id, const char* name)
{
    form.Open(id);
    form.YesButton()->click();
    tour.WaitFor([&form] { return form.CloseButton()->isEnabled(); });
    tour.Shoot(&form, name);
    form.CloseButton()->click();
}

} // namespace

void TourOnline(TTour& tour)
{
    ui::TSteuerung& window = tour.Window();
    comm_ui::TDeviceLink& link = window.Link();
    auto* monitor = window.findChild<comm_ui::TOnlineMonitor*>();
    auto* form = window.findChild<comm_ui::TZeroOffsetForm*>();
    if (!monitor || !form)
        return;

    // Two devices behind the adapter on line, their axes turning.
    if (Connect(tour, link, {"--adapter", "--ids", "1,2", "--version", "250", "--image", MachineDocument(tour)})) {
        monitor->AddDevice(1);
        monitor->AddDevice(2);
        tour.WaitFor([monitor] {
            for (const int id : {1, 2}) {
                const comm_ui::TOnline1* w = monitor->Window(id);
                if (!w || !w->PositionValue()->isEnabled() || w->DisplayedCount() == 0)
                    return false;
            }
            return true;
        });
        for (const int id : {1, 2}) {
            if (comm_ui::TOnline1* w = monitor->Window(id)) {
                w->Refresh();
                tour.Shoot(w, id == 1 ? "online-device-1" : "online-device-2");
                w->close();
            }
        }
        tour.WaitFor([monitor] { return !monitor->Manager().Device(1) && !monitor->Manager().Device(2); });

        // The teach-in: the question, and a device that takes its own teach-in.
        form->Open(1);
        tour.Shoot(form, "teach-in-question");
        form->NoButton()->click();
        TeachIn(tour, *form, 1, "teach-in-done");
    }
    // Software too old for the teach-in, and a device that never answers.
    if (Connect(tour, link, {"--type", "24", "--version", "123"}))
        TeachIn(tour, *form, 0, "teach-in-too-old");
    if (Connect(tour, link, {"--adapter", "--ids", "4", "--silent"}))
        TeachIn(tour, *form, 4, "teach-in-no-answer");
    link.SelectPort(comm_ui::kOffline);
}

} // namespace kamdex::app
