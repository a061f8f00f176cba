/*
 * Talks to the user on the error stream: messages and status texts go there as plain lines, and
 * each question is printed with the answer taken, as "-> yes". Answers come in order from a comma
 * list given at construction; without one, the accept-all or the safe default is used.
 */
#include "cli/cli_user_interaction.h"

#include "base/text.h"
#include "cli/args.h"

#include <ostream>
#include <sstream>

namespace kamdex::cli {

namespace {

struct NamedAnswer {
    std::string_view name;
    Answer answer;
};
constexpr NamedAnswer kAnswers[] = {
    {"ok", Answer::Ok}, {"yes", Answer::Yes}, {"no", Answer::No},
    {"cancel", Answer::Cancel}, {"abort", Answer::Abort}, {"ignore", Answer::Ignore},
};

std::string_view NameOf(Answer a)
{
    for (const auto& n : kAnswers)
        if (n.answer == a)
            return n.name;
    return "?";
}

Answer AcceptingAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: case Buttons::OkAbort: return Answer::Ok;
    case Buttons::YesNo: case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::CancelIgnore: return Answer::Ignore;
    }
    return Answer::Ok;
}

// Texts from the core may hold CR LF pairs and tabs meant for a message box.
std::string ForTerminal(const std::string& text)
{
    // Drops carriage returns and turns tabs into blanks, so a CR LF pair becomes a plain newline.
    std::string out;
    for (const char c : text)
        if (c != '\r')
            out.push_back(c == '\t' ? ' ' : c);
    return out;
}

} // namespace

TCliUserInteraction::TCliUserInteraction(std::ostream& err, bool acceptAll, const std::string& answers)
    : err_(err), acceptAll_(acceptAll)
{
    std::stringstream words(answers);
    std::string word;
    while (std::getline(words, word, ',')) {
        // Blank entries are skipped, and names compare ignoring ASCII case, so " Yes,,no" gives
        // Yes then No.
        if (Trim(word).empty())
            continue;
        bool known = false;
        for (const auto& n : kAnswers)
            if (EqualsIgnoreCase(n.name, Trim(word))) {
                answers_.push_back(n.answer);
                known = true;
            }
        if (!known)
            throw TUsageError{"unknown answer \"" + word + "\" (ok, yes, no, cancel, abort, ignore)"};
    }
}

void TCliUserInteraction::Message(const std::string& text, MessageKind)
{
    err_ << ForTerminal(text) << '\n';
}

Answer TCliUserInteraction::Confirm(const std::string& text, Buttons buttons)
{
    Answer answer = acceptAll_ ? AcceptingAnswer(buttons) : SafeAnswer(buttons);
    // A queued answer that does not fit this question's buttons stays in the queue for a later
    // question, and the default is given instead.
    if (!answers_.empty() && AnswerFits(buttons, answers_.front())) {
        answer = answers_.front();
        answers_.pop_front();
    }
    err_ << ForTerminal(text) << "\n-> " << NameOf(answer) << '\n';
    return answer;
}

void TCliUserInteraction::Status(const std::string& text)
{
    err_ << ForTerminal(text) << '\n';
}

} // namespace kamdex::cli
