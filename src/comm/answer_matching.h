#pragma once
#include "comm/kavnet_daten.h"

namespace kamdex {

// Whether a received record answers a sent one. The answer comes from the sent record's address
// (or from address 0, as everything received in direct mode does). A telegram answers a telegram
// with the same command code, addressed to nobody (0) or to the sender's address. Where one of the
// two is no telegram, only the simple upload request (first data byte 21) is answered: by a line
// end or a hexadecimal digit character.
bool IsAnswerTo(const TKAVNETDaten& received, const TKAVNETDaten& sent);

} // namespace kamdex
