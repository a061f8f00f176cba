#pragma once
#include "comm/kavnet_daten.h"

#include <string_view>

namespace kamdex {

// The record of one command text, e.g. "GET_PARAMETER ID=3 ZEROPOINT_OFFSET actual_value": the
// telegram in its data (L and telegram checksum set) and the address 80 + ID, or 0 when the text
// names no ID (the sender then uses address 80). The record checksum is left to the sender.
// A text that is no command raises KamdexError with the message to show, and nothing is sent.
TKAVNETDaten ParseCommand(std::string_view text);

} // namespace kamdex
