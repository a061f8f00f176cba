/*
 * Implements the errors verb. Without an argument it prints the whole device error table. With one
 * argument it parses that word strictly as a decimal number from 1 to 255 and prints its text. A
 * number without a text prints a note on stderr and exits with 1; more than one argument or a bad
 * number is a usage error.
 */
#include "cli/verbs.h"

#include "comm/device_errors.h"

#include <charconv>
#include <ostream>

namespace kamdex::cli {

namespace {

int RunErrors(const TArgs& args, TContext& c)
{
    if (args.Positional().size() > 1)
        throw TUsageError{"expected at most one error number"};
    if (args.Positional().empty()) {
        for (const TErrorType& e : DeviceErrorTable())
            c.out << e.number << '\t' << e.text << '\n';
        return 0;
    }
    const std::string& word = args.Positional().front();
    int number = 0;
    // from_chars must consume the whole word: "12x" stops at the x and is refused, and a leading
    // '+' or blank is not accepted by from_chars at all.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error != std::errc() || end != word.data() + word.size() || number < 1 || number > 255)
        throw TUsageError{"the error number must be 1 .. 255, not \"" + word + "\""};
    const std::string_view text = ErrorText(number);
    // An empty text is the only sign that the table has nothing for a number in range; this is
    // reported as exit code 1, not as a usage error.
    if (text.empty()) {
        c.err << "no text for error " << number << '\n';
        return 1;
    }
    c.out << number << '\t' << text << '\n';
    return 0;
}

} // namespace

TVerb ErrorsVerb()
{
    return {"errors", "errors [N]", "list the error numbers a controller reports, or the text of one",
            "Without N prints every error number with its text, one a line. With N (1 .. 255) prints\n"
            "that number's text; a number without a text exits with code 1.",
            {}, RunErrors};
}

} // namespace kamdex::cli
