/*
 * Implements the ports verb. With the platform layers it maps the system's serial ports to port
 * numbers and prints each mapped number's name with its path. Without them it checks for no
 * arguments and throws the missing-service error.
 */
#include "cli/verbs.h"

#include "base/error.h"
#include "cli/platform_missing.h"

#include <ostream>

#ifdef KAMDEX_WITH_PLATFORM
#include "comm/port_tool.h"
#include "platform/qt_serial_port.h"
#endif

namespace kamdex::cli {

namespace {

int RunPorts(const TArgs& args, TContext& c)
{
    RequirePositional(args, 0);
#ifdef KAMDEX_WITH_PLATFORM
    // The map is built from the system's port list; only numbers it reports as mapped are printed.
    const TPortMap map(SystemSerialPorts());
    for (const auto& [number, path] : map.Mapped())
        c.out << TPortToolClass::NameOf(number) << ": " << path << '\n';
    return 0;
#else
    (void)c;
    throw KamdexError(std::string(kNoSerialService));
#endif
}

} // namespace

TVerb PortsVerb()
{
    return {"ports", "ports", "list the port names with the device paths they stand for",
            "Prints \"COM n: PATH\" one a line for every port number 1..64 that names a device:\n"
            "the system's serial ports in natural order of their paths, each number replaced by\n"
            "the environment variable KAMDEX_COM<n>=PATH when it is set.",
            {}, RunPorts};
}

} // namespace kamdex::cli
