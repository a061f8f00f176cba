#pragma once
#include "comm/event_loop.h"

#include <deque>
#include <vector>

namespace kamdex {

// An event loop whose clock moves only when told: timers fire in the order of their due time,
// posted calls run before time moves on. Tests run timeouts of minutes in microseconds and get
// the same order of events every time.
class TVirtualEventLoop : public IEventLoop {
public:
    explicit TVirtualEventLoop(int64_t startMs = 1000);
    ~TVirtualEventLoop() override;

    int64_t NowMs() const override { return now_; }
    void Post(std::function<void()> call) override;
    std::unique_ptr<ITimer> CreateTimer(std::function<void()> onTimeout, bool singleShot) override;
    // Moves time to the next due timer as often as needed. Returns when `done` holds, or when
    // nothing is posted and no timer is active.
    void RunUntil(const std::function<bool()>& done) override;

    // Runs the posted calls, then moves time forward by `ms`, firing every timer that comes due
    // on the way at its own time.
    void Advance(int64_t ms);
    // Runs the posted calls (and the calls they post) without moving time.
    void RunPosted();
    // The due time of the earliest active timer, or -1.
    int64_t NextDue() const;

private:
    struct Entry;
    class Timer;
    bool FireNext(int64_t until);

    int64_t now_;
    uint64_t sequence_ = 0;
    std::deque<std::function<void()>> posted_;
    std::vector<std::weak_ptr<Entry>> timers_;
};

} // namespace kamdex
