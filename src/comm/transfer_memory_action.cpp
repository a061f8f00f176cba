/*
 * Runs a device memory action as two SET_PARAMETER requests. RunMemoryAction waits for each answer
 * through RequestFormat, and StartMemoryAction chains them through StartRequest callbacks. Both
 * paths judge an answer with Answered.
 */
#include "comm/transfer_memory_action.h"

#include "comm/transfer_texts.h"

namespace kamdex {

namespace {

constexpr int kReplyMs = 250;
constexpr uint8_t kAccepted = 6;
constexpr uint8_t kConfirmed = 0;

// Whether a request was answered with the expected result byte (A2).
bool Answered(const TOrder& order, uint8_t expected)
{
    // A failed result, a missing answer or fewer than three arguments all count as not answered.
    return order.result == result::Ok && order.answer && order.answer->ArgumentCount() > 2
        && order.answer->Argument(2) == expected;
}

bool Step(TNetBuffer& queue, std::string_view format, int id, std::string_view action, uint8_t expected)
{
    const TOrderPtr order = queue.RequestFormat(format, kReplyMs, id, std::string(action));
    const bool ok = Answered(*order, expected);
    // Finish is called whatever the outcome; ok is taken before it.
    queue.Finish(*order);
    return ok;
}

} // namespace

bool RunMemoryAction(TNetBuffer& queue, int id, std::string_view action)
{
    // && short-circuits, so the second request is sent only after the first was accepted.
    return Step(queue, kMemoryActionFirst, id, action, kAccepted)
        && Step(queue, kMemoryActionSecond, id, action, kConfirmed);
}

void StartMemoryAction(TNetBuffer& queue, int id, std::string_view action, std::function<void(bool ok)> onEnd)
{
    const std::string second = Sprintf(kMemoryActionSecond, id, std::string(action));
    queue.StartRequest(Sprintf(kMemoryActionFirst, id, std::string(action)), kReplyMs,
                       [&queue, second, onEnd](TOrder& first) {
                           if (!Answered(first, kAccepted)) {
                               onEnd(false);
                               return;
                           }
                           queue.StartRequest(second, kReplyMs,
                                              [onEnd](TOrder& order) { onEnd(Answered(order, kConfirmed)); });
                       });
}

std::string_view MemoryActionFailure(std::string_view action)
{
    // Every action other than kClearEerom gets the reset failure text.
    return action == kClearEerom ? kClearFailed : kResetFailed;
}

} // namespace kamdex
