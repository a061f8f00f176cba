/*
 * Opens one document and runs its model's plausibility check. It prints either the no-errors text
 * with exit code 0 or each finding on its own line with exit code 1.
 */
#include "cli/verbs.h"
#include "devices/io_texts.h"
#include "image/filter_document.h"

#include <ostream>

namespace kamdex::cli {

namespace {

int RunCheck(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    const auto filter = OpenDocument(args.Positional()[0], c.ui);
    std::vector<std::string> findings;
    // Findings are appended to the vector, so an empty vector after the call means the document
    // passed.
    filter->CheckPlausibility(findings);
    if (findings.empty()) {
        c.out << kNoErrorsFound << '\n';
        return 0;
    }
    for (const std::string& line : findings)
        c.out << line << '\n';
    return 1;
}

} // namespace

TVerb CheckVerb()
{
    return {"check", "check FILE", "check a document's data for consistency",
            "Runs the model's plausibility check (pin maps, encoder pins, outputs and the encoder\n"
            "simulation of the I/O-mapped models) and prints its findings, one a line, or \"Keine\n"
            "Fehler gefunden\". Exit code 1 when there are findings. Models without a check of their\n"
            "own have nothing to find.",
            {}, RunCheck};
}

} // namespace kamdex::cli
