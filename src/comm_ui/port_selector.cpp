/*
 * Drives the toolbar's port button. Its drop-down menu is rebuilt each time it opens; it lists
 * offline, the ports found now and the simulator entries, with the link's current selection
 * checked. The button's text follows the link's status signal. Each menu choice goes through
 * Choose, which selects on the link and reports any exception to the user instead of letting it
 * escape. The simulator options are read from the settings store and the active model at the
 * moment of choosing.
 */
#include "comm_ui/port_selector.h"

#include "base/format.h"
#include "base/user_interaction.h"
#include "comm/port_tool.h"
#include "comm_ui/device_link.h"
#include "comm_ui/simulator_settings_box.h"
#include "comm_ui/texts.h"
#include "platform/qt_text.h"
#include "platform/settings_store.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QVBoxLayout>

namespace kamdex::comm_ui {

TPortSelector::TPortSelector(TDeviceLink& link, IUserInteraction& ui, TSettingsStore& store,
                             std::function<std::string()> activeModel, QWidget* parent)
    : QToolButton(parent), link_(link), ui_(ui), store_(store), activeModel_(std::move(activeModel))
{
    setObjectName("portSelector");
    setAccessibleName(Q(kPortSelectorName));
    setPopupMode(QToolButton::InstantPopup);
    setMenu(new QMenu(this));
    connect(menu(), &QMenu::aboutToShow, this, &TPortSelector::RebuildMenu);
    connect(&link_, &TDeviceLink::StatusChanged, this, &TPortSelector::RefreshText);
    RebuildMenu();
    RefreshText();
}

std::vector<int> TPortSelector::OfferedPorts() const
{
    std::vector<int> ports;
    // The simulator's own pseudo-terminal is offered as "Simulator".
    const TPortToolClass tool(link_.Serial());
    // Names that yield no positive number are dropped. While the simulator runs, its own port
    // number is left out, so that port appears only as Simulator.
    for (const std::string& name : tool.Names())
        if (const int number = TPortToolClass::NumberOf(name);
            number > 0 && !(number == kSimulatorPortNumber && link_.SimulatorRunning()))
            ports.push_back(number);
    return ports;
}

void TPortSelector::RebuildMenu()
{
    QMenu* m = menu();
    m->clear();
    const int selected = link_.Selected();
    const auto add = [this, m, selected](const QString& text, int choice) {
        QAction* a = m->addAction(text, this, [this, choice] { Choose(choice); });
        a->setCheckable(true);
        // The checks are set when the menu is built, and the menu is rebuilt at each opening, so
        // the mark follows the link's selection.
        a->setChecked(choice == selected);
    };
    add(Q(kPortOfflineChoice), kOffline);
    for (const int n : OfferedPorts())
        add(Q(Sprintf(kPortComChoice, n)), n);
    m->addSeparator();
    add(Q(kPortSimulatorChoice), kSimulatorChoice);
    m->addAction(Q(kPortSimulatorSettings), this, &TPortSelector::EditSimulatorSettings);
}

void TPortSelector::RefreshText()
{
    // Any selection that is neither the simulator nor offline is shown as a port number.
    const int selected = link_.Selected();
    if (selected == kSimulatorChoice)
        setText(Q(kPortSimulatorChoice));
    else if (selected == kOffline)
        setText(Q(kPortOfflineChoice));
    else
        setText(Q(Sprintf(kPortComChoice, selected)));
}

void TPortSelector::Choose(int choice)
{
    try {
        if (choice == kSimulatorChoice)
            link_.SelectSimulator(SimulatorOptions(ReadSimulatorSettings(store_), activeModel_ ? activeModel_() : ""));
        else
            link_.SelectPort(choice);
    } catch (const std::exception& e) {
        ui_.Message(e.what(), MessageKind::Error);
    }
    // Also runs after a failure, so the text shows whatever selection the link ended with.
    RefreshText();
}

void TPortSelector::EditSimulatorSettings()
{
    // open() shows the dialog window-modal without blocking, and the dialog deletes itself on
    // close. The settings are stored and the simulator started only on OK.
    auto* dialog = new QDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(Q(kSimulatorBoxTitle));
    auto* layout = new QVBoxLayout(dialog);
    auto* box = new TSimulatorSettingsBox(dialog);
    box->Load(ReadSimulatorSettings(store_));
    layout->addWidget(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(dialog, &QDialog::accepted, this, [this, box] {
        WriteSimulatorSettings(store_, box->Value());
        Choose(kSimulatorChoice);
    });
    dialog->open();
}

} // namespace kamdex::comm_ui
