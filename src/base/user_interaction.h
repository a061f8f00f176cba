#pragma once
#include <string>

namespace kamdex {

// The button sets the core may ask with; only the listed answers can come back.
enum class Buttons { Ok, YesNo, YesNoCancel, OkAbort, CancelIgnore };
enum class Answer { Ok, Yes, No, Cancel, Abort, Ignore };
enum class MessageKind { Information, Warning, Error };

// What the core needs from a user: tell, ask, beep, show a status text. The GUI implements it
// with message boxes, the command-line tool with flags and stderr, tests with scripted answers.
class IUserInteraction {
public:
    virtual ~IUserInteraction() = default;
    virtual void Message(const std::string& text, MessageKind kind = MessageKind::Information) = 0;
    virtual Answer Confirm(const std::string& text, Buttons buttons) = 0;
    virtual void Beep() = 0;
    virtual void Status(const std::string& text) = 0;
};

// The interaction used when none was given: tells nobody and takes the safe answer of each set
// (No, Cancel, Abort; Ok where that is the only one).
class TSilentUserInteraction : public IUserInteraction {
public:
    void Message(const std::string&, MessageKind) override {}
    Answer Confirm(const std::string&, Buttons buttons) override;
    void Beep() override {}
    void Status(const std::string&) override {}
};

Answer SafeAnswer(Buttons buttons);
bool AnswerFits(Buttons buttons, Answer answer);

} // namespace kamdex
