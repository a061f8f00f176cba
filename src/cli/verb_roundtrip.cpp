/*
 * Implements the roundtrip verb: it opens a document and saves it again to the -o path. Opening
 * goes through TRefusalWatch, which wraps c.ui or, with --keep-valid, a stderr interaction built
 * from --answer. The watch records whether the invalid-records question was refused. A KamdexError
 * while opening becomes exit code 2 only after such a refusal and is rethrown otherwise; a failed
 * save gives 1.
 */
#include "base/error.h"
#include "cli/cli_user_interaction.h"
#include "cli/verbs.h"
#include "image/filter_document.h"
#include "image/texts.h"

#include <ostream>

namespace kamdex::cli {

namespace {

// Passes everything on and notes whether the question about invalid records was refused.
class TRefusalWatch : public IUserInteraction {
public:
    // Only a reference is held, so the wrapped interaction must outlive the watch.
    explicit TRefusalWatch(IUserInteraction& inner) : inner_(inner) {}

    void Message(const std::string& text, MessageKind kind) override { inner_.Message(text, kind); }
    Answer Confirm(const std::string& text, Buttons buttons) override
    {
        const Answer answer = inner_.Confirm(text, buttons);
        // Only an Abort to a question whose text ends with kInvalidRecords sets the flag, and the
        // flag is never cleared; other aborts pass unmarked.
        if (answer == Answer::Abort && text.ends_with(kInvalidRecords))
            refused_ = true;
        return answer;
    }
    void Beep() override { inner_.Beep(); }
    void Status(const std::string& text) override { inner_.Status(text); }
    bool Refused() const { return refused_; }

private:
    IUserInteraction& inner_;
    bool refused_ = false;
};

// Kept apart from the save failure's 1, so a caller can tell a refused document from a failed
// write.
constexpr int kRefusedExitCode = 2;

int RunRoundtrip(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    const auto out = args.OutPath();
    if (!out)
        throw TUsageError{"-o OUT is needed"};
    // Built even without --keep-valid, so the reference the watch may hold stays valid for the
    // whole function.
    TCliUserInteraction keepValid(c.err, true, args.Value("answer").value_or(""));
    TRefusalWatch ui(args.Flag("keep-valid") ? keepValid : c.ui);
    std::unique_ptr<TQarnFilter> filter;
    try {
        filter = OpenDocument(args.Positional()[0], ui);
    } catch (const KamdexError& e) {
        // An error that was not caused by the refusal keeps its own handling further up.
        if (!ui.Refused())
            throw;
        c.err << "kamdex-cli roundtrip: " << e.what() << '\n';
        return kRefusedExitCode;
    }
    return SaveDocument(*filter, *out) ? 0 : 1;
}

} // namespace

TVerb RoundtripVerb()
{
    return {"roundtrip", "roundtrip FILE -o OUT [--keep-valid]", "open a document and save it again",
            "Opens FILE into the model of its device, turns the model back into an image and saves\n"
            "it to OUT. An image with invalid records is refused (the findings on stderr, exit 2)\n"
            "unless --keep-valid keeps the valid ones. Messages of the filter go to stderr.",
            {}, RunRoundtrip};
}

} // namespace kamdex::cli
