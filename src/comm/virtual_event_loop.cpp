/*
 * Simulates an event loop on a virtual millisecond clock that moves only when Advance or RunUntil
 * is called. A timer is an Entry shared by its Timer handle and the loop's weak list. Destroying
 * the handle deactivates the entry, which is pruned on the next firing. Posted calls run before
 * timers and after every timer callback. Due timers fire in order of due time, and ties fire in
 * start order.
 */
#include "comm/virtual_event_loop.h"

#include <algorithm>
#include <utility>

namespace kamdex {

struct TVirtualEventLoop::Entry {
    std::function<void()> onTimeout;
    bool singleShot = false;
    bool active = false;
    int64_t interval = 0;
    int64_t due = 0;
    uint64_t order = 0;     // timers due at the same moment fire in the order they were started
};

class TVirtualEventLoop::Timer : public ITimer {
public:
    Timer(TVirtualEventLoop& loop, std::shared_ptr<Entry> entry) : loop_(loop), entry_(std::move(entry)) {}
    ~Timer() override { entry_->active = false; }

    void Start(int64_t intervalMs) override
    {
        // Negative intervals count as 0. Each start takes a new sequence number, so a restarted
        // timer goes behind others due at the same moment.
        entry_->interval = std::max<int64_t>(intervalMs, 0);
        entry_->due = loop_.now_ + entry_->interval;
        entry_->order = ++loop_.sequence_;
        entry_->active = true;
    }
    void Stop() override { entry_->active = false; }
    bool IsActive() const override { return entry_->active; }

private:
    TVirtualEventLoop& loop_;
    std::shared_ptr<Entry> entry_;
};

TVirtualEventLoop::TVirtualEventLoop(int64_t startMs) : now_(startMs) {}

TVirtualEventLoop::~TVirtualEventLoop() = default;

void TVirtualEventLoop::Post(std::function<void()> call)
{
    posted_.push_back(std::move(call));
}

std::unique_ptr<ITimer> TVirtualEventLoop::CreateTimer(std::function<void()> onTimeout, bool singleShot)
{
    auto entry = std::make_shared<Entry>();
    entry->onTimeout = std::move(onTimeout);
    entry->singleShot = singleShot;
    timers_.push_back(entry);
    return std::make_unique<Timer>(*this, std::move(entry));
}

void TVirtualEventLoop::RunPosted()
{
    while (!posted_.empty()) {
        auto call = std::move(posted_.front());
        posted_.pop_front();
        call();
    }
}

int64_t TVirtualEventLoop::NextDue() const
{
    int64_t due = -1;
    for (const auto& weak : timers_)
        if (const auto entry = weak.lock(); entry && entry->active && (due < 0 || entry->due < due))
            due = entry->due;
    return due;
}

bool TVirtualEventLoop::FireNext(int64_t until)
{
    std::erase_if(timers_, [](const std::weak_ptr<Entry>& w) { return w.expired(); });
    std::shared_ptr<Entry> next;
    for (const auto& weak : timers_) {
        const auto entry = weak.lock();
        if (entry && entry->active && entry->due <= until
            && (!next || entry->due < next->due || (entry->due == next->due && entry->order < next->order)))
            next = entry;
    }
    if (!next)
        return false;
    // The clock never goes back, so a timer that is already overdue fires at the current time.
    now_ = std::max(now_, next->due);
    if (next->singleShot) {
        next->active = false;
    } else {
        // A repeating timer is rescheduled at least 1 ms ahead, so a 0 interval fires once per ms:
        // at now 10 it is next due at 11.
        next->due = now_ + std::max<int64_t>(next->interval, 1);
        next->order = ++sequence_;
    }
    const auto call = next->onTimeout;   // the callback may destroy its timer
    call();
    RunPosted();
    return true;
}

void TVirtualEventLoop::Advance(int64_t ms)
{
    const int64_t until = now_ + ms;
    RunPosted();
    while (FireNext(until)) {
    }
    // After everything due by until has fired, the clock ends at until even if no timer was due
    // then.
    now_ = std::max(now_, until);
}

void TVirtualEventLoop::RunUntil(const std::function<bool()>& done)
{
    RunPosted();
    while (!done()) {
        const int64_t due = NextDue();
        // With no active timer and no posted call nothing can change, so RunUntil returns even
        // while done is still false.
        if (due < 0 && posted_.empty())
            return;
        // Posted calls go first; otherwise the clock jumps straight to the earliest due timer and
        // fires it.
        if (!posted_.empty())
            RunPosted();
        else
            FireNext(due);
    }
}

} // namespace kamdex
