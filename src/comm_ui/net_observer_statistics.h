#pragma once
#include <QWidget>

class QPushButton;
class QTableWidget;
class QTimer;

namespace kamdex::comm_ui {

class TDeviceLink;

// The Net Observer's statistics page: the link counters, the number of orders in the queue and
// the orders placed since start, one row each, and "&Reset" for the counters.
class TNetObserverStatistics : public QWidget {
    Q_OBJECT
public:
    // How often the grid reads the counters while it shows; the counters change per byte, the
    // grid need not.
    static constexpr int kRefreshMs = 300;

    explicit TNetObserverStatistics(TDeviceLink& link, QWidget* parent = nullptr);

    QTableWidget* Grid() const { return grid_; }
    QPushButton* ResetButton() const { return reset_; }
    // Reads the counters and the queue into the grid.
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TDeviceLink& link_;
    QTableWidget* grid_ = nullptr;
    QPushButton* reset_ = nullptr;
    QTimer* refresh_ = nullptr;
};

} // namespace kamdex::comm_ui
