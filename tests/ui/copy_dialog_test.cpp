/*
 * Drives the copy dialog, the program delete and full-cam menu entries, and the cam operation
 * dialog through real widget events, then checks what each leaves in the document and its undo
 * history. DialogFixture opens a fresh document in a started application and reaches the dialogs
 * through the form's copy actions. CamDialogFixture instead loads the cam operation dialog with a
 * cam list of its own. The dialogs are modal, so each test queues its input with WhenShown before
 * it triggers the menu entry or calls Run. Questions and messages go to the fixture's recorded UI,
 * which the tests answer ahead of time and read back afterwards.
 */
#include "base/format.h"
#include "document/document.h"
#include "document/texts.h"
#include "model/texts.h"
#include "ui/cam_grid.h"
#include "ui/cam_grid_model.h"
#include "ui/cam_operation_dlg.h"
#include "ui/cam_page.h"
#include "ui/copy_dialog.h"
#include "ui/copy_dialog_actions.h"
#include "platform/qt_text.h"
#include "ui/texts.h"
#include "ui_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kamdex {
namespace {

using test::NewDocumentFile;
using test::Pump;
using test::TAppFixture;

// Runs `act` inside the modal dialog once it shows; what `act` does not close, Escape closes.
void WhenShown(QDialog& dialog, std::function<void()> act)
{
    // A zero-delay timer fires on the next event loop turn, which is the loop the modal dialog
    // runs, so WhenShown must be called before whatever opens the dialog. Using the dialog as the
    // timer's context drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        // On failure ASSERT_TRUE returns from this lambda only, so act is never run against a
        // hidden dialog.
        ASSERT_TRUE(dialog.isVisible());
        act();
        // If an expectation failed before OK was clicked, pressing Escape lets the modal call
        // return so the test cannot hang.
        if (dialog.isVisible())
            QTest::keyClick(&dialog, Qt::Key_Escape);
    });
}

// A radio button takes a click on its indicator or text, which sit at its left end.
void Choose(QRadioButton* button)
{
    // A point 6 pixels from the left edge at mid-height hits the indicator whatever the button's
    // width.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Replaces the text as a user would: select all, delete, then type character by character. The
// dialog's per-keystroke checks therefore see every intermediate value, so typing "60" passes
// through "6".
void Retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Each test gets its own application and a new document file of the given model, with the filter's
// store-names setting switched on before any test step.
struct DialogFixture {
    TAppFixture app;
    ui::TBasisNSWForm* form = nullptr;

    explicit DialogFixture(const char* model = "QARN 24")
    {
        app.Start();
        form = app.Open(NewDocumentFile(app.dir, "a.KDX", model));
        F().SetStoreNames(true);
    }
    TDocument& Doc() { return form->Document(); }
    TQarnFilter& F() { return form->Document().Filter(); }
    ui::TCopyDialogActions& Actions() { return *form->CopyActions(); }
    ui::TCopyDialog& Copy() { return Actions().CopyDialog(); }
    ui::TCamOperationDlg& CamDialog() { return Actions().CamDialog(); }
    // Returns an empty string when Output finds nothing for the pair, so a missing output compares
    // equal to an empty one.
    std::string Cams(int program, int output)
    {
        const TOutput* out = F().Output(program, output);
        return out ? out->CamList().GetText() : "";
    }
    // The entry of a submenu of the editor menu, as the user picks it.
    QAction* Entry(std::string_view menu, std::string_view entry)
    {
        // Matches submenu and entry by visible text through Q and returns null if either is
        // absent. Tests that rely on the entry check it with ASSERT_NE.
        for (QAction* sub : form->EditorMenu()->actions())
            if (sub->menu() && sub->text() == Q(menu))
                for (QAction* a : sub->menu()->actions())
                    if (a->text() == Q(entry))
                        return a;
        return nullptr;
    }
};

TEST(CopyDialogTest, ProgramCopyChecksLiveAndIsOneUndoStep)
{
    DialogFixture d;
    d.F().OutputAt(1, 2)->CamList().SetText("10-20;");
    d.F().SelectProgram(1);
    QAction* copy = d.Entry(ui::kMenuProgram, ui::kActCopy);
    ASSERT_NE(copy, nullptr);
    ui::TCopyDialog& dialog = d.Copy();
    WhenShown(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), Q(ui::kCopyCaptionProgramCopy));
        EXPECT_EQ(dialog.Group()->title(), Q(ui::kCopyGroupCopy));
        EXPECT_FALSE(dialog.FromOutputField()->isVisible());
        EXPECT_FALSE(dialog.NamesOption()->isVisible());
        EXPECT_FALSE(dialog.NotCarriedNote()->isVisible());
        EXPECT_EQ(dialog.FromProgramField()->text(), "1");
        EXPECT_EQ(dialog.ToProgramField()->text(), "1");
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        // Program numbers run from 0 to ProgramCount()-1, so typing the count itself is one past
        // the end: with N programs, "N" shows the range 0 to N-1.
        Retype(dialog.ToProgramField(), QString::number(d.F().ProgramCount()));
        EXPECT_EQ(dialog.ErrorLine()->text(), Q(Sprintf(kCopyProgramRange, 0, d.F().ProgramCount() - 1)));
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        Retype(dialog.ToProgramField(), "1");
        // A target equal to the source program is refused with its own message.
        EXPECT_EQ(dialog.ErrorLine()->text(), Q(kCopySameProgram));
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        Retype(dialog.ToProgramField(), "3");
        EXPECT_TRUE(dialog.ErrorLine()->text().isEmpty());
        ASSERT_TRUE(dialog.OkButton()->isEnabled());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    // Triggering opens the modal dialog, and the lambda queued above runs inside it.
    copy->trigger();
    Pump();
    EXPECT_EQ(d.Cams(3, 2), "10-20;");
    // No question is asked because the target program held no cams.
    EXPECT_TRUE(d.app.ui.Questions().empty()) << "program 3 was empty";
    EXPECT_TRUE(d.Doc().Modified());
    // A single undo removes the whole copy and leaves nothing else to undo, which shows the copy
    // is one step.
    d.form->UndoAction()->trigger();
    EXPECT_EQ(d.Cams(3, 2), "");
    EXPECT_FALSE(d.Doc().CanUndo());
}

TEST(CopyDialogTest, OkRefusesAnOutputFieldThatIsNoNumberAndKeepsTheDialogOpen)
{
    DialogFixture d;
    d.F().SelectProgram(1);
    d.F().SelectOutput(2);
    d.F().OutputAt(1, 2)->CamList().SetText("10-20;");
    ui::TCopyDialog& dialog = d.Copy();
    WhenShown(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), Q(ui::kCopyCaptionOutputCopy));
        EXPECT_TRUE(dialog.ToOutputField()->text().isEmpty());
        Retype(dialog.FromOutputField(), "x");
        // The output fields are not checked as the user types, so OK stays enabled for "x". Only
        // the click reports the error, and the dialog stays open.
        ASSERT_TRUE(dialog.OkButton()->isEnabled()) << "output fields are checked by OK";
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(d.app.ui.Messages(), std::vector<std::string>{std::string(kCopyFieldNotNumber)});
        Retype(dialog.FromOutputField(), "2");
        Retype(dialog.ToProgramField(), "4");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    // The entry is not null-checked here; a missing entry would crash rather than fail.
    d.Entry(ui::kMenuOutput, ui::kActCopy)->trigger();
    Pump();
    // The empty target output field means the current output.
    EXPECT_EQ(d.Cams(4, 2), "10-20;");
    // The source keeps its cams, and the current program moves to the target, 4.
    EXPECT_EQ(d.Cams(1, 2), "10-20;");
    EXPECT_EQ(d.F().CurrentProgram(), 4);
}

TEST(CopyDialogTest, MovedOutputIsScrolledIntoView)
{
    // The 64-output model in a 300-pixel-high window puts output 60's row below the visible area.
    DialogFixture d("QARN 64");
    d.F().SelectOutput(1);
    d.F().OutputAt(0, 1)->CamList().SetText("10-20;");
    d.form->resize(700, 300);
    Pump();
    ui::TCamGrid& grid = *d.form->CamPage()->Grid();
    ui::TCamGridModel& model = *d.form->CamPage()->GridModel();
    int target = -1;
    // Rows are mapped to outputs through OutputOfRow rather than assumed equal to output numbers.
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.OutputOfRow(row) == 60)
            target = row;
    ASSERT_GE(target, 0);
    // This precondition matters: if the row were already visible, the final check would prove
    // nothing.
    ASSERT_FALSE(grid.viewport()->rect().intersects(grid.visualRect(model.index(target, 0))))
        << "the target starts out of view";
    ui::TCopyDialog& dialog = d.Copy();
    WhenShown(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), Q(ui::kCopyCaptionOutputMove));
        EXPECT_TRUE(dialog.NotCarriedNote()->isVisible());
        EXPECT_EQ(dialog.NotCarriedNote()->text(), Q(ui::kCopyOutputNotCarried));
        Retype(dialog.ToOutputField(), "60");
        Retype(dialog.FromProgramField(), "0");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    // A move empties the source output, unlike a copy.
    d.Entry(ui::kMenuOutput, ui::kActMove)->trigger();
    Pump();
    EXPECT_EQ(d.Cams(0, 60), "10-20;");
    EXPECT_EQ(d.Cams(0, 1), "");
    // The grid's current row follows the moved output, and the view scrolls to it.
    EXPECT_EQ(grid.currentIndex().row(), target);
    EXPECT_TRUE(grid.viewport()->rect().intersects(grid.visualRect(model.index(target, 0))));
}

TEST(CopyDialogTest, DeletingAnEmptyProgramAsksNothingAndDeletingAUsedOneAsksOnce)
{
    DialogFixture d;
    d.F().OutputAt(2, 5)->CamList().SetText("1-2;");
    d.F().SelectProgram(3);
    // Program 3 held no cams, so deleting it asks nothing and records no undo step.
    d.Entry(ui::kMenuProgram, ui::kActDelete)->trigger();
    EXPECT_TRUE(d.app.ui.Questions().empty());
    EXPECT_FALSE(d.Doc().CanUndo());

    d.F().SelectProgram(2);
    // The answer is queued before the trigger because the question is asked during the trigger.
    d.app.ui.Answers({Answer::Yes});
    d.Entry(ui::kMenuProgram, ui::kActDelete)->trigger();
    EXPECT_EQ(d.app.ui.Questions(), std::vector<std::string>{Sprintf(kDeleteProgramQuestion, 2)});
    EXPECT_EQ(d.Cams(2, 5), "");
    EXPECT_TRUE(d.Doc().CanUndo());
}

TEST(CopyDialogTest, FullCamFromTheMenuAndTheGridsContextMenu)
{
    DialogFixture d;
    d.F().SelectOutput(2);
    d.F().OutputAt(0, 2)->CamList().SetText("0-10;");
    QAction* full = d.Entry(ui::kMenuCams, ui::kActFullCam);
    ASSERT_NE(full, nullptr);
    // The same QAction sits in the grid's actions, so the context menu and the editor menu share
    // one action.
    EXPECT_TRUE(d.form->CamPage()->Grid()->actions().contains(full));
    d.app.ui.Answers({Answer::Yes});
    full->trigger();
    EXPECT_EQ(d.app.ui.Questions(), std::vector<std::string>{Sprintf(kFullCamQuestion, 2)});
    // The full cam splits the range into two halves: with a range of 360, half is 180 and the text
    // becomes "0-180;180-0;".
    const uint32_t half = d.F().GetPositionRange() / 2;
    EXPECT_EQ(d.Cams(0, 2), Sprintf("0-%u;%u-0;", half, half));
    d.form->UndoAction()->trigger();
    EXPECT_EQ(d.Cams(0, 2), "0-10;");
}

// The cam operation dialog on a list of its own, position range 360.
struct CamDialogFixture {
    DialogFixture d;
    // This is initialised after d because members initialise in declaration order, and d must
    // exist first.
    ui::TCamOperationDlg& dialog = d.CamDialog();

    // The list's maximum position is set to the same 360 before its text is parsed. By default the
    // list holds two cams.
    CamDialogFixture(const char* cams = "5-20;100-120;")
    {
        TCamOperationInput input;
        input.positionRange = 360;
        input.freeRecords = 10;
        input.output = 7;
        input.cams.SetMaxPosition(360);
        input.cams.SetText(cams);
        dialog.Load(input);
    }
};

TEST(CamOperationDialogTest, PeriodicPageChecksAsTheUserTypes)
{
    CamDialogFixture c;
    WhenShown(c.dialog, [&] {
        EXPECT_EQ(c.dialog.TopLine()->text(), Q(ui::kCamOpOutputNumber) + " 7");
        EXPECT_EQ(c.dialog.CountField()->text(), "1");
        EXPECT_EQ(c.dialog.PeriodField()->text(), "2");
        EXPECT_TRUE(c.dialog.OkButton()->isEnabled());
        Retype(c.dialog.CountField(), "4");
        Retype(c.dialog.PeriodField(), "90");
        Retype(c.dialog.StartField(), "10");
        Retype(c.dialog.DurationField(), "45");
        // With the start at 10, the start check fails with 0 in its message, and OK goes off.
        EXPECT_EQ(c.dialog.ErrorLine()->text(), Q(Sprintf(kCamStartRange, 0)));
        EXPECT_FALSE(c.dialog.OkButton()->isEnabled());
        Retype(c.dialog.PeriodField(), "-90");
        // A negative period is reported with 90 in its message.
        EXPECT_EQ(c.dialog.ErrorLine()->text(), Q(Sprintf(kCamPeriodRange, 90)));
        Retype(c.dialog.PeriodField(), "90");
        Retype(c.dialog.StartField(), "0");
        // A negative duration disables OK.
        Retype(c.dialog.DurationField(), "-1");
        EXPECT_FALSE(c.dialog.OkButton()->isEnabled());
        Retype(c.dialog.DurationField(), "45");
        ASSERT_TRUE(c.dialog.OkButton()->isEnabled());
        QTest::mouseClick(c.dialog.OkButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(c.dialog.Run(TCamOperation::Periodic));
    // Once the start is back at 0, the two loaded cams plus four new ones make 6.
    EXPECT_EQ(c.dialog.WorkingList().Count(), 6);
}

TEST(CamOperationDialogTest, NewPageSwitchesToDurationForAngleTimeCams)
{
    CamDialogFixture c("");
    WhenShown(c.dialog, [&] {
        EXPECT_EQ(c.dialog.ToLabel()->text(), Q(ui::kCamOpTo));
        // Choosing angle-time relabels the To field as a duration.
        Choose(c.dialog.AngleTimeChoice());
        EXPECT_EQ(c.dialog.ToLabel()->text(), Q(ui::kCamOpDuration));
        Retype(c.dialog.FromField(), "30");
        Retype(c.dialog.ToField(), "32501");
        // 32501 is one above the limit of 32500 that the message names.
        EXPECT_EQ(c.dialog.ErrorLine()->text(), Q(Sprintf(kCamTimeRange, 32500)));
        Retype(c.dialog.ToField(), "500");
        QTest::mouseClick(c.dialog.OkButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(c.dialog.Run(TCamOperation::New));
    ASSERT_EQ(c.dialog.WorkingList().Count(), 1);
    EXPECT_TRUE(c.dialog.WorkingList().GetCam(0)->IsAngleTime());
}

TEST(CamOperationDialogTest, DeletePageRefusesWhenNoCamIsChosenAndDeletesAll)
{
    CamDialogFixture c;
    WhenShown(c.dialog, [&] {
        QListWidget* list = c.dialog.CamChoice();
        // The list holds the two loaded cams plus the delete-all entry at index 2.
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(2)->text(), Q(kCamDeleteAll));
        EXPECT_TRUE(c.dialog.OkButton()->isEnabled());
        // Clearing the selection shows the none-selected message and disables OK.
        list->clearSelection();
        EXPECT_EQ(c.dialog.ErrorLine()->text(), Q(kCamNoneSelected));
        EXPECT_FALSE(c.dialog.OkButton()->isEnabled());
        // Clicking the centre of the item's rect on the viewport selects it as a user would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        ASSERT_TRUE(c.dialog.OkButton()->isEnabled());
        QTest::mouseClick(c.dialog.OkButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(c.dialog.Run(TCamOperation::Delete));
    EXPECT_EQ(c.dialog.WorkingList().Count(), 0);
}

TEST(CamOperationDialogTest, MoveLeftThroughTheMenuIsOneUndoStep)
{
    DialogFixture d;
    d.F().SelectProgram(1);
    d.F().SelectOutput(4);
    d.F().OutputAt(1, 4)->CamList().SetText("5-20;");
    const int range = static_cast<int>(d.F().GetPositionRange());
    WhenShown(d.CamDialog(), [&] {
        // Moving "5-20;" left by 10 wraps the start below zero. With range R the result is "R-5 to
        // 10", so a range of 360 gives "355-10;".
        Retype(d.CamDialog().IncrementsField(), "10");
        Choose(d.CamDialog().LeftChoice());
        QTest::mouseClick(d.CamDialog().OkButton(), Qt::LeftButton);
    });
    d.Entry(ui::kMenuCams, ui::kActMove)->trigger();
    Pump();
    EXPECT_EQ(d.Cams(1, 4), Sprintf("%d-10;", range - 5));
    d.form->UndoAction()->trigger();
    EXPECT_EQ(d.Cams(1, 4), "5-20;");
}

// A new cam on a start another cam holds changes nothing: the user is told, and there is no undo step.
TEST(CamOperationDialogTest, NewCamOnATakenStartIsReportedAndNoUndoStep)
{
    DialogFixture d;
    d.F().SelectOutput(2);
    d.F().OutputAt(0, 2)->CamList().SetText("5-20;");
    // Modified is read first so the test compares against that value instead of assuming false.
    const bool modified = d.Doc().Modified();
    WhenShown(d.CamDialog(), [&] {
        Retype(d.CamDialog().FromField(), "5");
        Retype(d.CamDialog().ToField(), "40");
        ASSERT_TRUE(d.CamDialog().OkButton()->isEnabled());
        QTest::mouseClick(d.CamDialog().OkButton(), Qt::LeftButton);
    });
    d.Entry(ui::kMenuCams, ui::kActNewCam)->trigger();
    // The message names 5, the start the existing cam already holds.
    EXPECT_EQ(d.app.ui.Messages(), std::vector<std::string>{Sprintf(kCamStartTaken, 5)});
    EXPECT_EQ(d.Cams(0, 2), "5-20;");
    EXPECT_FALSE(d.Doc().CanUndo());
    EXPECT_EQ(d.Doc().Modified(), modified);
}

TEST(CamOperationDialogTest, CamsOnAnInputAreRefused)
{
    DialogFixture d;
    d.F().SelectOutput(3);
    // After SetOutputKind(3, 0), the angle-angle choice is disabled and a new cam is refused with
    // kCamOnInput.
    d.F().SetOutputKind(3, 0);
    WhenShown(d.CamDialog(), [&] {
        EXPECT_FALSE(d.CamDialog().AngleAngleChoice()->isEnabled());
        Retype(d.CamDialog().FromField(), "10");
        Retype(d.CamDialog().ToField(), "20");
        QTest::mouseClick(d.CamDialog().OkButton(), Qt::LeftButton);
    });
    d.Entry(ui::kMenuCams, ui::kActNewCam)->trigger();
    EXPECT_EQ(d.app.ui.Messages(), std::vector<std::string>{std::string(kCamOnInput)});
    EXPECT_EQ(d.Cams(0, 3), "");
    EXPECT_FALSE(d.Doc().CanUndo());
}

} // namespace
} // namespace kamdex
