/*
 * Checks two helpers: a scripted user interaction that replays a fixed list of answers and records
 * what was shown, and a signal whose listeners run in the order they were connected. Once its
 * script is used up, the scripted user answers Cancel. It throws std::logic_error when a scripted
 * answer does not fit the offered buttons.
 */
#include "base/scripted_user_interaction.h"
#include "base/signal.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

TEST(ScriptedUser, AnswersInTurnThenSafelyAndRecordsWhatWasShown)
{
    TScriptedUserInteraction ui({Answer::Ok, Answer::Ignore});
    ui.Message("hello", MessageKind::Information);
    EXPECT_EQ(ui.Confirm("keep?", Buttons::OkAbort), Answer::Ok);
    EXPECT_EQ(ui.Confirm("go on?", Buttons::CancelIgnore), Answer::Ignore);
    EXPECT_EQ(ui.Confirm("save?", Buttons::YesNoCancel), Answer::Cancel);   // script used up
    ui.Beep();
    ui.Status("42 Bytes");
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"hello"});
    EXPECT_EQ(ui.Questions(), (std::vector<std::string>{"keep?", "go on?", "save?"}));
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ(ui.LastStatus(), "42 Bytes");
}

TEST(ScriptedUser, AnAnswerThatDoesNotFitTheButtonsIsAScriptError)
{
    TScriptedUserInteraction ui({Answer::Yes});
    EXPECT_THROW(ui.Confirm("keep?", Buttons::OkAbort), std::logic_error);
}

TEST(Signal, EveryListenerHearsAndAListenerMayLeaveWhileItRuns)
{
    TSignal<int> changed;
    std::vector<int> heard;
    TSignal<int>::Connection self = 0;
    // self is captured by reference, so the lambda sees the connection that Connect returns. After
    // Emit(1) the first listener has left, so Emit(2) reaches only the second one, which adds 20.
    self = changed.Connect([&](int v) { heard.push_back(v); changed.Disconnect(self); });
    changed.Connect([&](int v) { heard.push_back(v * 10); });
    changed.Emit(1);
    changed.Emit(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 20}));
}

} // namespace
} // namespace kamdex
