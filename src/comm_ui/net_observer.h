#pragma once
#include <QDialog>

class QTabWidget;

namespace kamdex::comm_ui {

class TDeviceLink;
class TNetObserverManual;
class TNetObserverPorts;
class TNetObserverStatistics;

// The "Net Observer": the link statistics, the port settings and the manual command page, one
// page shown at a time (its tabs are hidden), on top of the program's other windows. Link errors
// bring it up with the statistics while it is hidden.
class TNetObserver : public QDialog {
    Q_OBJECT
public:
    explicit TNetObserver(TDeviceLink& link, QWidget* parent = nullptr);

    // Shows the statistics page, modeless.
    void ShowStatistics();
    // Shows the manual command page, modal, as the communication profile.
    void ShowCommunicationProfile();

    QTabWidget* Pages() const { return pages_; }
    TNetObserverStatistics& Statistics() const { return *statistics_; }
    TNetObserverPorts& Ports() const { return *ports_; }
    TNetObserverManual& Manual() const { return *manual_; }

private:
    void ShowPage(QWidget* page, Qt::WindowModality modality);

    QTabWidget* pages_ = nullptr;
    TNetObserverStatistics* statistics_ = nullptr;
    TNetObserverPorts* ports_ = nullptr;
    TNetObserverManual* manual_ = nullptr;
};

} // namespace kamdex::comm_ui
