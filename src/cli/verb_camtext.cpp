/*
 * Parses one cam line without any document. A stand-alone cam list gets the --max limit and the
 * angle-time permission, then the text. The five lines of the parser's report are printed, and the
 * exit code tells whether the line parsed without error.
 */
#include "cli/verbs.h"
#include "model/cam_list.h"

#include <limits>
#include <ostream>

namespace kamdex::cli {

namespace {

int RunCamText(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    // Without --max the cam list's own default limit is used.
    const long max = args.Number("max").value_or(TCamList::kDefaultMaxPosition);
    // Range is checked before the cast, so a negative or too-large value cannot wrap; -1 would
    // otherwise become 4294967295.
    if (max < 0 || max > static_cast<long>(std::numeric_limits<uint32_t>::max()))
        throw TUsageError{"option --max needs a value from 0 to 4294967295"};
    TCamList list;
    list.SetMaxPosition(static_cast<uint32_t>(max));
    // Angle-time cams are allowed unless the flag is given.
    list.SetAngleTimeAllowed(!args.Flag("no-angle-time"));
    list.SetText(args.Positional()[0]);
    c.out << "text: " << list.GetText() << '\n'
          << "hint: " << list.Hint() << '\n'
          << "error: " << list.ErrorText() << '\n'
          << "errors: " << list.ErrorCount() << '\n'
          << "position: " << list.ErrorPosition() << '\n';
    // A hint alone does not fail the line; any syntax error or non-empty error text gives exit
    // code 1.
    return list.ErrorCount() == 0 && list.ErrorText().empty() ? 0 : 1;
}

} // namespace

TVerb CamTextVerb()
{
    return {"camtext", "camtext [--max N] [--no-angle-time] TEXT",
            "parse a cam line and show the cams, the hint and the error report",
            "TEXT is one cam line as typed in the program window, e.g. \"10-20;100#250;period 3,0,90,10\".\n"
            "Prints \"text: \" with the cams as the program writes them, then \"hint: \", \"error: \",\n"
            "\"errors: \" (syntax errors) and \"position: \" (character of the last syntax error).\n"
            "--max N           positions must lie below N (default 16777215)\n"
            "--no-angle-time   refuse angle-time cams (\"#\" and \"<...>\")\n"
            "Exit code 0 when the line has no error, 1 otherwise.",
            {"max"}, RunCamText};
}

} // namespace kamdex::cli
