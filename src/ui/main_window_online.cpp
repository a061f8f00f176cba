#include "ui/main_window.h"

#include "base/error.h"
#include "comm/device_selection.h"
#include "comm_ui/device_link.h"
#include "comm_ui/online_monitor.h"
#include "comm_ui/zero_offset_form.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QAction>
#include <QInputDialog>

namespace kamdex::ui {

namespace {

// Device windows start only on an idle queue: their requests would wait behind a transfer.
void RequireIdleQueue(comm_ui::TDeviceLink& link)
{
    if (link.Queue().ActiveOrderCount() > 0)
        throw KamdexError(std::string(kOnlineQueueBusy));
}

// The device to talk to: the one device of a direct line, or the ID the user gives behind the
// adapter; kNoDevice when the user cancels.
int AskDevice(QWidget* parent, comm_ui::TDeviceLink& link, const QString& title)
{
    if (link.Port().Mode() != TLinkMode::Kavnet)
        return 0;
    bool ok = false;
    const int id = QInputDialog::getInt(parent, title, Q(kOnlineAskId), 0, 0, 15, 1, &ok);
    return ok ? id : kNoDevice;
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
        const int id = AskDevice(this, Link(), Action("actOnline")->text());
        if (id != kNoDevice)
            monitor->AddDevice(id);
    });
    SetActionRun("actZeroShift", [this, teachIn] {
        RequireIdleQueue(Link());
        int id = AskDevice(this, Link(), Action("actZeroShift")->text());
        // A device address stands for its ID.
        if (id >= TKAVNETDaten::kDeviceAddressBase && id < TKAVNETDaten::kDeviceAddressBase + 16)
            id -= TKAVNETDaten::kDeviceAddressBase;
        if (id != kNoDevice)
            teachIn->Open(id);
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
