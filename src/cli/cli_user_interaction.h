#pragma once
#include "base/user_interaction.h"

#include <deque>
#include <iosfwd>
#include <string>

namespace kamdex::cli {

// The user of the command-line tool: messages and questions go to stderr; questions are answered
// from "--answer" words given on the command line ("ok", "abort", "yes", "no", "cancel", "ignore")
// in order, else by "--yes" (the accepting answer of every question), else by the safe answer.
// The tool never waits on the terminal.
class TCliUserInteraction : public IUserInteraction {
public:
    TCliUserInteraction(std::ostream& err, bool acceptAll, const std::string& answers);

    void Message(const std::string& text, MessageKind kind) override;
    Answer Confirm(const std::string& text, Buttons buttons) override;
    void Beep() override {}
    void Status(const std::string& text) override;

private:
    std::ostream& err_;
    bool acceptAll_;
    std::deque<Answer> answers_;
};

} // namespace kamdex::cli
