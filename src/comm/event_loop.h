#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace kamdex {

// A repeating or one-shot timer of the event loop. Destroying it stops it; a stopped timer never
// calls back.
class ITimer {
public:
    virtual ~ITimer() = default;
    // (Re)starts the timer: the first call comes `intervalMs` from now.
    virtual void Start(int64_t intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

// The one user-interface thread's event loop and its clock. Port notifications, timers and
// posted calls all run on it, one after the other; a synchronous request keeps it running while
// it waits. The desktop program and the command-line tool use the Qt loop, tests a virtual one.
class IEventLoop {
public:
    virtual ~IEventLoop() = default;

    // Monotonic milliseconds since an arbitrary start; 64 bits, so it never wraps.
    virtual int64_t NowMs() const = 0;
    // Runs `call` after the current event, never inside the caller.
    virtual void Post(std::function<void()> call) = 0;
    virtual std::unique_ptr<ITimer> CreateTimer(std::function<void()> onTimeout, bool singleShot) = 0;
    // Runs the loop until `done` returns true. It returns early only when nothing can happen any
    // more (no timer active, nothing posted), which a virtual loop can tell and a real one cannot.
    virtual void RunUntil(const std::function<bool()>& done) = 0;
};

// A call posted by an object that may be gone when the loop gets to it: the object keeps the
// token, and calls wrapped with Guard run only while the token lives.
class TLifeToken {
public:
    TLifeToken() : alive_(std::make_shared<bool>(true)) {}
    TLifeToken(const TLifeToken&) = delete;
    TLifeToken& operator=(const TLifeToken&) = delete;

    std::function<void()> Guard(std::function<void()> call) const
    {
        return [weak = std::weak_ptr<bool>(alive_), call = std::move(call)] {
            if (!weak.expired())
                call();
        };
    }

private:
    std::shared_ptr<bool> alive_;
};

} // namespace kamdex
