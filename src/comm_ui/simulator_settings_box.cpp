/*
 * A group box that edits one TSimulatorSettings: Load puts the values into the controls, Value
 * reads them back, and IdsEdited shows a hint while the ID text cannot be parsed. The IDs field is
 * enabled only while the adapter box is ticked. When the ID text cannot be parsed, Value returns
 * the IDs last loaded.
 */
#include "comm_ui/simulator_settings_box.h"

#include "comm_ui/texts.h"
#include "image/device_table.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace kamdex::comm_ui {

TSimulatorSettingsBox::TSimulatorSettingsBox(QWidget* parent) : QGroupBox(Q(kSimulatorBoxTitle), parent)
{
    auto* form = new QFormLayout(this);
    adapter_ = new QCheckBox(Q(kSimulatorAdapter), this);
    form->addRow(adapter_);
    ids_ = new QLineEdit(this);
    ids_->setAccessibleName(Q(kSimulatorIds));
    form->addRow(Q(kSimulatorIds), ids_);
    idsError_ = new QLabel(this);
    form->addRow(idsError_);
    model_ = new QComboBox(this);
    model_->setAccessibleName(Q(kSimulatorModel));
    // The first entry carries empty data, which Value stores as an empty model and so means the
    // active document's model.
    model_->addItem(Q(kSimulatorActiveModel), QString());
    // Only supported device rows with a type code of 0 or more are offered. Each entry's data is
    // its long name, which becomes the stored model.
    for (const TDeviceRow& row : DeviceTable())
        if (row.typeCode >= 0 && row.supported)
            model_->addItem(Q(row.longName), Q(row.longName));
    form->addRow(Q(kSimulatorModel), model_);
    connect(adapter_, &QCheckBox::toggled, ids_, &QLineEdit::setEnabled);
    connect(ids_, &QLineEdit::textChanged, this, &TSimulatorSettingsBox::IdsEdited);
    // Shows the defaults: no adapter, IDs "0", and the active document's model.
    Load({});
}

void TSimulatorSettingsBox::Load(const TSimulatorSettings& settings)
{
    // Kept as the fallback that Value uses for unreadable ID text.
    loadedIds_ = settings.ids;
    adapter_->setChecked(settings.adapter);
    // Set directly because setChecked emits toggled only when the state changes, so the connection
    // alone could leave the field in the wrong state.
    ids_->setEnabled(settings.adapter);
    ids_->setText(Q(SimulatorIdsText(settings.ids)));
    const int at = model_->findData(Q(settings.model));
    // A model that is not in the list, the empty one included, selects the first entry.
    model_->setCurrentIndex(at < 0 ? 0 : at);
}

void TSimulatorSettingsBox::IdsEdited()
{
    const auto ids = ParseSimulatorIds(S(ids_->text()));
    // Uses the same test as Value: an empty list counts as invalid, just like unreadable text.
    idsError_->setText(ids && !ids->empty() ? QString() : Q(kSimulatorIdsInvalid));
}

TSimulatorSettings TSimulatorSettingsBox::Value() const
{
    TSimulatorSettings settings;
    settings.adapter = adapter_->isChecked();
    const auto ids = ParseSimulatorIds(S(ids_->text()));
    settings.ids = ids && !ids->empty() ? *ids : loadedIds_;
    settings.model = S(model_->currentData().toString());
    return settings;
}

} // namespace kamdex::comm_ui
