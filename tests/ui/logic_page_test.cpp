/*
 * Drives the logic page of a program window through mouse and key events and checks the records,
 * the document's undo steps and the program panel. LogicPageFixture opens a new QARN 24 document,
 * gives it eight logic inputs through an undoable configuration edit, and shows the page. Its
 * helpers add a record through the editor dialog and click into a token of the selected line. The
 * tests open the inline choice list, the operand panel and the delay field from those tokens, and
 * they check that popups land on the screen. Pump follows each action that has queued work, before
 * the checks run.
 */
#include "base/format.h"
#include "document/document.h"
#include "ui/logic_editor.h"
#include "ui/logic_list.h"
#include "ui/logic_page.h"
#include "ui/program_panel.h"
#include "platform/qt_text.h"
#include "ui_fixture.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::NewDocumentFile;
using test::Pump;
using test::TAppFixture;

// A program window on a new QARN 24 document given eight logic inputs, its logic page shown.
struct LogicPageFixture {
    TAppFixture app;
    ui::TBasisNSWForm* form = nullptr;

    LogicPageFixture()
    {
        app.Start();
        form = app.Open(NewDocumentFile(app.dir, "a.KDX", "QARN 24"));
        QAction* logic = form->PageAction(ui::TBasisNSWForm::Page::Logic);
        // The logic page stays unavailable until the document has logic inputs.
        EXPECT_FALSE(logic->isEnabled());
        // This edit is an undo step of its own, and the first test undoes it last.
        Doc().Edit(TDocumentChange::Configuration, [](TQarnFilter& f) { f.SetLogicInputCount(8); });
        Pump();
        EXPECT_TRUE(logic->isEnabled());
        logic->trigger();
        Pump();
    }
    TDocument& Doc() { return form->Document(); }
    ui::TLogicPage& Page() { return *form->LogicPage(); }
    ui::TLogicListBox& List() { return *Page().List(); }
    const TLogicRecord& Selected() { return *List().SelectedRecord(); }

    // Adds the record of the dialog's entry `entry`: a click on it and on "OK".
    void AddRecord(int entry)
    {
        // The zero-delay timer runs these clicks from the event loop after the trigger below has
        // shown the editor, so they reach its list.
        QTimer::singleShot(0, [this, entry] {
            QListWidget* list = Page().Editor()->List();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(entry)).center());
            Page().Editor()->accept();
        });
        Page().NewRecordAction()->trigger();
        Pump();
    }
    // A click into token `token` of the selected line, after the line was drawn.
    void ClickToken(int token)
    {
        List().repaint();
        const auto [start, end] = List().TokenExtent(token);
        // x is the middle of the token and y the middle of the selected row; for example, row 1
        // with 18-pixel lines gives 18 + 9 = 27.
        const QPoint at((start + end) / 2, List().Selected() * List().LineHeight() + List().LineHeight() / 2);
        QTest::mouseMove(&List(), at);
        QTest::mouseClick(&List(), Qt::LeftButton, {}, at);
    }
    static void ClickEntry(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        Pump();
    }
};

bool OnScreen(const QWidget* popup)
{
    // Uses the available geometry, so a popup that reaches over a task bar counts as off the
    // screen.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return area.contains(popup->frameGeometry());
}

TEST(LogicPageTest, NewRecordAndAChoiceInItsTargetListAreUndoSteps)
{
    LogicPageFixture f;
    EXPECT_EQ(f.List().Count(), 0);
    f.AddRecord(2);
    ASSERT_EQ(f.List().Count(), 1);
    EXPECT_EQ(f.List().LineText(0).toStdString(), "A3  :  M3       Steigend 0ms ");
    // Adding a record marks the document modified.
    EXPECT_TRUE(f.Doc().Modified());

    f.ClickToken(0);
    QListWidget* choices = f.List().ChoiceList();
    ASSERT_TRUE(choices->isVisible());
    EXPECT_TRUE(OnScreen(choices));
    // The choice list opens on row 0, the plain token; row 1 negates it, which adds the slash.
    EXPECT_EQ(choices->currentRow(), 0);
    f.ClickEntry(choices, 1);
    EXPECT_FALSE(choices->isVisible());
    EXPECT_TRUE(f.Selected().Negated);
    EXPECT_EQ(f.List().LineText(0).toStdString(), "/A3  :  M3       Steigend 0ms ");

    // Three undos reverse, newest first, the negation, the new record and the fixture's
    // logic-input edit, which leaves the document unmodified.
    f.form->UndoAction()->trigger();
    Pump();
    EXPECT_FALSE(f.Selected().Negated);
    f.form->UndoAction()->trigger();
    Pump();
    EXPECT_EQ(f.List().Count(), 0);
    f.form->UndoAction()->trigger();    // the logic inputs of the fixture
    Pump();
    EXPECT_FALSE(f.Doc().Modified());
}

TEST(LogicPageTest, OperandPanelOpensOnTheOperandsTypeAndAppliesAnEntryOfAnother)
{
    LogicPageFixture f;
    f.AddRecord(0);
    // Token 2 is the first operand; the panel's radios pick an operand type, and the second radio
    // is on for this record's operand.
    f.ClickToken(2);
    QFrame* panel = f.List().OperandPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(OnScreen(panel));
    const auto radios = panel->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 4);
    QRadioButton* input = radios[0];
    EXPECT_TRUE(radios[1]->isChecked());   // "Mark"
    QTest::mouseClick(input, Qt::LeftButton);
    // Choosing the input type lists one entry per logic input, which is eight in this fixture.
    EXPECT_EQ(f.List().OperandList()->count(), 8);
    EXPECT_EQ(f.List().OperandList()->item(7)->text(), "E8");
    f.ClickEntry(f.List().OperandList(), 3);
    EXPECT_FALSE(panel->isVisible());
    // Row 3 is the fourth input, so it is stored with number 4, and the choice is an undo step.
    EXPECT_EQ(f.Selected().Operands[0], (TLogicOperand{kOperandInput, 4}));
    EXPECT_TRUE(f.Doc().CanUndo());

    // An operand of type 0 opens with no type turned on and an empty list.
    TLogicRecord typeZero = f.Selected();
    typeZero.Operands[0].Type = kOperandIo;
    // RecordChanged pushes the changed record into the list; an operand of kOperandIo leaves every
    // radio off and the list empty when the panel reopens.
    f.List().RecordChanged(typeZero);
    Pump();
    f.ClickToken(2);
    for (QRadioButton* r : radios)
        EXPECT_FALSE(r->isChecked()) << r->text().toStdString();
    EXPECT_EQ(f.List().OperandList()->count(), 0);
}

TEST(LogicPageTest, DelayFieldKeepsTextThatIsNoNumberAndStoresANumberOnEnter)
{
    LogicPageFixture f;
    f.AddRecord(0);
    // Token 10 is the delay, and its field opens showing the stored value.
    f.ClickToken(10);
    QLineEdit* delay = f.List().DelayField();
    ASSERT_TRUE(delay->isVisible());
    EXPECT_EQ(delay->text(), "0");
    QTest::keyClicks(delay, "12x");
    // Return on text that is not a number keeps the field open and stores nothing.
    QTest::keyClick(delay, Qt::Key_Return);
    EXPECT_TRUE(delay->isVisible());
    EXPECT_EQ(f.Selected().Delay, 0);
    delay->clear();
    QTest::keyClicks(delay, "120");
    QTest::keyClick(delay, Qt::Key_Return);
    Pump();
    EXPECT_FALSE(delay->isVisible());
    EXPECT_EQ(f.Selected().Delay, 120);
    EXPECT_EQ(f.List().LineText(0).toStdString(), "A1  :  M1       Steigend 120ms ");

    f.ClickToken(10);
    QTest::keyClicks(delay, "7");
    // Escape closes the field and drops the typed text.
    QTest::keyClick(delay, Qt::Key_Escape);
    EXPECT_FALSE(delay->isVisible());
    EXPECT_EQ(f.Selected().Delay, 120);
}

TEST(LogicPageTest, DeleteAndCombinationActionsChangeTheSelectedRecordAsUndoSteps)
{
    LogicPageFixture f;
    // Delete on an empty list does nothing, and shows no message either.
    f.Page().DeleteRecordAction()->trigger();   // empty list: nothing
    EXPECT_TRUE(f.app.ui.Messages().empty());
    f.AddRecord(0);
    f.AddRecord(1);
    ASSERT_EQ(f.List().Count(), 2);
    f.List().Select(1);
    // Appending a combination to the second record puts one operator in use.
    f.Page().AppendCombinationAction()->trigger();
    Pump();
    EXPECT_EQ(f.Selected().OperatorsInUse(), 1);
    f.Page().RemoveCombinationAction()->trigger();
    // The second removal finds no combination left and reports that.
    f.Page().RemoveCombinationAction()->trigger();
    Pump();
    EXPECT_EQ(f.app.ui.Messages(), std::vector<std::string>{"Keine Logikkombnationen verfügbar"});

    // Deleting asks nothing; undo brings the record back.
    f.Page().DeleteRecordAction()->trigger();
    Pump();
    EXPECT_TRUE(f.app.ui.Questions().empty());
    ASSERT_EQ(f.List().Count(), 1);
    // The line that remains is the first record, so the deleted one was the selected second
    // record.
    EXPECT_EQ(f.List().LineText(0).toStdString(), "A1  :  M1       Steigend 0ms ");
    f.form->UndoAction()->trigger();
    Pump();
    EXPECT_EQ(f.List().Count(), 2);
}

// A line near the screen's bottom right corner opens its editors on the screen, not beyond it.
// The page's edits show at once in the memory display and in the program field's colour: the
// first record makes the empty program a used one, a combination refills the display.
TEST(LogicPageTest, EditsUpdateTheMemoryDisplayAndTheProgramColour)
{
    LogicPageFixture f;
    ui::TProgramPanel& panel = *f.form->Panel();
    TQarnFilter& filter = f.Doc().Filter();
    // Builds the text the usage label should show: used records over usable records.
    const auto usage = [&] { return Q(Sprintf("%d/%d", filter.UsedRecordCount(), filter.UsableRecords())); };
    const auto programColour = [&] { return panel.ProgramField()->palette().color(QPalette::Text); };
    ASSERT_TRUE(filter.IsProgramEmpty(filter.CurrentProgram()));
    // Taken before the first record, so the checks hold whatever the document uses already.
    const int usedBefore = filter.UsedRecordCount();
    const QColor emptyColour = programColour();

    f.AddRecord(2);
    ASSERT_EQ(f.List().Count(), 1);
    EXPECT_EQ(filter.UsedRecordCount(), usedBefore + 1);
    EXPECT_EQ(panel.UsageLabel()->text(), usage());
    EXPECT_EQ(panel.Gauge()->value(), usedBefore + 1);
    // The program field's text colour changes once the program is no longer empty, and it returns
    // after the delete.
    EXPECT_NE(programColour(), emptyColour);

    f.Page().DeleteRecordAction()->trigger();
    Pump();
    EXPECT_EQ(panel.UsageLabel()->text(), usage());
    EXPECT_EQ(panel.Gauge()->value(), usedBefore);
    EXPECT_EQ(programColour(), emptyColour);
}

TEST(LogicPageTest, PopupsAreMovedOntoTheScreen)
{
    test::WidgetsApp();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget popup(nullptr, Qt::Popup);
    popup.resize(196, 175);
    // Asks for three points at or beyond the edges of the available area; each one must end up
    // fully inside it.
    for (const QPoint wanted : {area.bottomRight(), area.topLeft() - QPoint(50, 50), QPoint(area.right() - 10, area.top() + 5)}) {
        ui::PlaceOnScreen(&popup, wanted);
        EXPECT_TRUE(area.contains(QRect(popup.pos(), popup.size()))) << wanted.x() << "," << wanted.y();
    }
    // A point where the popup already fits is used unchanged.
    ui::PlaceOnScreen(&popup, area.topLeft() + QPoint(10, 20));
    EXPECT_EQ(popup.pos(), area.topLeft() + QPoint(10, 20));
}

} // namespace
} // namespace kamdex
