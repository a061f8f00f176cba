#include "cli/verbs.h"

#include "base/error.h"
#include "base/format.h"
#include "cli/platform_missing.h"
#include "cli/verb_device_link.h"

#include <ostream>

#ifdef KAMDEX_WITH_PLATFORM
#include "cli/backup_time.h"
#include "cli/network_scan.h"
#include "image/backup_name.h"
#include "image/device_table.h"
#endif

namespace kamdex::cli {

namespace {

#ifdef KAMDEX_WITH_PLATFORM

struct TFoundDevice {
    int id;
    int deviceIndex;    // 0 when a device on a direct line did not name its type
};

std::vector<TFoundDevice> FoundDevices(const TNetworkScan& scan)
{
    // A device on a direct line answered the probe: it is there even when it kept its type back.
    if (scan.direct)
        return {{0, scan.devices[0]}};
    std::vector<TFoundDevice> found;
    for (int id = 0; id < 16; ++id)
        if (const int index = scan.devices[static_cast<size_t>(id)]; index != 0)
            found.push_back({id, index});
    return found;
}

// Reads one device and writes its document into `dir` under a name of its own; the path, or a
// KamdexError with the reason the device has no backup.
std::string BackUpDevice(TCliDeviceLink& link, const TFoundDevice& device, int typeResult, const std::string& dir,
                         std::ostream& err)
{
    if (device.deviceIndex == 0)
        throw KamdexError(ResultText(typeResult));
    const std::tm start = BackupTime();
    std::unique_ptr<TEEROM> image;
    const int code = link.Upload(device.id, err, image);
    if (code != result::Ok || !image)
        throw KamdexError(ResultText(code));
    return SaveAsNewDocument(*image, dir, DeviceBackupStem(device.id, LongName(device.deviceIndex), start));
}

int RunBackup(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    const std::string dir = args.Positional().front();
    // The folder is made when missing; a file in its place is refused before any port is opened.
    if (const auto problem = MakeBackupFolder(dir))
        throw KamdexError(*problem);
    // A time for the names that is no time is refused before the port is opened.
    BackupTime();
    TCliDeviceLink link(args, c.ui);
    const TNetworkScan scan = ScanNetwork(link);
    const std::vector<TFoundDevice> found = FoundDevices(scan);
    if (found.empty())
        throw KamdexError("no device answers behind the network adapter (IDs 0 .. 15); nothing was read");
    int failed = 0;
    for (const TFoundDevice& device : found) {
        const std::string_view model = device.deviceIndex == 0 ? "-" : LongName(device.deviceIndex);
        std::string result;
        try {
            result = BackUpDevice(link, device, scan.directResult, dir, c.err);
        } catch (const KamdexError& e) {
            result = "failed: ";
            result += e.what();
            ++failed;
        }
        // One line as each device is done, for a script that follows a long backup.
        c.out << "ID " << device.id << '\t' << model << '\t' << result << std::endl;
    }
    c.err << Sprintf("%d device(s) found, %d backed up, %d failed\n", static_cast<int>(found.size()),
                     static_cast<int>(found.size()) - failed, failed);
    return failed == 0 ? 0 : 1;
}

#else

int RunBackup(const TArgs& args, TContext&)
{
    RequirePositional(args, 1);
    throw KamdexError(std::string(kNoSerialService));
}

#endif

} // namespace

TVerb BackupVerb()
{
    return {"backup", "backup [--port NAME|PATH|sim] [--sim OPTIONS] DIR",
            "read every device on the line into documents in a folder",
            "Finds the devices as scan does (through the network adapter IDs 0 .. 15; a device attached\n"
            "directly is ID 0), then reads each one's memory as upload does, showing the progress on stderr,\n"
            "and writes its document and module files into DIR (made when missing; a file named DIR is\n"
            "refused before the port is opened) as\n"
            "  ID<n>-<model>-YYYYMMDD-HHMMSS.KDX\n"
            "with the model as the device table names it, every character but the letters A-Z a-z, the\n"
            "digits and '-' replaced by '_' (\"QARN 2000\" gives QARN_2000), and the local time the device's\n"
            "upload started. Nothing is overwritten: when DIR holds a file of that name with any extension\n"
            "(the document, its .M01 ... module files, a settings or info file) or a save's hidden journal or\n"
            "temporary (.NAME.*), the name takes -2, -3, ... before .KDX.\n"
            "Prints one line per device found, as soon as it is done: ID, tab, model, tab, and the path\n"
            "written or \"failed: \" with the reason; a failed device does not stop the others. The count of\n"
            "devices found, backed up and failed goes to stderr last. Exits with code 1 when any device\n"
            "failed, when none was found, when nothing answers on the port, or when the line goes away during\n"
            "the scan (then nothing is read); 0 otherwise. KAMDEX_BACKUP_TIME=YYYYMMDD-HHMMSS in the\n"
            "environment names the backups after that time instead of the clock's. --port defaults to sim\n"
            "(a kamdex-devsim started with --sim, e.g. --sim \"--adapter --ids 1,3\").",
            {"port", "sim"}, RunBackup};
}

} // namespace kamdex::cli
