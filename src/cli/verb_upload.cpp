/*
 * Implements the upload verb, which reads a device's memory over the CLI device link into an image
 * and writes it to the -o path. Only -o is accepted, with no positional arguments. The device ID
 * comes from DeviceIdOf. Upload reports its progress to stderr. Without the platform build, the
 * verb only raises the missing-serial-service error.
 */
#include "cli/verbs.h"

#include "base/error.h"
#include "cli/platform_missing.h"
#include "cli/verb_device_link.h"

#include <ostream>

namespace kamdex::cli {

namespace {

#ifdef KAMDEX_WITH_PLATFORM
int RunUpload(const TArgs& args, TContext& c)
{
    const auto out = args.OutPath();
    if (!out || !args.Positional().empty())
        throw TUsageError{"-o FILE is needed, and nothing else"};
    const int id = DeviceIdOf(args);
    TCliDeviceLink link(args, c.ui);
    std::unique_ptr<TEEROM> image;
    const int code = link.Upload(id, c.err, image);
    // Success needs both an Ok code and an image. Otherwise the code's text goes to stderr and
    // nothing is saved.
    if (code != result::Ok || !image) {
        c.err << ResultText(code) << '\n';
        return 1;
    }
    image->SaveToFile(*out);
    // The path is printed only after SaveToFile has returned.
    c.out << *out << '\n';
    return 0;
}
#else
int RunUpload(const TArgs&, TContext&)
{
    throw KamdexError(std::string(kNoSerialService));
}
#endif

} // namespace

TVerb UploadVerb()
{
    return {"upload", "upload [--port NAME|PATH|sim] [--sim OPTIONS] [--id N] -o FILE",
            "read a device's memory into a document file",
            "Asks the device (ID N, default 0) which transfer protocol it uses, reads its memory with\n"
            "that protocol, showing the progress on stderr, and writes the document and its module\n"
            "files (each written safely). Prints the path; a failed upload prints the result text\n"
            "and exits with code 1, writing nothing (a device that sends no image byte ends with\n"
            "\"EEROM-Länge ist falsch\"). On a line where neither a device nor the network adapter\n"
            "answered, nothing is sent: the line's state (\"No device\") goes to stderr, exit code 1.\n"
            "--port defaults to sim (a kamdex-devsim started with --sim).",
            {"port", "sim", "id"}, RunUpload};
}

} // namespace kamdex::cli
