/*
 * DeviceIdOf reads the --id option for every build. With the platform, TCliDeviceLink creates a Qt
 * core application when there is none and chooses the port: a started simulator, a device path or
 * a numbered port. It then builds the serial port, the protocol port, the order queue and the
 * transfers in that order, each built on the previous one, and runs the event loop until the probe
 * settles. Upload and Download install a progress printer, start a transfer whose callbacks store
 * its result code, and run the loop until that code arrives or the transfer limit passes.
 */
#include "cli/verb_device_link.h"

namespace kamdex::cli {

int DeviceIdOf(const TArgs& args)
{
    // Without --id the device is ID 0.
    const long id = args.Number("id").value_or(0);
    if (id < 0 || id > 15)
        throw TUsageError{"option --id needs a network ID 0 .. 15"};
    return static_cast<int>(id);
}

} // namespace kamdex::cli

#ifdef KAMDEX_WITH_PLATFORM
#include "comm/link_texts.h"
#include "comm/port_tool.h"

#include <ostream>

namespace kamdex::cli {

namespace {

// The longest wait for the probe's outcome; the port's own answer time is 2000 ms.
constexpr int kSettleMs = 4000;

// Progress as lines on stderr: what runs ("Upload ID=0"), each caption and module, and every
// quarter of a module's bytes.
class TStreamProgress : public ITransferProgress {
public:
    // The caption comes from whether the order's control byte is an upload and from its address,
    // and it is printed at once.
    TStreamProgress(std::ostream& err, const TOrder& order)
        : err_(err), caption_(SimpleProgressCaption(control::IsUpload(order.record.Byte(2)), order.address))
    {
        err_ << caption_ << '\n';
    }
    void Close() override {}
    void SetCaption(const std::string& caption) override
    {
        // Repeated captions print nothing.
        if (caption != caption_)
            err_ << (caption_ = caption) << '\n';
    }
    void SetModule(int number, int) override
    {
        if (number != module_)
            err_ << "Module No.: " << (module_ = number) << '\n';
    }
    void SetBytes(int64_t done, int64_t total) override
    {
        // With a known total this is the quarter reached: for example 600 of 1000 bytes gives 2.
        // Without a total it counts steps of 4096 bytes.
        const int64_t quarter = total > 0 ? done * 4 / total : done / 4096;
        // A line is printed when the step changes, and once more when done reaches total; ended_
        // keeps further calls at the end from printing again.
        if (quarter != lastQuarter_ || (total > 0 && done == total && !ended_)) {
            lastQuarter_ = quarter;
            ended_ = total > 0 && done == total;
            // A negative total prints as "?".
            err_ << ' ' << done << " of " << (total < 0 ? std::string("?") : std::to_string(total)) << " bytes\n";
        }
    }

private:
    std::ostream& err_;
    std::string caption_;
    int module_ = -1;
    int64_t lastQuarter_ = -1;
    bool ended_ = false;
};

// A transfer as long as it may take: 12 s without progress end it, a whole image takes minutes.
constexpr int kTransferLimitMs = 30 * 60 * 1000;

bool Settled(const TKAVNETPort& port)
{
    // A port with no device or a closed port also counts as settled, since no later outcome is to
    // be waited for.
    if (port.StateText() == kStateNoDevice || !port.KommOpen())
        return true;
    // The adapter answers as a device first and identifies itself right after.
    return port.ConnectionKind() == TConnectionKind::Adapter
        || (port.ConnectionKind() == TConnectionKind::Device && port.Mode() == TLinkMode::Direct);
}

QCoreApplication* MakeApp()
{
    // Static, because the application keeps argc by reference and argv must outlive it.
    static int argc = 1;
    static char name[] = "kamdex-cli";
    static char* argv[] = {name, nullptr};
    // Returns null when an application already exists, so the link owns only an application it
    // made.
    return QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
}

} // namespace

TCliDeviceLink::TCliDeviceLink(const TArgs& args, IUserInteraction& ui, std::string_view defaultPort)
    : app(MakeApp())
{
    const std::string portName = args.Value("port").value_or(std::string(defaultPort));
    std::string path;
    int number = 1;
    if (portName == "sim") {
        // The simulator's arguments are the words of --sim, and its device path becomes the port
        // path.
        sim = std::make_unique<TDevsimProcess>(TDevsimProcess::Locate(), SplitWords(args.Value("sim").value_or(""), "sim"));
        path = sim->Path();
    } else if (!portName.empty() && portName.front() == '/') {
        path = portName;
    } else {
        // Any other name must resolve to a port number from 1 to kHighestPortNumber.
        number = TPortToolClass::NumberOf(portName);
        if (number < 1 || number > kHighestPortNumber)
            throw TUsageError{"--port needs COM 1 .. COM 64, a device path or sim, not \"" + portName + "\""};
    }
    // For a path, the map answers only KAMDEX_COM1 with that path, which matches port number 1
    // left in place above.
    TPortMap map = path.empty() ? TPortMap(SystemSerialPorts())
                                : TPortMap({}, [path](const std::string& var) -> std::optional<std::string> {
                                      return var == "KAMDEX_COM1" ? std::optional(path) : std::nullopt;
                                  });
    serial = std::make_unique<TQtSerialPort>(loop, std::move(map));
    port = std::make_unique<TKAVNETPort>(*serial);
    queue = std::make_unique<TNetBuffer>(loop, *port, ui);
    transfers = std::make_unique<TTransfers>(*queue, ui);
    // Selecting the port starts its probe; the constructor then waits at most kSettleMs and goes
    // on whether or not it settled.
    port->SetPortType(number);
    RunUntil([this] { return Settled(*port); }, kSettleMs);
}

TCliDeviceLink::~TCliDeviceLink()
{
    // The transfers are destroyed before the queue they were built on is shut down.
    transfers.reset();
    queue->Shutdown();
}

int TCliDeviceLink::Upload(int id, std::ostream& err, std::unique_ptr<TEEROM>& image, int protocol)
{
    // The printer writes to err by reference, which holds because this call does not return before
    // the transfer ends or times out.
    transfers->MakeProgress = [&err](const TOrder& o) { return std::make_unique<TStreamProgress>(err, o); };
    // -1 marks a transfer that has not ended; either callback sets a result code of 0 or more.
    int code = -1;
    auto onError = [&](TOrder& o) { code = o.result; };
    auto onDone = [&](TOrder& o) {
        code = o.result;
        // The image is taken only when the transfer finishes, not on error.
        image = std::move(o.ownImage);
    };
    if (protocol == kModuleProtocol)
        transfers->StartModuleUpload(id, onError, onDone);
    else if (protocol == kSimpleProtocol)
        transfers->StartSimpleUpload(id, onError, onDone);
    else
        transfers->StartUpload(id, onError, onDone);
    RunUntil([&] { return code >= 0; }, kTransferLimitMs);
    // No result within the limit is reported as an upload timeout.
    return code < 0 ? result::UploadTimeout : code;
}

int TCliDeviceLink::ProtocolOf(int id)
{
    return transfers->TransferProtocolOf(id);
}

int TCliDeviceLink::Download(int id, int protocol, TEEROM& image, std::ostream& err)
{
    transfers->MakeProgress = [&err](const TOrder& o) { return std::make_unique<TStreamProgress>(err, o); };
    int code = -1;
    // The same callback serves error and completion, since only the code matters.
    auto end = [&](TOrder& o) { code = o.result; };
    if (protocol == kModuleProtocol)
        transfers->StartModuleDownload(id, image, end, end);
    else
        transfers->StartSimpleDownload(id, image, end, end);
    RunUntil([&] { return code >= 0; }, kTransferLimitMs);
    return code < 0 ? result::DownloadTimeout : code;
}

bool TCliDeviceLink::RunUntil(const std::function<bool()>& done, int ms)
{
    bool late = false;
    // The timer only sets late; the loop stops at whichever comes first, the limit or done.
    auto limit = loop.CreateTimer([&] { late = true; }, true);
    limit->Start(ms);
    loop.RunUntil([&] { return late || done(); });
    // done() is asked again, so a condition met just as the limit passed still counts as done.
    return done();
}

} // namespace kamdex::cli
#endif
