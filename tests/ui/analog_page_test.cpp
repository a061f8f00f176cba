/*
 * Drives the analog page of a program window with mouse and keyboard, then checks its views, grid,
 * status panel and beeps, and the document. AnalogPageFixture saves a document with analog points,
 * opens it in a window and switches to the analog page. Its helpers click cells, type into them
 * and click the views, and each ends with Pump so queued work settles before the checks. The grid
 * has one column per point, with positions in row 0 and values in row 1. The last test draws a
 * TAnaOut on its own and probes pixels of the grabbed image.
 */
#include "document/document.h"
#include "ui/analog_grid.h"
#include "ui/analog_page.h"
#include "ui/analog_view.h"
#include "ui/program_panel.h"
#include "platform/qt_text.h"
#include "ui/texts.h"
#include "ui_fixture.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::Pump;
using test::TAppFixture;
using Lines = std::vector<std::string>;

// A saved document of a model with `analogOutputs` analog outputs and points on the first two,
// opened in a program window showing the analog page.
struct AnalogPageFixture {
    TAppFixture app;
    ui::TBasisNSWForm* form = nullptr;

    // Defaults: two analog outputs, output 1 with points at 0 and 180 and output 2 with one point
    // at 90, all in "position=value" form.
    explicit AnalogPageFixture(int analogOutputs = 2, Lines first = {"0=1000", "180=5000"},
                               Lines second = {"90=3000"})
    {
        app.Start();
        const std::string path = test::NewDocumentFile(app.dir, "a.KDX", "QARN 24");
        {
            TScriptedUserInteraction silent;
            auto doc = TDocument::Open(path, silent);
            // One configuration edit sets the output count and the point lists.
            doc->Edit(TDocumentChange::Configuration, [&](TQarnFilter& f) {
                f.SetAnalogOutputCount(analogOutputs);
                f.SetAnalogValues(1, first);
                // Output 2 only gets its list when the model has a second output.
                if (analogOutputs > 1)
                    f.SetAnalogValues(2, second);
            });
            EXPECT_TRUE(doc->Save());
        }
        form = app.Open(path);
        // If opening fails, this prints how many messages app.ui gathered and the last of them.
        EXPECT_TRUE(form != nullptr) << app.ui.Messages().size() << (app.ui.Messages().empty() ? "" : app.ui.Messages().back());
        // Triggering the page action and pumping makes the analog page current before any test
        // reads it.
        form->PageAction(ui::TBasisNSWForm::Page::Analog)->trigger();
        Pump();
    }
    ui::TAnalogPage& Page() { return *form->AnalogPage(); }
    ui::TAnalogGrid& Grid() { return *Page().Grid(); }
    TDocument& Doc() { return form->Document(); }
    QString Status() { return form->StatusPanel(3)->text(); }
    // Row 0 holds a point's position and row 1 its value, one column per point, so Cell(1, 1) of
    // the default output 1 is "5000".
    QString Cell(int row, int column) { return Grid().item(row, column)->text(); }

    void Click(int row, int column)
    {
        // Scrolling first matters with many points, because a column off screen has no clickable
        // rect.
        Grid().scrollTo(Grid().model()->index(row, column));
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {},
                          Grid().visualRect(Grid().model()->index(row, column)).center());
    }
    // Types a cell's text and finishes it with a key (Return, Escape, Tab).
    void Type(int row, int column, const QString& text, Qt::Key finish = Qt::Key_Return)
    {
        Click(row, column);
        // F2 opens the cell's editor, found as a visible line edit among the viewport's children;
        // when several are visible, the last one found wins.
        QTest::keyClick(&Grid(), Qt::Key_F2);
        QLineEdit* edit = nullptr;
        for (auto* e : Grid().viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                edit = e;
        // An ASSERT in a void helper returns from Type only, so the test goes on to its later
        // checks.
        ASSERT_NE(edit, nullptr);
        // Selecting all makes the typed text replace the cell's text rather than add to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, finish);
        Pump();
    }
    void ClickView(int output)
    {
        QTest::mouseClick(Page().View(output), Qt::LeftButton);
        Pump();
    }
};

TEST(AnalogPageTest, EachViewShowsItsOwnOutputAndAClickOnlySelects)
{
    AnalogPageFixture p;
    ASSERT_EQ(p.form->CurrentPage(), ui::TBasisNSWForm::Page::Analog);
    EXPECT_EQ(p.Page().View(1)->Values(), (Lines{"0=1000", "180=5000"}));
    EXPECT_EQ(p.Page().View(2)->Values(), (Lines{"90=3000"}));
    // View 3 follows the selected output: it shows output 1 at first and output 2 after the click
    // on view 2, while views 1 and 2 keep their own outputs.
    EXPECT_EQ(p.Page().View(3)->Values(), (Lines{"0=1000", "180=5000"}));
    EXPECT_EQ(p.Page().Header()->text(), Q(ui::kAnalogHeader) + " 1");
    EXPECT_EQ(p.Grid().columnCount(), 2);
    EXPECT_EQ(p.Cell(1, 1), "5000");
    EXPECT_EQ(p.Grid().verticalHeaderItem(1)->text(), Q(ui::kAnalogVoltagePageLabel));

    // Clicking view 2 changes the header number, the grid's column count and view 3.
    p.ClickView(2);
    EXPECT_EQ(p.Page().Header()->text(), Q(ui::kAnalogHeader) + " 2");
    EXPECT_EQ(p.Grid().columnCount(), 1);
    EXPECT_EQ(p.Cell(0, 0), "90");
    EXPECT_EQ(p.Page().View(3)->Values(), (Lines{"90=3000"}));
    EXPECT_EQ(p.Page().View(1)->Values(), (Lines{"0=1000", "180=5000"}));
    EXPECT_FALSE(p.Doc().Modified()) << "looking is no edit";
    EXPECT_FALSE(p.Doc().CanUndo());
}

TEST(AnalogPageTest, AnEditIsStoredForTheSelectedOutputAsOneUndoStep)
{
    AnalogPageFixture p;
    p.ClickView(2);
    p.Type(1, 0, "4000");
    EXPECT_EQ(p.Doc().Filter().AnalogValues(2), (Lines{"90=4000"}));
    EXPECT_EQ(p.Doc().Filter().AnalogValues(1), (Lines{"0=1000", "180=5000"}));
    EXPECT_EQ(p.Page().View(2)->Values(), (Lines{"90=4000"}));
    EXPECT_EQ(p.Page().View(3)->Values(), (Lines{"90=4000"}));
    EXPECT_TRUE(p.Doc().Modified());
    EXPECT_EQ(p.Page().SelectedOutput(), 2) << "the stored edit keeps the selection";

    // Typing the same value again changes nothing; Escape restores the cell.
    p.Type(1, 0, "4000");
    p.Type(1, 0, "7", Qt::Key_Escape);
    EXPECT_EQ(p.Cell(1, 0), "4000");
    // A single Ctrl+Z restores 3000 and clears Modified, which shows the repeated 4000 added no
    // second step.
    QTest::keyClick(&p.Grid(), Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(p.Doc().Filter().AnalogValues(2), (Lines{"90=3000"}));
    EXPECT_FALSE(p.Doc().Modified());
    EXPECT_EQ(p.Cell(1, 0), "3000");
}

TEST(AnalogPageTest, OutOfRangeInputIsLimitedAndReported)
{
    AnalogPageFixture p;
    // 12000 is cut to 9999 with a range message and a beep. The later 10000, the position equal to
    // the range and -3 beep too; 2000 is the only silent input, which gives the four beeps counted
    // below.
    p.Type(1, 0, "12000");
    EXPECT_EQ(p.Cell(1, 0), "9999");
    EXPECT_EQ(p.Status(), Q(ui::kAnalogRangeError));
    EXPECT_EQ(p.app.ui.Beeps(), 1);

    p.Type(1, 0, "10000");
    EXPECT_EQ(p.Status(), Q(ui::kAnalogRangeError)) << "10000 is above the largest value stored";
    p.Type(1, 0, "2000");
    EXPECT_EQ(p.Status(), "");

    // Row 0 of column 1 is the second point's position. A position equal to the range is cut to
    // range - 1, and -3 becomes 1, the lowest free position, since the first point holds 0.
    const auto range = static_cast<int>(p.Doc().Filter().GetPositionRange());
    p.Type(0, 1, QString::number(range));
    EXPECT_EQ(p.Cell(0, 1), QString::number(range - 1));
    EXPECT_EQ(p.Status(), Q(ui::kAnalogRangeError));
    p.Type(0, 1, "-3");
    EXPECT_EQ(p.Cell(0, 1), "1") << "0 is taken by the first point";
    EXPECT_EQ(p.app.ui.Beeps(), 4);
    // Trace: point 1's value became 2000, and point 2 moved from 180 to 1 with its 5000 kept.
    EXPECT_EQ(p.Doc().Filter().AnalogValues(1), (Lines{"0=2000", "1=5000"}));
}

TEST(AnalogPageTest, SpareColumnAppendsOnlyWhatDiffersFromZero)
{
    AnalogPageFixture p;
    p.Click(0, 1);
    // Right from the last column opens a spare column after the points. A position of 0 typed
    // there stores nothing and keeps the column; 5 appends a point with value 0.
    QTest::keyClick(&p.Grid(), Qt::Key_Right);
    ASSERT_EQ(p.Grid().columnCount(), 3);
    EXPECT_EQ(p.Grid().currentColumn(), 2);
    p.Type(0, 2, "0");
    EXPECT_EQ(p.Grid().columnCount(), 3);
    EXPECT_FALSE(p.Doc().Modified());
    p.Type(0, 2, "5");
    EXPECT_EQ(p.Doc().Filter().AnalogValues(1), (Lines{"0=1000", "180=5000", "5=0"}));

    // Left in an open spare column closes it again.
    p.Click(0, 2);
    QTest::keyClick(&p.Grid(), Qt::Key_Right);
    ASSERT_EQ(p.Grid().columnCount(), 4);
    // Left out of an open spare column removes it and goes back to the last point's column.
    QTest::keyClick(&p.Grid(), Qt::Key_Left);
    EXPECT_EQ(p.Grid().columnCount(), 3);
    EXPECT_EQ(p.Grid().currentColumn(), 2);
}

TEST(AnalogPageTest, DeleteAsksAndSortStoresTheSortedOrder)
{
    // Output 1 starts unsorted: 200, 50, 100.
    AnalogPageFixture p(2, {"200=1", "50=2", "100=3"});
    p.Click(0, 0);
    // The first delete question is answered No and keeps all three points; the second, answered
    // Yes, removes the selected first point "200=1".
    p.app.ui.Answers({Answer::No, Answer::Yes});
    QTest::keyClick(&p.Grid(), Qt::Key_Delete);
    EXPECT_EQ(p.Doc().Filter().AnalogValues(1).size(), 3u);
    QTest::keyClick(&p.Grid(), Qt::Key_Delete);
    EXPECT_EQ(p.Doc().Filter().AnalogValues(1), (Lines{"50=2", "100=3"}));
    EXPECT_EQ(p.app.ui.Questions(), (std::vector<std::string>(2, std::string(ui::kAnalogDeleteQuestion))));

    // Sorting a list already in order stores it unchanged. Once 50 becomes 150 the list is out of
    // order, and the next sort swaps the two points.
    p.Page().SortAction()->trigger();
    EXPECT_EQ(p.Doc().Filter().AnalogValues(1), (Lines{"50=2", "100=3"}));
    p.Type(0, 0, "150");
    EXPECT_EQ(p.Doc().Filter().AnalogValues(1), (Lines{"150=2", "100=3"}));
    p.Page().SortAction()->trigger();
    Pump();
    EXPECT_EQ(p.Doc().Filter().AnalogValues(1), (Lines{"100=3", "150=2"}));
    EXPECT_EQ(p.Cell(0, 0), "100");

    // Delete in the spare column asks nothing.
    p.Click(0, 1);
    // Right from the last column opens the spare column, and Delete there asks nothing, so the
    // question count stays 2.
    QTest::keyClick(&p.Grid(), Qt::Key_Right);
    QTest::keyClick(&p.Grid(), Qt::Key_Delete);
    EXPECT_EQ(p.app.ui.Questions().size(), 2u);
}

TEST(AnalogPageTest, ProgramChangeShowsThatProgramsCurvesAndStoresNothing)
{
    AnalogPageFixture p;
    p.ClickView(2);
    p.Type(1, 0, "4000", Qt::Key_Tab);     // leaving the cell commits it
    ASSERT_EQ(p.Doc().Filter().AnalogValues(2), (Lines{"90=4000"}));

    // Switching to program 1, which has no analog points, selects output 1 and empties every view.
    // Switching back shows program 0's stored lists, with the edit included.
    p.form->Panel()->ProgramField()->setText("1");
    Pump();
    EXPECT_EQ(p.Doc().Filter().CurrentProgram(), 1);
    EXPECT_EQ(p.Page().SelectedOutput(), 1);
    for (const int view : {1, 2, 3})
        EXPECT_TRUE(p.Page().View(view)->Values().empty()) << view;
    EXPECT_EQ(p.Grid().columnCount(), 1) << "an empty list shows the spare column";

    p.form->Panel()->ProgramField()->setText("0");
    Pump();
    EXPECT_EQ(p.Page().View(2)->Values(), (Lines{"90=4000"}));
    EXPECT_EQ(p.Page().View(1)->Values(), (Lines{"0=1000", "180=5000"}));
    EXPECT_EQ(p.Doc().Filter().AnalogValues(1), (Lines{"0=1000", "180=5000"}));
}

TEST(AnalogPageTest, ManyPointsShowOneColumnEachAndTheMenusWork)
{
    Lines many;
    // 300 points, position i with value 10 * i, give 300 columns; the last one, column 299, holds
    // 2990.
    for (int i = 0; i < 300; ++i)
        many.push_back(std::to_string(i) + "=" + std::to_string(i * 10));
    AnalogPageFixture p(2, many);
    EXPECT_EQ(p.Grid().columnCount(), 300);
    EXPECT_EQ(p.Cell(1, 299), "2990");

    // The base lines action turns them on for view 3, the selected output's view, and not for view
    // 1.
    p.Page().BaseLinesAction()->trigger();
    EXPECT_TRUE(p.Page().View(3)->BaseLines());
    EXPECT_FALSE(p.Page().View(1)->BaseLines());

    // Deleting the point in column 10 after a Yes leaves 299 points, with position 11 moved up to
    // index 10.
    p.Click(0, 10);
    p.app.ui.Answers({Answer::Yes});
    p.Page().DeleteAction()->trigger();
    Pump();
    EXPECT_EQ(p.Doc().Filter().AnalogValues(1).size(), 299u);
    EXPECT_EQ(p.Doc().Filter().AnalogValues(1)[10], "11=110");
}

TEST(AnalogPageTest, OneAnalogOutputHidesTheSecondView)
{
    AnalogPageFixture p(1, {"10=10"});
    EXPECT_FALSE(p.Page().View(2)->isVisible());
    EXPECT_TRUE(p.Page().View(1)->isVisible());
}

TEST(AnalogPageTest, ModelsWithoutAnalogOutputsHaveNoPage)
{
    // The fixture still triggers the page action, yet the analog page must not become current.
    AnalogPageFixture p(0);
    EXPECT_FALSE(p.form->PageAction(ui::TBasisNSWForm::Page::Analog)->isEnabled());
    EXPECT_NE(p.form->CurrentPage(), ui::TBasisNSWForm::Page::Analog);
}

TEST(AnalogViewTest, DrawsTheCurveInRedOnTheBottomRowWhereThereAreNoPoints)
{
    // The view is never shown; grab renders it into an image of its 100 by 30 size.
    test::WidgetsApp();
    ui::TAnaOut view;
    view.resize(100, 30);
    view.SetResolution(360);
    view.SetValues({"0=0"});
    QImage image = view.grab().toImage();
    // The point (0, 0) and the flat line lie on the bottom row, inside the view.
    for (const int x : {0, 50, 99})
        EXPECT_EQ(image.pixel(x, 29), ui::TAnaOut::kCurveColour) << x;

    // Position 180 of a resolution of 360 lands at x 49 of 100, and value 10000 reaches row 0. Row
    // 15, the middle, takes the base line colour only after SetBaseLines(true).
    view.SetValues({"180=10000"});
    image = view.grab().toImage();
    EXPECT_EQ(image.pixel(49, 0), ui::TAnaOut::kCurveColour) << "the top row at the point";
    EXPECT_NE(image.pixel(49, 15), ui::TAnaOut::kBaseLineColour);
    view.SetBaseLines(true);
    image = view.grab().toImage();
    EXPECT_EQ(image.pixel(49, 15), ui::TAnaOut::kBaseLineColour);
}

} // namespace
} // namespace kamdex
