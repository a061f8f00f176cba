/*
 * Implements the new verb. It resolves the model name to a device-table index and refuses an
 * existing output unless --force is given. It gathers --records, --outputs and --modules into the
 * options for NewDocumentImage. The new image is wrapped in a filter named after the output path,
 * and the filter is saved. The summary is printed only after a successful save; a failed save
 * returns 1.
 */
#include "base/error.h"
#include "base/format.h"
#include "cli/verbs.h"
#include "devices/new_document.h"
#include "image/device_table.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace kamdex::cli {

namespace {

// "16,16,8": the pins of each module.
std::vector<int> ModulePins(const std::string& text)
{
    std::vector<int> pins;
    size_t start = 0;
    // The loop runs while start <= size, so the text after the last comma is always parsed:
    // "16,16,8" gives fields "16", "16", "8" and stops with start 8 past size 7, while "16," gives
    // a last empty field that ParseParamNumber judges.
    while (start <= text.size()) {
        // find returns npos after the last comma; clamping it to the size makes the last field run
        // to the end of the text.
        const size_t comma = std::min(text.find(',', start), text.size());
        const int64_t n = ParseParamNumber(std::string_view(text).substr(start, comma - start));
        if (n == kInvalidNumber)
            throw TUsageError{"--modules takes the pins of each module, e.g. 16,16,8"};
        // Values are clamped to -1 .. 1000 before narrowing to int, so a huge number cannot
        // overflow: 5000 becomes 1000, and whether a model accepts that is left to
        // NewDocumentImage.
        pins.push_back(static_cast<int>(std::clamp<int64_t>(n, -1, 1000)));
        start = comma + 1;
    }
    return pins;
}

int RunNew(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    const auto out = args.OutPath();
    if (!out)
        throw TUsageError{"-o FILE is needed"};
    const std::string& name = args.Positional()[0];
    // Both long and short table names are matched; an unknown name is a usage error before any
    // file is touched.
    const auto index = DeviceIndexByName(name);
    if (!index)
        throw TUsageError{"no model is called \"" + name + "\"; the names are those kamdex-cli info shows"};
    // Checked before anything is built; with --force the existing file is replaced by
    // SaveDocument.
    if (std::filesystem::exists(*out) && !args.Flag("force"))
        throw KamdexError(Sprintf("%s exists; --force replaces it", *out));
    TNewDocumentOptions options;
    // Options that are not given keep the defaults of TNewDocumentOptions, which the help
    // describes as the model's defaults.
    if (const auto records = args.Number("records"))
        options.records = static_cast<int>(*records);
    if (const auto outputs = args.Number("outputs"))
        options.outputs = static_cast<int>(*outputs);
    const auto modules = args.Value("modules");
    // Without --modules an empty pin list is passed, and the per-module layout is left to
    // NewDocumentImage.
    auto image = NewDocumentImage(*index, options, modules ? ModulePins(*modules) : std::vector<int>{});
    auto filter = TFilterTool::FilterFromImage(std::move(image), c.ui);
    filter->SetName(*out);
    if (!SaveDocument(*filter, *out))
        return 1;
    // The counts come from the filter built from the new image, so they show what the document
    // really holds and not the requested options.
    c.out << LongName(*index) << ": " << filter->RecordCount() << " records, " << filter->GetOutputs()
          << " outputs, " << filter->InfoLine() << '\n';
    return 0;
}

} // namespace

TVerb NewVerb()
{
    return {"new", "new MODEL -o FILE [--records N] [--outputs N] [--modules PINS,...] [--force]",
            "make a new document of a model",
            "MODEL is a long or short name of the device table (\"QARN 24\", \"Q 24\"). The document gets\n"
            "software version 1.0, an empty record area and an encoder with ranges the model accepts:\n"
            "base-format models an absolute parallel encoder of 1024 steps (QARN 7: SSI/DSI), the\n"
            "multiturn models 16 turns of 1024 steps, the eight-byte family SSI singleturn with 1024\n"
            "steps (the MT models SSI multiturn, 16 turns of 1024), QARN 32 absolute parallel with 1024.\n"
            "The I/O-mapped models get 48 pins, SSI singleturn with 1024 steps, bitwise dead times at\n"
            "100 us and no pin mapped (QARN 100 16 outputs, QARN 90 8, ZELVO 100 48); ZELVO 4 SSI\n"
            "singleturn, one turn, 64 outputs; ZELVO 80 absolute parallel, 16 outputs. QARN 2000 and\n"
            "QARN 200 get one image per module: --modules gives each module's pins (1..16, default\n"
            "16,16), each module's first pins (at most 8) are its outputs, --records is per module.\n"
            "--records takes a record count the model offers (the device's count, not the count shown\n"
            "with names stored), --outputs an output count of the model; without them the model's\n"
            "default is taken. An existing FILE is replaced only with --force. The settings file is\n"
            "written beside it. Prints the model, record count, outputs and info line.",
            {"records", "outputs", "modules"}, RunNew};
}

} // namespace kamdex::cli
