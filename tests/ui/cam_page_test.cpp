/*
 * Checks the cam page of a program window. The tests cover the grid model's columns and rows for
 * several models, and cell editing with its commit, cancel, limits and undo. They also cover
 * blockwise dead times, direction stepping, cells that take no edit, header fitting, the cam
 * graphic laid beside the text columns, and quick program select. CamPageFixture opens a new
 * document file of a model in a window, where the cam page is the first page, and reaches the
 * grid, model, document and status panel through it. Cell helpers look columns up by kind because
 * the set of columns differs between models, and each typed edit ends with Pump.
 */
#include "base/format.h"
#include "document/cam_columns.h"
#include "document/cam_rows.h"
#include "document/document.h"
#include "document/texts.h"
#include "image/config_params.h"
#include "image/param_values.h"
#include "ui/cam_graphic.h"
#include "ui/cam_grid.h"
#include "ui/cam_grid_model.h"
#include "ui/cam_page.h"
#include "ui/cam_row_colour.h"
#include "ui/program_panel.h"
#include "platform/qt_text.h"
#include "ui/quick_select.h"
#include "ui_fixture.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace kamdex {
namespace {

using test::NewDocumentFile;
using test::Pump;
using test::TAppFixture;

// A program window on a new document of a model, its cam page shown.
struct CamPageFixture {
    TAppFixture app;
    ui::TBasisNSWForm* form = nullptr;

    // No page switch is needed: the cam page is the one shown first, as the models test checks.
    explicit CamPageFixture(const char* model = "QARN 24")
    {
        app.Start();
        form = app.Open(NewDocumentFile(app.dir, "a.KDX", model));
    }
    ui::TCamGrid& Grid() { return *form->CamPage()->Grid(); }
    ui::TCamGridModel& Model() { return *form->CamPage()->GridModel(); }
    TDocument& Doc() { return form->Document(); }
    TQarnFilter& F() { return form->Document().Filter(); }
    QString Status() { return form->StatusPanel(3)->text(); }
    // Column numbers depend on the model; tests that need an optional column first check that its
    // number is not negative.
    int Column(TCamColumn column) { return Model().ColumnOf(column); }
    // Grid row r is band row r + 1 for OutputOfRow.
    QString Cell(int row, TCamColumn column) { return Model().index(row, Column(column)).data().toString(); }

    QPoint CellCentre(int row, int column)
    {
        // The cell is scrolled into view first, since a cell off screen could not be clicked.
        Grid().scrollTo(Model().index(row, column));
        return Grid().visualRect(Model().index(row, column)).center();
    }
    void Click(int row, int column)
    {
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(row, column));
    }
    // Selects a cell with the mouse and opens its editor with F2; none when the cell takes no edit.
    QLineEdit* OpenEditor(int row, TCamColumn column)
    {
        // Returns the first visible line edit; a cell that takes no edit opens none, and the
        // result is nullptr.
        Click(row, Column(column));
        QTest::keyClick(&Grid(), Qt::Key_F2);
        for (auto* edit : Grid().viewport()->findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    }
    // Types a cell's new text and finishes it with a key (Return, Escape, Tab).
    void Type(int row, TCamColumn column, const QString& text, Qt::Key finish = Qt::Key_Return)
    {
        QLineEdit* edit = OpenEditor(row, column);
        ASSERT_NE(edit, nullptr) << "row " << row;
        // Selecting all makes the typed text replace the cell's content.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, finish);
        Pump();
    }
};

class CamPageModelsTest : public ::testing::TestWithParam<const char*> {};

// The base format, a compact, an I/O-mapped and a multi-module model: the page comes first, with
// the columns and rows of the model and the labels the model gives its outputs.
TEST_P(CamPageModelsTest, PageShowsTheModelsColumnsAndRows)
{
    CamPageFixture p(GetParam());
    EXPECT_EQ(p.form->CurrentPage(), ui::TBasisNSWForm::Page::Cams);
    EXPECT_TRUE(p.form->GraphicAction()->isEnabled());
    const auto columns = CamColumns(p.F());
    // Header texts must match CamColumns for the model, one per column and in the same order.
    ASSERT_EQ(p.Model().columnCount(), static_cast<int>(columns.size()));
    for (size_t c = 0; c < columns.size(); ++c)
        EXPECT_EQ(p.Model().headerData(static_cast<int>(c), Qt::Horizontal).toString(),
                  Q(CamColumnHeader(columns[c])));
    ASSERT_EQ(p.Model().rowCount(), CamRowCount(p.F()));
    ASSERT_GT(p.Model().rowCount(), 0);
    const int last = p.Model().rowCount() - 1;
    // The last grid row, last, is band row last + 1, labelled with its output's formatted
    // position.
    EXPECT_EQ(p.Cell(last, TCamColumn::Label), Q(p.F().FormatPosition(OutputOfRow(p.F(), 0, last + 1), 0)));

    // A cam typed into the last row is the model's, and undo takes it back.
    const int output = OutputOfRow(p.F(), 0, last + 1);
    // Only a last row that is an output taking cams is typed into; "10-20" comes back with a
    // closing semicolon.
    if (ui::CamCellSelectable(p.F(), output, kPinFlagCams) && p.F().IsOutput(output)) {
        p.Type(last, TCamColumn::Cams, "10-20");
        EXPECT_EQ(p.Cell(last, TCamColumn::Cams), "10-20;");
        EXPECT_TRUE(p.Doc().Modified());
        // Ctrl+Z on the grid takes back that one step and leaves the document unmodified.
        QTest::keyClick(&p.Grid(), Qt::Key_Z, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(p.Cell(last, TCamColumn::Cams), "");
        EXPECT_FALSE(p.Doc().Modified());
    }
}

INSTANTIATE_TEST_SUITE_P(Models, CamPageModelsTest, ::testing::Values("QARN 1", "QARN 24", "QARN 100", "QARN 2000"));

TEST(CamGridTest, NameMessagesAtAndBeyondTheLimit)
{
    CamPageFixture p;
    // With a name length of n, exactly n characters give the at-maximum message and no beep; n + 1
    // give the too-long message, a beep and the text cut back to n.
    const int n = p.F().NameLength();
    const QString full(n, QChar('K'));
    p.Type(0, TCamColumn::Names, full);
    EXPECT_EQ(p.Status(), Q(kNameAtMaximumLength));
    EXPECT_EQ(p.Cell(0, TCamColumn::Names), full);
    EXPECT_EQ(p.app.ui.Beeps(), 0);

    p.Type(1, TCamColumn::Names, full + "X");
    EXPECT_EQ(p.Status(), Q(kNameTooLong));
    EXPECT_EQ(p.app.ui.Beeps(), 1);
    EXPECT_EQ(p.Cell(1, TCamColumn::Names), full) << "cut to the name length";
}

TEST(CamGridTest, CamsCommitOnEnterSortedAndEscapeRestores)
{
    CamPageFixture p;
    QLineEdit* edit = p.OpenEditor(2, TCamColumn::Cams);
    ASSERT_NE(edit, nullptr);
    // Two cams typed in reverse order come back sorted, each closed by a semicolon.
    QTest::keyClicks(edit, "10-20;5-7");
    EXPECT_EQ(p.Cell(2, TCamColumn::Cams), "") << "nothing is applied per keystroke";
    QTest::keyClick(edit, Qt::Key_Return);
    Pump();
    EXPECT_EQ(p.Cell(2, TCamColumn::Cams), "5-7;10-20;");
    // Grid row 2 is band row 3, and its output becomes current once the edit is stored.
    EXPECT_EQ(p.F().CurrentOutput(), OutputOfRow(p.F(), 0, 3)) << "the row's output became current";

    edit = p.OpenEditor(2, TCamColumn::Cams);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "1-2");
    QTest::keyClick(edit, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(p.Cell(2, TCamColumn::Cams), "5-7;10-20;");

    // Leaving the cell by focus commits it.
    edit = p.OpenEditor(3, TCamColumn::Cams);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "30-40");
    // Moving focus to the program field commits the open editor, and the usage label then shows
    // used/usable records.
    p.form->Panel()->ProgramField()->setFocus();
    Pump();
    EXPECT_EQ(p.Cell(3, TCamColumn::Cams), "30-40;");
    EXPECT_EQ(p.form->Panel()->UsageLabel()->text(), Q(Sprintf("%d/%d", p.F().UsedRecordCount(), p.F().UsableRecords())));

    // Each edit is one undo step; redo brings it back.
    p.form->UndoAction()->trigger();
    Pump();
    EXPECT_EQ(p.Cell(3, TCamColumn::Cams), "");
    EXPECT_EQ(p.Cell(2, TCamColumn::Cams), "5-7;10-20;");
    p.form->RedoAction()->trigger();
    Pump();
    EXPECT_EQ(p.Cell(3, TCamColumn::Cams), "30-40;");
}

// Redo answers to both keys users know, whatever the desktop's own list holds.
TEST(CamGridTest, RedoTakesCtrlYAndCtrlShiftZ)
{
    CamPageFixture p;
    const QList<QKeySequence> keys = p.form->RedoAction()->shortcuts();
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_TRUE(keys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
}

TEST(CamGridTest, CamErrorShowsInTheStatusBar)
{
    CamPageFixture p;
    p.Type(0, TCamColumn::Cams, "10-");
    // An incomplete cam fills the status panel; the message text itself is not checked.
    EXPECT_FALSE(p.Status().isEmpty());
}

TEST(CamGridTest, BlockwiseDeadTimeRefreshesTheBlockAndATypoKeepsTheValue)
{
    CamPageFixture p;
    // Dead time mode 1, named through DeadTimeModeName, makes the Itc cells shared by blocks of
    // eight rows.
    ASSERT_TRUE(p.Doc().SetParamValue(kParamDeadTimeMode, std::string(DeadTimeModeName(1)), true).accepted);
    Pump();
    ASSERT_GE(p.Column(TCamColumn::Itc), 0);
    // 7 typed on row 2 reaches rows 0 to 7 but not row 8, shown right-aligned in four characters.
    p.Type(2, TCamColumn::Itc, "7");
    EXPECT_EQ(p.Status(), Q(kDeadTimeInRange));
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(p.Cell(row, TCamColumn::Itc), "   7") << "row " << row;
    EXPECT_EQ(p.Cell(8, TCamColumn::Itc), "   0");

    // A typing slip and 5000 each give the range message built from the filter's minimum and
    // maximum, and a beep, while the block keeps 7.
    p.Type(2, TCamColumn::Itc, "7x");
    const QString rangeText = Q(Sprintf(kDeadTimeOutOfRange, p.F().DeadTimeMin(), p.F().DeadTimeMax()));
    EXPECT_EQ(p.Status(), rangeText);
    EXPECT_EQ(p.app.ui.Beeps(), 1);
    EXPECT_EQ(p.Cell(0, TCamColumn::Itc), "   7") << "a typing slip wipes no block";

    p.Type(2, TCamColumn::Itc, "5000");
    EXPECT_EQ(p.Status(), rangeText);
    EXPECT_EQ(p.app.ui.Beeps(), 2);
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(p.Cell(row, TCamColumn::Itc), "   7") << "a value out of range wipes no block, row " << row;
}

TEST(CamGridTest, DirectionStepsOnlyByDoubleClick)
{
    CamPageFixture p;
    // One configuration edit turns direction outputs on, sets output 5 to direction 0 and sets the
    // common direction to 0.
    p.Doc().Edit(TDocumentChange::Configuration, [](TQarnFilter& f) {
        f.SetDirectionOutputs(true);
        f.SetDirectionOf(5, 0);
        f.SetDirection(0);
    });
    Pump();
    const int column = p.Column(TCamColumn::Direction);
    ASSERT_GE(column, 0);
    // Grid row 4 shows "none" and takes no typed edit; each double click steps it on, from none to
    // both to positive.
    EXPECT_EQ(p.Cell(4, TCamColumn::Direction), "none");
    EXPECT_EQ(p.OpenEditor(4, TCamColumn::Direction), nullptr) << "never typed";
    QTest::mouseDClick(p.Grid().viewport(), Qt::LeftButton, {}, p.CellCentre(4, column));
    Pump();
    EXPECT_EQ(p.Cell(4, TCamColumn::Direction), "both");
    // A model with one direction for all outputs shows the step on every row.
    EXPECT_EQ(p.Cell(0, TCamColumn::Direction), p.F().DirectionMode() == 1 ? "none" : "both");
    QTest::mouseDClick(p.Grid().viewport(), Qt::LeftButton, {}, p.CellCentre(4, column));
    Pump();
    EXPECT_EQ(p.Cell(4, TCamColumn::Direction), "positive");
}

TEST(CamGridTest, IoMappedCellsWithoutTheirFeatureAreHatchedAndNotEditable)
{
    CamPageFixture p("QARN 100");
    // Looks for a row whose cams cell cannot be selected; if the model has none, row 0 gets its
    // flags cleared and the page is refreshed.
    int row = -1;
    for (int r = 0; r < p.Model().rowCount() && row < 0; ++r)
        if (!ui::CamCellSelectable(p.F(), p.Model().OutputOfRow(r), kPinFlagCams))
            row = r;
    if (row < 0) {
        row = 0;
        p.F().SetOutputFlags(p.Model().OutputOfRow(row), 0);
        p.form->CamPage()->Refresh();
    }
    const QModelIndex cams = p.Model().index(row, p.Column(TCamColumn::Cams));
    // With no item flags there is no selection or editor, so typed keys change nothing and the
    // document stays unmodified.
    EXPECT_EQ(p.Model().flags(cams), Qt::NoItemFlags);
    EXPECT_EQ(p.OpenEditor(row, TCamColumn::Cams), nullptr);
    QTest::keyClicks(&p.Grid(), "10-20");
    QTest::keyClick(&p.Grid(), Qt::Key_Return);
    Pump();
    EXPECT_FALSE(p.Doc().Modified());
    EXPECT_EQ(p.Cell(row, TCamColumn::DeadTimeOn), "");

    // The hatching is drawn in the header colour over the row colour.
    p.form->resize(900, 600);
    const QImage shot = p.Grid().viewport()->grab().toImage();
    const QRect cell = p.Grid().visualRect(cams);
    std::set<QRgb> colours;
    // A plain fill would give one colour along the cell's middle line; hatching gives at least
    // two.
    for (int x = cell.left() + 1; x < cell.right(); ++x)
        colours.insert(shot.pixel(x, cell.center().y()));
    EXPECT_GE(colours.size(), 2u) << "a cross pattern, not a plain fill";
}

TEST(CamGridTest, HeaderDoubleClickFitsColumns)
{
    CamPageFixture p;
    p.Type(0, TCamColumn::Remark, "a rather long remark for this output");
    const int column = p.Column(TCamColumn::Remark);
    // A width of 40 pixels is narrower than the long remark.
    p.Grid().setColumnWidth(column, 40);
    QHeaderView* header = p.Grid().horizontalHeader();
    const int x = header->sectionViewportPosition(column) + 20;     // away from the resize handles
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    const QModelIndex remark = p.Model().index(0, column);
    // A double click fits the column to its size hint plus 5 pixels, wide enough for the whole
    // remark.
    EXPECT_EQ(p.Grid().columnWidth(column), p.Grid().sizeHintForIndex(remark).width() + 5);
    EXPECT_GT(p.Grid().columnWidth(column), p.Grid().fontMetrics().horizontalAdvance(remark.data().toString()))
        << "the whole text shows";
}

// The graphic takes the grid's area right of the text columns, its ruler level with the header,
// and both scroll as one; the window's zoom reaches it and its zoom comes back to the window.
TEST(CamPageTest, GraphicSitsBesideTheTextColumnsAndScrollsWithTheGrid)
{
    CamPageFixture p("QARN 2000");
    p.form->resize(1000, 400);
    Pump();
    ui::TCamGraphic& graphic = *p.form->CamPage()->Graphic();
    ui::TCamGrid& grid = p.Grid();
    const QRect viewport = grid.viewport()->geometry();
    // The graphic starts where the text columns end in the viewport, ends at the viewport's right
    // edge, and rises by the header height so that its ruler lines up with the header.
    EXPECT_EQ(graphic.geometry().left(), viewport.left() + grid.TextColumnsRight());
    EXPECT_EQ(graphic.geometry().right(), viewport.right());
    EXPECT_EQ(graphic.geometry().top(), viewport.top() - grid.horizontalHeader()->height());

    ASSERT_GT(grid.verticalScrollBar()->maximum(), 10);
    // The scroll bar counts rows: a value of 10 gives the graphic a first row of 10.
    grid.verticalScrollBar()->setValue(10);
    EXPECT_EQ(graphic.FirstRow(), 10);
    // A wheel notch down over the graphic is passed on to the grid, which scrolls, and the graphic
    // follows the grid's new value.
    QWheelEvent wheel(QPointF(graphic.width() / 2.0, graphic.height() / 2.0), graphic.mapToGlobal(QPointF(5, 40)),
                      QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&graphic, &wheel);
    Pump();
    EXPECT_GT(grid.verticalScrollBar()->value(), 10) << "the wheel over the graphic scrolls the grid";
    EXPECT_EQ(graphic.FirstRow(), grid.verticalScrollBar()->value());
    // At the end of the range too the grid's first row starts at the top, as the graphic's does.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_EQ(grid.rowViewportPosition(graphic.FirstRow()), 0);

    // Narrower text columns give the graphic more room.
    const int before = graphic.width();
    // Taking 30 pixels from the remark column widens the graphic by the same 30.
    grid.setColumnWidth(p.Column(TCamColumn::Remark), grid.columnWidth(p.Column(TCamColumn::Remark)) - 30);
    EXPECT_EQ(graphic.width(), before + 30);

    // The window's zoom is set on the graphic, and the window reads it back as well.
    p.form->SetZoom(400);
    EXPECT_EQ(graphic.Zoom(), 400);
    EXPECT_EQ(p.form->Zoom(), 400);

    // Undo replaces the filter: grid and graphic bind to the new one.
    p.Type(0, TCamColumn::Cams, "10-20");
    // Undo swaps in a new filter; the emptied cell shows the grid bound to it, and the zoom
    // survives the swap.
    p.form->UndoAction()->trigger();
    Pump();
    EXPECT_EQ(p.Cell(0, TCamColumn::Cams), "");
    EXPECT_EQ(graphic.Zoom(), 400) << "the zoom stays";
}

TEST(QuickSelectTest, LayoutByProgramCount)
{
    test::WidgetsApp();
    ui::TQuickSelect quick;
    // Expected layout for each program count: 64 gives 9 rows of 8, 16 gives 5 of 4 and 256 gives
    // 17 of 16, while 1 and 2 programs fit in one row.
    const struct {
        int programs, rows, columns;
    } cases[] = {{64, 9, 8}, {16, 5, 4}, {1, 1, 1}, {2, 1, 2}, {256, 17, 16}};
    for (const auto& c : cases) {
        quick.SetRange(0, c.programs - 1);
        EXPECT_EQ(quick.Rows(), c.rows) << c.programs << " programs";
        EXPECT_EQ(quick.Columns(), c.columns) << c.programs << " programs";
        // The centre of every element maps back to that element's value.
        for (int v = 0; v < c.programs; ++v)
            ASSERT_EQ(quick.ValueAt(quick.ElementRect(v).center()), v);
    }
    EXPECT_EQ(quick.ValueAt(QPoint(0, 0)), -1) << "the spacing is no element";
}

TEST(QuickSelectTest, ButtonShowsUsedProgramsAndAClickPicksOne)
{
    CamPageFixture p;
    p.Type(0, TCamColumn::Cams, "10-20");     // program 0 is used now
    ui::TProgramPanel& panel = *p.form->Panel();
    QTest::mouseClick(panel.QuickSelectButton(), Qt::LeftButton);
    Pump();
    ui::TQuickSelect& quick = *panel.QuickSelect();
    ASSERT_TRUE(quick.isVisible());
    EXPECT_EQ(quick.Maximum(), p.F().GetProgramCount() - 1);
    // Marks show which programs are used: 0 now has a cam, 1 has none.
    EXPECT_TRUE(quick.IsMarked(0));
    EXPECT_FALSE(quick.IsMarked(1));

    // Program 3, or the last program on a model with fewer.
    const int target = std::min(3, quick.Maximum());
    // Clicking an element hides the popup, writes the number into the program field and switches
    // the program, whose rows are empty.
    QTest::mouseClick(&quick, Qt::LeftButton, {}, quick.ElementRect(target).center());
    Pump();
    EXPECT_FALSE(quick.isVisible());
    EXPECT_EQ(panel.ProgramField()->text(), QString::number(target));
    EXPECT_EQ(p.F().CurrentProgram(), target);
    EXPECT_EQ(p.Cell(0, TCamColumn::Cams), "") << "the rows show the picked program";

    // Losing the focus hides it.
    QTest::mouseClick(panel.QuickSelectButton(), Qt::LeftButton);
    Pump();
    ASSERT_TRUE(quick.isVisible());
    // Moving focus to the grid hides the open popup.
    p.Grid().setFocus();
    Pump();
    EXPECT_FALSE(quick.isVisible());

    // A spin button of the program field hides it too.
    QTest::mouseClick(panel.QuickSelectButton(), Qt::LeftButton);
    Pump();
    ASSERT_TRUE(quick.isVisible());
    // The down button hides the popup too and steps the program from target to target - 1.
    QTest::mouseClick(panel.ProgramDown(), Qt::LeftButton);
    Pump();
    EXPECT_FALSE(quick.isVisible());
    EXPECT_EQ(p.F().CurrentProgram(), target - 1);
}

} // namespace
} // namespace kamdex
