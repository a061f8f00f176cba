#pragma once
#include <QWidget>

#include <string>
#include <vector>

class QVBoxLayout;

namespace kamdex::ui {

// The port settings page: the serial port, whether and how often the device is tested, and
// whether testing stops once a device answered. Further groups are appended below these.
class TPortsPage : public QWidget {
    Q_OBJECT
public:
    TPortsPage(const std::vector<std::string>& portNames, QWidget* parent = nullptr);

    void AppendGroup(QWidget* group);

private:
    QVBoxLayout* layout_;
};

} // namespace kamdex::ui
