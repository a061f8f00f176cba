/*
 * Implements the scan verb. It opens a device link, runs ScanNetwork and prints one tab-separated
 * line per ID with the model found there. A direct connection prints a note and the line for ID 0
 * only; through the adapter IDs 0 to 15 are printed. Without the platform layers it throws the
 * missing-service error.
 */
#include "cli/verbs.h"

#include "base/error.h"
#include "cli/platform_missing.h"
#include "cli/verb_device_link.h"

#include <ostream>

#ifdef KAMDEX_WITH_PLATFORM
#include "cli/network_scan.h"
#include "image/device_table.h"
#endif

namespace kamdex::cli {

namespace {

#ifdef KAMDEX_WITH_PLATFORM

void PrintDevice(std::ostream& out, int id, int deviceIndex)
{
    // Device index 0 means that nothing answered at that ID and prints "-"; any other index prints
    // its long name from the device table.
    const std::string_view name = deviceIndex == 0 ? std::string_view("-") : DeviceRow(deviceIndex).longName;
    out << id << '\t' << name << '\n';
}

int RunScan(const TArgs& args, TContext& c)
{
    RequirePositional(args, 0);
    TCliDeviceLink link(args, c.ui);
    const TNetworkScan scan = ScanNetwork(link);
    if (scan.direct) {
        // Without the network adapter only the one device on the line answers, always as ID 0.
        c.out << "direct connection: one device, ID 0\n";
        // On a direct line only devices[0] is read; its entry may still be 0 and print "-".
        PrintDevice(c.out, 0, scan.devices[0]);
        return 0;
    }
    // The devices are indexed by ID, so scan.devices must hold an entry for each of the 16 IDs.
    for (int id = 0; id < 16; ++id)
        PrintDevice(c.out, id, scan.devices[static_cast<size_t>(id)]);
    return 0;
}

#else

// This build rejects the verb with no argument checks at all.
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
