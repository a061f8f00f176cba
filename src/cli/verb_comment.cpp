/*
 * Reads or sets the comment that a document keeps for one display language. The language is taken
 * from --language, else the document's display language, else the default comment language, and
 * must be one of the display languages. The document's language name is switched to it so that
 * GetComment and SetComment act on that language. Before saving, the original display language is
 * restored.
 */
#include "cli/verbs.h"
#include "image/filter_document.h"
#include "image/param_values.h"
#include "image/texts.h"

#include <ostream>

namespace kamdex::cli {

namespace {

// The settings file keeps comments of the display languages only.
bool IsCommentLanguage(const std::string& name)
{
    // An exact, case-sensitive match against each language name from 0 to kLanguageCount - 1.
    for (int l = 0; l < kLanguageCount; ++l)
        if (name == LanguageName(l))
            return true;
    return false;
}

std::string LanguageList()
{
    std::string list;
    for (int l = 0; l < kLanguageCount; ++l)
        list += (l ? ", " : "") + std::string(LanguageName(l));
    return list;
}

int RunComment(const TArgs& args, TContext& c)
{
    RequirePositional(args, 1);
    const auto filter = OpenDocument(args.Positional()[0], c.ui);
    const std::string displayLanguage = filter->Language();
    std::string language = args.Value("language").value_or(displayLanguage);
    // A document without a display language falls back to the default comment language.
    if (language.empty())
        language = kDefaultCommentLanguage;
    if (!IsCommentLanguage(language))
        throw TUsageError{"no display language is called \"" + language + "\"; the languages are " + LanguageList()};
    // This must come before GetComment and SetComment, which act on the current language name.
    filter->SetLanguageName(language);
    const auto text = args.Value("set");
    const auto out = args.OutPath();
    if (!text) {
        // -o without --set is refused rather than silently ignored.
        if (out)
            throw TUsageError{"-o OUT goes with --set TEXT"};
        c.out << filter->GetComment() << '\n';
        return 0;
    }
    if (!out)
        throw TUsageError{"--set TEXT needs -o OUT"};
    filter->SetComment(*text);
    // Restored so the saved document keeps the display language it was opened with.
    filter->SetLanguageName(displayLanguage);
    return SaveDocument(*filter, *out) ? 0 : 1;
}

} // namespace

TVerb CommentVerb()
{
    return {"comment", "comment FILE [--language NAME] [--set TEXT -o OUT]",
            "show or set the comment of a language",
            "Prints the comment FILE's settings file keeps for the display language NAME (\"Deutsch\",\n"
            "\"Englisch\", ...), by default the document's display language. With --set the comment of\n"
            "that language becomes TEXT and the document is saved to OUT with its settings file; its\n"
            "display language stays.",
            {"language", "set"}, RunComment};
}

} // namespace kamdex::cli
