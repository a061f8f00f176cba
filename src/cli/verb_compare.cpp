/*
 * Compares two documents. Both files are opened, their filters and captions go to a file compare,
 * its log is printed line by line, and the exit code tells whether anything that matters differs.
 */
#include "cli/verbs.h"
#include "document/document.h"
#include "document/file_compare.h"

#include <ostream>

namespace kamdex::cli {

namespace {

int RunCompare(const TArgs& args, TContext& c)
{
    RequirePositional(args, 2);
    const auto a = TDocument::Open(args.Positional()[0], c.ui);
    const auto b = TDocument::Open(args.Positional()[1], c.ui);
    // A is the first side and B the second; swapping them changes which document's programs and
    // outputs are walked.
    TFileCompare compare({a->Filter(), a->Caption()}, {b->Filter(), b->Caption()});
    compare.Run();
    for (const std::string& line : compare.Log())
        c.out << line << '\n';
    // Either a differing configuration or at least one record difference gives 1; differences that
    // are only noted in the log give 0.
    return compare.ConfigurationDiffers() || compare.RecordDifferences() > 0 ? 1 : 0;
}

} // namespace

TVerb CompareVerb()
{
    return {"compare", "compare A B", "list the differences between two documents",
            "Compares the configuration of A and B, then, unless a parameter that matters differs,\n"
            "the cams and dead times of every program and output of A, and prints the list the\n"
            "window compare shows, one line each, ending with the number of differences. Software\n"
            "version, zero offset, net ID, language, last program and last axis are noted but do\n"
            "not stop the compare; header sum, version number, serial number and the field-bus\n"
            "mappings are not compared. A document is named by its file name up to the first \".\".\n"
            "Exit code 0 when the documents differ at most in the parameters that are only noted,\n"
            "1 when a parameter that matters, a cam or a dead time differs.",
            {}, RunCompare};
}

} // namespace kamdex::cli
