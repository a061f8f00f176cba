/*
 * Implements the import verb. It opens FILE's document and hands the filter, FILE's path, the CSV
 * path, the user interaction and the output path to ImportCsv. The text ImportCsv returns is
 * printed. Import errors propagate from ImportCsv as exceptions, so nothing is printed for them
 * here.
 */
#include "cli/verbs.h"
#include "devices/csv_import.h"
#include "image/filter_document.h"

#include <ostream>

namespace kamdex::cli {

namespace {

int RunImport(const TArgs& args, TContext& c)
{
    RequirePositional(args, 2);
    const std::string& path = args.Positional()[0];
    const auto filter = OpenDocument(path, c.ui);
    // Without -o an empty output path is passed, and ImportCsv decides the target; the help text
    // gives "import.kdx" beside FILE as that default.
    c.out << ImportCsv(*filter, path, args.Positional()[1], c.ui, args.OutPath().value_or("")) << '\n';
    return 0;
}

} // namespace

TVerb ImportVerb()
{
    return {"import", "import FILE CSV [-o OUT]", "turn a comma-separated file into a copy of a document",
            "Takes FILE's configuration and turning directions, replaces its cams, dead times, names,\n"
            "logic records and analog values by the AngleAngleCam, AngleTimeCam, ITC, OutputName and\n"
            "TurnDirectionInfo lines of CSV and writes the image files (no settings file) to OUT, by\n"
            "default \"import.kdx\" beside FILE. FILE stays as it is. Output numbers are model rows as\n"
            "export writes them; ITC values are taken as they are, in the export's unit, also after\n"
            "a \"Timebase DTC (µs)\" line of \"100 µs\". Lines the document cannot hold (names it does not\n"
            "store, directions without direction outputs) are listed on stderr; a malformed number,\n"
            "a CSV that cannot be read or a model without a filter of its own (its records are kept\n"
            "as they are) ends the import without writing. Prints the path written.",
            {}, RunImport};
}

} // namespace kamdex::cli
