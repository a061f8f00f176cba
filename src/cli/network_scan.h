#pragma once

#ifdef KAMDEX_WITH_PLATFORM
#include "cli/verb_device_link.h"

#include <array>

namespace kamdex::cli {

// What answers on the link: through the network adapter the device index found at each ID 0 .. 15
// (0 for none); on a direct line the one device, always ID 0.
struct TNetworkScan {
    bool direct = false;
    std::array<int, 16> devices{};
    // On a direct line, the result of the type request (0 when the device named its type).
    int directResult = 0;
};

// Asks every ID for its type as the device selection does. Raises KamdexError when nothing answers
// on the port, or when the line goes away during the scan (which then knows nothing of the IDs it
// did not reach).
TNetworkScan ScanNetwork(TCliDeviceLink& link);

} // namespace kamdex::cli
#endif
