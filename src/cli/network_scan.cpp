/*
 * Finds out what answers on a device link. The port must be open, must not report "no device" and
 * must know its mode before anything is sent. On a direct line one GET_TYPE order asks ID 0 for
 * its type, and a session check catches a line that was lost meanwhile. Behind an adapter, the
 * device selection's scan runs with a chooser that picks nothing, and the queue's device types are
 * copied.
 */
#include "cli/network_scan.h"

#ifdef KAMDEX_WITH_PLATFORM
#include "base/error.h"
#include "comm/device_selection.h"
#include "comm/link_texts.h"
#include "image/device_table.h"

namespace kamdex::cli {

namespace {

// The scan lists the devices and chooses none.
class TNoChoice : public IDeviceChooser {
public:
    // Declining every choice makes the selection scan without choosing any device.
    std::optional<int> Choose(const std::array<int, 16>&) override { return std::nullopt; }
};

KamdexError LineLostDuringScan(const TKAVNETPort& port)
{
    return KamdexError("the line went away during the scan (" + port.StateText() + ")");
}

} // namespace

TNetworkScan ScanNetwork(TCliDeviceLink& link)
{
    TNetBuffer& queue = *link.queue;
    const TKAVNETPort& port = *link.port;
    if (!port.KommOpen() || port.StateText() == kStateNoDevice || port.Mode() == TLinkMode::Unknown)
        throw KamdexError("no device or network adapter answers on this port (" + port.StateText() + ")");
    TNetworkScan scan;
    if (port.Mode() == TLinkMode::Direct) {
        const uint32_t session = port.Session();
        // The trailing 0 fills the ID, so only ID 0 is asked.
        const TOrderPtr order = queue.RequestFormat("GET_TYPE ID=%d", kScanRequestMs, 0);
        const bool answered = order->result == result::Ok && order->answer;
        scan.direct = true;
        scan.devices[0] = answered ? TypeCodeToIndex(order->answer->Argument(0)) : 0;
        // Stays 0 when the device named its type; otherwise it keeps the order's result code for
        // the backup's failure text.
        scan.directResult = answered ? 0 : order->result;
        // The order is finished before the session check, so it is released even when the check
        // throws.
        queue.Finish(*order);
        // A changed session number means the line was reopened during the request, so the type
        // read may not be trusted.
        if (port.Session() != session)
            throw LineLostDuringScan(port);
        return scan;
    }
    TNoChoice chooser;
    TDeviceSelection(queue, chooser).ScanDevices();
    // The scan can return without having covered every ID; then the partial types are not
    // reported.
    if (!queue.DevicesScanned())
        throw LineLostDuringScan(port);
    scan.devices = queue.DeviceTypes();
    return scan;
}

} // namespace kamdex::cli
#endif
