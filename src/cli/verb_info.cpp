/*
 * Implements the info verb. It loads the document's raw image and reads the software version from
 * byte 0 and the type code from byte 1. The type code is mapped to a device-table index, which
 * gives the names and the supported flag. Per-module sizes come from a copy whose selected module
 * is changed. A filter is then built from a second copy to report its class, its capacity and its
 * info line.
 */
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "cli/verbs.h"
#include "image/device_table.h"
#include "image/document_file.h"
#include "image/filter_factory.h"

#include <ostream>

namespace kamdex::cli {

namespace {

int RunInfo(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    const std::string& path = args.Positional()[0];
    const auto image = LoadDocumentImage(path, c.ui);
    // The type code is read straight from the image and not through a filter, so info also
    // describes documents of models that have no filter of their own.
    const int typeCode = image->GetByte(1);
    const int index = TypeCodeToIndex(typeCode);
    // The high nibble is the major number and the low nibble the minor number: 0x12 prints "1.2".
    const int version = image->GetByte(0);

    c.out << "path: " << path << '\n'
          << "type code: " << typeCode << '\n'
          << "device index: " << index << '\n'
          << "long name: " << LongName(index) << '\n'
          << "short name: " << ShortName(index) << '\n'
          << "supported: " << (IsSupportedDevice(index) ? "yes" : "no") << '\n'
          << "software version: " << (version >> 4) << '.' << (version & 0x0F) << '\n'
          << "modules: " << image->ModuleCount() << '\n';
    // SelectModule changes which module the sizes describe, so a copy is walked and *image stays
    // as loaded for the filter below.
    TEEROM view(*image);
    for (int m = 0; m < view.ModuleCount(); ++m) {
        view.SelectModule(m);
        c.out << Sprintf("module %d size: %d\n", m, view.Size())
              << Sprintf("module %d real used size: %d\n", m, view.RealUsedSize())
              << Sprintf("module %d image size for type: %d\n", m, view.ImageSizeForType());
    }
    // The filter only describes the document here: invalid records are kept quietly.
    TScriptedUserInteraction quiet({Answer::Ok});
    // FilterFromImage takes ownership of its image, so it gets a fresh copy; the scripted
    // interaction answers every question with Ok, so no prompt can stop the listing.
    const auto filter = TFilterTool::FilterFromImage(std::make_unique<TEEROM>(*image), quiet);
    c.out << "filter: " << filter->ClassName() << '\n'
          << Sprintf("capacity: %dx%d\n", filter->ProgramCount(), filter->OutputCapacity())
          << "infoline: " << filter->InfoLine() << '\n';
    return 0;
}

} // namespace

TVerb InfoVerb()
{
    return {"info", "info FILE", "show the device model and the image sizes of a document",
            "Prints one \"key: value\" a line: path, type code, device index, long and short name,\n"
            "whether the model is supported, software version, module count, and per module its\n"
            "size, real used size and the size the model's length rule gives (-1: own rule); then\n"
            "the filter class, the model's capacity (programs x outputs) and the filter's info line.",
            {}, RunInfo};
}

} // namespace kamdex::cli
