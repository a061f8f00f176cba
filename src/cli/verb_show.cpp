/*
 * Implements the show verb, which prints a document's model as text: one block per program, then
 * the logic records, optionally limited to one program. ShowProgram selects each program and
 * output on the filter before it reads the cam text, dead times and direction, because those
 * getters take no program or output of their own. Analog values are read directly with
 * Output(program, a). A program that yields no lines prints nothing, not even its heading.
 */
#include "base/error.h"
#include "base/format.h"
#include "cli/verbs.h"
#include "image/filter_document.h"

#include <ostream>

namespace kamdex::cli {

namespace {

// An output has its own dead times when either of its two stored values, read through the output's
// dead-time object, differs from DeadTimeMin.
bool HasOwnDeadTimes(const TQarnFilter& f, int program, int output)
{
    const int object = f.DeadTimeIndex(output);
    return f.StoredDeadTime(program, object, 0) != f.DeadTimeMin()
           || f.StoredDeadTime(program, object, 1) != f.DeadTimeMin();
}

void ShowProgram(TQarnFilter& f, int program, std::ostream& out)
{
    std::vector<std::string> lines;
    // This selection has to come before SelectOutput and the getters below, which read from
    // whatever is currently selected.
    f.SelectProgram(program);
    for (int o = 1; o <= f.OutputCapacity(); ++o) {
        f.SelectOutput(o);
        const std::string cams = f.GetCamText();
        const std::string name = f.GetOutputName(o);
        // An output is skipped when it has no cams and no dead times of its own, and is either
        // outside program 0 or unnamed. Names therefore count only in program 0: a named output
        // without cams is shown in program 0 and skipped in program 2.
        if (cams.empty() && !HasOwnDeadTimes(f, program, o) && (program != 0 || name.empty()))
            continue;
        lines.push_back(Sprintf("output %s\tname=%s\tcams=%s\tdead times=%.1f/%.1f\tdirection=%s",
                                f.FormatPosition(o, 0), name, cams, f.GetDeadTime(0), f.GetDeadTime(1),
                                DirectionName(f.GetDirection())));
    }
    for (int a = 1; a <= f.OutputCapacity(); ++a) {
        const TOutput* output = f.Output(program, a);
        // Output may return null, and outputs with no analog values are skipped as well.
        if (!output || output->AnalogValues().empty())
            continue;
        std::string values;
        // Every value is followed by ';', so the line ends with one, as in "x=y;x=y;".
        for (const auto& line : output->AnalogValues())
            values += line + ";";
        lines.push_back(Sprintf("analog %d\t%s", a, values));
    }
    // The "program P" heading is written only when at least one line was collected.
    if (lines.empty())
        return;
    out << "program " << program << '\n';
    for (const auto& line : lines)
        out << line << '\n';
}

int RunShow(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    const auto filter = OpenDocument(args.Positional()[0], c.ui);
    const auto only = args.Number("program");
    // A --program outside the model is an error that names the valid range 0..ProgramCount()-1.
    if (only && !filter->IsValidProgram(static_cast<int>(*only)))
        throw KamdexError(Sprintf("program %d is not in the model (0..%d)", *only, filter->ProgramCount() - 1));
    for (int p = 0; p < filter->ProgramCount(); ++p)
        if (!only || *only == p)
            ShowProgram(*filter, p, c.out);
    // Logic records are printed after all programs and filtered by their own Program field.
    for (const auto& [key, record] : filter->LogicRecords())
        if (!only || *only == record.Program)
            c.out << "logic " << record.Program << '\t' << record.GetText() << '\n';
    return 0;
}

} // namespace

TVerb ShowVerb()
{
    return {"show", "show FILE [--program P]", "print a document's model as text",
            "For every program with data (or only program P): a line \"program P\", then one line per\n"
            "output with cams, dead times of its own or (program 0) a name:\n"
            "  output LABEL<tab>name=NAME<tab>cams=CAMS<tab>dead times=ON/OFF<tab>direction=DIR\n"
            "and one line per analog output with values: analog N<tab>x=y;x=y;...\n"
            "Then the logic records: logic PROGRAM<tab>TEXT.",
            {"program"}, RunShow};
}

} // namespace kamdex::cli
