#pragma once
#include "base/user_interaction.h"

#include <deque>
#include <string>
#include <vector>

namespace kamdex {

// A user who answers from a script and remembers everything shown: for tests, fuzz harnesses
// and batch runs. With the script used up it gives the safe answer of the button set.
class TScriptedUserInteraction : public IUserInteraction {
public:
    struct Shown {
        enum class Kind { Message, Confirm, Beep, Status } kind;
        std::string text;
        Buttons buttons = Buttons::Ok;
        Answer answer = Answer::Ok;
    };

    TScriptedUserInteraction() = default;
    explicit TScriptedUserInteraction(std::vector<Answer> answers)
        : answers_(answers.begin(), answers.end()) {}

    void Answers(std::vector<Answer> answers) { answers_.assign(answers.begin(), answers.end()); }

    void Message(const std::string& text, MessageKind kind) override;
    Answer Confirm(const std::string& text, Buttons buttons) override;
    void Beep() override;
    void Status(const std::string& text) override;

    const std::vector<Shown>& History() const { return shown_; }
    std::vector<std::string> Messages() const;      // texts of Message calls, in order
    std::vector<std::string> Questions() const;     // texts of Confirm calls, in order
    std::string LastStatus() const;
    int Beeps() const;
    void Clear() { shown_.clear(); }

private:
    std::deque<Answer> answers_;
    std::vector<Shown> shown_;
};

} // namespace kamdex
