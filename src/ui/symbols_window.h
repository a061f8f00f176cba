#pragma once
#include <QWidget>

namespace kamdex::ui {

// The user-interface settings page: which toolbar groups show, which link addresses open a
// terminal for their unclaimed records, and the device selection. It lives in the settings
// dialog; its boxes are named after the values the settings store keeps for them.
class TSymbole : public QWidget {
    Q_OBJECT
public:
    explicit TSymbole(QWidget* parent = nullptr);

signals:
    // The user clicked a toolbar box, a category box or a device selection button.
    void ToolbarClicked();
    void CategoryClicked();
    void DeviceSelectionClicked();
};

} // namespace kamdex::ui
