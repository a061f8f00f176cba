#pragma once
#include "cli/args.h"
#include "cli/verbs.h"

namespace kamdex::cli {

// The network ID of --id (0 .. 15), or 0 without it.
int DeviceIdOf(const TArgs& args);

} // namespace kamdex::cli

#ifdef KAMDEX_WITH_PLATFORM
#include "comm/net_buffer.h"
#include "comm/transfers.h"
#include "platform/devsim_process.h"
#include "platform/qt_event_loop.h"
#include "platform/qt_serial_port.h"

#include <QCoreApplication>

#include <memory>
#include <string_view>

namespace kamdex::cli {

// The link the device verbs work on: the port of --port (a port name, a device path, or sim for a
// kamdex-devsim started with --sim OPTIONS; `defaultPort` without --port), the order queue and the
// transfers, opened and settled (the probe's outcome known) on construction.
class TCliDeviceLink {
public:
    TCliDeviceLink(const TArgs& args, IUserInteraction& ui, std::string_view defaultPort = "sim");
    ~TCliDeviceLink();

    // Runs the event loop until `done` or `ms` passed; true when done.
    bool RunUntil(const std::function<bool()>& done, int ms);
    // The transfer protocol of the device (kSimpleProtocol or kModuleProtocol).
    int ProtocolOf(int id);
    // Uploads the device's image (progress on `err`) by the protocol given, or by the one the
    // device names when none is given; the result code, and the image when it is 0.
    int Upload(int id, std::ostream& err, std::unique_ptr<TEEROM>& image, int protocol = 0);
    // Downloads the image by the protocol given; the result code.
    int Download(int id, int protocol, TEEROM& image, std::ostream& err);

    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<TDevsimProcess> sim;
    TQtEventLoop loop;
    std::unique_ptr<TQtSerialPort> serial;
    std::unique_ptr<TKAVNETPort> port;
    std::unique_ptr<TNetBuffer> queue;
    std::unique_ptr<TTransfers> transfers;
};

} // namespace kamdex::cli
#endif
