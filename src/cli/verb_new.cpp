#include "base/error.h"
#include "base/format.h"
#include "cli/verbs.h"
#include "devices/new_document.h"
#include "image/device_table.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"

#include <filesystem>
#include <ostream>

namespace kamdex::cli {

namespace {

int RunNew(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    const auto out = args.OutPath();
    if (!out)
        throw TUsageError{"-o FILE is needed"};
    const std::string& name = args.Positional()[0];
    const auto index = DeviceIndexByName(name);
    if (!index)
        throw TUsageError{"no model is called \"" + name + "\"; the names are those kamdex-cli info shows"};
    if (std::filesystem::exists(*out) && !args.Flag("force"))
        throw KamdexError(Sprintf("%s exists; --force replaces it", *out));
    TNewDocumentOptions options;
    if (const auto records = args.Number("records"))
        options.records = static_cast<int>(*records);
    if (const auto outputs = args.Number("outputs"))
        options.outputs = static_cast<int>(*outputs);
    auto filter = TFilterTool::FilterFromImage(NewDocumentImage(*index, options), c.ui);
    filter->SetName(*out);
    if (!SaveDocument(*filter, *out))
        return 1;
    c.out << LongName(*index) << ": " << filter->RecordCount() << " records, " << filter->GetOutputs()
          << " outputs, " << filter->InfoLine() << '\n';
    return 0;
}

} // namespace

TVerb NewVerb()
{
    return {"new", "new MODEL -o FILE [--records N] [--outputs N] [--force]", "make a new document of a model",
            "MODEL is a long or short name of the device table (\"QARN 24\", \"Q 24\"). The document gets\n"
            "software version 1.0, an empty record area and an encoder with ranges the model accepts:\n"
            "base-format models an absolute parallel encoder of 1024 steps (QARN 7: SSI/DSI), the\n"
            "multiturn models 16 turns of 1024 steps, the eight-byte family SSI singleturn with 1024\n"
            "steps (the MT models SSI multiturn, 16 turns of 1024), QARN 32 absolute parallel with 1024.\n"
            "--records takes a record count the model offers (the device's count, not the count shown\n"
            "with names stored), --outputs an output count of the model; without them the model's\n"
            "default is taken. An existing FILE is replaced only with --force. The settings file is\n"
            "written beside it. Prints the model, record count, outputs and info line.",
            {"records", "outputs"}, RunNew};
}

} // namespace kamdex::cli
