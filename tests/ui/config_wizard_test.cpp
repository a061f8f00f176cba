/*
 * Tests the configuration wizards of the I/O-mapped models by playing a scripted user against
 * them. WalkWizard arms a zero-delay timer and then runs code that shows a wizard modally. The
 * timer fires inside that modal loop, finds the active TConfigWizardDialog and passes each word of
 * a Walk to Act. Act records in a Seen the step after each Next or Back, whether Next was enabled,
 * the titles and choices shown, and every word it could not carry out. WizardPath runs one
 * PathCase per path through a model and compares the steps and the filter's parameters with what
 * was there before. Look walks, inspects and then cancels a wizard, and the last tests start the
 * wizard from a program window's configuration page to check undo, refusal and models that have no
 * wizard.
 */
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/io_new_document.h"
#include "devices/io_texts.h"
#include "devices/io_values.h"
#include "devices/qarn2000_filter.h"
#include "devices/wizard_steps.h"
#include "devices/wizard_texts.h"
#include "document/document.h"
#include "image/config_params.h"
#include "image/device_table.h"
#include "image/filter_factory.h"
#include "platform/qt_text.h"
#include "ui/config_page.h"
#include "ui/config_wizard.h"
#include "ui/texts.h"
#include "ui_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace kamdex {
namespace {

using ui::TConfigWizardDialog;

// A new document's filter of an I/O-mapped model; multi-module models get `modulePins`.
std::unique_ptr<TQarnFilter> NewFilter(std::string_view model, IUserInteraction& ui, const std::vector<int>& modulePins = {})
{
    // An application object must exist before any widget, and the device filters must be
    // registered before DeviceIndexByName can find the model.
    test::WidgetsApp();
    RegisterDeviceFilters();
    const int index = DeviceIndexByName(model).value();
    // Each entry of modulePins is one module's pins, base unit first: {16, 16} is a base unit and
    // one module of 16 pins each.
    auto image = modulePins.empty() ? NewDocumentImage(index) : NewIoDocumentImage(index, {}, modulePins);
    return TFilterTool::FilterFromImage(std::move(image), ui);
}

// Ctrl+A selects all and Delete clears it, then the text is typed key by key, so validators and
// change handlers see the edits a user would make; an empty text leaves the field cleared.
void TypeInto(QLineEdit* field, const std::string& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, Q(text));
}

// Picks an entry of a drop-down with the keyboard; false when the list does not offer it.
bool PickIn(QComboBox* box, const std::string& text)
{
    // The entry is reached with Home and then one Down per index, so the box emits its
    // keyboard-driven signals. The result says whether the box actually ended on that entry.
    const int index = box->findText(Q(text), Qt::MatchExactly);
    if (index < 0)
        return false;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    return box->currentIndex() == index;
}

// What the user does in a wizard, one word each: "type:TEXT" into the number field, "pick:TEXT"
// from the drop-down, "line:N:TEXT" into grid line N, "pickline:N:TEXT" from its drop-down,
// "next", "back", and at the end "ok", "cancel" or "escape".
using Walk = std::vector<std::string>;

// What the walk saw: the step after every Next and Back, whether Next was enabled when it was
// clicked, and the words that could not be done.
struct Seen {
    std::vector<int> steps;
    std::vector<bool> nextEnabled;
    std::vector<std::string> failed;
    std::map<int, std::string> titles;      // step -> title shown
    std::map<int, std::vector<std::string>> choices;    // step -> drop-down entries shown
    std::string gridError;                   // the error shown last on a grid page
};

// The word is split at its first colon into verb and argument, and a word without a colon gets an
// empty argument. Words that cannot be carried out go into seen.failed instead of failing an
// assertion, so the walk goes on and the test reports every failed word together.
void Act(TConfigWizardDialog& dialog, const std::string& word, Seen& seen)
{
    const auto colon = word.find(':');
    const std::string verb = word.substr(0, colon);
    const std::string arg = colon == std::string::npos ? "" : word.substr(colon + 1);
    // Splits "N:TEXT" into row and text: "1:4" gives row 1 and text "4". std::stoi throws on a row
    // that is not a number.
    auto line = [&](const std::string& a, std::string& text) {
        const auto c = a.find(':');
        text = a.substr(c + 1);
        return std::stoi(a.substr(0, c));
    };
    bool done = true;
    if (verb == "type") {
        TypeInto(dialog.NumberField(), arg);
    } else if (verb == "pick") {
        done = PickIn(dialog.ChoiceField(), arg);
    } else if (verb == "line") {
        std::string text;
        const int row = line(arg, text);
        // Column 1 of the grid holds the editor widget; when that cell is a drop-down rather than
        // a line edit, the cast yields null and the word is recorded as failed.
        auto* field = qobject_cast<QLineEdit*>(dialog.Grid()->cellWidget(row, 1));
        done = field != nullptr;
        if (field)
            TypeInto(field, text);
        // Read after every grid edit, so gridError keeps the message left by the last edit.
        seen.gridError = S(dialog.GridError()->text());
    } else if (verb == "pickline") {
        std::string text;
        const int row = line(arg, text);
        auto* box = qobject_cast<QComboBox*>(dialog.Grid()->cellWidget(row, 1));
        done = box && PickIn(box, text);
    } else if (verb == "next" || verb == "back") {
        QPushButton* button = verb == "next" ? dialog.NextButton() : dialog.BackButton();
        // Next's state is taken before the click, because a click on a disabled Next does nothing
        // and the step after it is simply recorded again.
        if (verb == "next")
            seen.nextEnabled.push_back(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        const int step = dialog.Steps()->Current();
        seen.steps.push_back(step);
        seen.titles[step] = S(dialog.Title()->text());
        // On choice pages the entries shown are kept per step; a later visit to the same step
        // overwrites them.
        if (dialog.Steps()->Step().page == TWizardPage::Choice) {
            std::vector<std::string> entries;
            for (int i = 0; i < dialog.ChoiceField()->count(); ++i)
                entries.push_back(S(dialog.ChoiceField()->itemText(i)));
            seen.choices[step] = entries;
        }
    } else if (verb == "check") {
        // "check" records Next's state without clicking it, so a walk can show that Next is off on
        // a page until the user picks something.
        seen.nextEnabled.push_back(dialog.NextButton()->isEnabled());
    } else if (verb == "ok") {
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    } else if (verb == "cancel") {
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    } else if (verb == "escape") {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        done = false;
    }
    if (!done)
        seen.failed.push_back(word);
}

// Runs `run` (which shows a wizard modally) and walks the wizard that opens.
Seen WalkWizard(const Walk& walk, const std::function<void()>& run)
{
    // The lambda captures locals by reference, and it is only safe because run blocks in the
    // wizard's modal loop, which is where the timer fires.
    Seen seen;
    bool walked = false;
    // The walk is dropped with this when no wizard opened.
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        auto* dialog = qobject_cast<TConfigWizardDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            seen.failed.push_back("no wizard");
            return;
        }
        walked = true;
        for (const std::string& word : walk)
            Act(*dialog, word, seen);
        // A walk that does not end the wizard leaves it with Abbrechen.
        if (dialog->isVisible()) {
            seen.failed.push_back("left open");
            dialog->reject();
        }
    });
    // walked stays false when the timer did not fire during run, which means no modal loop ran and
    // so no wizard was shown.
    run();
    if (!walked)
        seen.failed.push_back("not shown");
    return seen;
}

// Maps a parameter caption, as used in the PathCase maps, to the filter's parameter id.
int Id(std::string_view caption)
{
    return ParamIdOfCaption(caption);
}

// steps is compared entry by entry with Seen.steps, and confirmed is what the wizard's Run must
// return.
struct PathCase {
    const char* name;
    const char* model;
    std::vector<int> modulePins;        // multi-module models only
    Walk walk;
    std::vector<int> steps;             // after each next and back
    bool confirmed;
    // caption -> text expected afterwards, of module 0 (and of module 1 under "1:")
    std::map<std::string, std::string> params;
    std::vector<Answer> answers = {};   // to the filter's questions
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

class WizardPath : public ::testing::TestWithParam<PathCase> {};

// QARN 90 and ZELVO 100 use a TQarn100Filter; QARN 2000 and any other model use a TQarn2000Filter.
// The reference dynamic_cast throws std::bad_cast when the filter built from the model is of the
// other kind.
bool RunWizard(const PathCase& c, TQarnFilter& filter)
{
    const std::string model = c.model;
    if (model == "QARN 100")
        return ui::TQ100CfgDlg().Run(dynamic_cast<TQarn100Filter&>(filter));
    if (model == "QARN 90")
        return ui::TQ90CfgDlg().Run(dynamic_cast<TQarn100Filter&>(filter));
    if (model == "ZELVO 100")
        return ui::TZ100CfgDlg().Run(dynamic_cast<TQarn100Filter&>(filter));
    if (model == "QARN 2000")
        return ui::TQ2000CfgDlg().Run(dynamic_cast<TQarn2000Filter&>(filter));
    return ui::TQ200CfgDlg().Run(dynamic_cast<TQarn2000Filter&>(filter));
}

TEST_P(WizardPath, WalksItsStepsAndWritesTheAnswers)
{
    const PathCase& c = GetParam();
    // The scripted answers reply to the filter's questions; anything it shows as a message ends up
    // in Messages, which must stay empty.
    TScriptedUserInteraction ui(c.answers);
    auto filter = NewFilter(c.model, ui, c.modulePins);
    std::map<std::string, std::string> before;
    for (const auto& [caption, text] : c.params) {
        // A "1:" prefix names module 1: "1:Outputs" reads the Outputs parameter of module 1 and
        // "Outputs" reads it of module 0.
        const bool module1 = caption.rfind("1:", 0) == 0;
        // The values are taken before the wizard runs, so a cancelled path can be checked against
        // them.
        before[caption] = filter->GetModuleParamText(Id(module1 ? caption.substr(2) : caption), module1 ? 1 : 0);
    }
    bool confirmed = false;
    const Seen seen = WalkWizard(c.walk, [&] { confirmed = RunWizard(c, *filter); });
    EXPECT_TRUE(seen.failed.empty()) << testing::PrintToString(seen.failed);
    EXPECT_EQ(seen.steps, c.steps);
    // Every Next in the walk must have been clicked while enabled; otherwise the step list could
    // still match while the values behind it were refused.
    for (size_t i = 0; i < seen.nextEnabled.size(); ++i)
        EXPECT_TRUE(seen.nextEnabled[i]) << "Next " << i;
    EXPECT_EQ(confirmed, c.confirmed);
    for (const auto& [caption, text] : c.params) {
        const bool module1 = caption.rfind("1:", 0) == 0;
        const std::string now = filter->GetModuleParamText(Id(module1 ? caption.substr(2) : caption), module1 ? 1 : 0);
        // A wizard left without OK leaves every parameter as it was.
        EXPECT_EQ(now, c.confirmed ? text : before[caption]) << caption;
    }
    EXPECT_TRUE(ui.Messages().empty()) << testing::PrintToString(ui.Messages());
}

// Each case's steps hold one entry per next and back in its walk. In Q100MultiturnWithBack two
// backs lead from step 7 to 5 to 4, and the new picks give Zählbereich 4096 × 512 = 2097152 and
// fiktive Geberauflösung 16 × 1000 = 16000. In Q200Multiturn, module 1's count range is 8192 × 2 =
// 16384. For unconfirmed cases the texts in params are not compared; those parameters must equal
// their values from before.
INSTANTIATE_TEST_SUITE_P(EveryModel, WizardPath, ::testing::Values(
    PathCase{"Q100Incremental", "QARN 100", {},
             {"type:20", "next", "pick:incremental(24V)", "next", "type:1000", "next", "type:4000", "next",
              "type:4000", "next", "pick:blockwise", "next", "ok"},
             {1, 2, 3, 6, 12, 14}, true,
             {{"Outputs", "20"}, {"Winkel-Zeit-Ausgänge", "20"}, {"Gebertyp", "incremental(24V)"},
              {"Art der TZK", "blockwise"}, {"Zählbereich", "4000"}, {"Geberauflösung", "1000"},
              {"Anzahl Umdrehungen", "1"}, {"Virtual Number of turns", "1"},
              {"Virtual Resolution per turn", "1000"}, {"Virtual Countrange", "4000"}}},
    PathCase{"Q100MultiturnWithBack", "QARN 100", {},
             {"type:16", "next", "pick:SSI multiturn", "next", "pick:8192", "next", "pick:256", "next", "back",
              "back", "pick:4096", "next", "pick:512", "next", "type:1000", "next", "pick:16", "next",
              "pick:bitwise", "next", "ok"},
             {1, 4, 5, 7, 5, 4, 5, 7, 8, 12, 14}, true,
             {{"Gebertyp", "SSI multiturn"}, {"Geberauflösung", "4096"}, {"Anzahl Umdrehungen", "512"},
              {"Zählbereich", "2097152"}, {"Virtual Number of turns", "16"},
              {"Virtual Resolution per turn", "1000"}, {"fiktive Geberauflösung", "16000"},
              {"Art der TZK", "bitwise"}}},
    PathCase{"Q100TimerPassesTheKind", "QARN 100", {},
             {"next", "pick:Timer 16777216", "next", "type:100000", "next", "type:10", "next", "pick:none", "next", "ok"},
             {1, 13, 9, 12, 14}, true,
             {{"Gebertyp", "Timer 16777216"}, {"Zeitbasis", "10"}, {"Zählbereich", "100000"},
              {"Winkel-Zeit-Ausgänge", "0"}, {"Art der TZK", "none"}, {"Virtual Resolution per turn", "10"}}},
    PathCase{"Q100Absolute", "QARN 100", {},
             {"next", "pick:absolute parallel", "next", "pick:1024", "next", "type:3600", "next", "pick:bitwise on/off",
              "next", "ok"},
             {1, 2, 10, 12, 14}, true,
             {{"Gebertyp", "absolute parallel"}, {"Geberauflösung", "1024"}, {"Zählbereich", "1024"},
              {"fiktive Geberauflösung", "3600"}, {"Virtual Resolution per turn", "3600"},
              {"Art der TZK", "bitwise on/off"}}},
    PathCase{"Q100Pll", "QARN 100", {},
             {"next", "pick:PLL", "next", "type:5000", "next", "type:6000", "next", "next", "ok"},
             {1, 3, 6, 12, 14}, true,
             {{"Gebertyp", "PLL"}, {"Zählbereich", "5000"}, {"Virtual Countrange", "6000"}, {"Anzahl Umdrehungen", "1"}},
             // A PLL encoder without its initiator pin: the rebuild asks, the user ignores it.
             {Answer::Ignore}},
    PathCase{"Q100Cancelled", "QARN 100", {},
             {"type:30", "next", "pick:Timer", "next", "cancel"},
             {1, 11}, false, {{"Outputs", ""}, {"Gebertyp", ""}}},
    PathCase{"Q100EscapeOnTheEndPage", "QARN 100", {},
             {"type:30", "next", "next", "next", "next", "next", "escape"},
             {1, 2, 10, 12, 14}, false, {{"Outputs", ""}}},
    PathCase{"Q90Incremental422", "QARN 90", {},
             {"next", "pick:incremental(422)", "next", "type:2000", "next", "type:2000", "next", "type:1000", "next",
              "pick:blockwise on/off", "next", "ok"},
             {1, 2, 3, 6, 12, 14}, true,
             {{"Outputs", "8"}, {"Gebertyp", "incremental(422)"}, {"Geberauflösung", "2000"}, {"Zählbereich", "2000"},
              {"Virtual Countrange", "1000"}, {"Art der TZK", "blockwise on/off"}}},
    PathCase{"Q90BackAndCancel", "QARN 90", {},
             {"next", "pick:Timer", "next", "back", "pick:PLL", "next", "cancel"},
             {1, 11, 1, 3}, false, {{"Gebertyp", ""}, {"Zählbereich", ""}}},
    PathCase{"Z100", "ZELVO 100", {},
             {"type:5000", "next", "pick:blockwise on/off", "next", "back", "next", "ok"},
             {1, 2, 1, 2}, true,
             {{"Art der TZK", "blockwise on/off"}, {"fiktive Geberauflösung", "5000"},
              {"Virtual Resolution per turn", "5000"}, {"Virtual Countrange", "5000"}}},
    PathCase{"Z100Cancelled", "ZELVO 100", {},
             {"type:5000", "next", "escape"}, {1}, false, {{"fiktive Geberauflösung", ""}}},
    PathCase{"Q2000Absolute", "QARN 2000", {16, 16},
             {"line:1:4", "next", "pick:absolute parallel", "next", "pick:4096", "next", "type:2000", "next",
              "pickline:0:blockwise on/off", "pickline:1:blockwise", "next", "ok"},
             {1, 2, 10, 12, 14}, true,
             {{"Outputs", "8"}, {"1:Outputs", "4"}, {"1:Winkel-Zeit-Ausgänge", "4"}, {"Art der TZK", "blockwise on/off"},
              {"1:Art der TZK", "blockwise"}, {"Gebertyp", "absolute parallel"}, {"1:Gebertyp", "absolute parallel"},
              {"Geberauflösung", "4096"}, {"1:fiktive Geberauflösung", "2000"}, {"1:Virtual Countrange", "2000"}}},
    PathCase{"Q2000TimerLeavesNoKind", "QARN 2000", {16, 16},
             {"next", "pick:Timer", "next", "type:720", "next", "type:5", "next", "pickline:0:none",
              "pickline:1:none", "next", "back", "next", "ok"},
             {1, 11, 9, 12, 14, 12, 14}, true,
             {{"Gebertyp", "Timer"}, {"1:Gebertyp", "Timer"}, {"Zählbereich", "720"}, {"1:Zeitbasis", "5"},
              {"Art der TZK", "none"}, {"1:Art der TZK", "none"}, {"1:Winkel-Zeit-Ausgänge", "0"}}},
    PathCase{"Q2000Cancelled", "QARN 2000", {16, 16},
             {"line:1:3", "next", "back", "cancel"}, {1, 0}, false, {{"1:Outputs", ""}}},
    PathCase{"Q200Multiturn", "QARN 200", {16, 16},
             {"line:0:6", "line:1:2", "next", "pick:SSI multiturn", "next", "pick:8192", "next", "pick:2", "next",
              "type:8192", "next", "pick:2048", "next", "pickline:0:bitwise", "pickline:1:none", "next", "ok"},
             {1, 4, 5, 7, 8, 12, 14}, true,
             {{"Outputs", "6"}, {"1:Outputs", "2"}, {"Gebertyp", "SSI multiturn"}, {"1:Zählbereich", "16384"},
              {"1:Virtual Countrange", "16384"}, {"Virtual Resolution per turn", "8192"},
              {"1:Virtual Number of turns", "2048"},
              {"Art der TZK", "bitwise"}, {"1:Art der TZK", "none"}}},
    PathCase{"Q200Escape", "QARN 200", {16, 16},
             {"line:1:2", "next", "escape"}, {1}, false, {{"1:Outputs", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The window of a wizard as it shows one step.
struct StepShown {
    // A snapshot of one step as the user sees it, so a test can check several properties of the
    // page after one action.
    std::string title;
    std::string range;
    std::vector<std::string> choices;
    bool next = false;
    bool back = false;
    bool help = false;
    std::string gridError;
};

StepShown Shown(TConfigWizardDialog& d)
{
    // Choices are read from the drop-down whatever the page is, so on a non-choice page they show
    // whatever the box holds then.
    StepShown s{S(d.Title()->text()), S(d.RangeLabel()->text()), {}, d.NextButton()->isEnabled(),
                d.BackButton()->isEnabled(), d.HelpButton()->isEnabled(), S(d.GridError()->text())};
    for (int i = 0; i < d.ChoiceField()->count(); ++i)
        s.choices.push_back(S(d.ChoiceField()->itemText(i)));
    return s;
}

// Runs a QARN 100 (or `model`) wizard, calling `look` on it after the walk; the wizard is then
// cancelled.
void Look(const char* model, const Walk& walk, const std::function<void(TConfigWizardDialog&)>& look,
          std::vector<int> modulePins = {})
{
    TScriptedUserInteraction ui;
    auto filter = NewFilter(model, ui, modulePins);
    // This case only carries the model and pins that RunWizard needs. confirmed starts true so
    // that the later check proves Run returned false.
    const PathCase c{"", model, modulePins, {}, {}, false, {}};
    bool confirmed = true;
    Seen seen;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        auto* dialog = qobject_cast<TConfigWizardDialog*>(QApplication::activeModalWidget());
        // An ASSERT inside the lambda returns only from the lambda, not from the test.
        ASSERT_NE(dialog, nullptr);
        for (const std::string& word : walk)
            Act(*dialog, word, seen);
        look(*dialog);
        // Cancel ends every Look, so each one expects Run to report false.
        QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    });
    confirmed = RunWizard(c, *filter);
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(seen.failed.empty()) << testing::PrintToString(seen.failed);
}

TEST(WizardValidation, NextFollowsTheFieldLive)
{
    Look("QARN 100", {}, [](TConfigWizardDialog& d) {
        EXPECT_EQ(S(d.windowTitle()), kQ100WizardCaption);
        StepShown s = Shown(d);
        EXPECT_EQ(s.title, "IO-Configuration");
        EXPECT_EQ(s.range, "Range: 1..48");
        EXPECT_FALSE(s.back);
        EXPECT_FALSE(s.help);
        EXPECT_FALSE(d.OkButton()->isEnabled());
        // The range is 1..48, so 0 and 49 are refused, and so are text with a letter, an empty
        // field and a negative number.
        for (const auto& [text, valid] : std::vector<std::pair<std::string, bool>>{
                 {"0", false}, {"1", true}, {"48", true}, {"49", false}, {"12a", false}, {"", false}, {"-3", false}}) {
            TypeInto(d.NumberField(), text);
            EXPECT_EQ(d.NextButton()->isEnabled(), valid) << text;
        }
        // Enter goes on like Next.
        TypeInto(d.NumberField(), "10");
        // Return on the number field moves on to the next step just as clicking Next would.
        QTest::keyClick(d.NumberField(), Qt::Key_Return);
        s = Shown(d);
        EXPECT_EQ(s.title, "Encoder Type");
        EXPECT_TRUE(s.help);
        EXPECT_TRUE(s.back);
    });
}

TEST(WizardValidation, UpToFieldsHaveTheirMinimumAndLists)
{
    // Count ranges and timer ranges reach from 2, the number of turns offers 4096 down to 2 and
    // the virtual turns keep the virtual count range within 24 bits.
    Look("QARN 100", {"next", "pick:incremental(24V)", "next", "next"}, [](TConfigWizardDialog& d) {
        // Incremental count ranges start at 2, so typing 1 turns Next off.
        EXPECT_EQ(Shown(d).range, "Range: 2..8192");
        TypeInto(d.NumberField(), "1");
        EXPECT_FALSE(d.NextButton()->isEnabled());
    });
    Look("QARN 100", {"next", "pick:inc. 16777216(24V)", "next", "next"}, [](TConfigWizardDialog& d) {
        EXPECT_EQ(Shown(d).range, "Range: 2..16777216");
    });
    Look("QARN 100", {"next", "pick:Timer", "next"}, [](TConfigWizardDialog& d) {
        EXPECT_EQ(Shown(d).range, "Range: 2..8192");
    });
    Look("QARN 100", {"next", "pick:SSI multiturn", "next", "pick:8192", "next"}, [](TConfigWizardDialog& d) {
        // Twelve powers of two, from 4096 down to 2.
        const std::vector<std::string> turns = Shown(d).choices;
        ASSERT_EQ(turns.size(), 12u);
        EXPECT_EQ(turns.front(), "4096");
        EXPECT_EQ(turns.back(), "2");
    });
    // At a virtual resolution of 5000, 2048 turns give 10240000, which fits in 24 bits (16777216),
    // but 4096 turns would give 20480000, so the list stops at 2048.
    Look("QARN 100", {"next", "pick:SSI multiturn", "next", "pick:8192", "next", "pick:2", "next", "type:5000", "next"},
         [](TConfigWizardDialog& d) {
             EXPECT_EQ(Shown(d).choices, (std::vector<std::string>{"1", "2", "4", "8", "16", "32", "64", "128", "256",
                                                                   "512", "1024", "2048"}));
         });
    Look("QARN 100", {"next", "pick:SSI singleturn", "next"}, [](TConfigWizardDialog& d) {
        EXPECT_EQ(Shown(d).choices.back(), "8192");
        EXPECT_EQ(Shown(d).choices.size(), 10u);
    });
}

TEST(WizardValidation, EncoderListsOfEachModel)
{
    Look("QARN 90", {}, [](TConfigWizardDialog& d) {
        EXPECT_EQ(S(d.Prompt()->text()), kFixedOutputsPrompt);
        // QARN 90 accepts only 8 outputs, so Next is already on with the field as shown and goes
        // off when 9 is typed.
        EXPECT_EQ(Shown(d).range, "Range: 8..8");
        EXPECT_TRUE(d.NextButton()->isEnabled());
        TypeInto(d.NumberField(), "9");
        EXPECT_FALSE(d.NextButton()->isEnabled());
        TypeInto(d.NumberField(), "8");
        QTest::mouseClick(d.NextButton(), Qt::LeftButton);
        const auto choices = Shown(d).choices;
        EXPECT_EQ(choices.size(), 9u);
        EXPECT_EQ(std::count(choices.begin(), choices.end(), "absolute parallel"), 0);
    });
    // A base unit with more than eight pins offers the encoders that take pins.
    Look("QARN 2000", {"next"}, [](TConfigWizardDialog& d) {
        EXPECT_EQ(Shown(d).choices, (std::vector<std::string>{"incremental(24V)", "absolute parallel", "Timer"}));
    }, {16, 16});
    Look("QARN 2000", {"line:0:8", "next"}, [](TConfigWizardDialog& d) {
        EXPECT_EQ(Shown(d).choices, (std::vector<std::string>{"SSI singleturn", "SSI multiturn", "incremental(422)", "Timer"}));
    }, {8, 16});
    Look("QARN 200", {"next", "pick:SSI singleturn", "next"}, [](TConfigWizardDialog& d) {
        EXPECT_EQ(S(d.windowTitle()), kQ200WizardCaption);
        EXPECT_EQ(Shown(d).title, "Encoder Auflösung");
        EXPECT_EQ(Shown(d).choices.back(), "8192");
    }, {16, 16});
}

TEST(WizardValidation, GridLinesAreCheckedEachAgainstItsOwnRule)
{
    // With three modules the grid has three lines. Module 0 must be exactly 8 and module 2 may be
    // 0..16, and each line's own message shows when it breaks its rule.
    Look("QARN 2000", {}, [](TConfigWizardDialog& d) {
        ASSERT_EQ(d.Grid()->rowCount(), 3);
        EXPECT_EQ(S(d.Grid()->item(1, 0)->text()), "Module 1 ");
        EXPECT_TRUE(d.NextButton()->isEnabled());
        Seen seen;
        Act(d, "line:0:7", seen);
        EXPECT_EQ(S(d.GridError()->text()), "Number Outputs for Module 0 must be in 8");
        EXPECT_FALSE(d.NextButton()->isEnabled());
        Act(d, "line:0:8", seen);
        Act(d, "line:2:17", seen);
        EXPECT_EQ(S(d.GridError()->text()), "Number Outputs for Module 2 must be in 0.. 16");
        EXPECT_FALSE(d.NextButton()->isEnabled());
        Act(d, "line:2:0", seen);
        EXPECT_EQ(S(d.GridError()->text()), "");
        EXPECT_TRUE(d.NextButton()->isEnabled());
        // On to the kinds: blockwise on/off is the base unit's alone.
        for (const char* word : {"next", "pick:incremental(24V)", "next", "type:100", "next", "type:100", "next", "type:100", "next"})
            Act(d, word, seen);
        // Step 12 is the grid of kinds. The base unit's box offers five entries and the module's
        // box four, because blockwise on/off belongs to the base unit alone.
        ASSERT_EQ(d.Steps()->Current(), 12);
        auto* base = qobject_cast<QComboBox*>(d.Grid()->cellWidget(0, 1));
        auto* module = qobject_cast<QComboBox*>(d.Grid()->cellWidget(1, 1));
        ASSERT_TRUE(base && module);
        EXPECT_EQ(base->count(), 5);
        EXPECT_EQ(module->count(), 4);
        EXPECT_TRUE(PickIn(base, "blockwise on/off"));
        EXPECT_TRUE(d.NextButton()->isEnabled());
        EXPECT_TRUE(seen.failed.empty());
    }, {16, 16, 16});
    // The QARN 200 wizard shows German text. Module 0 with 16 pins takes 1..16 and module 1 with 8
    // pins takes 1..8, so a module's range follows its pins.
    Look("QARN 200", {}, [](TConfigWizardDialog& d) {
        EXPECT_EQ(S(d.Grid()->horizontalHeaderItem(1)->text()), kWizardValueColumnGerman);
        Seen seen;
        Act(d, "line:0:0", seen);
        EXPECT_EQ(S(d.GridError()->text()), "Zahl der Ausgänge für  Modul 0 muss im Bereich 1 .. 16  liegen");
        Act(d, "line:0:16", seen);
        Act(d, "line:1:9", seen);
        EXPECT_EQ(S(d.GridError()->text()), "Zahl der Ausgänge für Modul  1 muss im Bereich 1 .. 8  liegen");
        EXPECT_FALSE(d.NextButton()->isEnabled());
    }, {16, 8});
}

TEST(WizardValidation, AKindTheNewEncoderCannotHaveMustBeChosenAgain)
{
    // The document's base unit compensates blockwise on/off; with SSI multiturn only none and
    // bitwise remain, so that line holds nothing until the user picks one.
    TScriptedUserInteraction ui;
    // The base unit starts with blockwise on/off, so on the kind grid its line is empty. Six Nexts
    // are clicked while enabled, the first check then records Next as off, and after none is
    // picked the check and the last Next record it on.
    auto filter = NewFilter("QARN 2000", ui, {8, 16});
    filter->SetModuleParamText(kParamDeadTimeMode, 0, "blockwise on/off");
    bool confirmed = false;
    const Seen seen = WalkWizard({"next", "pick:SSI multiturn", "next", "pick:4096", "next", "pick:2", "next", "type:100",
                                  "next", "pick:1", "next", "check", "pickline:0:none", "check", "next", "ok"},
                                 [&] { confirmed = ui::TQ2000CfgDlg().Run(dynamic_cast<TQarn2000Filter&>(*filter)); });
    EXPECT_TRUE(seen.failed.empty()) << testing::PrintToString(seen.failed);
    EXPECT_EQ(seen.steps, (std::vector<int>{1, 4, 5, 7, 8, 12, 14}));
    EXPECT_EQ(seen.nextEnabled, (std::vector<bool>{true, true, true, true, true, true, false, true, true}));
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(filter->GetModuleParamText(kParamDeadTimeMode, 0), "none");
}

// A QARN 100 document in a program window, its configuration page shown.
struct WindowFixture {
    // A started application with one document open, whose program window form points at.
    test::TAppFixture app;
    ui::TBasisNSWForm* form = nullptr;

    explicit WindowFixture(const char* model)
    {
        app.Start();
        form = app.Open(test::NewDocumentFile(app.dir, "w.KDX", model));
        // The configuration page is opened so its wizard button and table exist and show this
        // document.
        form->PageAction(ui::TBasisNSWForm::Page::Config)->trigger();
        test::Pump();
    }
};

TEST(WizardInTheProgramWindow, AConfirmedWizardIsOneUndoStep)
{
    WindowFixture w("QARN 100");
    TDocument& doc = w.form->Document();
    const std::string outputs = doc.Filter().GetParamText(kParamOutputs);
    QPushButton* button = w.form->ConfigPage()->WizardButton();
    ASSERT_TRUE(button->isEnabled());

    // Abbrechen leaves the document untouched.
    Seen seen = WalkWizard({"type:30", "next", "cancel"}, [&] { QTest::mouseClick(button, Qt::LeftButton); });
    EXPECT_TRUE(seen.failed.empty()) << testing::PrintToString(seen.failed);
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.CanUndo());

    seen = WalkWizard({"type:30", "next", "pick:Timer", "next", "type:1000", "next", "type:20", "next", "next", "ok"},
                      [&] { QTest::mouseClick(button, Qt::LeftButton); });
    EXPECT_TRUE(seen.failed.empty()) << testing::PrintToString(seen.failed);
    // Events are pumped so the document and the page take in the wizard's result before the
    // checks.
    test::Pump();
    EXPECT_EQ(doc.Filter().GetParamText(kParamOutputs), "30");
    EXPECT_EQ(doc.Filter().GetParamText(kParamEncoderType), "Timer");
    EXPECT_TRUE(doc.Modified());
    // The page lists the new values.
    bool listed = false;
    auto* table = w.form->ConfigPage()->Table();
    for (int row = 0; row < table->rowCount(); ++row)
        listed = listed || (table->item(row, 0)->text() == "Gebertyp" && table->item(row, 1)->text() == "Timer");
    EXPECT_TRUE(listed);

    // One undo restores the outputs and clears both the modified flag and the undo stack, so the
    // confirmed wizard counted as a single step.
    w.form->UndoAction()->trigger();
    test::Pump();
    EXPECT_EQ(w.form->Document().Filter().GetParamText(kParamOutputs), outputs);
    EXPECT_FALSE(w.form->Document().Modified());
    EXPECT_FALSE(w.form->Document().CanUndo());
}

TEST(WizardInTheProgramWindow, AModelThatCannotBeRebuiltKeepsItsConfiguration)
{
    // A PLL encoder needs its initiator pin; the user cancels at the question and the document
    // stays as it was.
    WindowFixture w("QARN 100");
    TDocument& doc = w.form->Document();
    // The rebuild asks a question about the missing initiator pin, and Cancel refuses it. The
    // document keeps the new document's SSI singleturn encoder and 16 outputs, and nothing is put
    // on the undo stack.
    w.app.ui.Answers({Answer::Cancel});
    const Seen seen = WalkWizard({"type:20", "next", "pick:PLL", "next", "type:5000", "next", "type:6000", "next", "next", "ok"},
                                 [&] { QTest::mouseClick(w.form->ConfigPage()->WizardButton(), Qt::LeftButton); });
    EXPECT_TRUE(seen.failed.empty()) << testing::PrintToString(seen.failed);
    test::Pump();
    EXPECT_EQ(w.app.ui.Messages(), std::vector<std::string>{std::string(kDataInconsistent)});
    EXPECT_EQ(doc.Filter().GetParamText(kParamEncoderType), "SSI singleturn");
    EXPECT_EQ(doc.Filter().GetParamText(kParamOutputs), "16");
    EXPECT_FALSE(doc.CanUndo());
}

TEST(WizardInTheProgramWindow, RefusedWhileTheModelHoldsData)
{
    WindowFixture w("QARN 100");
    TDocument& doc = w.form->Document();
    // A named output counts as data held by the model. The click shows the refusal message instead
    // of a wizard, and the timer does not fire while the click runs, so only "not shown" is
    // recorded.
    doc.SetOutputName(20, "Presse");
    const Seen seen = WalkWizard({}, [&] { QTest::mouseClick(w.form->ConfigPage()->WizardButton(), Qt::LeftButton); });
    EXPECT_EQ(seen.failed, std::vector<std::string>{"not shown"});
    EXPECT_EQ(w.app.ui.Messages(), std::vector<std::string>{std::string(kReconfigurationRefusedGerman)});
}

TEST(WizardInTheProgramWindow, OnlyModelsWithAWizardOfferIt)
{
    // QARN 24 has no wizard, so its configuration page keeps the wizard button disabled.
    WindowFixture w("QARN 24");
    EXPECT_FALSE(w.form->ConfigPage()->WizardButton()->isEnabled());
}

} // namespace
} // namespace kamdex
