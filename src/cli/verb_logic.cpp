/*
 * Implements the logic verb: it parses its one argument as a logic record and prints the record's
 * display text. A parse failure leaves CreateFromText as an exception, which gives the stderr
 * message and the exit code 1.
 */
#include "cli/verbs.h"
#include "model/logic_record.h"

#include <ostream>

namespace kamdex::cli {

namespace {

int RunLogic(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    // The text is printed only after a successful parse, so nothing reaches stdout for invalid
    // input.
    c.out << TLogicRecord::CreateFromText(args.Positional()[0]).GetText() << '\n';
    return 0;
}

} // namespace

TVerb LogicVerb()
{
    return {"logic", "logic TEXT", "parse a logic record and show its display text",
            "TEXT is one logic record, e.g. \"/A5 = E2 AND NOT M3, Steigend, 20\". Prints the record as\n"
            "the logic editor lists it. A text that is no record prints the parser's message on stderr\n"
            "and exits with code 1.",
            {}, RunLogic};
}

} // namespace kamdex::cli
