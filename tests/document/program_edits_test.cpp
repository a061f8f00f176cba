/*
 * Exercises the copy dialog's field checks and the program and output edits on a document.
 * ReadCopyFields and CheckCopyPrograms turn the dialog's four texts into numbers and check them
 * against program and output limits. TransferProgram, DeleteProgram, TransferOutput and
 * DeleteOutput act on a document opened from a new QARN 24 file. Each edit runs inside
 * TDocument::Edit through ProgramDocument::Run, so a test can check its result, the questions it
 * put to the scripted user interaction and whether it can be undone. Answers must be queued on the
 * scripted interaction before the edit that asks for them.
 */
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "document/document.h"
#include "document/program_edits.h"
#include "document/texts.h"
#include "model/texts.h"
#include "support/new_document_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace kamdex {
namespace {

// --- the copy dialog's fields ---

struct CopyCase {
    // Decides which of the four texts are read and whether the source and target program may be
    // equal.
    TCopyMode mode;
    // The texts in dialog order: source program, target program, source output, target output.
    TCopyFields fields;
    // The message the reader must give. Empty means the fields are accepted.
    std::string error;
    // The expected numbers, compared only when error is empty, so refused cases leave them at
    // zero.
    int toProgram = 0, fromOutput = 0, toOutput = 0;
};

class CopyFieldsTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyFieldsTest, OkReadsEveryFieldAsItStands)
{
    const CopyCase& c = GetParam();
    // Programs 0 to 7 and outputs 1 to 24, matching the range messages built below.
    const TCopyLimits limits{0, 7, 1, 24};
    // The preset numbers show through only where a field may stay empty or is not read, as the 3
    // and 4 in the first case's output fields.
    TCopyNumbers before;
    before.fromProgram = 1;
    before.toProgram = 2;
    before.fromOutput = 3;
    before.toOutput = 4;
    const TCopyReading reading = ReadCopyFields(c.mode, c.fields, limits, before);
    EXPECT_EQ(reading.error, c.error);
    if (c.error.empty()) {
        EXPECT_EQ(reading.numbers.toProgram, c.toProgram);
        EXPECT_EQ(reading.numbers.fromOutput, c.fromOutput);
        EXPECT_EQ(reading.numbers.toOutput, c.toOutput);
    }
}

// Built from the same limits as the test, so the expected range texts match the reader's word for
// word.
const std::string kPrograms = Sprintf(kCopyProgramRange, 0, 7);
const std::string kOutputs = Sprintf(kCopyOutputRange, 1, 24);

// In program modes the output texts are not read, so the preset 3 and 4 come back. " 3" is read as
// 3 and refused only as the same program. An 11-digit text does not fit and counts as not a
// number.
INSTANTIATE_TEST_SUITE_P(Fields, CopyFieldsTest, ::testing::Values(
    CopyCase{TCopyMode::ProgramCopy, {"1", "5", "", ""}, "", 5, 3, 4},
    CopyCase{TCopyMode::ProgramCopy, {"3", " 3", "", ""}, std::string(kCopySameProgram)},
    CopyCase{TCopyMode::ProgramMove, {"", "5", "", ""}, std::string(kCopyFieldEmpty)},
    CopyCase{TCopyMode::ProgramMove, {"1", "5x", "", ""}, std::string(kCopyFieldNotNumber)},
    CopyCase{TCopyMode::ProgramCopy, {"1", "8", "", ""}, kPrograms},
    CopyCase{TCopyMode::ProgramCopy, {"-1", "2", "", ""}, kPrograms},
    // The same program is allowed for outputs; an empty target output means the preset one.
    CopyCase{TCopyMode::OutputCopy, {"1", "1", "6", ""}, "", 1, 6, 4},
    CopyCase{TCopyMode::OutputMove, {"1", "2", "6", "9"}, "", 2, 6, 9},
    CopyCase{TCopyMode::OutputCopy, {"1", "2", "6", "25"}, kOutputs},
    CopyCase{TCopyMode::OutputCopy, {"1", "2", "0", "5"}, kOutputs},
    // A field that is no number is refused, never replaced by the number from before.
    CopyCase{TCopyMode::OutputCopy, {"1", "2", "abc", "5"}, std::string(kCopyFieldNotNumber)},
    CopyCase{TCopyMode::OutputCopy, {"1", "2", "6", "5.5"}, std::string(kCopyFieldNotNumber)},
    CopyCase{TCopyMode::OutputCopy, {"1", "2", "", "5"}, std::string(kCopyFieldEmpty)},
    CopyCase{TCopyMode::OutputCopy, {"1", "99999999999", "1", "5"}, std::string(kCopyFieldNotNumber)}));

// Only the program texts are checked, in this order: not a number, empty target, out of range,
// same program.
TEST(CopyFieldsTest, LiveCheckReportsTheFirstProgramProblem)
{
    const TCopyLimits limits{0, 3, 1, 8};
    // The unreadable source is reported before the empty target.
    EXPECT_EQ(CheckCopyPrograms(TCopyMode::ProgramCopy, {"x", "", "", ""}, limits), kCopyFieldNotNumber);
    EXPECT_EQ(CheckCopyPrograms(TCopyMode::ProgramCopy, {"1", "", "", ""}, limits), kCopyFieldEmpty);
    EXPECT_EQ(CheckCopyPrograms(TCopyMode::ProgramCopy, {"1", "4", "", ""}, limits), Sprintf(kCopyProgramRange, 0, 3));
    EXPECT_EQ(CheckCopyPrograms(TCopyMode::ProgramMove, {"2", "2", "", ""}, limits), kCopySameProgram);
    // Output modes accept the same program, so nothing is reported.
    EXPECT_EQ(CheckCopyPrograms(TCopyMode::OutputMove, {"2", "2", "", ""}, limits), "");
}

// --- the operations on a document ---

struct ProgramDocument {
    // Declared before doc, so the folder exists when doc's initializer creates the file in it.
    test::TTempDir dir;
    // Declared before doc, because members are built in declaration order and Open takes ui.
    TScriptedUserInteraction ui;
    std::unique_ptr<TDocument> doc{TDocument::Open(test::NewDocumentFile(dir, "a.KDX", "QARN 24"), ui)};
    TQarnFilter& F() { return doc->Filter(); }

    // With names stored an output without data counts as empty.
    ProgramDocument() { F().SetStoreNames(true); }

    // Writes through OutputAt, while Cams and Curve read through Output, which can return null.
    void SetCams(int program, int output, const std::string& text)
    {
        F().OutputAt(program, output)->CamList().SetText(text);
    }
    std::string Cams(int program, int output)
    {
        const TOutput* out = F().Output(program, output);
        // A missing output reads as no cams.
        return out ? out->CamList().GetText() : "";
    }
    void AddLogic(int program, int output)
    {
        // ASSERT_TRUE in this void helper ends only the helper on failure, not the calling test.
        TLogicRecord record = TLogicRecord::Create(8);
        record.Program = static_cast<uint16_t>(program);
        record.Number = static_cast<uint16_t>(output);
        ASSERT_TRUE(F().AddLogicRecord(record));
    }
    std::vector<std::string> Curve(int program, int output)
    {
        const TOutput* out = F().Output(program, output);
        // A missing output reads as an empty curve.
        return out ? out->AnalogValues() : std::vector<std::string>{};
    }
    bool Run(const std::function<bool(TQarnFilter&)>& edit)
    {
        bool done = false;
        // Edit takes a callback that returns nothing, so the edit's result is carried out through
        // the captured done.
        doc->Edit(TDocumentChange::Data, [&](TQarnFilter& f) { done = edit(f); });
        return done;
    }
};

TEST(ProgramEditsTest, ProgramCopyCarriesCamsLogicAndCurvesAndIsOneUndoStep)
{
    ProgramDocument d;
    d.SetCams(1, 2, "10-20;");
    d.AddLogic(1, 2);
    // The curve sits on output 3, not on the output that has cams, so the copy must carry curves
    // separately.
    d.F().OutputAt(1, 3)->SetAnalogValues({"0=0", "100=5000"});
    d.F().OutputAt(4, 5)->SetAnalogValues({"1=1"});      // the target's own curve goes
    // One Yes for the question about program 4 not being empty.
    d.ui.Answers({Answer::Yes});
    // The copy form. The move test below passes false, true.
    ASSERT_TRUE(d.Run([](TQarnFilter& f) { return TransferProgram(f, 1, 4, true, false); }));
    EXPECT_EQ(d.Cams(4, 2), "10-20;");
    EXPECT_TRUE(d.F().HasLogic(4, 2, 0));
    EXPECT_EQ(d.Curve(4, 3), (std::vector<std::string>{"0=0", "100=5000"}));
    // The target's old curve is gone even though the source had none on output 5.
    EXPECT_TRUE(d.Curve(4, 5).empty());
    EXPECT_TRUE(d.F().HasLogic(1, 2, 0)) << "a copy keeps the source";
    EXPECT_EQ(d.ui.Questions().size(), 1u) << "the target was not empty";

    // A single Undo reverts the whole transfer.
    d.doc->Undo();
    EXPECT_EQ(d.Cams(4, 2), "");
    EXPECT_FALSE(d.F().HasLogic(4, 2, 0));
}

TEST(ProgramEditsTest, ProgramMoveLeavesTheSourceEmpty)
{
    ProgramDocument d;
    d.SetCams(1, 2, "10-20;");
    d.AddLogic(1, 2);
    d.F().OutputAt(1, 3)->SetAnalogValues({"0=0"});
    // Nothing is queued, because an empty target asks no question.
    ASSERT_TRUE(d.Run([](TQarnFilter& f) { return TransferProgram(f, 1, 4, false, true); }));
    EXPECT_EQ(d.Cams(4, 2), "10-20;");
    EXPECT_TRUE(d.F().HasLogic(4, 2, 0));
    EXPECT_EQ(d.Curve(4, 3).size(), 1u);
    EXPECT_EQ(d.Cams(1, 2), "");
    EXPECT_FALSE(d.F().HasLogic(1, 2, 0));
    EXPECT_TRUE(d.Curve(1, 3).empty());
    EXPECT_TRUE(d.ui.Questions().empty()) << "program 4 was empty";
}

TEST(ProgramEditsTest, ChangesToProgramZeroWarnFirstAndNoChangesNothing)
{
    ProgramDocument d;
    d.SetCams(1, 2, "10-20;");
    d.SetCams(0, 3, "30-40;");
    // No to the warning about program 0.
    d.ui.Answers({Answer::No});
    EXPECT_FALSE(d.Run([](TQarnFilter& f) { return TransferProgram(f, 1, 0, true, false); }));
    // Only the warning was asked, so the refusal ends the edit before any other question.
    EXPECT_EQ(d.ui.Questions(), std::vector<std::string>{std::string(kProgramZeroInherited)});
    EXPECT_EQ(d.Cams(0, 3), "30-40;");
    // A refused edit leaves no undo step.
    EXPECT_FALSE(d.doc->CanUndo());

    d.ui.Clear();
    // The first Yes answers the program 0 warning, the second the question about the target not
    // being empty.
    d.ui.Answers({Answer::Yes, Answer::Yes});
    EXPECT_TRUE(d.Run([](TQarnFilter& f) { return TransferProgram(f, 1, 0, true, false); }));
    EXPECT_EQ(d.ui.Questions().size(), 2u);
    EXPECT_EQ(d.Cams(0, 2), "10-20;");
    // Output 3 had cams only in the old target, and the program copy replaced the whole program.
    EXPECT_EQ(d.Cams(0, 3), "");

    d.ui.Clear();
    d.ui.Answers({Answer::No});
    d.F().SelectProgram(0);
    // Deleting program 0 asks the same warning, and No keeps its cams.
    EXPECT_FALSE(d.Run([](TQarnFilter& f) { return DeleteProgram(f, 0); }));
    EXPECT_EQ(d.Cams(0, 2), "10-20;");
    EXPECT_EQ(d.ui.Questions(), std::vector<std::string>{std::string(kProgramZeroInherited)});
}

TEST(ProgramEditsTest, DeletingAProgramRemovesWhatMadeItNotEmpty)
{
    ProgramDocument d;
    d.AddLogic(2, 4);
    d.F().OutputAt(2, 5)->SetAnalogValues({"0=0"});
    // A logic record and a curve are enough to make a program count as not empty, even without
    // cams.
    ASSERT_FALSE(d.F().IsProgramEmpty(2));
    d.ui.Answers({Answer::Yes});
    EXPECT_TRUE(d.Run([](TQarnFilter& f) { return DeleteProgram(f, 2); }));
    // The confirmation carries the program number.
    EXPECT_EQ(d.ui.Questions(), std::vector<std::string>{Sprintf(kDeleteProgramQuestion, 2)});
    EXPECT_TRUE(d.F().IsProgramEmpty(2));

    d.ui.Clear();
    // Program 3 is empty, so the delete does nothing and reports false.
    EXPECT_FALSE(d.Run([](TQarnFilter& f) { return DeleteProgram(f, 3); }));
    EXPECT_TRUE(d.ui.Questions().empty()) << "an empty program asks nothing";
}

TEST(ProgramEditsTest, OutputCopyAndMoveSelectTheTargetAndKeepTheSelectionWhenRefused)
{
    ProgramDocument d;
    d.SetCams(1, 2, "10-20;");
    TCopyNumbers n;
    n.fromProgram = 1;
    n.fromOutput = 2;
    n.toProgram = 3;
    n.toOutput = 7;
    // With true the output is moved: the source's cams are gone afterwards.
    EXPECT_TRUE(d.Run([&](TQarnFilter& f) { return TransferOutput(f, n, true); }));
    EXPECT_EQ(d.Cams(3, 7), "10-20;");
    EXPECT_EQ(d.Cams(1, 2), "");
    EXPECT_EQ(d.F().CurrentProgram(), 3);
    EXPECT_EQ(d.F().CurrentOutput(), 7);

    // The source is filled again, so a copy into the now occupied 3/7 must ask first.
    d.SetCams(1, 2, "50-60;");
    d.ui.Answers({Answer::No});
    EXPECT_FALSE(d.Run([&](TQarnFilter& f) { return TransferOutput(f, n, false); }));
    EXPECT_EQ(d.ui.Questions(), std::vector<std::string>{Sprintf(kCopyOutputNotEmpty, 7)});
    // After No the target keeps the cams from the earlier move.
    EXPECT_EQ(d.Cams(3, 7), "10-20;");
    // A refused copy leaves the selection where the move put it.
    EXPECT_EQ(d.F().CurrentProgram(), 3);
    EXPECT_EQ(d.F().CurrentOutput(), 7);
}

// An output copy or move takes cams, names and dead times; the output's curve and logic records stay
// with the source, and the target keeps its own (the dialog says so).
TEST(ProgramEditsTest, OutputMoveLeavesCurveAndLogicWithTheirOutputs)
{
    ProgramDocument d;
    d.SetCams(1, 2, "10-20;");
    d.AddLogic(1, 2);
    d.F().OutputAt(1, 2)->SetAnalogValues({"0=0", "100=5000"});
    d.F().OutputAt(3, 7)->SetAnalogValues({"1=1"});
    TCopyNumbers n;
    n.fromProgram = 1;
    n.fromOutput = 2;
    n.toProgram = 3;
    n.toOutput = 7;
    EXPECT_TRUE(d.Run([&](TQarnFilter& f) { return TransferOutput(f, n, true); }));
    EXPECT_EQ(d.Cams(3, 7), "10-20;");
    // The logic record stays on the source output and none appears on the target.
    EXPECT_TRUE(d.F().HasLogic(1, 2, 0));
    EXPECT_FALSE(d.F().HasLogic(3, 7, 0));
    EXPECT_EQ(d.Curve(1, 2), (std::vector<std::string>{"0=0", "100=5000"}));
    EXPECT_EQ(d.Curve(3, 7), std::vector<std::string>{"1=1"});
}

TEST(ProgramEditsTest, DeletingAnOutputRemovesItsCurveAndLogic)
{
    ProgramDocument d;
    // DeleteOutput takes no numbers and acts on the selected program and output.
    d.F().SelectProgram(2);
    d.F().SelectOutput(4);
    d.AddLogic(2, 4);
    d.F().OutputAt(2, 4)->SetAnalogValues({"0=0"});
    // A Yes is queued for the confirmation the delete may ask.
    d.ui.Answers({Answer::Yes});
    EXPECT_TRUE(d.Run([](TQarnFilter& f) { return DeleteOutput(f); }));
    EXPECT_FALSE(d.F().HasLogic(2, 4, 0));
    EXPECT_TRUE(d.Curve(2, 4).empty());
}

} // namespace
} // namespace kamdex
