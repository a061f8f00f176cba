/*
 * Shows or replaces the cams of one output of one program. The document is opened only after the
 * file, --program and --output are present and --set comes with -o. The program and output must be
 * valid for the model before they are selected. Without --set, the selected output's cam text is
 * printed. With --set, the output's cam list gets the document's position range and angle-time
 * permission, the text is parsed, and the result is printed. The document is saved only when no
 * hint or error text is left.
 */
#include "base/error.h"
#include "cli/verbs.h"
#include "image/filter_document.h"
#include "model/texts.h"

#include <optional>
#include <ostream>

namespace kamdex::cli {

namespace {

int RunCams(const TArgs& args, TContext& c)
{
    const auto program = args.Number("program");
    const auto output = args.Number("output");
    // All three are checked before any file is touched, so a missing one never opens the document.
    if (args.Positional().size() != 1 || !program || !output)
        throw TUsageError{"FILE, --program P and --output O are needed"};
    const auto text = args.Value("set");
    const auto out = args.OutPath();
    // Refused before the document is opened.
    if (text && !out)
        throw TUsageError{"--set needs -o OUT"};

    const auto filter = OpenDocument(args.Positional()[0], c.ui);
    const int p = static_cast<int>(*program);
    const int o = static_cast<int>(*output);
    if (!filter->IsValidProgram(p) || !filter->IsValidOutput(o))
        throw KamdexError("program " + std::to_string(p) + ", output " + std::to_string(o) + " is not in the model ("
                          + std::to_string(filter->ProgramCount()) + " programs, "
                          + std::to_string(filter->OutputCapacity()) + " outputs)");
    filter->SelectProgram(p);
    filter->SelectOutput(o);
    if (!text) {
        c.out << filter->GetCamText() << '\n';
        return 0;
    }
    // A channel the model does not use as an output gets no cams: the message goes to stderr,
    // nothing is saved and the exit code is 1.
    if (!filter->IsOutput(o)) {
        c.err << kCamOnInput << '\n';
        return 1;
    }
    // As the data grid edits: positions below the position range, angle-time cams only where the
    // output allows them.
    TCamList& list = filter->OutputAt(p, o)->CamList();
    // Both limits must be in place before SetCamText, because the parse checks the positions and
    // cam kinds against them.
    list.SetMaxPosition(filter->GetPositionRange());
    list.SetAngleTimeAllowed(filter->AngleTimeAllowed(o));
    filter->SetCamText(*text);
    // A hint takes precedence, so when both are set only the hint is reported.
    const std::string problem = !list.Hint().empty() ? list.Hint() : list.ErrorText();
    // Printed even when the text failed, so the user sees how it was read.
    c.out << filter->GetCamText() << '\n';
    if (!problem.empty()) {
        c.err << problem << '\n';
        return 1;
    }
    // A failed save turns into exit code 1.
    return SaveDocument(*filter, *out) ? 0 : 1;
}

} // namespace

TVerb CamsVerb()
{
    return {"cams", "cams FILE --program P --output O [--set TEXT -o OUT]", "show or set the cams of an output",
            "Prints the cam text of output O (from 1) in program P (from 0). With --set the text\n"
            "replaces the output's cams as the data grid does: positions must lie below the position\n"
            "range, angle-time cams only on outputs that allow them. The resulting cam text is\n"
            "printed; when the parser leaves a hint or an error text it goes to stderr, nothing is\n"
            "saved and the exit code is 1. Otherwise the document is saved to OUT.",
            {"program", "output", "set"}, RunCams};
}

} // namespace kamdex::cli
