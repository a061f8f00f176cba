/*
 * Creates the four port-setting controls as children of the owner, gives each a fixed object name
 * and an accessible name, and adds them to the form in order. The port combo and the interval get
 * caption rows; the two check boxes take full rows of their own.
 */
#include "comm_ui/port_setting_controls.h"

#include "comm_ui/texts.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace kamdex::comm_ui {

TPortSettingControls AddPortSettingControls(QFormLayout& form, QWidget& owner)
{
    TPortSettingControls c;
    c.port = new QComboBox(&owner);
    c.port->setObjectName("PortCombo");
    c.port->setAccessibleName(Q(kNetObserverPort));
    c.checkPort = new QCheckBox(Q(kNetObserverCheckPort), &owner);
    c.checkPort->setObjectName("CheckPort");
    c.checkPort->setAccessibleName(Q(kNetObserverCheckPort));
    c.interval = new QLineEdit(&owner);
    c.interval->setObjectName("Interval");
    c.interval->setAccessibleName(Q(kNetObserverInterval));
    c.stopAfterConnect = new QCheckBox(Q(kNetObserverStopAfterConnect), &owner);
    c.stopAfterConnect->setObjectName("CheckPortC");
    c.stopAfterConnect->setAccessibleName(Q(kNetObserverStopAfterConnect));

    form.addRow(Q(kNetObserverPort), c.port);
    form.addRow(c.checkPort);
    form.addRow(Q(kNetObserverInterval), c.interval);
    form.addRow(c.stopAfterConnect);
    return c;
}

} // namespace kamdex::comm_ui
