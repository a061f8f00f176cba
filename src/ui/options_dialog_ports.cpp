/*
 * Builds the port page from the shared port setting controls and fills the port box with the given
 * names in order. Its vertical layout ends in a stretch, and AppendGroup inserts each later group
 * above that stretch.
 */
#include "ui/options_dialog_ports.h"

#include "comm_ui/port_setting_controls.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace kamdex::ui {

TPortsPage::TPortsPage(const std::vector<std::string>& portNames, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this))
{
    setObjectName("Ports");
    setAccessibleName(Q(kPortPageCaption));
    auto* form = new QFormLayout;
    const comm_ui::TPortSettingControls controls = comm_ui::AddPortSettingControls(*form, *this);
    for (const std::string& name : portNames)
        controls.port->addItem(Q(name));
    layout_->addLayout(form);
    layout_->addStretch();
}

void TPortsPage::AppendGroup(QWidget* group)
{
    // Before the closing stretch, so the groups stay at the top.
    layout_->insertWidget(layout_->count() - 1, group);
}

} // namespace kamdex::ui
