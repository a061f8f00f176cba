/*
 * Wires the settings dialog and the S7 tool into the main window's actions. The settings dialog is
 * built anew on every run over the window's user-interface, colour and port pages and its colour
 * table, with a simulator group added to the port page. When it is accepted, the port page's
 * values are handed on to the link. The S7 tool is enabled only while a program window is active
 * and gets that window's filter and a writable folder.
 */
#include "base/text.h"
#include "comm/port_tool.h"
#include "comm_ui/device_link.h"
#include "comm_ui/simulator_settings.h"
#include "comm_ui/simulator_settings_box.h"
#include "document/document.h"
#include "platform/qt_text.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/options_dialog_ports.h"
#include "ui/program_window.h"
#include "ui/s7_tool.h"

#include <QAction>
#include <QDir>
#include <QStandardPaths>

namespace kamdex::ui {

namespace {

// The generator's input goes where the user may write: the per-user data folder, else the
// temporary folder.
std::string S7Folder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return S(folder);
}

} // namespace

void TSteuerung::InstallOptionsActions()
{
    SetActionRun("actOptions", [this] {
        const TPortToolClass portList(Link().Serial());
        // Entry 0 of the port tool comes first, ahead of the serial port names the tool lists.
        std::vector<std::string> ports{TPortToolClass::NameOf(0)};
        ports.insert(ports.end(), portList.Names().begin(), portList.Names().end());
        auto* dialog = new TOptions({userInterfacePage_, colourPage_, portPage_, colours_}, store_, ui_, ports, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &TOptions::ToolbarChanged, this, &TSteuerung::NotifyToolbarChanged);
        connect(dialog, &TOptions::ColoursApplied, this, &TSteuerung::NotifyColoursChanged);
        auto* simulator = new comm_ui::TSimulatorSettingsBox(dialog);
        simulator->Load(comm_ui::ReadSimulatorSettings(store_));
        dialog->PortPage()->AppendGroup(simulator);
        dialog->WriteGroups = [simulator](TSettingsStore& store) { comm_ui::WriteSimulatorSettings(store, simulator->Value()); };
        // Read before the dialog runs, so the accept handler can tell whether the port was
        // changed.
        const std::string portBefore = portPage_.Control("PortCombo").text;
        connect(dialog, &QDialog::accepted, this, [this, portBefore] {
            Guard([this, portBefore] {
                Link().Port().SetStopAfterConnect(portPage_.Checked("CheckPortC"));
                const auto interval = ParseInteger<int>(portPage_.Control("Interval").text);
                // Live checking needs the CheckPort box. An interval text that does not parse
                // counts as 0, and so does an unchecked box: "abc" with the box on gives 0.
                Link().Port().SetLiveCheckingInterval(portPage_.Checked("CheckPort") ? interval.value_or(0) : 0);
                // The port is chosen again only when the user changed it, so a running simulator
                // or an open line stays as it is.
                const std::string& port = portPage_.Control("PortCombo").text;
                if (port != portBefore)
                    Link().SelectPort(TPortToolClass::NumberOf(port));
            });
        });
        dialog->Run();
    });
    Action("actOptions")->setEnabled(true);

    SetActionRun("actS7Tool", [this] {
        auto* dialog = new TS7ToolDlg(files_, ui_, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        TBasisNSWForm* form = ActiveProgramWindow();
        // Before Run, no close has happened that could delete the dialog, so if Assign throws, the
        // dialog is deleted here before the error goes on.
        try {
            if (form)
                dialog->Assign(form->Document().Filter(), S7Folder());
        } catch (...) {
            delete dialog;
            throw;
        }
        // When Run reports false, the dialog is deleted at once; otherwise it deletes itself on
        // close.
        if (!dialog->Run())
            delete dialog;
    });
    AddActionRule([this] { Action("actS7Tool")->setEnabled(ActiveProgramWindow() != nullptr); });
}

} // namespace kamdex::ui
