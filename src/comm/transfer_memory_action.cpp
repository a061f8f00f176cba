#include "comm/transfer_memory_action.h"

#include "comm/transfer_texts.h"

namespace kamdex {

namespace {

constexpr int kReplyMs = 250;
constexpr uint8_t kAccepted = 6;
constexpr uint8_t kConfirmed = 0;

// Sends one request; true when it was answered with the expected result byte (A2).
bool Step(TNetBuffer& queue, std::string_view format, int id, std::string_view action, uint8_t expected)
{
    const TOrderPtr order = queue.RequestFormat(format, kReplyMs, id, std::string(action));
    const bool ok = order->result == result::Ok && order->answer && order->answer->ArgumentCount() > 2
                 && order->answer->Argument(2) == expected;
    queue.Finish(*order);
    return ok;
}

} // namespace

bool RunMemoryAction(TNetBuffer& queue, int id, std::string_view action)
{
    return Step(queue, kMemoryActionFirst, id, action, kAccepted)
        && Step(queue, kMemoryActionSecond, id, action, kConfirmed);
}

std::string_view MemoryActionFailure(std::string_view action)
{
    return action == kClearEerom ? kClearFailed : kResetFailed;
}

} // namespace kamdex
