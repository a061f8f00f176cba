#include "cli/verbs.h"

#include "base/error.h"
#include "cli/platform_missing.h"

#include <ostream>

#ifdef KAMDEX_WITH_PLATFORM
#include "comm/answer_describer.h"
#include "comm/command_parser.h"
#include "comm/link_texts.h"
#include "comm/manual_command.h"
#include "comm/net_buffer.h"
#include "comm/port_tool.h"
#include "platform/devsim_process.h"
#include "platform/qt_event_loop.h"
#include "platform/qt_serial_port.h"

#include <QCoreApplication>

#include <memory>
#include <sstream>
#endif

namespace kamdex::cli {

namespace {

#ifdef KAMDEX_WITH_PLATFORM

// The longest wait for the probe's outcome; the port's own answer time is 2000 ms.
constexpr int kSettleMs = 4000;

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool Settled(const TKAVNETPort& port)
{
    if (port.StateText() == kStateNoDevice || !port.KommOpen())
        return true;
    // The adapter answers as a device first and identifies itself right after.
    return port.ConnectionKind() == TConnectionKind::Adapter
        || (port.ConnectionKind() == TConnectionKind::Device && port.Mode() == TLinkMode::Direct);
}

int RunSend(const TArgs& args, TContext& c)
{
    if (args.Positional().empty())
        throw TUsageError{"expected at least one command text"};
    const long timeout = args.Number("timeout").value_or(2000);
    if (timeout < 0)
        throw TUsageError{"option --timeout needs a number of milliseconds"};
    const std::string portName = args.Value("port").value_or("COM 1");
    // A text that is no command fails before anything is opened or sent.
    for (const auto& text : args.Positional())
        ParseCommand(text);

    static int argc = 1;
    static char name[] = "kamdex-cli";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    // A device path or the simulator stands for COM 1 of a map of its own.
    std::unique_ptr<TDevsimProcess> sim;
    std::string path;
    int number = 1;
    if (portName == "sim") {
        sim = std::make_unique<TDevsimProcess>(TDevsimProcess::BesideThisProgram(), Words(args.Value("sim").value_or("")));
        path = sim->Path();
    } else if (!portName.empty() && portName.front() == '/') {
        path = portName;
    } else {
        number = TPortToolClass::NumberOf(portName);
        if (number < 1 || number > kHighestPortNumber)
            throw TUsageError{"--port needs COM 1 .. COM 64, a device path or sim, not \"" + portName + "\""};
    }
    TPortMap map = path.empty() ? TPortMap(SystemSerialPorts())
                                : TPortMap({}, [path](const std::string& var) -> std::optional<std::string> {
                                      return var == "KAMDEX_COM1" ? std::optional(path) : std::nullopt;
                                  });

    TQtEventLoop loop;
    TQtSerialPort serial(loop, std::move(map));
    TKAVNETPort port(serial);
    TNetBuffer queue(loop, port, c.ui);
    port.SetPortType(number);

    bool late = false;
    auto limit = loop.CreateTimer([&] { late = true; }, true);
    limit->Start(kSettleMs);
    loop.RunUntil([&] { return late || Settled(port); });
    c.out << port.StateText() << '\n';

    int exitCode = 0;
    for (const auto& text : args.Positional()) {
        const TOrderPtr order = queue.Request(text, static_cast<int>(timeout));
        if (order->answer) {
            c.out << DescribeAnswer(*order->answer) << '\n';
        } else {
            c.out << kManualNoAnswer << '\n';
            exitCode = 1;
        }
        queue.Finish(*order);
    }
    if (args.Flag("stats"))
        for (const auto& [caption, value] : StatisticsRows(queue, port))
            c.out << caption.substr(0, caption.find('\t')) << ": " << value << '\n';
    queue.Shutdown();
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
