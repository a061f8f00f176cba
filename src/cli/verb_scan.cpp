#include "cli/verbs.h"

#include "base/error.h"
#include "cli/platform_missing.h"
#include "cli/verb_device_link.h"

#include <ostream>

#ifdef KAMDEX_WITH_PLATFORM
#include "comm/device_selection.h"
#include "comm/link_texts.h"
#include "image/device_table.h"
#endif

namespace kamdex::cli {

namespace {

#ifdef KAMDEX_WITH_PLATFORM

// The scan lists the devices and chooses none.
class TNoChoice : public IDeviceChooser {
public:
    std::optional<int> Choose(const std::array<int, 16>&) override { return std::nullopt; }
};

void PrintDevice(std::ostream& out, int id, int deviceIndex)
{
    const std::string_view name = deviceIndex == 0 ? std::string_view("-") : DeviceRow(deviceIndex).longName;
    out << id << '\t' << name << '\n';
}

// A scan the line went away under knows nothing of the IDs it did not reach.
KamdexError LineLostDuringScan(const TKAVNETPort& port)
{
    return KamdexError("the line went away during the scan (" + port.StateText() + ")");
}

int RunScan(const TArgs& args, TContext& c)
{
    RequirePositional(args, 0);
    TCliDeviceLink link(args, c.ui);
    TNetBuffer& queue = *link.queue;
    const TKAVNETPort& port = *link.port;
    if (!port.KommOpen() || port.StateText() == kStateNoDevice || port.Mode() == TLinkMode::Unknown)
        throw KamdexError("no device or network adapter answers on this port (" + port.StateText() + ")");
    if (port.Mode() == TLinkMode::Direct) {
        const uint32_t session = port.Session();
        const TOrderPtr order = queue.RequestFormat("GET_TYPE ID=%d", kScanRequestMs, 0);
        const bool answered = order->result == result::Ok && order->answer;
        const int deviceIndex = answered ? TypeCodeToIndex(order->answer->Argument(0)) : 0;
        queue.Finish(*order);
        if (port.Session() != session)
            throw LineLostDuringScan(port);
        // Without the network adapter only the one device on the line answers, always as ID 0.
        c.out << "direct connection: one device, ID 0\n";
        PrintDevice(c.out, 0, deviceIndex);
        return 0;
    }
    TNoChoice chooser;
    TDeviceSelection(queue, chooser).ScanDevices();
    if (!queue.DevicesScanned())
        throw LineLostDuringScan(port);
    for (int id = 0; id < 16; ++id)
        PrintDevice(c.out, id, queue.DeviceTypes()[static_cast<size_t>(id)]);
    return 0;
}

#else

int RunScan(const TArgs&, TContext&)
{
    throw KamdexError(std::string(kNoSerialService));
}

#endif

} // namespace

TVerb ScanVerb()
{
    return {"scan", "scan [--port NAME|PATH|sim] [--sim OPTIONS]", "list the devices on the network adapter",
            "Through the network adapter asks IDs 0 .. 15 for their type, one after the other (1000 ms\n"
            "each at most), and prints each ID with the model found there, \"-\" for none, one a line\n"
            "(ID, tab, model). A device attached directly is always ID 0: the tool says so and prints\n"
            "that one line. No answer on the port at all, or a line that goes away during the scan,\n"
            "exits with code 1 and lists nothing. --port defaults to sim\n"
            "(a kamdex-devsim started with --sim, e.g. --sim \"--adapter --ids 1,3\").",
            {"port", "sim"}, RunScan};
}

} // namespace kamdex::cli
