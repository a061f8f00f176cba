#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace kamdex {

// A change event: windows connect callbacks, the model emits. The model never knows who listens.
template <typename... Args>
class TSignal {
public:
    using Slot = std::function<void(Args...)>;
    using Connection = int;

    Connection Connect(Slot slot)
    {
        // Connections only grow, so the slots stay in connection order.
        slots_.emplace_back(next_, std::move(slot));
        return next_++;
    }
    void Disconnect(Connection c)
    {
        const auto at = After(c - 1);
        if (at != slots_.end() && at->first == c)
            slots_.erase(at);
    }
    bool HasListeners() const { return !slots_.empty(); }

    // A slot may disconnect itself (or others) while the event runs; a slot connected while it
    // runs hears the next event. Slots are looked up again after each call, as a call may have
    // changed the list.
    void Emit(Args... args) const
    {
        const Connection end = next_;
        for (Connection last = 0;;) {
            const auto at = After(last);
            if (at == slots_.end() || at->first >= end)
                return;
            last = at->first;
            // The slot runs from a copy: it may disconnect itself while it runs.
            const Slot slot = at->second;
            slot(args...);
        }
    }

private:
    using Slots = std::vector<std::pair<Connection, Slot>>;

    // The first slot connected after `c`.
    typename Slots::const_iterator After(Connection c) const
    {
        return std::upper_bound(slots_.begin(), slots_.end(), c,
                                [](Connection id, const auto& slot) { return id < slot.first; });
    }

    Slots slots_;
    Connection next_ = 1;
};

} // namespace kamdex
