#pragma once
#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>

class QLabel;
class QToolButton;

namespace kamdex::comm_ui {

class TDeviceLink;

// The device selection window: a 4 x 4 grid of buttons, one per network ID, each with the model
// found there and the picture of its group. The network is scanned while the window is open, and
// the program goes on meanwhile.
class TVisualKavnet : public QDialog {
    Q_OBJECT
public:
    TVisualKavnet(TDeviceLink& link, QWidget* parent);
    ~TVisualKavnet() override;

    // Which device to talk to. A device attached directly is ID 0 at once, without a window; with
    // no port it is 255 at once; through the network adapter the window asks (scanning first unless
    // the network is scanned) and `onChosen` gets the ID later, or 255 when the user cancelled.
    static void SelectDevice(TDeviceLink& link, QWidget* parent, std::function<void(int id)> onChosen);

    QToolButton* Button(int id) const { return buttons_.at(static_cast<size_t>(id)); }
    QLabel* StatusLine() const { return status_; }
    // The chosen ID, or 255.
    int Chosen() const { return chosen_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RefreshButtons();

    // A window about to be deleted may find the link gone already.
    QPointer<TDeviceLink> link_;
    std::array<QToolButton*, 16> buttons_{};
    QLabel* status_ = nullptr;
    int chosen_ = 255;
    int askedConnection_ = 0;
    int endConnection_ = 0;
};

} // namespace kamdex::comm_ui
