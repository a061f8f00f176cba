/*
 * Tests logic records edited through a document: adding, replacing, removing and changing
 * combinations, each as one undo step, and how a view numbers targets, marks and modules for each
 * model. LogicDocument opens a new-document file, as a program window does; ModuleDocument builds
 * an image of three modules with a given type code. LogicViewOf reads the filter's current program
 * and module, so a view is taken after the module it should show is selected. Records are found by
 * program, number, module and kind, which lets a changed record be found again. Further tests
 * check choice lists, delay parsing, and round trips through undo, redo, save and reopen.
 */
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "document/document.h"
#include "document/logic_edits.h"
#include "document/logic_view.h"
#include "document/texts.h"
#include "devices/io_fixture.h"
#include "model/texts.h"
#include "support/new_document_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace kamdex {
namespace {

// A freshly made document of a model with logic inputs, opened as the program window opens it.
struct LogicDocument {
    // Members start in declaration order, so dir and ui exist before Open runs in the initializer
    // list.
    test::TTempDir dir;
    TScriptedUserInteraction ui;
    std::unique_ptr<TDocument> doc;

    explicit LogicDocument(std::string_view model = "QARN 24")
        : doc(TDocument::Open(test::NewDocumentFile(dir, "a.KDX", model), ui))
    {
        // Set on the filter directly, not through an edit, so the tests below find only their own
        // steps in the history.
        doc->Filter().SetLogicInputCount(8);
    }
    TQarnFilter& F() { return doc->Filter(); }
    TLogicView View() { return LogicViewOf(F()); }
    // Looks up by the key fields only, so a record whose trigger, delay or operands changed is
    // still found.
    const TLogicRecord* Find(const TLogicRecord& r)
    {
        return F().FindLogicRecord(r.Program, r.Number, r.Module, r.Kind);
    }
    // Adds the record of the new-record dialog's entry, as an undo step of its own.
    TLogicRecord Add(int entry)
    {
        // Builds the record for the dialog entry in the current program and expects the add to
        // succeed.
        const TLogicRecord r = NewLogicRecord(View(), F().CurrentProgram(), entry);
        EXPECT_TRUE(AddLogicRecord(*doc, r));
        return r;
    }
};

TEST(LogicViewTest, EveryInPlaceChangeIsOneUndoStepAndMarksTheDocument)
{
    LogicDocument d;
    ASSERT_TRUE(d.F().HasLogic());
    // Entry 2 is the third target, shown as "A3".
    const TLogicRecord added = d.Add(2);
    EXPECT_EQ(added.GetText(d.View().context), "A3  :  M3       Steigend 0ms ");
    EXPECT_TRUE(d.doc->Modified());

    struct Step {
        const char* what;
        std::function<void(TLogicRecord&)> change;
        std::string text;
    };
    const TLogicView view = d.View();
    // Token 0 is the target, whose choice 1 inverts it; token 9 is the trigger. Operand 0 set to
    // input 4 shows as "E5".
    const Step steps[] = {
        {"target inverted", [](TLogicRecord& r) { ApplyTokenChoice(r, 0, 1); }, "/A3  :  M3       Steigend 0ms "},
        {"trigger falling", [](TLogicRecord& r) { ApplyTokenChoice(r, 9, 1); }, "/A3  :  M3       Fallend 0ms "},
        {"delay typed", [](TLogicRecord& r) { ASSERT_TRUE(ApplyDelayText(r, "250")); }, "/A3  :  M3       Fallend 250ms "},
        {"input operand", [&](TLogicRecord& r) { ApplyOperandChoice(view, r, 0, kOperandInput, 4); },
         "/A3  :  E5       Fallend 250ms "},
    };
    std::vector<std::string> texts{added.GetText(view.context)};
    // Each step starts from the stored record, so the changes pile up, and each replace must be
    // its own step.
    for (const Step& step : steps) {
        TLogicRecord r = *d.Find(added);
        step.change(r);
        EXPECT_TRUE(ReplaceLogicRecord(*d.doc, r)) << step.what;
        EXPECT_EQ(d.Find(added)->GetText(view.context), step.text) << step.what;
        texts.push_back(step.text);
    }
    // Adding a combination appends "AND N0"; it is one more step.
    ASSERT_TRUE(ChangeCombination(*d.doc, added, true, d.ui));
    EXPECT_EQ(d.Find(added)->GetText(view.context), "/A3  :  E5 AND N0     Fallend 250ms ");

    // Undo walks back one change at a time, to the document without the record.
    d.doc->Undo();
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        ASSERT_NE(d.Find(added), nullptr);
        EXPECT_EQ(d.Find(added)->GetText(view.context), *text);
        d.doc->Undo();
    }
    EXPECT_EQ(d.Find(added), nullptr);
    EXPECT_FALSE(d.doc->Modified());
}

TEST(LogicViewTest, UnchangedRecordAndUnknownRecordMakeNoUndoStep)
{
    LogicDocument d;
    const TLogicRecord added = d.Add(0);
    // Undo and redo rebuild the model, so the record compared next is the one read back.
    d.doc->Undo();
    d.doc->Redo();
    const TLogicRecord stored = *d.Find(added);
    // Replacing with an identical record is refused, so it makes no step.
    EXPECT_FALSE(ReplaceLogicRecord(*d.doc, stored));
    TLogicRecord other = stored;
    // Number 9 is not stored, so replace and remove find nothing; adding the existing key again is
    // refused too.
    other.Number = 9;
    EXPECT_FALSE(ReplaceLogicRecord(*d.doc, other));
    EXPECT_FALSE(RemoveLogicRecord(*d.doc, other));
    EXPECT_FALSE(AddLogicRecord(*d.doc, added));
    d.doc->Undo();
    // Only the add was recorded: one undo empties the history.
    EXPECT_FALSE(d.doc->CanUndo());
}

TEST(LogicViewTest, CombinationsStopAtThreeAndAtNoneWithTheirMessages)
{
    LogicDocument d;
    const TLogicRecord added = d.Add(0);
    // No combinations to remove: false, and the kLogicNoCombinations message.
    EXPECT_FALSE(ChangeCombination(*d.doc, added, false, d.ui));
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(ChangeCombination(*d.doc, added, true, d.ui));
    // The fourth add is refused with kLogicNoMoreCombinations; exactly those two messages are
    // shown, in that order.
    EXPECT_FALSE(ChangeCombination(*d.doc, added, true, d.ui));
    EXPECT_EQ(d.Find(added)->OperatorsInUse(), 3);
    EXPECT_EQ(d.ui.Messages(), (std::vector<std::string>{std::string(kLogicNoCombinations),
                                                      std::string(kLogicNoMoreCombinations)}));
}

TEST(LogicViewTest, ListLeavesOutTrivialTargetsAndShowsTheMarkAfterTheLast)
{
    LogicDocument d;
    const TLogicView view = d.View();
    // A target whose operand 0 is its own number, 4, counts as trivial and is left out of the
    // list.
    TLogicRecord trivial = TLogicRecord::Create(view.recordSize);
    trivial.Number = 4;
    trivial.Operands[0].Number = 4;
    ASSERT_TRUE(trivial.IsTrivial(4));
    ASSERT_TRUE(AddLogicRecord(*d.doc, trivial));
    const TLogicRecord target = d.Add(1);
    TLogicRecord lastMark = TLogicRecord::Create(view.recordSize);
    lastMark.Kind = kLogicTargetMarker;
    // Number firstMark plus marks, one after the view's last regular mark; it must still be
    // listed.
    lastMark.Number = static_cast<uint16_t>(view.firstMark + view.marks);
    ASSERT_TRUE(AddLogicRecord(*d.doc, lastMark));

    const auto listed = ListedLogicRecords(d.F(), view);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], target);
    EXPECT_EQ(listed[1], lastMark);
}

TEST(LogicViewTest, DelayTextsThatAreNoNumberChangeNothing)
{
    const struct {
        const char* text;
        bool taken;
        int delay;
    } cases[] = {{"0", true, 0}, {"65535", true, 65535}, {"65536", false, 7}, {"", false, 7},
                 {"12a", false, 7}, {"-1", false, 7}, {"1.5", false, 7}, {"999999999999", false, 7}};
    for (const auto& c : cases) {
        TLogicRecord r;
        r.Delay = 7;
        EXPECT_EQ(ApplyDelayText(r, c.text), c.taken) << c.text;
        EXPECT_EQ(r.Delay, c.delay) << c.text;
    }
}

TEST(LogicViewTest, ChoiceListsShowTheCurrentValueAndTriggerBothShowsAsIs)
{
    TLogicRecord r;
    r.Number = 5;
    r.Size = 4;
    r.Trigger = kTriggerBothEdges;
    r.Operators = {kOperatorOrNot, kOperatorNone, kOperatorNone};
    // Operator tokens offer four choices; kOperatorOrNot is index 3, "OR /".
    EXPECT_EQ(TokenChoices(3), (std::vector<std::string>{"AND", "OR", "AND /", "OR /"}));
    EXPECT_EQ(CurrentTokenChoice(r, 3), 3);
    // -1 where the current value is not among the choices, as kTriggerBothEdges on the trigger
    // token.
    EXPECT_EQ(CurrentTokenChoice(r, 5), -1);
    EXPECT_EQ(CurrentTokenChoice(r, 9), -1);
    // With Size 4 the record has no timing, so the trigger token is empty; with Size 100 it shows
    // "Beide".
    EXPECT_EQ(r.GetTokens({})[9], "");   // without timing
    r.Size = 100;
    EXPECT_EQ(r.GetTokens({})[9], "Beide");
    // Trigger choice 1 is the falling edge, 0 the rising edge; both edges can't be chosen again.
    ApplyTokenChoice(r, 9, 1);
    EXPECT_EQ(r.Trigger, kTriggerFallingEdge);
    ApplyTokenChoice(r, 9, 0);
    EXPECT_EQ(r.Trigger, kTriggerRisingEdge);
}

// Each document keeps its own numbering: an I/O-mapped model's view changes neither another
// document's view nor the numbering the command-line tool prints with.
TEST(LogicViewTest, DisplayContextBelongsToItsDocument)
{
    LogicDocument plain;
    LogicDocument io("QARN 100");
    const TLogicView ioView = io.View();
    const TLogicView plainView = plain.View();
    EXPECT_EQ(ioView.mode, TLogicDisplayMode::SingleModuleIo);
    EXPECT_TRUE(ioView.context.IoDisplay);
    // Targets are the last pins of 48: for instance, 8 outputs would give 48 - 8 + 1 = 41.
    EXPECT_EQ(ioView.firstTarget, 48 - io.F().GetOutputs() + 1);
    EXPECT_FALSE(plainView.context.IoDisplay);
    EXPECT_EQ(plainView.context.NumberOffset, 0);
    // The default LogicDisplayContext, which the command-line tool prints with, must stay plain
    // after the io view was taken.
    EXPECT_FALSE(LogicDisplayContext().IoDisplay);
    EXPECT_EQ(LogicDisplayContext().NumberOffset, 0);

    const TLogicRecord r = plain.Add(0);
    // Plain numbering shows "A1"; the io view shows the same first entry as "I/O" plus
    // firstTarget.
    EXPECT_EQ(r.GetTokens(plainView.context)[0], "A1");
    const TLogicRecord ioRecord = io.Add(0);
    EXPECT_EQ(ioRecord.GetTokens(ioView.context)[0], "I/O" + std::to_string(ioView.firstTarget));
    EXPECT_EQ(NewRecordChoices(ioView).entries.front(), "I/O" + std::to_string(ioView.firstTarget));
}


// A record added through the page is the record the device and the file get back: after undo and
// redo (which rebuild the model from its image) and after saving and reopening.
class LogicRoundTripTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LogicRoundTripTest, AddedRecordSurvivesUndoRedoAndReopening)
{
    LogicDocument d(GetParam());
    const TLogicView view = d.View();
    ASSERT_TRUE(d.F().HasLogic());
    // Entries after the targets are marks, so entry view.targets is the first mark.
    for (const int entry : {0, view.targets}) {   // the first target, the first mark
        TLogicRecord added = NewLogicRecord(view, d.F().CurrentProgram(), entry);
        // Trigger and delay differ from the defaults, so the round trip checks them too.
        added.Trigger = kTriggerFallingEdge;
        added.Delay = 20;
        ASSERT_TRUE(AddLogicRecord(*d.doc, added)) << entry;
        d.doc->Undo();
        EXPECT_EQ(d.Find(added), nullptr) << entry;
        d.doc->Redo();
        ASSERT_NE(d.Find(added), nullptr) << entry;
        EXPECT_EQ(*d.Find(added), added) << entry;
        EXPECT_EQ(d.Find(added)->GetText(view.context), added.GetText(view.context)) << entry;

        // Saves to the same file each time round; a fresh interaction reopens it as a separate
        // document.
        ASSERT_TRUE(d.doc->Save());
        TScriptedUserInteraction ui;
        const auto reopened = TDocument::Open(d.doc->FileName(), ui);
        const TLogicRecord* stored = reopened->Filter().FindLogicRecord(added.Program, added.Number, added.Module, added.Kind);
        ASSERT_NE(stored, nullptr) << entry;
        EXPECT_EQ(*stored, added) << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, LogicRoundTripTest, ::testing::Values("QARN 24", "QARN 2000"));


// A model with modules: module 0 and 1 with 16 pins, 8 outputs, 8 logic inputs and 4 and 3 marks;
// module 2 with 8 pins and no logic inputs.
struct ModuleDocument {
    TScriptedUserInteraction ui;
    std::unique_ptr<TDocument> doc;

    // Module 2 has no logic inputs; the type code picks which numbering rules the view follows.
    explicit ModuleDocument(uint8_t typeCode)
    {
        RegisterDeviceFilters();
        test::TMultiImageLayout layout;
        layout.typeCode = typeCode;
        layout.modules = {test::TModuleLayout{.pins = 16, .outputs = 8, .logicInputs = 8, .marks = 4},
                          test::TModuleLayout{.pins = 16, .outputs = 8, .logicInputs = 8, .marks = 3},
                          test::TModuleLayout{.pins = 8, .outputs = 4}};
        doc = TDocument::FromImage(test::MultiImage(layout), "m.KDX", ui);
    }
    TLogicView ViewOf(int module)
    {
        // The view follows the selected module, so selecting changes the filter's state before the
        // view is built.
        doc->Filter().SelectModule(module);
        return LogicViewOf(doc->Filter());
    }
};

// Type codes passed to the image layout for the two modular models.
constexpr uint8_t kQarn2000 = 20;
constexpr uint8_t kQarn200 = 21;

TEST(LogicViewTest, ModuleWithoutLogicInputsTakesNoRecord)
{
    for (const uint8_t type : {kQarn2000, kQarn200}) {
        ModuleDocument d(type);
        // A module without logic inputs gives a refusal text and no entries, while module 1 gets
        // entries.
        const TLogicTargetChoices none = NewRecordChoices(d.ViewOf(2));
        EXPECT_EQ(none.refusal, "Keine Logik für dieses Modul verfügbar!") << int{type};
        EXPECT_TRUE(none.entries.empty()) << int{type};
        const TLogicTargetChoices some = NewRecordChoices(d.ViewOf(1));
        EXPECT_TRUE(some.refusal.empty()) << int{type};
        EXPECT_FALSE(some.entries.empty()) << int{type};
    }
    // A single module without logic inputs simply has nothing to choose.
    LogicDocument single("QARN 100");
    single.F().SetLogicInputCount(0);
    EXPECT_TRUE(NewRecordChoices(single.View()).refusal.empty());
}

// QARN 2000: every module counts its targets from its first row and its marks on from those of
// the modules below it; texts carry the module.
TEST(LogicViewTest, Qarn2000NumbersTargetsByRowAndMarksAfterTheLowerModules)
{
    ModuleDocument d(kQarn2000);
    const TLogicView v = d.ViewOf(1);
    EXPECT_EQ(v.mode, TLogicDisplayMode::Plain);
    EXPECT_TRUE(v.modulePrefix);
    // Module 0 has 16 pins and 4 marks, so module 1's targets start at 17 and its marks at 5.
    EXPECT_EQ(v.firstTarget, 17);
    EXPECT_EQ(v.firstMark, 5);
    EXPECT_EQ(v.context.NumberOffset, 17);
    EXPECT_EQ(v.context.MarkBase, 5);
    const TLogicTargetChoices c = NewRecordChoices(v);
    ASSERT_EQ(c.targetCount, 8);
    // Eight targets, I/O17 to I/O24, then module 1's three marks, M5 to M7.
    EXPECT_EQ(c.entries.front(), "M1.I/O17");
    EXPECT_EQ(c.entries[7], "M1.I/O24");
    EXPECT_EQ(std::vector<std::string>(c.entries.begin() + 8, c.entries.end()),
              (std::vector<std::string>{"M1.M5", "M1.M6", "M1.M7"}));

    // Entry 1 is target 18 in module 1; Plain mode shows it as "M1.A18", while its list entry uses
    // the I/O form.
    const TLogicRecord target = NewLogicRecord(v, 0, 1);
    EXPECT_EQ(target.Number, 18);
    EXPECT_EQ(target.Module, 1);
    EXPECT_EQ(target.GetTokens(v.context)[0], "M1.A18");
    EXPECT_EQ(target.GetTokens(v.context)[2], "M1.M5");
    // Entry 9 is 9 - 8 = 1, the second mark, number 6.
    const TLogicRecord mark = NewLogicRecord(v, 0, 9);
    EXPECT_EQ(mark.Kind, kLogicTargetMarker);
    EXPECT_EQ(mark.Number, 6);
    EXPECT_EQ(mark.GetTokens(v.context)[0], "M1.M6");

    ASSERT_TRUE(AddLogicRecord(*d.doc, target));
    ASSERT_TRUE(AddLogicRecord(*d.doc, mark));
    EXPECT_EQ(ListedLogicRecords(d.doc->Filter(), v), (std::vector<TLogicRecord>{target, mark}));
    // Both records belong to module 1, so module 0 lists none.
    EXPECT_TRUE(ListedLogicRecords(d.doc->Filter(), d.ViewOf(0)).empty());
}

// QARN 200: module 0 lists the last pins of the base unit, the other modules count from their
// first row; marks start at 1 in every module.
TEST(LogicViewTest, Qarn200NumbersModuleZeroFromItsLastPins)
{
    ModuleDocument d(kQarn200);
    const TLogicView zero = d.ViewOf(0);
    const int ioCount = std::stoi(d.doc->Filter().GetParamText(85));
    // Module 0 lists the last pins: ioCount minus the outputs, plus one.
    const int firstTarget = ioCount - d.doc->Filter().GetOutputs() + 1;
    EXPECT_TRUE(zero.mode == TLogicDisplayMode::ModularNoFieldbus || zero.mode == TLogicDisplayMode::ModularFieldbus);
    EXPECT_TRUE(zero.context.IoDisplay);
    EXPECT_EQ(zero.firstTarget, firstTarget);
    EXPECT_EQ(zero.context.NumberOffset, 1);
    EXPECT_EQ(zero.firstMark, 1);
    EXPECT_EQ(NewRecordChoices(zero).entries.front(), "M0.I/O" + std::to_string(firstTarget));
    const TLogicRecord first = NewLogicRecord(zero, 0, 0);
    EXPECT_EQ(first.Number, firstTarget);
    EXPECT_EQ(first.GetTokens(zero.context)[0], "M0.I/O" + std::to_string(firstTarget));

    const TLogicView one = d.ViewOf(1);
    // A record of a module keeps its module and its texts through undo and redo.
    const TLogicRecord target = NewLogicRecord(one, 0, 2);
    ASSERT_TRUE(AddLogicRecord(*d.doc, target));
    d.doc->Undo();
    d.doc->Redo();
    const TLogicRecord* stored = d.doc->Filter().FindLogicRecord(0, target.Number, 1, kLogicTargetOutput);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, target);
    EXPECT_EQ(stored->GetText(one.context), target.GetText(one.context));

    EXPECT_EQ(one.firstTarget, 17);
    EXPECT_EQ(one.context.NumberOffset, 17);
    EXPECT_EQ(one.context.CamOffset, 17);
    // Unlike QARN 2000, marks start at 1 in module 1 despite module 0's marks, so entry
    // targetCount is "M1.M1".
    EXPECT_EQ(one.firstMark, 1);
    const TLogicTargetChoices c = NewRecordChoices(one);
    EXPECT_EQ(c.entries.front(), "M1.I/O17");
    EXPECT_EQ(c.entries[c.targetCount], "M1.M1");
    const TLogicRecord mark = NewLogicRecord(one, 0, c.targetCount);
    EXPECT_EQ(mark.Number, 1);
    EXPECT_EQ(mark.Module, 1);
}

} // namespace
} // namespace kamdex
