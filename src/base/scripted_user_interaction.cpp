/*
 * Records every call of the interaction in one ordered history and answers questions from a queue
 * of scripted answers. A test runs the code first, then reads Messages, Questions, LastStatus or
 * Beeps, each of which filters that history by kind.
 */
#include "base/scripted_user_interaction.h"

#include <stdexcept>

namespace kamdex {

void TScriptedUserInteraction::Message(const std::string& text, MessageKind)
{
    shown_.push_back({Shown::Kind::Message, text});
}

Answer TScriptedUserInteraction::Confirm(const std::string& text, Buttons buttons)
{
    // The safe answer stands until a scripted one is taken. A script answer that does not fit the
    // buttons is a mistake in the test, so it stops the run rather than being skipped.
    Answer answer = SafeAnswer(buttons);
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
        if (!AnswerFits(buttons, answer))
            throw std::logic_error("scripted answer does not fit the question's buttons: " + text);
    }
    shown_.push_back({Shown::Kind::Confirm, text, buttons, answer});
    return answer;
}

void TScriptedUserInteraction::Beep()
{
    shown_.push_back({Shown::Kind::Beep, {}});
}

void TScriptedUserInteraction::Status(const std::string& text)
{
    shown_.push_back({Shown::Kind::Status, text});
}

std::vector<std::string> TScriptedUserInteraction::Messages() const
{
    std::vector<std::string> out;
    for (const auto& s : shown_)
        if (s.kind == Shown::Kind::Message)
            out.push_back(s.text);
    return out;
}

std::vector<std::string> TScriptedUserInteraction::Questions() const
{
    std::vector<std::string> out;
    for (const auto& s : shown_)
        if (s.kind == Shown::Kind::Confirm)
            out.push_back(s.text);
    return out;
}

std::string TScriptedUserInteraction::LastStatus() const
{
    // Searches from the back so that the newest status wins; the result is empty when no status
    // was shown.
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
        if (it->kind == Shown::Kind::Status)
            return it->text;
    return {};
}

int TScriptedUserInteraction::Beeps() const
{
    int n = 0;
    for (const auto& s : shown_)
        n += s.kind == Shown::Kind::Beep;
    return n;
}

} // namespace kamdex
