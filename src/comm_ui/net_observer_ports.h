#pragma once
#include "comm/net_buffer.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kamdex::comm_ui {

class TDeviceLink;

// The port settings page: which port, and whether and how often the line is tested. The page
// only holds the settings; the options dialog applies them to the queue when closed with OK.
class TNetObserverPorts : public QWidget {
    Q_OBJECT
public:
    explicit TNetObserverPorts(TDeviceLink& link, QWidget* parent = nullptr);

    TPortSettings Settings() const;
    void SetSettings(const TPortSettings& settings);
    // Lists the ports present now, the link's current port selected.
    void FillPorts();

    QComboBox* PortCombo() const { return portCombo_; }
    QCheckBox* CheckPort() const { return checkPort_; }
    QLineEdit* Interval() const { return interval_; }
    QCheckBox* CheckPortC() const { return checkPortC_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDeviceLink& link_;
    QComboBox* portCombo_ = nullptr;
    QCheckBox* checkPort_ = nullptr;
    QLineEdit* interval_ = nullptr;
    QCheckBox* checkPortC_ = nullptr;
};

} // namespace kamdex::comm_ui
