#pragma once
#include "comm/online_device.h"

#include <QWidget>

#include <optional>

class QFrame;
class QLabel;
class QTimer;

namespace kamdex::comm_ui {

class TOutputs;

// The on-line window of one device: its outputs in rows of 32, its position, speed and error.
// It shows the device's record as the manager last reported it, repainting on a timer rather
// than on every answer. Closing it only hides it; the manager releases it.
class TOnline1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 100;

    TOnline1(int id, QWidget* parent = nullptr);

    int Id() const { return id_; }
    // The state of a new window: "Initialization", values disabled, no output rows.
    void ShowInitialization();
    // Takes the device's record; the window shows it at its next refresh.
    void Show(const TSingleDevice& device);
    // Outputs displayed, 1..64 in rows of 32; another number raises.
    void SetCount(int count);
    int DisplayedCount() const { return count_; }

    TOutputs* Outputs1() const { return outputs1_; }
    TOutputs* Outputs2() const { return outputs2_; }
    QLabel* PositionValue() const { return position_; }
    QLabel* SpeedValue() const { return speed_; }
    QLabel* ErrorValue() const { return error_; }
    // Shows what the last record holds now, without waiting for the timer.
    void Refresh();

signals:
    void Closed(int id);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int id_;
    TOutputs* outputs1_;
    TOutputs* outputs2_;
    QFrame* outputsBevel_;
    QLabel* position_;
    QLabel* speed_;
    QLabel* error_;
    QTimer* refresh_;
    std::optional<TSingleDevice> pending_;
    int count_ = 0;
};

} // namespace kamdex::comm_ui
