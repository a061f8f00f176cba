#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace kamdex {
class TOrder;
}

namespace kamdex::comm_ui {

class TDeviceLink;

// The Net Observer's manual command page: a command typed by hand, or one of the prepared ones,
// goes to the device as a request; the page shows "wait..." until the answer or the reply time
// is over, then the answer as one line, or "No RCV Data".
class TNetObserverManual : public QWidget {
    Q_OBJECT
public:
    explicit TNetObserverManual(TDeviceLink& link, QWidget* parent = nullptr);

    QComboBox* Command() const { return command_; }
    QPushButton* SendButton() const { return send_; }
    QLabel* Result() const { return result_; }
    QLabel* ActiveOrders() const { return activeOrders_; }
    bool Waiting() const { return waiting_; }

    // Sends the command text. A text that is no command shows the parser's message and sends
    // nothing. One command at a time: the answer shown is the answer to the command asked.
    void Send();
    // Empties the active-order label, and the result unless a command is on its way.
    void Clear();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Ended(const TOrder& order);
    void ShowActiveOrders();

    TDeviceLink& link_;
    QComboBox* command_ = nullptr;
    QPushButton* send_ = nullptr;
    QLabel* result_ = nullptr;
    QLabel* activeOrders_ = nullptr;
    bool waiting_ = false;
};

} // namespace kamdex::comm_ui
