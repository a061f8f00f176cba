#include "ui/main_window.h"

#include "base/error.h"
#include "comm/device_selection.h"
#include "comm_ui/device_link.h"
#include "comm_ui/online_monitor.h"
#include "comm_ui/visual_kavnet.h"
#include "comm_ui/zero_offset_form.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QAction>
#include <QPointer>

namespace kamdex::ui {

namespace {

// Device windows start only on an idle queue: their requests would wait behind a transfer.
void RequireIdleQueue(comm_ui::TDeviceLink& link)
{
    if (link.Queue().ActiveOrderCount() > 0)
        throw KamdexError(std::string(kOnlineQueueBusy));
}

} // namespace

void TSteuerung::InstallOnlineActions()
{
    auto* monitor = new comm_ui::TOnlineMonitor(Link(), ui_, this);
    monitor->setObjectName(QStringLiteral("onlineMonitor"));
    auto* teachIn = new comm_ui::TZeroOffsetForm(Link(), ui_, this);
    teachIn->setObjectName(QStringLiteral("zeroOffsetForm"));

    SetActionRun("actOnline", [this, monitor] {
        RequireIdleQueue(Link());
        comm_ui::TVisualKavnet::SelectDevice(Link(), this, [monitor = QPointer(monitor)](int id) {
            if (monitor && id != kNoDevice)
                monitor->AddDevice(id);
        });
    });
    SetActionRun("actZeroShift", [this, teachIn] {
        RequireIdleQueue(Link());
        comm_ui::TVisualKavnet::SelectDevice(Link(), this, [teachIn = QPointer(teachIn)](int id) {
            // A device address stands for its ID.
            if (id >= TKAVNETDaten::kDeviceAddressBase && id < TKAVNETDaten::kDeviceAddressBase + 16)
                id -= TKAVNETDaten::kDeviceAddressBase;
            if (teachIn && id != kNoDevice)
                teachIn->Open(id);
        });
    });
    // What answered on the line decides what may be offered.
    connect(&Link(), &comm_ui::TDeviceLink::StatusChanged, this, &TSteuerung::UpdateActions);
    AddActionRule([this] {
        // Only a device or the adapter that answered can be watched or taught.
        const bool offered = Link().Port().DeviceFunctionsOffered();
        Action("actOnline")->setEnabled(offered);
        Action("actZeroShift")->setEnabled(offered);
    });
}

} // namespace kamdex::ui
