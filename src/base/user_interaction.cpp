/*
 * Maps each button set to the answer taken when nobody decides, and checks whether an answer
 * belongs to a set; the silent interaction answers with the former.
 */
#include "base/user_interaction.h"

namespace kamdex {

Answer SafeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::YesNoCancel: return Answer::Cancel;
    case Buttons::OkAbort: return Answer::Abort;
    case Buttons::CancelIgnore: return Answer::Cancel;
    }
    // Reached only for a value outside the enumerators: such a value gets Cancel here, and
    // AnswerFits accepts no answer for it.
    return Answer::Cancel;
}

bool AnswerFits(Buttons buttons, Answer answer)
{
    switch (buttons) {
    case Buttons::Ok: return answer == Answer::Ok;
    case Buttons::YesNo: return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
        return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
    case Buttons::OkAbort: return answer == Answer::Ok || answer == Answer::Abort;
    case Buttons::CancelIgnore: return answer == Answer::Cancel || answer == Answer::Ignore;
    }
    return false;
}

Answer TSilentUserInteraction::Confirm(const std::string&, Buttons buttons)
{
    return SafeAnswer(buttons);
}

} // namespace kamdex
