/*
 * Implements the set verb, which changes configuration parameters of a document and saves the
 * result to -o OUT. The assignments are applied in order. Each one first names a parameter by
 * caption, then passes the changeability check and AcceptParamValue before its text is set. The
 * first refused assignment returns 1 before SaveDocument is reached, so nothing is written even if
 * earlier assignments were already applied in memory. ParamOfCaption adds a trimmed-caption
 * fallback on top of the exact lookup.
 */
#include "base/error.h"
#include "base/text.h"
#include "cli/verbs.h"
#include "image/filter_document.h"
#include "image/texts.h"

#include <ostream>

namespace kamdex::cli {

namespace {

// The parameter of a caption: exact, or, when that finds none, the one caption that matches
// with trailing white space trimmed ("Nullverschiebung" for "Nullverschiebung ").
int ParamOfCaption(const std::string& caption)
{
    // The exact lookup is tried first. Only its KamdexError starts the trimmed search.
    try {
        return ParamIdOfCaption(caption);
    } catch (const KamdexError&) {
        int found = -1;
        for (int id = 0; id < kParamCount; ++id)
            if (Trim(ParamCaption(id)) == Trim(caption)) {
                // A second trimmed match rethrows the exact lookup's error, so an ambiguous
                // caption is never resolved by picking one of the matches.
                if (found >= 0)
                    throw;
                found = id;
            }
        // With no trimmed match at all, the original error is rethrown unchanged.
        if (found < 0)
            throw;
        return found;
    }
}

int RunSet(const TArgs& args, TContext& c)
{
    if (args.Positional().size() < 2)
        throw TUsageError{"a file and at least one CAPTION=VALUE are needed"};
    const auto out = args.OutPath();
    if (!out)
        throw TUsageError{"-o OUT is needed"};
    const auto filter = OpenDocument(args.Positional()[0], c.ui);
    for (size_t i = 1; i < args.Positional().size(); ++i) {
        const std::string& assignment = args.Positional()[i];
        // The split is at the first '=', so the value may itself hold '=': "A=b=c" gives caption
        // "A" and value "b=c".
        const size_t eq = assignment.find('=');
        if (eq == std::string::npos)
            throw TUsageError{"\"" + assignment + "\" is no CAPTION=VALUE"};
        const int id = ParamOfCaption(assignment.substr(0, eq));
        const std::string value = assignment.substr(eq + 1);
        const TConfigParamProps props = filter->GetParamProps(id);
        // A read-only parameter is still changeable when it is a pick list. An unavailable one
        // never is.
        if (!props.Available || (props.ReadOnly && !props.IsPickList())) {
            c.err << "kamdex-cli set: \"" << ParamCaption(id) << "\" cannot be changed in this document\n";
            return 1;
        }
        const TParamAcceptance acceptance = AcceptParamValue(props, value);
        if (!acceptance.accepted) {
            c.err << acceptance.message << '\n';
            return 1;
        }
        // An accepted value may still carry a message, such as the in-range note, and that message
        // goes to stdout.
        if (!acceptance.message.empty())
            c.out << acceptance.message << '\n';
        // The value is stored as the typed text, not as a converted number.
        filter->SetParamText(id, value);
    }
    // The exit code depends only on whether the save succeeded.
    return SaveDocument(*filter, *out) ? 0 : 1;
}

} // namespace

TVerb SetVerb()
{
    return {"set", "set FILE CAPTION=VALUE... -o OUT", "change configuration parameters and save",
            "Each CAPTION=VALUE goes through the configuration page's rule: a pick-list value, or a\n"
            "value of a parameter whose range is a single number, is taken as typed; any other value\n"
            "must be a number in the parameter's range (\"... in Range ...\" is printed). A refused\n"
            "value prints \"... NOT in Range ...\" on stderr and nothing is saved (exit 1), as does a\n"
            "parameter the document cannot change. Captions are matched exactly; a caption with a\n"
            "trailing blank (\"Nullverschiebung \") is also found without it when that is unambiguous.\n"
            "The document is saved to OUT (\".template\": without the settings file).",
            {}, RunSet};
}

} // namespace kamdex::cli
