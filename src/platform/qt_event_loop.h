#pragma once
#include "comm/event_loop.h"

#include <QElapsedTimer>
#include <QObject>

namespace kamdex {

// The event loop of the running Qt application (a QCoreApplication or QApplication must exist):
// posted calls are queued events, timers are QTimers, the clock is the monotonic elapsed timer.
class TQtEventLoop : public IEventLoop {
public:
    TQtEventLoop();
    ~TQtEventLoop() override;

    int64_t NowMs() const override;
    void Post(std::function<void()> call) override;
    std::unique_ptr<ITimer> CreateTimer(std::function<void()> onTimeout, bool singleShot) override;
    // Processes events, waiting for more, until `done` holds. The caller makes sure something
    // will happen (the order queue's scan timer runs while a request waits).
    void RunUntil(const std::function<bool()>& done) override;

private:
    QElapsedTimer clock_;
    QObject context_;       // posted calls die with the loop
};

} // namespace kamdex
