#pragma once
#include "comm_ui/simulator_settings.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kamdex::comm_ui {

// The simulator's settings as a group of controls: adapter yes or no, the IDs of its devices,
// the model. IDs that cannot be read keep the ones loaded and say so beside the field.
class TSimulatorSettingsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TSimulatorSettingsBox(QWidget* parent = nullptr);

    void Load(const TSimulatorSettings& settings);
    TSimulatorSettings Value() const;

    QCheckBox* AdapterBox() const { return adapter_; }
    QLineEdit* IdsField() const { return ids_; }
    QComboBox* ModelList() const { return model_; }

private:
    void IdsEdited();

    QCheckBox* adapter_ = nullptr;
    QLineEdit* ids_ = nullptr;
    QLabel* idsError_ = nullptr;
    QComboBox* model_ = nullptr;
    std::vector<int> loadedIds_{0};
};

} // namespace kamdex::comm_ui
