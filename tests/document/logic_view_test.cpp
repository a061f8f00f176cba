#include "base/scripted_user_interaction.h"
#include "document/document.h"
#include "document/logic_edits.h"
#include "document/logic_view.h"
#include "model/texts.h"
#include "support/new_document_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace kamdex {
namespace {

// A freshly made document of a model with logic inputs, opened as the program window opens it.
struct LogicDocument {
    test::TTempDir dir;
    TScriptedUserInteraction ui;
    std::unique_ptr<TDocument> doc;

    explicit LogicDocument(std::string_view model = "QARN 24")
        : doc(TDocument::Open(test::NewDocumentFile(dir, "a.KDX", model), ui))
    {
        doc->Filter().SetLogicInputCount(8);
    }
    TQarnFilter& F() { return doc->Filter(); }
    TLogicView View() { return LogicViewOf(F()); }
    const TLogicRecord* Find(const TLogicRecord& r)
    {
        return F().FindLogicRecord(r.Program, r.Number, r.Module, r.Kind);
    }
    // Adds the record of the new-record dialog's entry, as an undo step of its own.
    TLogicRecord Add(int entry)
    {
        const TLogicRecord r = NewLogicRecord(View(), F().CurrentProgram(), entry);
        EXPECT_TRUE(AddLogicRecord(*doc, r));
        return r;
    }
};

TEST(LogicViewTest, EveryInPlaceChangeIsOneUndoStepAndMarksTheDocument)
{
    LogicDocument d;
    ASSERT_TRUE(d.F().HasLogic());
    const TLogicRecord added = d.Add(2);
    EXPECT_EQ(added.GetText(d.View().context), "A3  :  M3       Steigend 0ms ");
    EXPECT_TRUE(d.doc->Modified());

    struct Step {
        const char* what;
        std::function<void(TLogicRecord&)> change;
        std::string text;
    };
    const TLogicView view = d.View();
    const Step steps[] = {
        {"target inverted", [](TLogicRecord& r) { ApplyTokenChoice(r, 0, 1); }, "/A3  :  M3       Steigend 0ms "},
        {"trigger falling", [](TLogicRecord& r) { ApplyTokenChoice(r, 9, 1); }, "/A3  :  M3       Fallend 0ms "},
        {"delay typed", [](TLogicRecord& r) { ASSERT_TRUE(ApplyDelayText(r, "250")); }, "/A3  :  M3       Fallend 250ms "},
        {"input operand", [&](TLogicRecord& r) { ApplyOperandChoice(view, r, 0, kOperandInput, 4); },
         "/A3  :  E5       Fallend 250ms "},
    };
    std::vector<std::string> texts{added.GetText(view.context)};
    for (const Step& step : steps) {
        TLogicRecord r = *d.Find(added);
        step.change(r);
        EXPECT_TRUE(ReplaceLogicRecord(*d.doc, r)) << step.what;
        EXPECT_EQ(d.Find(added)->GetText(view.context), step.text) << step.what;
        texts.push_back(step.text);
    }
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
    d.doc->Undo();
    d.doc->Redo();
    const TLogicRecord stored = *d.Find(added);
    EXPECT_FALSE(ReplaceLogicRecord(*d.doc, stored));
    TLogicRecord other = stored;
    other.Number = 9;
    EXPECT_FALSE(ReplaceLogicRecord(*d.doc, other));
    EXPECT_FALSE(RemoveLogicRecord(*d.doc, other));
    EXPECT_FALSE(AddLogicRecord(*d.doc, added));
    d.doc->Undo();
    EXPECT_FALSE(d.doc->CanUndo());
}

TEST(LogicViewTest, CombinationsStopAtThreeAndAtNoneWithTheirMessages)
{
    LogicDocument d;
    const TLogicRecord added = d.Add(0);
    EXPECT_FALSE(ChangeCombination(*d.doc, added, false, d.ui));
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(ChangeCombination(*d.doc, added, true, d.ui));
    EXPECT_FALSE(ChangeCombination(*d.doc, added, true, d.ui));
    EXPECT_EQ(d.Find(added)->OperatorsInUse(), 3);
    EXPECT_EQ(d.ui.Messages(), (std::vector<std::string>{std::string(kLogicNoCombinations),
                                                      std::string(kLogicNoMoreCombinations)}));
}

TEST(LogicViewTest, ListLeavesOutTrivialTargetsAndShowsTheMarkAfterTheLast)
{
    LogicDocument d;
    const TLogicView view = d.View();
    TLogicRecord trivial = TLogicRecord::Create(view.recordSize);
    trivial.Number = 4;
    trivial.Operands[0].Number = 4;
    ASSERT_TRUE(trivial.IsTrivial(4));
    ASSERT_TRUE(AddLogicRecord(*d.doc, trivial));
    const TLogicRecord target = d.Add(1);
    TLogicRecord lastMark = TLogicRecord::Create(view.recordSize);
    lastMark.Kind = kLogicTargetMarker;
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
    EXPECT_EQ(TokenChoices(3), (std::vector<std::string>{"AND", "OR", "AND /", "OR /"}));
    EXPECT_EQ(CurrentTokenChoice(r, 3), 3);
    EXPECT_EQ(CurrentTokenChoice(r, 5), -1);
    EXPECT_EQ(CurrentTokenChoice(r, 9), -1);
    EXPECT_EQ(r.GetTokens({})[9], "");   // without timing
    r.Size = 100;
    EXPECT_EQ(r.GetTokens({})[9], "Beide");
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
    EXPECT_EQ(ioView.firstTarget, 48 - io.F().GetOutputs() + 1);
    EXPECT_FALSE(plainView.context.IoDisplay);
    EXPECT_EQ(plainView.context.NumberOffset, 0);
    EXPECT_FALSE(LogicDisplayContext().IoDisplay);
    EXPECT_EQ(LogicDisplayContext().NumberOffset, 0);

    const TLogicRecord r = plain.Add(0);
    EXPECT_EQ(r.GetTokens(plainView.context)[0], "A1");
    const TLogicRecord ioRecord = io.Add(0);
    EXPECT_EQ(ioRecord.GetTokens(ioView.context)[0], "I/O" + std::to_string(ioView.firstTarget));
    EXPECT_EQ(NewRecordChoices(ioView).entries.front(), "I/O" + std::to_string(ioView.firstTarget));
}

} // namespace
} // namespace kamdex
