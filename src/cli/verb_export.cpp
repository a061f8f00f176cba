/*
 * Implements the export verb. It opens the document through its filter and writes it as
 * comma-separated lines with ExportCsv. The target is the -o path or the document path with its
 * extension replaced. The success text is printed with that target.
 */
#include "base/format.h"
#include "cli/verbs.h"
#include "devices/csv_export.h"
#include "devices/csv_texts.h"
#include "image/filter_document.h"

#include <filesystem>
#include <ostream>

namespace kamdex::cli {

namespace {

int RunExport(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    const std::string& path = args.Positional()[0];
    const auto filter = OpenDocument(path, c.ui);
    // replace_extension turns "dir/job.kdx" into "dir/job.CSV" and appends ".CSV" to a path
    // without an extension.
    const std::string target = args.OutPath().value_or(std::filesystem::path(path).replace_extension(".CSV").string());
    ExportCsv(target, *filter);
    c.out << Sprintf(kCsvExported, target) << '\n';
    return 0;
}

} // namespace

TVerb ExportVerb()
{
    return {"export", "export FILE [-o CSV]", "write a document as a comma-separated file",
            "Writes the configuration, turning directions, dead times, output names, cams, logic\n"
            "records and analog values of FILE as comma-separated lines (ISO-8859-1, CR LF) to CSV,\n"
            "by default FILE with the extension \".CSV\", and prints the success text.",
            {}, RunExport};
}

} // namespace kamdex::cli
