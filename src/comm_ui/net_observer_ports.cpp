/*
 * Provides the port settings page, whose controls come from the shared port-setting helper.
 * Settings reads the four controls into a TPortSettings, and SetSettings writes one back. The port
 * list is rebuilt from the system's ports each time the page is shown.
 */
#include "comm_ui/net_observer_ports.h"

#include "comm/port_tool.h"
#include "comm_ui/device_link.h"
#include "comm_ui/port_setting_controls.h"
#include "comm_ui/texts.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace kamdex::comm_ui {

TNetObserverPorts::TNetObserverPorts(TDeviceLink& link, QWidget* parent)
    : QWidget(parent), link_(link)
{
    setAccessibleName(Q(kNetObserverPortsPage));
    auto* form = new QFormLayout(this);
    const TPortSettingControls controls = AddPortSettingControls(*form, *this);
    portCombo_ = controls.port;
    checkPort_ = controls.checkPort;
    interval_ = controls.interval;
    checkPortC_ = controls.stopAfterConnect;
    // "Stop after connect" starts out checked.
    checkPortC_->setChecked(true);
    FillPorts();
}

TPortSettings TNetObserverPorts::Settings() const
{
    TPortSettings settings;
    settings.port = S(portCombo_->currentText());
    settings.checkPort = checkPort_->isChecked();
    settings.interval = S(interval_->text());
    settings.stopAfterConnect = checkPortC_->isChecked();
    return settings;
}

void TNetObserverPorts::SetSettings(const TPortSettings& settings)
{
    const int at = portCombo_->findText(Q(settings.port));
    // A port name that is not in the list leaves the current choice unchanged, because findText
    // returns −1 for it.
    if (at >= 0)
        portCombo_->setCurrentIndex(at);
    checkPort_->setChecked(settings.checkPort);
    // The interval is kept as the text in the field and is not checked here.
    interval_->setText(Q(settings.interval));
    checkPortC_->setChecked(settings.stopAfterConnect);
}

void TNetObserverPorts::FillPorts()
{
    const TPortToolClass ports(link_.Serial());
    QStringList names;
    for (const std::string& name : ports.Names())
        names << Q(name);
    // A port in use that the system no longer lists still shows as the one chosen.
    const QString current = Q(TPortToolClass::NameOf(link_.Port().PortType()));
    if (!names.contains(current))
        names << current;
    // Clearing and refilling the combo box would lose the choice, so the port in use is selected
    // again afterwards.
    portCombo_->clear();
    portCombo_->addItems(names);
    portCombo_->setCurrentText(current);
}

void TNetObserverPorts::showEvent(QShowEvent* event)
{
    FillPorts();
    QWidget::showEvent(event);
}

} // namespace kamdex::comm_ui
