/*
 * Connects device terminals to the main window. The terminal action lets the user pick a device
 * and sends it the start request. Unsolicited records that count as terminal traffic are then
 * shown in one window per device address, made when that address first sends. Keys typed there go
 * back to the same address over the port.
 */
#include "ui/main_window.h"

#include "comm/terminal_routing.h"
#include "comm_ui/device_link.h"
#include "comm_ui/terminal_fenster.h"
#include "comm_ui/texts.h"
#include "comm_ui/visual_kavnet.h"
#include "platform/qt_text.h"
#include "ui/file_dialogs.h"
#include "ui/texts.h"

#include <QAction>
#include <QPointer>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace kamdex::ui {

namespace {

// The character that asks a device to start its terminal.
constexpr uint8_t kTerminalRequest = 22;

comm_ui::TTerminalFenster* TerminalOf(QMdiArea* area, uint8_t address)
{
    // A linear search over the MDI windows, so a terminal already open for an address is found and
    // reused.
    for (QMdiSubWindow* w : area->subWindowList())
        if (auto* terminal = qobject_cast<comm_ui::TTerminalFenster*>(w->widget()))
            if (terminal->Address() == address)
                return terminal;
    return nullptr;
}

} // namespace

void TSteuerung::InstallTerminal()
{
    SetActionRun("actTerminal", [this] {
        comm_ui::TVisualKavnet::SelectDevice(Link(), this, [self = QPointer(this)](int id) {
            // Only ids 0 to 15 are sent, as the address base plus the id; any other value sends
            // nothing.
            if (self && id >= 0 && id < 16)
                self->Link().Port().SendShort(static_cast<uint8_t>(TKAVNETDaten::kDeviceAddressBase + id), kTerminalRequest);
        });
    });
    AddActionRule([this] { Action("actTerminal")->setEnabled(Link().Port().KommOpen()); });
    // A status change runs the rules again, so the action follows the port opening and closing.
    connect(&Link(), &comm_ui::TDeviceLink::StatusChanged, this, &TSteuerung::NotifyActionsChanged);

    connect(&Link(), &comm_ui::TDeviceLink::Unsolicited, this, [this](const TKAVNETDaten& record) {
        if (!IsTerminalRecord(record, TerminalCategories(userInterfacePage_), Link().Port().Mode()))
            return;
        comm_ui::TTerminalFenster* terminal = TerminalOf(mdi_, record.Address());
        if (!terminal) {
            terminal = new comm_ui::TTerminalFenster(ui_);
            terminal->SetAddress(record.Address());
            terminal->SendKey = [this](uint8_t address, uint8_t key) { Link().Port().SendShort(address, key); };
            terminal->ChooseSaveFile = [this] {
                return files_.SaveFile(std::string(comm_ui::kTerminalSave), std::string(comm_ui::kTerminalFileFilter), "");
            };
            QMdiSubWindow* window = mdi_->addSubWindow(terminal);
            // A closed terminal leaves the window count; the actions follow once it is gone.
            connect(window, &QObject::destroyed, this, &TSteuerung::NotifyActionsChanged, Qt::QueuedConnection);
            window->show();
            // Run at once, since the new window changes what the rules see.
            UpdateActions();
        }
        terminal->AddText(TerminalCharacters(record));
    });
}

} // namespace kamdex::ui
