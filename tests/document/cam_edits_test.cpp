/*
 * Tests the single-cell edits of the cam table on a TDocument opened from a fresh model file:
 * which columns show, how names, cam texts, dead times, directions and remarks are stored, and
 * what status text and beeps each edit gives. Each test edits through the document and reads back
 * either through the filter or through CamCellText, the same text the table shows. The last test
 * makes a full undo history of mixed edits, then compares saved files byte for byte after undoing
 * and after redoing all of them.
 */
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "document/cam_cells.h"
#include "document/cam_columns.h"
#include "document/document.h"
#include "document/texts.h"
#include "image/config_params.h"
#include "image/filter_document.h"
#include "image/param_values.h"
#include "image/settings_file.h"
#include "support/bytes.h"
#include "support/new_document_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace kamdex {
namespace {

using test::TTempDir;

// A freshly made document of a model, opened as the program window opens it.
struct CamDocument {
    // dir and ui come before path and doc because members are built in declaration order: the file
    // is made inside dir, and doc is opened with ui, which the tests later read beeps from.
    TTempDir dir;
    TScriptedUserInteraction ui;
    std::string path;
    std::unique_ptr<TDocument> doc;

    // Any other model name gives a document of that model; only the default is used unless a test
    // passes one.
    explicit CamDocument(std::string_view model = "QARN 24")
        : path(test::NewDocumentFile(dir, "a.KDX", model)), doc(TDocument::Open(path, ui))
    {
    }
    TQarnFilter& F() { return doc->Filter(); }
    // Reads one cell of an output's row as the table would display it, so the checks see
    // formatting as well as the value.
    std::string Cell(int output, TCamColumn column) { return CamCellText(F(), output, 0, column); }
    void SetDeadTimeMode(int mode)
    {
        // The mode is set through SetParamValue, the way a parameter edit reaches the document,
        // then checked on the filter; an ASSERT failing here only leaves this helper, not the
        // calling test.
        ASSERT_TRUE(doc->SetParamValue(kParamDeadTimeMode, std::string(DeadTimeModeName(mode)), true).accepted);
        ASSERT_EQ(F().GetDeadTimeMode(), mode);
    }
};

TEST(CamColumnsTest, ColumnSetFollowsDeadTimeModeDirectionsAndIoMapping)
{
    using C = TCamColumn;
    CamDocument compact;
    const struct {
        int mode;
        std::vector<C> columns;
    } cases[] = {
        {0, {C::Label, C::Names, C::Cams, C::Remark}},
        {1, {C::Label, C::Names, C::Cams, C::Itc, C::Remark}},
        {2, {C::Label, C::Names, C::Cams, C::Itc, C::Remark}},
        {3, {C::Label, C::Names, C::Cams, C::DeadTimeOn, C::DeadTimeOff, C::Remark}},
        {4, {C::Label, C::Names, C::Cams, C::DeadTimeOn, C::DeadTimeOff, C::Remark}},
    };
    // Modes are set on the filter directly, not through the document, because only the column set
    // is of interest here.
    for (const auto& c : cases) {
        compact.F().SetDeadTimeMode(c.mode);
        EXPECT_EQ(CamColumns(compact.F()), c.columns) << "mode " << c.mode;
    }
    // Mode 0 again, so the direction outputs alone add a column, between Cams and Remark.
    compact.F().SetDeadTimeMode(0);
    compact.F().SetDirectionOutputs(true);
    EXPECT_EQ(CamColumns(compact.F()), (std::vector<C>{C::Label, C::Names, C::Cams, C::Direction, C::Remark}));

    // The column count of this model is not pinned; only positions 3 and 4 and the last column are
    // checked.
    CamDocument io("QARN 100");
    const auto ioColumns = CamColumns(io.F());
    ASSERT_GE(ioColumns.size(), 6u);
    EXPECT_EQ(ioColumns[3], C::DeadTimeOn) << "an I/O-mapped model always has both dead-time columns";
    EXPECT_EQ(ioColumns[4], C::DeadTimeOff);
    EXPECT_EQ(ioColumns.back(), C::Remark);
    EXPECT_EQ(CamColumnHeader(C::Label), "<->");
    EXPECT_EQ(CamColumnHeader(C::DeadTimeOff), "TZK aus");
}

TEST(CamEditsTest, NameAtTheLimitIsKeptAndALongerOneIsCutWithABeep)
{
    CamDocument d;
    // NameLength is the longest name the model holds; full is exactly that long.
    const int n = d.F().NameLength();
    ASSERT_GT(n, 0);
    const std::string full(static_cast<size_t>(n), 'A');

    // A name of exactly the maximum is kept whole and gives its own status, but no beep.
    TCellEdit edit = d.doc->SetOutputName(3, full);
    EXPECT_EQ(edit.status, kNameAtMaximumLength);
    EXPECT_EQ(d.ui.Beeps(), 0);
    EXPECT_EQ(d.Cell(3, TCamColumn::Names), full);

    // Two characters over: the stored name is cut back to the first n characters and one beep
    // sounds.
    edit = d.doc->SetOutputName(3, full + "BC");
    EXPECT_EQ(edit.status, kNameTooLong);
    EXPECT_EQ(d.ui.Beeps(), 1);
    EXPECT_EQ(d.F().GetOutputName(3), full);

    // Umlauts count as one character each.
    edit = d.doc->SetOutputName(3, "Öl");
    // An empty status means a name below the limit.
    EXPECT_EQ(edit.status, "");
    EXPECT_EQ(d.F().GetOutputName(3), "Öl");
}

TEST(CamEditsTest, CamTextIsSortedAndTheSelectionStays)
{
    CamDocument d;
    // Program 2 and output 7 are selected while row 4 is edited: the cams land in program 2, the
    // selected program, but the selected output stays 7.
    d.F().SelectProgram(2);
    d.F().SelectOutput(7);
    const TCellEdit edit = d.doc->SetCamText(4, "10-20;5-7");
    // The cams are reordered by start, and each one is closed with a semicolon, including the
    // last.
    EXPECT_EQ(d.Cell(4, TCamColumn::Cams), "5-7;10-20;");
    // The status is the cam list's hint when it has one, otherwise its error text.
    EXPECT_EQ(edit.status, d.F().Output(2, 4)->CamList().Hint().empty() ? d.F().Output(2, 4)->CamList().ErrorText()
                                                                          : d.F().Output(2, 4)->CamList().Hint());
    EXPECT_EQ(d.F().CurrentProgram(), 2);
    EXPECT_EQ(d.F().CurrentOutput(), 7) << "editing a row never moves the selection";
    EXPECT_EQ(d.Cell(7, TCamColumn::Cams), "");
    EXPECT_TRUE(d.doc->CanUndo());
}

TEST(CamEditsTest, CamTextBeyondThePositionRangeReportsIt)
{
    CamDocument d;
    const uint32_t range = d.F().GetPositionRange();
    // range + 5 lies past the last position; the exact message is not pinned, only that one is
    // given.
    const TCellEdit edit = d.doc->SetCamText(1, "10-" + std::to_string(range + 5));
    EXPECT_FALSE(edit.status.empty());
}

TEST(CamEditsTest, DeadTimeTakesACommaAndBoundsAreEnforced)
{
    CamDocument d;
    // Mode 4 shows separate on and off dead-time columns, so index 0 and index 1 are separate
    // values.
    d.SetDeadTimeMode(4);
    const double low = d.F().DeadTimeMin();
    const double high = d.F().DeadTimeMax();
    // The same range message answers both a non-number and a number out of bounds.
    const std::string rangeError = Sprintf(kDeadTimeOutOfRange, low, high);

    // A comma is read as the decimal sign, so "12,5" stores 12.5; the off value stays at the
    // minimum.
    TCellEdit edit = d.doc->SetDeadTime(2, 0, "12,5");
    EXPECT_EQ(edit.status, kDeadTimeInRange);
    EXPECT_EQ(EffectiveDeadTime(d.F(), d.F().CurrentProgram(), 2, 0), 12.5);
    EXPECT_EQ(EffectiveDeadTime(d.F(), d.F().CurrentProgram(), 2, 1), low) << "only the on value";

    // "12x" is no number: the range message, one beep, and 12.5 is kept.
    edit = d.doc->SetDeadTime(2, 0, "12x");
    EXPECT_EQ(edit.status, rangeError);
    EXPECT_EQ(d.ui.Beeps(), 1);
    EXPECT_EQ(EffectiveDeadTime(d.F(), d.F().CurrentProgram(), 2, 0), 12.5) << "a typing slip keeps the value";

    // One whole millisecond above the maximum; in mode 4 the value belongs to one row only, so
    // allRows is false.
    edit = d.doc->SetDeadTime(2, 0, std::to_string(static_cast<int>(high) + 1));
    EXPECT_EQ(edit.status, rangeError);
    EXPECT_EQ(d.ui.Beeps(), 2);
    EXPECT_EQ(EffectiveDeadTime(d.F(), d.F().CurrentProgram(), 2, 0), 12.5) << "a value out of range keeps the old one";
    EXPECT_FALSE(edit.allRows);
}

TEST(CamEditsTest, BlockwiseDeadTimeOfRowThreeShowsOnRowsOneToEight)
{
    CamDocument d;
    d.SetDeadTimeMode(1);
    // In mode 1 one value serves a block of rows, so the edit asks for all rows to be redrawn.
    const TCellEdit edit = d.doc->SetDeadTime(3, 2, "7");
    EXPECT_TRUE(edit.allRows);
    const std::string shown = d.Cell(3, TCamColumn::Itc);
    // Shown right-aligned in four characters.
    EXPECT_EQ(shown, "   7") << "whole milliseconds without a dead-time time base";
    for (int o = 1; o <= 8; ++o)
        EXPECT_EQ(d.Cell(o, TCamColumn::Itc), shown) << "output " << o;
    // Output 9 belongs to the next block and keeps its own value.
    EXPECT_NE(d.Cell(9, TCamColumn::Itc), shown);
}

TEST(CamEditsTest, DirectionSteps)
{
    CamDocument d;
    d.F().SetDirectionOutputs(true);
    const struct {
        int from, to;
    } steps[] = {{0, 3}, {1, 2}, {2, 3}, {3, 1}};
    // In direction mode 1 each output keeps its own direction, otherwise one direction serves all
    // outputs; the start value is set where the current mode keeps it, and only the shared case
    // redraws every row.
    for (const auto& s : steps) {
        if (d.F().DirectionMode() == 1)
            d.F().SetDirectionOf(5, s.from);
        else
            d.F().SetDirection(s.from);
        const TCellEdit edit = d.doc->StepDirection(5);
        // Traced from 0 the steps run 0, 3, 1, 2, 3: once stepped, the direction cycles through 3,
        // 1 and 2 and never returns to 0.
        EXPECT_EQ(DirectionOfOutput(d.F(), 5), s.to) << "from " << s.from;
        EXPECT_EQ(edit.allRows, d.F().DirectionMode() != 1);
    }
    // Both places are reset, so the cell reads "none" whatever the mode is.
    d.F().SetDirectionOf(5, 0);
    d.F().SetDirection(0);
    EXPECT_EQ(d.Cell(5, TCamColumn::Direction), "none");
    d.doc->StepDirection(5);
    EXPECT_EQ(d.Cell(5, TCamColumn::Direction), "both");
}

TEST(CamEditsTest, RemarksBelongToOutputsInTheDisplayLanguage)
{
    CamDocument d;
    // Remarks are kept per comment language: output 200 shows an empty remark in "Englisch" until
    // one is written there, and switching back shows "Presse" again.
    d.doc->SetCommentLanguage("Deutsch");
    d.doc->SetRemark(200, "Presse");
    d.doc->SetCommentLanguage("Englisch");
    EXPECT_EQ(d.Cell(200, TCamColumn::Remark), "");
    d.doc->SetRemark(200, "press");
    d.doc->SetCommentLanguage("Deutsch");
    EXPECT_EQ(d.Cell(200, TCamColumn::Remark), "Presse");
}

// A working day: a hundred edits of every kind, then undoing all of them gives back the saved
// files byte for byte, and redoing all of them the state after the edits.
TEST(CamEditsTest, HundredMixedEditsUndoToTheSavedBytesAndRedoToTheEditedState)
{
    CamDocument d;
    d.SetDeadTimeMode(4);
    d.F().SetDirectionOutputs(true);
    // Saved after the mode and direction are set, so the baseline files already contain them; both
    // the image and the settings file beside it are compared later.
    ASSERT_TRUE(d.doc->Save());
    const auto savedImage = test::ReadBytes(d.path);
    const auto savedSettings = test::ReadBytes(SettingsFilePath(d.path));

    int edits = 0;
    // Exactly kUndoSteps edits are made; i % 7 picks the kind and 1 + i % 20 the output, so every
    // kind hits many different outputs.
    for (int i = 0; edits < static_cast<int>(TDocument::kUndoSteps); ++i) {
        const int output = 1 + i % 20;
        switch (i % 7) {
        case 0: d.doc->SetOutputName(output, "N" + std::to_string(i)); break;
        case 1: d.doc->SetCamText(output, std::to_string(i) + "-" + std::to_string(i + 50) + ";"); break;
        // i % 2 alternates between the on and the off dead time.
        case 2: d.doc->SetDeadTime(output, i % 2, std::to_string(1 + i)); break;
        case 3: d.doc->StepDirection(output); break;
        case 4: d.doc->SetRemark(output, "R" + std::to_string(i)); break;
        case 5: d.doc->SetParamValue(kParamDisplayFactor, std::to_string(1 + i % 60), false); break;
        case 6: d.doc->SetComment("comment " + std::to_string(i)); break;
        }
        ++edits;
    }
    const std::string editedCopy = d.dir.File("edited.KDX");
    // A copy of the edited state is saved for comparison after the redo.
    ASSERT_TRUE(d.doc->SaveAs(editedCopy));
    const auto editedImage = test::ReadBytes(editedCopy);
    const auto editedSettings = test::ReadBytes(SettingsFilePath(editedCopy));

    int undone = 0;
    while (d.doc->CanUndo()) {
        d.doc->Undo();
        ++undone;
    }
    // Equal counts show that none of the edits was merged into another or dropped from the
    // history.
    EXPECT_EQ(undone, edits) << "every edit is one step, and all of them are kept";
    const std::string back = d.dir.File("back.KDX");
    ASSERT_TRUE(d.doc->SaveAs(back));
    // After undoing everything, the files must match the baseline byte for byte.
    EXPECT_EQ(test::ReadBytes(back), savedImage);
    EXPECT_EQ(test::ReadBytes(SettingsFilePath(back)), savedSettings);

    // Redoing everything must rebuild exactly the edited files.
    while (d.doc->CanRedo())
        d.doc->Redo();
    const std::string again = d.dir.File("again.KDX");
    ASSERT_TRUE(d.doc->SaveAs(again));
    EXPECT_EQ(test::ReadBytes(again), editedImage);
    EXPECT_EQ(test::ReadBytes(SettingsFilePath(again)), editedSettings);
}

} // namespace
} // namespace kamdex
