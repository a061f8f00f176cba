#pragma once
#include "comm/net_buffer.h"

#include <functional>
#include <string_view>

namespace kamdex {

// The two memory actions of a device.
inline constexpr std::string_view kClearEerom = "CLEAR_EEROM";
inline constexpr std::string_view kResetEerom = "RESET_EEROM";

// Runs CLEAR_EEROM or RESET_EEROM on device `id`: two SET_PARAMETER requests with 250 ms reply
// time, the value 9278 (the device accepts with result byte 6) and then 86342 (confirmed with 0).
// A missing or other answer is a failure; the second request is not sent after a failed first.
bool RunMemoryAction(TNetBuffer& queue, int id, std::string_view action);
// The same without waiting: `onEnd` gets the outcome on the event loop.
void StartMemoryAction(TNetBuffer& queue, int id, std::string_view action, std::function<void(bool ok)> onEnd);

// What a failed action shows: "Fehler bei \"Alles Löschen\"" or "RESET_EEROM fehlgeschlagen".
std::string_view MemoryActionFailure(std::string_view action);

} // namespace kamdex
