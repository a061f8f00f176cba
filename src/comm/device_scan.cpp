#include "comm/device_scan.h"

#include "comm/device_selection.h"
#include "image/device_table.h"

namespace kamdex {

namespace {
constexpr std::string_view kTypeRequest = "GET_TYPE ID=%d";
} // namespace

void TDeviceScan::Start()
{
    if (Running())
        return;
    if (queue_.Port().Mode() == TLinkMode::Direct) {
        OnEnd.Emit();
        return;
    }
    next_ = 0;
    session_ = queue_.Port().Session();
    AskNext();
}

void TDeviceScan::AskNext()
{
    if (next_ >= 16 || queue_.ShuttingDown()) {
        next_ = 16;
        // A scan the line went away under found nothing of what is behind the next one.
        if (queue_.Port().Session() == session_)
            queue_.SetDevicesScanned(true);
        OnEnd.Emit();
        return;
    }
    const int id = next_;
    // The answer may come after this scan is gone; then it is dropped.
    queue_.StartRequest(Sprintf(kTypeRequest, id), kScanRequestMs,
                        [this, id, alive = std::weak_ptr<bool>(alive_)](TOrder& order) {
                            if (!alive.expired())
                                Answered(id, order);
                        });
}

void TDeviceScan::Answered(int id, const TOrder& order)
{
    const bool ok = order.result == result::Ok && order.answer;
    queue_.DeviceTypes()[static_cast<size_t>(id)] = ok ? TypeCodeToIndex(order.answer->Argument(0)) : 0;
    next_ = id + 1;
    OnAsked.Emit(id);
    AskNext();
}

} // namespace kamdex
