#include "ui/options_dialog_ports.h"

#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kamdex::ui {

TPortsPage::TPortsPage(const std::vector<std::string>& portNames, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this))
{
    setObjectName("Ports");
    setAccessibleName(Q(kPortPageCaption));
    auto* port = new QComboBox(this);
    port->setObjectName("PortCombo");
    port->setAccessibleName(Q(kPortChoice));
    for (const std::string& name : portNames)
        port->addItem(Q(name));
    auto* check = new QCheckBox(Q(kPortCheck), this);
    check->setObjectName("CheckPort");
    check->setAccessibleName(Q(kPortCheck));
    auto* interval = new QLineEdit(this);
    interval->setObjectName("Interval");
    interval->setAccessibleName(Q(kPortInterval));
    auto* stop = new QCheckBox(Q(kPortStopAfterConnect), this);
    stop->setObjectName("CheckPortC");
    stop->setAccessibleName(Q(kPortStopAfterConnect));

    auto* form = new QFormLayout;
    form->addRow(Q(kPortChoice), port);
    form->addRow(check);
    form->addRow(Q(kPortInterval), interval);
    form->addRow(stop);
    layout_->addLayout(form);
    layout_->addStretch();
}

void TPortsPage::AppendGroup(QWidget* group)
{
    // Before the closing stretch, so the groups stay at the top.
    layout_->insertWidget(layout_->count() - 1, group);
}

} // namespace kamdex::ui
