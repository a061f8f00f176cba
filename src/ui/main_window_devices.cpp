/*
 * Connects the device family of actions to one TDeviceActions object, adds the upload-all and
 * verify-after-download entries to the menus, and puts a port selector into the toolbar's port
 * group. The link's status signal updates the status bar, records the chosen port on the port page
 * and refreshes the actions.
 */
#include "ui/main_window.h"

#include "comm/port_tool.h"
#include "comm/transfer_memory_action.h"
#include "comm_ui/device_link.h"
#include "comm_ui/port_selector.h"
#include "comm_ui/progress_window.h"
#include "document/document.h"
#include "image/device_table.h"
#include "image/qarn_basis_filter.h"
#include "platform/qt_text.h"
#include "ui/device_actions.h"
#include "ui/program_window.h"
#include "ui/texts.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace kamdex::ui {

namespace {

// The model name of the active document, which a simulator started now simulates.
std::string ActiveModel(const TSteuerung& window)
{
    // Empty when no program window is active or its filter has no image; otherwise the type code
    // at byte 1 of the image picks the device row whose long name is returned.
    const TBasisNSWForm* form = window.ActiveProgramWindow();
    if (!form || !form->Document().Filter().Image())
        return {};
    return std::string(DeviceRow(TypeCodeToIndex(form->Document().Filter().Image()->GetByte(1))).longName);
}

// Puts `action` into the menu that holds `neighbour`, right after it.
void InsertAfter(QAction* neighbour, QAction* action)
{
    // Every menu that holds the neighbour gets the action; objects that are not menus fail the
    // cast and are skipped. When the neighbour is last, insertAction with null appends.
    for (QObject* o : neighbour->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o)) {
            const auto actions = menu->actions();
            const qsizetype at = actions.indexOf(neighbour);
            menu->insertAction(at + 1 < actions.size() ? actions[at + 1] : nullptr, action);
        }
}

} // namespace

void TSteuerung::InstallDeviceActions()
{
    // One TDeviceActions serves every device action; each lambda captures its pointer.
    auto* devices = new TDeviceActions(*this, ui_, files_, store_);
    SetActionRun("actUpload", [devices] { devices->Upload(); });
    SetActionRun("actDownload", [devices] { devices->Download(); });
    SetActionRun("actTransferToFile", [devices] { devices->TransferToFile(); });
    SetActionRun("actTransferFromFile", [devices] { devices->TransferFromFile(); });
    SetActionRun("actClearAll", [devices] { devices->MemoryAction(kClearEerom); });
    SetActionRun("actResetDevice", [devices] { devices->MemoryAction(kResetEerom); });

    QAction* uploadAll = MakeAction("actUploadAll", kActUploadAll, [devices] { devices->UploadAll(); });
    InsertAfter(Action("actUpload"), uploadAll);
    // The action is checkable, so by the time the run reads isChecked() the trigger has already
    // toggled it.
    QAction* verify = MakeAction("actVerifyDownload", kActVerifyDownload, [devices, this] {
        devices->SetVerifyAfterDownload(Action("actVerifyDownload")->isChecked());
    });
    verify->setCheckable(true);
    // The check mark starts from the device actions' current setting.
    verify->setChecked(devices->VerifyAfterDownload());
    InsertAfter(Action("actDownload"), verify);
    // The device actions decide their own enablement each time UpdateActions runs.
    AddActionRule([devices] { devices->UpdateEnabled(); });

    comm_ui::InstallProgressWindows(Link(), this);

    // The port selector sits in the toolbar's port group, beside the three fixed ports.
    auto* selector = new comm_ui::TPortSelector(Link(), ui_, store_, [this] { return ActiveModel(*this); }, toolbar_);
    selector->setObjectName("portSelector");
    // back() is the port group, so the selector is shown and hidden with that group.
    toolbarGroups_.back().push_back(toolbar_->addWidget(selector));
    for (const auto& [name, number] : {std::pair{"actPortCom1", 1}, std::pair{"actPortCom2", 2}, std::pair{"actPortCom3", 3}})
        SetActionRun(name, [selector, number] { selector->Choose(number); });
    // These were made without a run and so start disabled; here they get one and are enabled.
    for (const char* name : {"actPortCom1", "actPortCom2", "actPortCom3"})
        Action(name)->setEnabled(true);

    connect(&Link(), &comm_ui::TDeviceLink::StatusChanged, this, [this] {
        TKAVNETPort& port = Link().Port();
        PortStatusChanged(port.PortType(), static_cast<int>(port.Mode()), port.StateText());
        // The port page names the port chosen; the simulator's is no port to remember.
        if (Link().Selected() != comm_ui::kSimulatorChoice)
            portPage_.Control("PortCombo").text = TPortToolClass::NameOf(Link().Selected());
        UpdateActions();
    });
}

} // namespace kamdex::ui
