/*
 * Maps the event loop interface onto Qt. Posted calls become queued invocations on a private
 * context object, timers wrap QTimer, and the clock counts milliseconds since the loop was made.
 */
#include "platform/qt_event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace kamdex {

namespace {

class TQtTimer : public ITimer {
public:
    TQtTimer(std::function<void()> onTimeout, bool singleShot)
    {
        timer_.setSingleShot(singleShot);
        timer_.setTimerType(Qt::PreciseTimer);
        // The callback moves into the lambda, and the connection ends together with timer_.
        QObject::connect(&timer_, &QTimer::timeout, [call = std::move(onTimeout)] { call(); });
    }
    void Start(int64_t intervalMs) override
    {
        // QTimer takes an int: negative intervals become 0, and larger ones stop at 2147483647 ms.
        timer_.start(static_cast<int>(std::clamp<int64_t>(intervalMs, 0, 0x7FFFFFFF)));
    }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

TQtEventLoop::TQtEventLoop()
{
    clock_.start();
}

TQtEventLoop::~TQtEventLoop() = default;

int64_t TQtEventLoop::NowMs() const
{
    return clock_.elapsed();
}

void TQtEventLoop::Post(std::function<void()> call)
{
    QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
}

std::unique_ptr<ITimer> TQtEventLoop::CreateTimer(std::function<void()> onTimeout, bool singleShot)
{
    return std::make_unique<TQtTimer>(std::move(onTimeout), singleShot);
}

void TQtEventLoop::RunUntil(const std::function<bool()>& done)
{
    // done is tested before each round, so a condition that already holds returns at once; each
    // round blocks until events arrive.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace kamdex
