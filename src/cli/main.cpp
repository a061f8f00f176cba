/*
 * Runs one verb of the command-line tool. The words after the program name are checked in turn: no
 * word prints the overview to stderr with exit code 2, and help or version requests print to
 * stdout with exit code 0. Otherwise the first word is looked up by name among Verbs(). The rest
 * is parsed with that verb's value options plus "answer", a user interaction is built from --yes
 * and --answer, and the verb runs with stdout, stderr and that interaction. Its exceptions become
 * exit codes: 2 for usage mistakes and 1 for document or device failures and for internal errors.
 */
#include "base/error.h"
#include "cli/cli_user_interaction.h"
#include "cli/verbs.h"
#include "devices/device_filters.h"

#include <iostream>
#include <string>
#include <vector>

using namespace kamdex;
using namespace kamdex::cli;

namespace {

constexpr std::string_view kGlobalOptions =
    "Options of every verb:\n"
    "  --help            this verb's help\n"
    "  --yes             accept every question the verb asks (OK, Yes, Ignore)\n"
    "  --answer A,B,...  answer the questions in turn: ok, yes, no, cancel, abort, ignore\n"
    "  --                the end of the options: every word after it is an argument\n"
    "Without --yes or --answer, questions take the safe answer (Abort, No, Cancel).\n";

void PrintOverview(std::ostream& out)
{
    out << "kamdex-cli " << KAMDEX_VERSION << " - cam controller documents and devices\n\n"
        << "Usage: kamdex-cli VERB [ARGUMENTS] [OPTIONS]\n\nVerbs:\n";
    for (const auto& v : Verbs()) {
        std::string name(v.name);
        // Pads each name to at least 12 characters and always leaves two blanks after it, so
        // "scan" (4) becomes 12 wide and an 11-character name becomes 13.
        name.resize(std::max<size_t>(name.size() + 2, 12), ' ');
        out << "  " << name << v.summary << '\n';
    }
    out << "\n" << kGlobalOptions << "\nkamdex-cli VERB --help shows a verb's arguments.\n";
}

void PrintVerbHelp(std::ostream& out, const TVerb& verb)
{
    out << "Usage: kamdex-cli " << verb.usage << "\n\n" << verb.summary << "\n\n";
    if (!verb.help.empty())
        out << verb.help << "\n\n";
    out << kGlobalOptions;
}

} // namespace

int main(int argc, char** argv)
{
    RegisterDeviceFilters();
    // Starting at argv + 1 drops the program's own name, so words[0] is the verb.
    const std::vector<std::string> words(argv + 1, argv + argc);
    // Without a verb the call is a mistake: the overview goes where errors go.
    if (words.empty()) {
        PrintOverview(std::cerr);
        return 2;
    }
    if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        PrintOverview(std::cout);
        return 0;
    }
    if (words[0] == "--version") {
        std::cout << "kamdex-cli " << KAMDEX_VERSION << '\n';
        return 0;
    }
    const TVerb* verb = nullptr;
    // The loop does not stop at the first match, so if two verbs shared a name the later one would
    // run.
    for (const auto& v : Verbs())
        if (v.name == words[0])
            verb = &v;
    if (!verb) {
        std::cerr << "kamdex-cli: unknown verb \"" << words[0] << "\"; kamdex-cli --help lists the verbs\n";
        return 2;
    }
    try {
        auto options = verb->valueOptions;
        // Added for every verb, so each verb's parse reads a value after --answer without listing
        // it itself.
        options.insert("answer");
        const TArgs args(std::vector<std::string>(words.begin() + 1, words.end()), options);
        // This is checked before the user interaction is built, so a verb's help never reaches the
        // verb's own run function.
        if (args.Flag("help")) {
            PrintVerbHelp(std::cout, *verb);
            return 0;
        }
        // Without --answer an empty string is passed, which leaves no queued answers.
        TCliUserInteraction ui(std::cerr, args.Flag("yes"), args.Value("answer").value_or(""));
        TContext context{std::cout, std::cerr, ui};
        return verb->run(args, context);
    } catch (const TUsageError& e) {
        std::cerr << "kamdex-cli " << verb->name << ": " << e.text << "\nUsage: kamdex-cli "
                  << verb->usage << '\n';
        return 2;
    } catch (const KamdexError& e) {
        std::cerr << "kamdex-cli " << verb->name << ": " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "kamdex-cli " << verb->name << ": internal error: " << e.what() << '\n';
        return 1;
    }
}
