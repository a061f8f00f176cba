/*
 * Tests the step wizards of several device models. Each test builds a filter for a new document,
 * then drives a wizard through `Answer`, which sets an answer, requires `CanNext` and moves on. It
 * checks the step reached, the limits and choices of a step, the way `Back` retraces, or the
 * errors of a module grid. `Confirm` writes the answers into the filter's parameters, which the
 * last checks read back.
 */
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/io_new_document.h"
#include "devices/q100_wizard.h"
#include "devices/q2000_wizard.h"
#include "devices/qarn2000_filter.h"
#include "devices/z100_wizard.h"
#include "image/config_params.h"
#include "image/device_table.h"
#include "image/filter_factory.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

// Filters are registered before any lookup. `value()` throws if the model name is unknown. With
// `pins` given, the image is an I/O document whose modules have those pin counts.
std::unique_ptr<TQarnFilter> NewFilter(std::string_view model, IUserInteraction& ui, const std::vector<int>& pins = {})
{
    RegisterDeviceFilters();
    const int index = DeviceIndexByName(model).value();
    return TFilterTool::FilterFromImage(pins.empty() ? NewDocumentImage(index) : NewIoDocumentImage(index, {}, pins), ui);
}

// Answers the current step and goes on.
void Answer(TWizardSteps& steps, const std::string& text)
{
    steps.SetAnswer(text);
    // A failed ASSERT here only leaves this helper, so the calling test carries on with its next
    // steps.
    ASSERT_TRUE(steps.CanNext()) << steps.Current() << " " << text;
    steps.Next();
}

// Back follows the steps actually visited, not the step numbers. Going forward "16", "absolute
// parallel" and "1024" visit outputs, 1, 2 and 10, so two Backs from 10 land on 2 and then 1, the
// encoder. The second path visits 1, 3 and 6, so three Backs lead via 3 and 1 to the outputs step,
// where Back is refused.
TEST(WizardSteps, BackRetracesTheWayTheUserCame)
{
    TScriptedUserInteraction ui;
    auto filter = NewFilter("QARN 100", ui);
    TQ100Wizard steps(*filter, false);
    EXPECT_FALSE(steps.CanBack());
    Answer(steps, "16");
    Answer(steps, "absolute parallel");    // 1 -> 2
    Answer(steps, "1024");                 // 2 -> 10
    EXPECT_EQ(steps.Current(), TQ100Wizard::kVirtualResolution);
    steps.Back();
    steps.Back();
    EXPECT_EQ(steps.Current(), TQ100Wizard::kEncoder);
    Answer(steps, "PLL");                  // 1 -> 3
    Answer(steps, "500");                  // 3 -> 6
    steps.Back();
    EXPECT_EQ(steps.Current(), TQ100Wizard::kCountRange);
    // Going back keeps the answer already given to that step.
    EXPECT_EQ(steps.Answer(), "500");
    steps.Back();
    steps.Back();
    EXPECT_EQ(steps.Current(), TQ100Wizard::kOutputs);
    EXPECT_FALSE(steps.CanBack());
}

TEST(WizardSteps, EveryUpToFieldHasItsMinimum)
{
    TScriptedUserInteraction ui;
    auto filter = NewFilter("QARN 100", ui);
    TQ100Wizard steps(*filter, false);
    Answer(steps, "16");
    Answer(steps, "incremental(24V)");
    Answer(steps, "1000");
    // The loop relies on the count range step being followed by the virtual count range step, and
    // that one by the kind step.
    for (const int step : {TQ100Wizard::kCountRange, TQ100Wizard::kVirtualCountRange}) {
        ASSERT_EQ(steps.Current(), step);
        EXPECT_EQ(steps.Step().minimum, 2);
        steps.SetAnswer("1");
        EXPECT_FALSE(steps.CanNext());
        Answer(steps, "2");
    }
    EXPECT_EQ(steps.Current(), TQ100Wizard::kKind);
}

TEST(WizardSteps, ANewEncoderNarrowsTheKinds)
{
    // The document compensates blockwise; a 16777216 timer takes none and bitwise only, and its
    // path passes the kind step, which holds the user until a kind the timer can have is chosen.
    TScriptedUserInteraction ui;
    auto filter = NewFilter("QARN 100", ui);
    // Set before the wizard is built, so the wizard starts from the blockwise mode.
    filter->SetParamText(kParamDeadTimeMode, "blockwise");
    TQ100Wizard steps(*filter, false);
    Answer(steps, "16");
    Answer(steps, "Timer 16777216");
    Answer(steps, "5000");
    Answer(steps, "10");
    ASSERT_EQ(steps.Current(), TQ100Wizard::kKind);
    EXPECT_EQ(steps.Step().choices, (std::vector<std::string>{"none", "bitwise"}));
    EXPECT_FALSE(steps.CanNext());
    Answer(steps, "bitwise");
    EXPECT_TRUE(steps.AtEnd());
    steps.Confirm(*filter);
    // Confirm writes the chosen kind into the dead time mode parameter.
    EXPECT_EQ(filter->GetParamText(kParamDeadTimeMode), "bitwise");
}

TEST(WizardSteps, ModuleLinesFollowTheirOwnRules)
{
    TScriptedUserInteraction ui;
    auto filter = NewFilter("QARN 2000", ui, {16, 8});
    // A reference dynamic_cast throws if the filter is not a QARN 2000 filter.
    TQ2000Wizard steps(dynamic_cast<TQarn2000Filter&>(*filter), false);
    ASSERT_EQ(steps.Lines().size(), 2u);
    struct Case { size_t line; const char* value; const char* error; };
    for (const Case& c : {Case{0, "8", ""}, Case{0, "7", "Number Outputs for Module 0 must be in 8"},
                          Case{1, "0", ""}, Case{1, "8", ""}, Case{1, "9", "Number Outputs for Module 1 must be in 0.. 8"},
                          Case{1, "x", "Number Outputs for Module 1 must be in 0.. 8"}}) {
        // Both lines are first reset to a valid pair, so only the line under test can cause the
        // error.
        steps.SetLineValue(0, "8");
        steps.SetLineValue(1, "4");
        steps.SetLineValue(c.line, c.value);
        EXPECT_EQ(steps.GridError(), c.error) << c.line << " " << c.value;
        EXPECT_EQ(steps.CanNext(), std::string(c.error).empty()) << c.line << " " << c.value;
    }
}

TEST(WizardSteps, ZelvoWritesTheVirtualResolutionThreeTimes)
{
    TScriptedUserInteraction ui;
    auto filter = NewFilter("ZELVO 100", ui);
    TZ100Wizard steps(*filter);
    // 32501 is refused at this step; 32500 passes.
    steps.SetAnswer("32501");
    EXPECT_FALSE(steps.CanNext());
    Answer(steps, "32500");
    Answer(steps, "blockwise");
    ASSERT_TRUE(steps.AtEnd());
    steps.Confirm(*filter);
    EXPECT_EQ(filter->GetParamText(kParamDeadTimeMode), "blockwise");
    // One answer is written under all three captions, each resolved to its parameter id by caption
    // text.
    for (const char* caption : {"fiktive Geberauflösung", "Virtual Resolution per turn", "Virtual Countrange"})
        EXPECT_EQ(filter->GetParamText(ParamIdOfCaption(caption)), "32500") << caption;
}

} // namespace
} // namespace kamdex
