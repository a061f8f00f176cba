#pragma once
#include <functional>
#include <map>

namespace kamdex {

// A change event: windows connect callbacks, the model emits. The model never knows who listens.
template <typename... Args>
class TSignal {
public:
    using Slot = std::function<void(Args...)>;
    using Connection = int;

    Connection Connect(Slot slot)
    {
        slots_.emplace(next_, std::move(slot));
        return next_++;
    }
    void Disconnect(Connection c) { slots_.erase(c); }
    bool HasListeners() const { return !slots_.empty(); }

    // A slot may disconnect itself (or others) while the event runs.
    void Emit(Args... args) const
    {
        const auto copy = slots_;
        for (const auto& [id, slot] : copy)
            if (slots_.count(id))
                slot(args...);
    }

private:
    std::map<Connection, Slot> slots_;
    Connection next_ = 1;
};

} // namespace kamdex
