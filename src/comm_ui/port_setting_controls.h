#pragma once

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace kamdex::comm_ui {

// The controls of the port settings, named as the settings store knows them.
struct TPortSettingControls {
    QComboBox* port = nullptr;
    QCheckBox* checkPort = nullptr;
    QLineEdit* interval = nullptr;
    QCheckBox* stopAfterConnect = nullptr;
};

// Makes the port settings' controls in `owner` and lays them out in `form`: the Net Observer's
// port page and the options dialog's show the same settings the same way.
TPortSettingControls AddPortSettingControls(QFormLayout& form, QWidget& owner);

} // namespace kamdex::comm_ui
