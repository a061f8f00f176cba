/*
 * Implements the transfer verb, which copies programs from document A into a copy of document B
 * and saves that copy to -o OUT. The arguments, the OUT-versus-B check and --what are all checked
 * before either document is opened. A TDataTransfer built from both filters and captions runs
 * inside the target's Edit. Its log is printed whether or not it succeeded, and only a successful
 * run is saved, so B's own file is never written.
 */
#include "cli/verbs.h"
#include "document/data_transfer.h"
#include "document/document.h"

#include <filesystem>
#include <ostream>

namespace kamdex::cli {

namespace {

TTransferContent ContentOf(const std::string& what)
{
    // "all" on its own returns the default content. It is not one of the list words, so "all,cams"
    // is refused.
    if (what == "all")
        return {};
    // Every flag starts off, and each listed word turns one on. Repeating a word changes nothing.
    TTransferContent content{false, false, false, false, false};
    size_t start = 0;
    // Using <= lets an empty trailing piece be examined. An empty string or a trailing comma, as
    // in "cams,", therefore yields an empty word and throws.
    while (start <= what.size()) {
        // min clamps npos to the end of the string. For "cams,logic" the first word is "cams" and
        // start becomes 5; the next find gives npos, clamped to 10, so the word is "logic" and
        // start becomes 11, which ends the loop.
        const size_t comma = std::min(what.find(',', start), what.size());
        const std::string word = what.substr(start, comma - start);
        if (word == "cams")
            content.cams = true;
        else if (word == "deadtimes")
            content.deadTimes = true;
        else if (word == "directions")
            content.directions = true;
        else if (word == "logic")
            content.logic = true;
        else if (word == "names")
            content.names = true;
        else
            throw TUsageError{"--what: \"" + word + "\" is none of all, cams, deadtimes, directions, logic, names"};
        start = comma + 1;
    }
    return content;
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    // weakly_canonical normalises the paths without requiring them to exist, so "./x" and "x"
    // compare equal. The error_code overload keeps it from throwing.
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

int RunTransfer(const TArgs& args, TContext& c)
{
    RequirePositional(args, 2);
    const auto out = args.OutPath();
    if (!out)
        throw TUsageError{"-o OUT is needed"};
    if (SameFile(*out, args.Positional()[1]))
        throw TUsageError{"OUT must be another file than B: B is never changed"};
    const TTransferContent content = ContentOf(args.Value("what").value_or("all"));
    const auto source = TDocument::Open(args.Positional()[0], c.ui);
    const auto target = TDocument::Open(args.Positional()[1], c.ui);
    TDataTransfer transfer({source->Filter(), source->Caption()}, {target->Filter(), target->Caption()}, c.ui);
    transfer.SetContent(content);
    bool copied = false;
    // The lambda ignores its filter argument because the transfer already holds the target's
    // filter. Running it inside Edit files the change as a Filter change of the target.
    target->Edit(TDocumentChange::Filter, [&](TQarnFilter&) { copied = transfer.Run(); });
    for (const std::string& line : transfer.Log())
        c.out << line << '\n';
    // A failed transfer returns 1 after its log has been printed, and nothing is saved.
    if (!copied)
        return 1;
    return target->SaveAs(*out) ? 0 : 1;
}

} // namespace

TVerb TransferVerb()
{
    return {"transfer", "transfer A B [--what LIST] -o OUT",
            "copy the programs of one document into an empty one",
            "Copies the programs of A into a copy of B, as the data transfer window does, and saves\n"
            "the copy to OUT (B itself is never changed). B must hold no records and have the\n"
            "position range of A; otherwise the reason is printed, nothing is written and the exit\n"
            "code is 1. Programs and outputs beyond B's are left out. What B has no records for is\n"
            "not copied and is listed. The log of the transfer is printed.\n"
            "--what LIST  what is copied besides the programs, a comma-separated list of:\n"
            "             cams        the cams of every output\n"
            "             deadtimes   the dead times, per output or per block of eight\n"
            "             directions  the turn direction of every output\n"
            "             logic       the logic records\n"
            "             names       the output names\n"
            "             all         everything above (the default)",
            {"what"}, RunTransfer};
}

} // namespace kamdex::cli
