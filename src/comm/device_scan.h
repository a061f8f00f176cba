#pragma once
#include "comm/net_buffer.h"

#include <memory>

namespace kamdex {

// The scan of IDs 0..15 without waiting: one GET_TYPE request after the other, each answer kept
// in the queue's device types as it comes, so that a window shows the network filling in while
// the program goes on. The devices count as scanned once all 16 were asked on the same line.
class TDeviceScan {
public:
    explicit TDeviceScan(TNetBuffer& queue) : queue_(queue) {}
    TDeviceScan(const TDeviceScan&) = delete;
    TDeviceScan& operator=(const TDeviceScan&) = delete;

    // Starts a scan unless one runs. In direct mode there is no network: it ends at once.
    void Start();
    bool Running() const { return next_ < 16; }
    // The next ID to be asked while a scan runs.
    int NextId() const { return next_; }

    // An ID was asked; its device index is in the queue's device types.
    TSignal<int> OnAsked;
    // The scan is over (also when the line went away under it).
    TSignal<> OnEnd;

private:
    void AskNext();
    void Answered(int id, const TOrder& order);

    TNetBuffer& queue_;
    int next_ = 16;
    uint32_t session_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace kamdex
