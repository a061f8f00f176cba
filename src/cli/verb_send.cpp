/*
 * Implements the send verb, which sends each positional text to a device as one command and prints
 * one line per answer. Every text is parsed before the link is opened, so a text that is not a
 * command fails without touching the port. Each text goes through the link's queue in turn, and
 * its answer or a no-answer line is printed in the same order. Without the platform build, the
 * verb only raises the missing-serial-service error.
 */
#include "cli/verbs.h"

#include "base/error.h"
#include "cli/platform_missing.h"

#include <ostream>

#ifdef KAMDEX_WITH_PLATFORM
#include "cli/verb_device_link.h"
#include "comm/answer_describer.h"
#include "comm/command_parser.h"
#include "comm/link_texts.h"
#include "comm/manual_command.h"
#endif

namespace kamdex::cli {

namespace {

#ifdef KAMDEX_WITH_PLATFORM

int RunSend(const TArgs& args, TContext& c)
{
    if (args.Positional().empty())
        throw TUsageError{"expected at least one command text"};
    // When --timeout is absent the wait is 2000 ms. Zero is accepted and only negative values are
    // refused.
    const long timeout = args.Number("timeout").value_or(2000);
    if (timeout < 0)
        throw TUsageError{"option --timeout needs a number of milliseconds"};
    // A text that is no command fails before anything is opened or sent.
    for (const auto& text : args.Positional())
        ParseCommand(text);

    // "COM 1" is the port the link uses when --port does not name another one.
    TCliDeviceLink link(args, c.ui, "COM 1");
    TNetBuffer& queue = *link.queue;
    // The port's state text is printed once, before any text is sent.
    c.out << link.port->StateText() << '\n';

    int exitCode = 0;
    for (const auto& text : args.Positional()) {
        // The order is checked right after Request returns, so an answer counts only if it is
        // there by then.
        const TOrderPtr order = queue.Request(text, static_cast<int>(timeout));
        if (order->answer) {
            c.out << DescribeAnswer(*order->answer) << '\n';
        } else {
            c.out << kManualNoAnswer << '\n';
            // A missing answer only marks the exit code: the remaining texts are still sent.
            exitCode = 1;
        }
        // Every order is finished, whether it was answered or not.
        queue.Finish(*order);
    }
    // Only the part of each caption before its first tab is printed. A caption without a tab is
    // printed whole, because find gives npos and substr then takes everything.
    if (args.Flag("stats"))
        for (const auto& [caption, value] : StatisticsRows(queue, *link.port))
            c.out << caption.substr(0, caption.find('\t')) << ": " << value << '\n';
    return exitCode;
}

#else

int RunSend(const TArgs&, TContext&)
{
    throw KamdexError(std::string(kNoSerialService));
}

#endif

} // namespace

TVerb SendVerb()
{
    return {"send", "send [--port NAME|PATH|sim] [--sim OPTIONS] [--timeout MS] [--stats] TEXT...",
            "send command texts to a device and print the answers",
            "Opens the port (default COM 1), waits for the probe's outcome and prints the state text\n"
            "(the device or adapter found, or \"No device\"). Then sends each TEXT, one command of the\n"
            "command language such as \"GET_POSITION ID=0\", waits up to MS milliseconds (default\n"
            "2000) and prints the answer as one line, or \"No RCV Data\" (exit code 1).\n"
            "  --port NAME|PATH|sim  a port name (COM 3), a device path (/dev/ttyUSB0), or sim: start\n"
            "                        kamdex-devsim and talk to it\n"
            "  --sim OPTIONS         options of kamdex-devsim, e.g. \"--adapter --ids 1,2\"\n"
            "  --stats               print the link statistics at the end",
            {"port", "sim", "timeout"}, RunSend};
}

} // namespace kamdex::cli
