/*
 * Implements the clear and reset verbs, which share RunAction and differ only in the action name
 * passed. CheckedId first rejects positional arguments and demands an explicit --id and --yes, all
 * as usage errors raised before any port is opened. With the platform layers, RunAction then opens
 * a link and runs the memory action through its queue. It prints OK, or the action's failure text
 * with exit code 1. Without those layers the same checks run before the missing-service error.
 */
#include "cli/verbs.h"

#include "base/error.h"
#include "cli/platform_missing.h"
#include "cli/verb_device_link.h"
#include "comm/transfer_memory_action.h"

#include <ostream>

namespace kamdex::cli {

namespace {

// Both actions wipe the device's memory: they need the ID named and --yes.
int CheckedId(const TArgs& args)
{
    RequirePositional(args, 0);
    // DeviceIdOf alone would accept a missing ID, so the option's presence is checked here first;
    // an erase never goes to an ID the user did not name.
    if (!args.Value("id"))
        throw TUsageError{"--id N names the device"};
    // The ID is parsed before --yes is checked, so a malformed ID is reported even when --yes is
    // missing.
    const int id = DeviceIdOf(args);
    if (!args.Flag("yes"))
        throw TUsageError{"this erases the device's memory; give --yes to go ahead"};
    return id;
}

#ifdef KAMDEX_WITH_PLATFORM

int RunAction(const TArgs& args, TContext& c, std::string_view action)
{
    const int id = CheckedId(args);
    TCliDeviceLink link(args, c.ui);
    // RunMemoryAction answers only success or failure, so the failure text comes from the action
    // name and not from the device's reply.
    if (!RunMemoryAction(*link.queue, id, action)) {
        c.err << MemoryActionFailure(action) << '\n';
        return 1;
    }
    c.out << "OK\n";
    return 0;
}

#else

int RunAction(const TArgs& args, TContext&, std::string_view)
{
    // The checks run for their exceptions alone; the ID itself is discarded.
    CheckedId(args);
    throw KamdexError(std::string(kNoSerialService));
}

#endif

int RunClear(const TArgs& args, TContext& c)
{
    return RunAction(args, c, kClearEerom);
}

int RunReset(const TArgs& args, TContext& c)
{
    return RunAction(args, c, kResetEerom);
}

} // namespace

TVerb ClearVerb()
{
    return {"clear", "clear [--port NAME|PATH|sim] [--sim OPTIONS] --id N --yes", "erase all data of a device",
            "Sends CLEAR_EEROM to device N in two writes (9278, which the device accepts, then 86342,\n"
            "which it confirms) and prints OK; without an answer, or with another one, prints\n"
            "\"Fehler bei \\\"Alles Löschen\\\"\" and exits with code 1. Refused without --yes (code 2).\n"
            "--port defaults to sim (a kamdex-devsim started with --sim).",
            {"port", "sim", "id"}, RunClear};
}

TVerb ResetVerb()
{
    return {"reset", "reset [--port NAME|PATH|sim] [--sim OPTIONS] --id N --yes", "reset a device's memory",
            "Sends RESET_EEROM to device N in two writes (9278, which the device accepts, then 86342,\n"
            "which it confirms) and prints OK; without an answer, or with another one, prints\n"
            "\"RESET_EEROM fehlgeschlagen\" and exits with code 1. Refused without --yes (code 2).\n"
            "--port defaults to sim (a kamdex-devsim started with --sim).",
            {"port", "sim", "id"}, RunReset};
}

} // namespace kamdex::cli
