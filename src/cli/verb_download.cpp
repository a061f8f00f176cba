/*
 * Implements the download verb. It builds the document's image first, then opens a device link
 * and, if --backup is given, reads the device into a new document. It then asks the device's
 * transfer protocol, writes the image with it and, with --verify, reads the device back to
 * compare. The order matters: the image is built before the port is opened, the port must answer
 * before anything is sent, and the backup comes before the download. The protocol is asked once
 * and is reused for the read-back. Without the platform layers only the image is built, and then
 * the missing serial service is reported.
 */
#include "cli/verbs.h"

#include "base/error.h"
#include "base/format.h"
#include "comm/image_difference.h"
#include "cli/platform_missing.h"
#include "cli/verb_device_link.h"
#include "comm/transfer_texts.h"
#include "image/filter_document.h"

#include <ostream>

#ifdef KAMDEX_WITH_PLATFORM
#include "cli/backup_time.h"
#include "image/backup_name.h"
#endif

namespace kamdex::cli {

namespace {

// The image the document's model gives, built before anything is opened or sent.
TEEROM BuildImage(const std::string& path, IUserInteraction& ui)
{
    const auto filter = OpenDocument(path, ui);
    try {
        // Any exception from UpdateImage is rethrown as a KamdexError, so the user sees the
        // contradictory-image text followed by the underlying message.
        filter->UpdateImage();
    } catch (const std::exception& e) {
        throw KamdexError(std::string(kImageContradictory) + "\n" + e.what());
    }
    // An update can finish without throwing and still leave no image; that gets the same text,
    // without any detail.
    if (!filter->Image())
        throw KamdexError(std::string(kImageContradictory));
    // The image is returned by value, so the caller keeps it after the filter is destroyed at the
    // end of this function.
    return *filter->Image();
}

#ifdef KAMDEX_WITH_PLATFORM

// Uploads the device into a new document in `dir`; the path, or nothing after a failure, which
// has been reported on `err`.
std::optional<std::string> Backup(TCliDeviceLink& link, int id, const std::string& dir, std::ostream& err)
{
    std::unique_ptr<TEEROM> image;
    const int code = link.Upload(id, err, image);
    // An Ok code that delivers no image still counts as a failure, so the caller never saves an
    // empty backup.
    if (code != result::Ok || !image) {
        err << "backup: " << ResultText(code) << '\n';
        return std::nullopt;
    }
    // "backup-YYYYMMDD-HHMMSS.KDX" in local time, with a suffix when a file of that document exists.
    return SaveAsNewDocument(*image, dir, Sprintf("backup-%s", TimeStamp(BackupTime())));
}

// Reads the device back by the protocol of the download (a device that restarts after a module
// download may not answer the protocol question yet) and compares; false after a difference or a
// failed upload.
bool Verify(TCliDeviceLink& link, int id, const TEEROM& written, int protocol, TContext& c)
{
    // Only the module protocol compares and counts every module; any other protocol covers module
    // 0 alone, matching what the download writes under the simple protocol.
    const bool allModules = protocol == kModuleProtocol;
    std::unique_ptr<TEEROM> read;
    const int code = link.Upload(id, c.err, read, protocol);
    if (code != result::Ok || !read) {
        c.err << "verify: " << ResultText(code) << '\n';
        return false;
    }
    if (const auto d = FirstDifference(written, *read, allModules)) {
        // A negative byte marks an address that has a value on one side only and is printed as
        // "none"; any other value is printed as two upper-case hex digits, e.g. 10 as 0x0A.
        const auto byte = [](int b) { return b < 0 ? std::string("none") : Sprintf("0x%02X", b); };
        c.err << Sprintf("verify: module %d differs at address %d (0x%04X): written %s, read %s\n", d->module,
                         d->address, d->address, byte(d->written), byte(d->read));
        return false;
    }
    int bytes = 0;
    // With the module protocol, an image of three modules sums three WrittenLength values; with
    // any other protocol only module 0 is summed and one module is reported.
    const int modules = allModules ? written.ModuleCount() : 1;
    for (int m = 0; m < modules; ++m)
        bytes += WrittenLength(written, m, allModules);
    c.out << Sprintf("verified: %d module(s), %d bytes\n", modules, bytes);
    return true;
}

// Returns 0 on success and 1 when the backup, download or verify fails; usage and document errors
// leave as exceptions before the port is opened.
int RunDownload(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    const int id = DeviceIdOf(args);
    TEEROM image = BuildImage(args.Positional().front(), c.ui);
    // The backup folder is made before the link is opened, so a folder problem ends the run with
    // the port untouched and the device unchanged.
    const auto backupDir = args.Value("backup");
    if (backupDir)
        if (const auto problem = MakeBackupFolder(*backupDir))
            throw KamdexError("backup: " + *problem + "; the device was not changed");

    TCliDeviceLink link(args, c.ui);
    // Neither the backup, the protocol question nor the image goes to a line where nothing answered.
    link.port->RequireDeviceFunctions();
    if (backupDir) {
        std::optional<std::string> path;
        // A KamdexError from the backup is printed and handled like a failed backup: nothing is
        // downloaded and the exit code is 1. Other exceptions propagate.
        try {
            path = Backup(link, id, *backupDir, c.err);
        } catch (const KamdexError& e) {
            c.err << e.what() << '\n';
        }
        if (!path) {
            c.err << "the device was not changed\n";
            return 1;
        }
        c.out << "backup: " << *path << '\n';
    }
    // The protocol is asked only after a successful backup, and the same value drives the download
    // and the verify read-back.
    const int protocol = link.ProtocolOf(id);
    // The note only warns; the download goes on and writes module 0.
    if (protocol == kSimpleProtocol && image.ModuleCount() > 1)
        c.err << Sprintf("the device takes the simple protocol: only module 0 of %d modules is written\n",
                         image.ModuleCount());
    const int code = link.Download(id, protocol, image, c.err);
    if (code != result::Ok) {
        c.err << ResultText(code) << '\n';
        return 1;
    }
    // The result text goes to stdout only on success; a failure prints it on stderr instead.
    c.out << ResultText(code) << '\n';
    // Verify runs only with --verify and only after a download that returned Ok.
    if (args.Flag("verify") && !Verify(link, id, image, protocol, c))
        return 1;
    return 0;
}

#else

int RunDownload(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    // The image is still built, so a document that cannot become an image fails with its own error
    // before the missing-service error.
    BuildImage(args.Positional().front(), c.ui);
    throw KamdexError(std::string(kNoSerialService));
}

#endif

} // namespace

TVerb DownloadVerb()
{
    return {"download", "download [--port NAME|PATH|sim] [--sim OPTIONS] [--id N] [--backup DIR] [--verify] FILE",
            "write a document into a device's memory",
            "Opens FILE and builds its image through the model's filter (a model that cannot become an\n"
            "image is refused before the port is opened), asks the device (ID N, default 0) which\n"
            "transfer protocol it uses and writes the image with it, showing the progress on stderr.\n"
            "The simple protocol writes module 0 only (a note on stderr says so for a document with\n"
            "modules). Prints the result text; a failed download prints it on stderr and exits with\n"
            "code 1. On a line where neither a device nor the network adapter answered, nothing is\n"
            "sent: the line's state (\"No device\") goes to stderr, exit code 1.\n"
            "  --backup DIR  first read the device into a new document in DIR (created when missing),\n"
            "                named backup-YYYYMMDD-HHMMSS.KDX (-2, -3, ... when taken, as backup --help\n"
            "                says; nothing is overwritten), and print its path; when that fails the\n"
            "                device is not changed (exit code 1)\n"
            "  --verify      read the device back after the download and compare every byte written;\n"
            "                the first differing module and address go to stderr (exit code 1)\n"
            "--port defaults to sim (a kamdex-devsim started with --sim).",
            {"port", "sim", "id", "backup"}, RunDownload};
}

} // namespace kamdex::cli
