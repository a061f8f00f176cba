/*
 * Implements the params verb. It opens the document and walks the filter's ParameterList in its
 * order. For each parameter it prints the caption, the value text and the property words,
 * separated by tabs. Parameters that are not Available are skipped unless --all is given; then
 * they appear with the word "absent".
 */
#include "cli/verbs.h"
#include "image/filter_document.h"

#include <ostream>

namespace kamdex::cli {

namespace {

// The separator goes only between words, and an empty list gives an empty string; a leading empty
// word keeps text empty, so the next word gets no separator either.
std::string Join(const std::vector<std::string>& words, char separator)
{
    std::string text;
    for (const auto& w : words)
        text += (text.empty() ? "" : std::string(1, separator)) + w;
    return text;
}

// The properties as short words: ro/rw, pick=a|b, range=min..max, cat=N, hw/sw, rebuild.
std::string PropertyWords(const TConfigParamProps& p)
{
    // A pick list counts as editable even when ReadOnly is set, so such a parameter shows rw
    // together with its choices.
    const bool editable = !p.ReadOnly || p.IsPickList();
    std::vector<std::string> words;
    if (!p.Available)
        words.emplace_back("absent");
    words.emplace_back(editable ? "rw" : "ro");
    // A pick list takes precedence over a range; a range appears only for an editable parameter
    // that is not a pick list, so a read-only number shows neither, e.g. "ro cat=3 sw".
    if (p.IsPickList())
        words.push_back("pick=" + Join(p.Choices, '|'));
    else if (editable)
        words.push_back("range=" + std::to_string(p.Minimum) + ".." + std::to_string(p.Maximum));
    // A full line of words could read "rw range=0..255 cat=2 hw rebuild".
    words.push_back("cat=" + std::to_string(p.Category));
    words.emplace_back(p.Hardware ? "hw" : "sw");
    if (p.Rebuild)
        words.emplace_back("rebuild");
    return Join(words, ' ');
}

int RunParams(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    const auto filter = OpenDocument(args.Positional()[0], c.ui);
    const bool all = args.Flag("all");
    for (const int id : filter->ParameterList()) {
        const TConfigParamProps props = filter->GetParamProps(id);
        // Without --all an absent parameter is dropped before its value text is asked for.
        if (!props.Available && !all)
            continue;
        c.out << ParamCaption(id) << '\t' << filter->GetParamText(id) << '\t' << PropertyWords(props) << '\n';
    }
    return 0;
}

} // namespace

TVerb ParamsVerb()
{
    return {"params", "params FILE [--all]", "list a document's configuration parameters",
            "One parameter a line in the model's display order: the caption, a tab, the value text,\n"
            "a tab and the properties: ro or rw (whether it can be changed), pick=a|b|c for a pick\n"
            "list, range=min..max for a number, cat=N, hw or sw (hardware or software parameter) and\n"
            "rebuild (other parameters depend on it). --all also lists the parameters the model does\n"
            "not have, marked absent.",
            {}, RunParams};
}

} // namespace kamdex::cli
