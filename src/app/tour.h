#pragma once
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <string>

class QImage;
class QWidget;

namespace kamdex::ui {
class TBasisNSWForm;
class TSteuerung;
}

namespace kamdex::app {

// Lets the windows lay themselves out and paint.
void Settle();
// A picture of one colour throughout shows nothing.
bool IsBlank(const QImage& picture);

// The screenshot tour's camera: writes one PNG per state of the running application into a
// folder and counts the pictures that could not be written or show nothing.
class TTour {
public:
    TTour(ui::TSteuerung& window, const std::string& folder);

    ui::TSteuerung& Window() { return window_; }
    bool Shoot(QWidget* widget, const char* name);
    // The widget with a popup window of it drawn in where it shows on screen.
    bool ShootWithPopup(QWidget* widget, QWidget* popup, const char* name);
    // A document of a model as kamdex-cli new makes it, in the tour's own folder.
    std::string MakeDocument(const std::string& model, const std::string& name);
    // Where a file of that name goes in the tour's own folder.
    std::string DocumentPath(const std::string& name) const;
    // Opens a document in a program window; the window, or nullptr.
    ui::TBasisNSWForm* Open(const std::string& path);
    void MaximiseActive();
    // Lets the program run until `done` holds, for at most `ms` (a device answering, a scan
    // ending); whether it held.
    bool WaitFor(const std::function<bool()>& done, int ms = kDeviceWaitMs);
    static constexpr int kDeviceWaitMs = 20000;
    // Drops the tour's documents unsaved.
    void CloseAll();
    int Failures() const { return failures_; }

private:
    bool Save(const QImage& picture, const char* name);

    ui::TSteuerung& window_;
    QString folder_;
    QTemporaryDir documents_;
    int failures_ = 0;
};

// The chapters of the tour, each in a file of its own, run in this order after the editing
// windows; each leaves no window of its own open.
void TourDeviceWindows(TTour& tour);    // tour_devices.cpp
void TourNetObserver(TTour& tour);      // tour_net_observer.cpp
void TourOnline(TTour& tour);           // tour_online.cpp
void TourTerminal(TTour& tour);         // tour_terminal.cpp
void TourWizards(TTour& tour);          // tour_wizards.cpp
void TourCompare(TTour& tour);          // tour_compare.cpp
void TourOptions(TTour& tour);          // tour_options.cpp
void TourPrint(TTour& tour);            // tour_print.cpp

} // namespace kamdex::app
