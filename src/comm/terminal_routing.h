#pragma once
#include "comm/kavnet_daten.h"
#include "comm/kavnet_port.h"

#include <set>
#include <string>

namespace kamdex {

// Whether a record no order took is terminal text: it carries data, is not an adapter's
// identification telegram, and comes from an address of the chosen terminal categories, or
// from a device attached directly (every address counts then).
bool IsTerminalRecord(const TKAVNETDaten& record, const std::set<int>& categories, TLinkMode mode);

// The record's data bytes as characters.
std::string TerminalCharacters(const TKAVNETDaten& record);

} // namespace kamdex
