#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace kamdex::test {

// The one application object Qt needs for its event loop, made on first use.
inline QCoreApplication& QtApp()
{
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

// How long a test waits for what is bound to come: far beyond the time it takes on an idle machine,
// so that a loaded one (sanitizers, parallel tests) cannot fail it. A wait returns when it ends.
inline constexpr int kEventWaitMs = 15000;

// Processes Qt events until `done` holds or `ms` have passed; true when done.
inline bool PumpUntil(const std::function<bool()>& done, int ms)
{
    QtApp();
    QElapsedTimer clock;
    clock.start();
    QTimer wake;            // waiting for events, but never longer than a few milliseconds
    wake.start(5);
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace kamdex::test
