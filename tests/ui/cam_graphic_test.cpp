/*
 * Tests TCamGraphic on its own, with no program window, over a document built from a model's
 * new-document image. The fixture binds the graphic to the document, sizes it to two pixels per
 * count and shows it. It records ZoomChanged with a spy and collects every StatusText into a list.
 * Helpers turn band rows and positions into pixels and send presses, moves, help and wheel events.
 * The tests cover panning, ruler zoom, the context menu, row requests, Ctrl+drag cam edits with
 * their undo steps, tooltips, painted pixels, pin labels and the graphic with no document.
 */
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/new_document.h"
#include "document/cam_rows.h"
#include "document/document.h"
#include "image/device_table.h"
#include "model/base_nsw.h"
#include "ui/cam_graphic.h"
#include "ui/cam_graphic_labels.h"
#include "ui/colour_table.h"
#include "platform/qt_text.h"
#include "ui/texts.h"
#include "ui_fixture.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kamdex {
namespace {

// Header height in pixels, passed to SetRowGeometry; in Y() row 0 lies in this ruler strip.
constexpr int kHeader = 20;
// Height of each band row below the header.
constexpr int kRow = 18;

// A graphic over a new document of `model`, one pixel per half count where the range allows.
class CamGraphicTest : public ::testing::Test {
protected:
    TScriptedUserInteraction ui;
    ui::TColourTable colours;
    std::unique_ptr<TDocument> doc;
    std::unique_ptr<ui::TCamGraphic> graphic;
    std::unique_ptr<QSignalSpy> zoomSpy;
    QStringList status;

    // Width 0 means two pixels per count; QARN 24 is set to 360 counts first, so the default
    // graphic is 720 pixels wide and eight band rows high.
    void Open(std::string_view model = "QARN 24", int width = 0)
    {
        test::WidgetsApp();
        RegisterDeviceFilters();
        doc = TDocument::FromImage(NewDocumentImage(DeviceIndexByName(model).value()), "g.KDX", ui);
        // Only QARN 24 is set up here; other models keep the range their new document gives.
        if (model == "QARN 24") {
            // One cycle of 360 counts, whichever encoder type the new document has.
            doc->Edit(TDocumentChange::Configuration, [](TQarnFilter& f) {
                f.SetEncoderResolution(360);
                f.SetCountRange(360);
                f.SetVirtualResolution(360);
            });
        }
        graphic = std::make_unique<ui::TCamGraphic>(colours);
        graphic->SetRowGeometry(kHeader, kRow);
        graphic->SetDocument(doc.get());
        // At zoom 100 the span is the whole range, as SetZoom(200) giving a span of 180 in the
        // panning test bears out.
        graphic->resize(width > 0 ? width : 2 * Range(), kHeader + 8 * kRow);
        graphic->show();
        // Waiting until the window is exposed lets grabs and mouse events reach a painted widget.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(graphic.get()));
        // The spy is made after binding and sizing, so it counts only the zoom changes the tests
        // cause.
        zoomSpy = std::make_unique<QSignalSpy>(graphic.get(), &ui::TCamGraphic::ZoomChanged);
        QObject::connect(graphic.get(), &ui::TCamGraphic::StatusText, [this](const QString& t) { status << t; });
    }

    int Range() const { return static_cast<int>(doc->Filter().GetPositionRange()); }
    int Program() const { return doc->Filter().CurrentProgram(); }
    // Band rows count from 1, as in Y(), where row 0 is the ruler.
    int OutputOf(int row) const { return OutputOfRow(doc->Filter(), 0, row); }

    void SetCams(int row, const char* text)
    {
        doc->Edit(TDocumentChange::Data, [&](TQarnFilter& f) {
            // One Data edit, so setting the text is a single undo step on the current program.
            f.OutputAt(f.CurrentProgram(), OutputOfRow(f, 0, row))->CamList().SetText(text);
        });
    }
    std::string Cams(int row) const
    {
        const TOutput* out = doc->Filter().Output(Program(), OutputOf(row));
        // An output the program lacks reads as having no cams.
        return out ? out->CamList().GetText() : "";
    }

    // The first pixel that shows `position` (counted on from the left position without folding).
    int X(int64_t position) const
    {
        // Ceiling picks the first whole pixel at or right of where the position starts; with two
        // pixels per count and left 0, position 100 gives x 200.
        return static_cast<int>(std::ceil(graphic->Lineal().PixelOfPosition(position)));
    }
    // Gives the middle of the ruler for row 0, otherwise the middle of that band row: Y(2) = 20 +
    // 18 + 9 = 47.
    static int Y(int row) { return row == 0 ? kHeader / 2 : kHeader + (row - 1) * kRow + kRow / 2; }
    QPoint At(int row, int64_t position) const { return {X(position), Y(row)}; }

    void Drag(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint from, std::initializer_list<QPoint> to)
    {
        QTest::mousePress(graphic.get(), button, modifiers, from);
        QPoint last = from;
        for (const QPoint& p : to) {
            // Like a real move, the event names no button but lists the held one among its
            // buttons; the release then happens at the last point.
            QMouseEvent move(QEvent::MouseMove, p, graphic->mapToGlobal(p), Qt::NoButton, button, modifiers);
            QCoreApplication::sendEvent(graphic.get(), &move);
            last = p;
        }
        QTest::mouseRelease(graphic.get(), button, modifiers, last);
    }

    void Hover(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, graphic->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(graphic.get(), &move);
    }

    QString TipAt(QPoint at)
    {
        // The tip is read from the widget's toolTip after the help event has been handled; an
        // empty tip means no cam lies there.
        QHelpEvent help(QEvent::ToolTip, at, graphic->mapToGlobal(at));
        QCoreApplication::sendEvent(graphic.get(), &help);
        return graphic->toolTip();
    }

    QAction* MenuAction(std::string_view text) const
    {
        // The graphic's context menu is found as its QMenu child; the result is null when no
        // action has that text.
        auto* menu = graphic->findChild<QMenu*>();
        for (QAction* action : menu->actions())
            if (action->text() == Q(text))
                return action;
        return nullptr;
    }
};

TEST_F(CamGraphicTest, LeftDragPansAndWrapsWithoutTouchingTheCams)
{
    Open();
    SetCams(1, "100-200;");
    ASSERT_EQ(Range(), 360) << "the positions below assume one cycle of 360 over 720 pixels";
    // At(2, 200) is pixel 400 and At(2, 100) pixel 200, so dragging left by 200 pixels moves the
    // left position by 100 counts, from 0 to 100.
    Drag(Qt::LeftButton, Qt::NoModifier, At(2, 200), {At(2, 150), At(2, 100)});
    EXPECT_EQ(graphic->Lineal().Left(), 100) << "dragging left brings later positions into view";
    // 400 pixels to the right is 200 counts: 100 - 200 = -100, which wraps to 360 - 100 = 260.
    Drag(Qt::LeftButton, Qt::NoModifier, QPoint(100, Y(2)), {QPoint(300, Y(2)), QPoint(500, Y(2))});
    EXPECT_EQ(graphic->Lineal().Left(), 260) << "dragging right shows earlier ones, across the cycle start";
    EXPECT_EQ(Cams(1), "100-200;");
    EXPECT_EQ(zoomSpy->count(), 0);
    EXPECT_TRUE(status.contains("150")) << "moving shows the position under the mouse";

    // The cursor hints at what a press does: a horizontal resize cursor over the ruler, an arrow
    // over a band row.
    Hover(At(0, 50));
    EXPECT_EQ(graphic->cursor().shape(), Qt::SizeHorCursor);
    Hover(At(1, 50));
    EXPECT_EQ(graphic->cursor().shape(), Qt::ArrowCursor);

    // Bound again (undo or redo replaced the filter): from 0, with the zoom kept.
    graphic->SetZoom(200);
    graphic->SetDocument(doc.get());
    EXPECT_EQ(graphic->Lineal().Left(), 0);
    EXPECT_EQ(graphic->Zoom(), 200);
    // At zoom 200 half of the 360 counts fill the width, so the span is 180.
    EXPECT_EQ(graphic->Lineal().Span(), 180);
}

TEST_F(CamGraphicTest, RulerClicksStepTheZoom)
{
    Open();
    // From zoom 11 a left ruler click goes to 1, and a second click stays at 1; a right click
    // steps up to 2. The spy holds two signals because the repeated 1 emitted none.
    graphic->SetZoom(11);
    QTest::mouseClick(graphic.get(), Qt::LeftButton, {}, At(0, 50));
    EXPECT_EQ(graphic->Zoom(), 1);
    QTest::mouseClick(graphic.get(), Qt::LeftButton, {}, At(0, 50));
    EXPECT_EQ(graphic->Zoom(), 1) << "1 is the smallest zoom";
    QTest::mouseClick(graphic.get(), Qt::RightButton, {}, QPoint(50, Y(0)));
    EXPECT_EQ(graphic->Zoom(), 2);
    ASSERT_EQ(zoomSpy->count(), 2) << "only changes are told";
    EXPECT_EQ(zoomSpy->at(0).at(0).toInt(), 1);
    EXPECT_EQ(zoomSpy->at(1).at(0).toInt(), 2);
    graphic->SetZoom(400);
    EXPECT_EQ(zoomSpy->count(), 2) << "a zoom set from outside is not told back";
}

TEST_F(CamGraphicTest, RulerDragZoomsToTheDraggedStretchEitherWay)
{
    Open();
    ASSERT_EQ(Range(), 360);
    // A right drag from 90 to 180, or back, covers 90 of 360 counts, so the zoom becomes 360 / 90
    // * 100 = 400 with 90 at the left.
    for (const auto& [from, to] : {std::pair{90, 180}, std::pair{180, 90}}) {
        graphic->SetZoom(100);
        graphic->ResetLeft();
        Drag(Qt::RightButton, Qt::NoModifier, At(0, from), {At(0, to)});
        EXPECT_EQ(graphic->Zoom(), 400) << from << "->" << to;
        EXPECT_EQ(graphic->Lineal().Left(), 90) << from << "->" << to;
        EXPECT_EQ(graphic->Lineal().Span(), 90);
    }
}

TEST_F(CamGraphicTest, RulerDragOverOnePositionChangesNothing)
{
    Open();
    graphic->SetZoom(32766);            // one count over the whole width
    graphic->ResetLeft();
    ASSERT_EQ(graphic->Lineal().Span(), 1);
    // At 720 pixels per count the 200 pixel drag stays inside one position, so zoom, left and spy
    // are all unchanged.
    Drag(Qt::RightButton, Qt::NoModifier, QPoint(100, Y(0)), {QPoint(300, Y(0))});
    EXPECT_EQ(graphic->Zoom(), 32766);
    EXPECT_EQ(graphic->Lineal().Left(), 0);
    EXPECT_EQ(zoomSpy->count(), 0);
}

TEST_F(CamGraphicTest, ContextMenuOnABandRow)
{
    Open();
    QSignalSpy fit(graphic.get(), &ui::TCamGraphic::FitColumnsRequested);
    graphic->SetZoom(400);
    // At zoom 400 a 100 pixel drag to the left pans, which gives Home a pan to reset.
    Drag(Qt::LeftButton, Qt::NoModifier, QPoint(400, Y(1)), {QPoint(300, Y(1))});
    ASSERT_NE(graphic->Lineal().Left(), 0);

    // Opens the menu with a right click on band row 3 and clicks the action with the given text; a
    // failing ASSERT leaves only the lambda.
    const auto choose = [&](std::string_view text) {
        QTest::mouseClick(graphic.get(), Qt::RightButton, {}, QPoint(200, Y(3)));
        auto* menu = graphic->findChild<QMenu*>();
        ASSERT_TRUE(menu->isVisible()) << text;
        QAction* action = MenuAction(text);
        ASSERT_NE(action, nullptr) << text;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        test::Pump();
    };
    choose(ui::kGraphicMenuHome);
    EXPECT_EQ(graphic->Lineal().Left(), 0);
    EXPECT_EQ(graphic->Zoom(), 400);
    choose(ui::kGraphicMenuZoom100);
    EXPECT_EQ(graphic->Zoom(), 100);
    ASSERT_EQ(zoomSpy->count(), 1);
    EXPECT_EQ(zoomSpy->at(0).at(0).toInt(), 100);
    // Fit columns is only a request: the graphic emits FitColumnsRequested for its owner to act
    // on.
    choose(ui::kGraphicMenuFitColumns);
    EXPECT_EQ(fit.count(), 1);

    // The keyboard's menu key opens the same menu.
    auto* menu = graphic->findChild<QMenu*>();
    ASSERT_FALSE(menu->isVisible());
    // A keyboard context menu event at (0, 0) opens the same QMenu.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), graphic->mapToGlobal(QPoint(0, 0)));
    QCoreApplication::sendEvent(graphic.get(), &key);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(CamGraphicTest, ClickShowsTheRowAndTheWheelAsksForOtherRows)
{
    Open();
    QSignalSpy rows(graphic.get(), &ui::TCamGraphic::FirstRowRequested);
    // With five rows scrolled away, band row 2 is grid row 7, which the click reports in the
    // status.
    graphic->SetFirstRow(5);
    QTest::mouseClick(graphic.get(), Qt::LeftButton, {}, QPoint(100, Y(2)));
    EXPECT_EQ(status.last(), "7") << "band row 2 shows grid row 7 when five rows are scrolled away";

    const auto wheel = [&](int delta) {
        const QPointF at(100, Y(2));
        QWheelEvent event(at, graphic->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(graphic.get(), &event);
    };
    // One notch of 120 moves three rows. From 5, down asks for 8 and up for 2; the graphic only
    // requests rows, so its first row stays 5 for the second request. From 1, up asks for 0 rather
    // than -2, and two 60 steps add up to one notch, requested as 0 again.
    wheel(-120);
    wheel(120);
    graphic->SetFirstRow(1);
    wheel(120);
    wheel(60);
    EXPECT_EQ(rows.count(), 3) << "half a notch scrolls nothing yet";
    wheel(60);
    ASSERT_EQ(rows.count(), 4);
    EXPECT_EQ(rows.at(0).at(0).toInt(), 8);
    EXPECT_EQ(rows.at(1).at(0).toInt(), 2);
    EXPECT_EQ(rows.at(2).at(0).toInt(), 0) << "never above the first row";
    EXPECT_EQ(rows.at(3).at(0).toInt(), 0);
}

// Ctrl+drag edits: each case starts from `before` on row 1 and ends with `after`; one undo
// gives `before` back, one redo the edit again.
struct DragCase { const char* name; const char* before; int from; std::vector<int> to; const char* after; };

// Lets gtest print a case by its name.
void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.name;
}

class CamGraphicEditTest : public CamGraphicTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CamGraphicEditTest, CtrlDragEditsOneUndoStep)
{
    const DragCase& c = GetParam();
    Open();
    ASSERT_EQ(Range(), 360);
    SetCams(1, c.before);
    ASSERT_EQ(Cams(1), c.before);
    std::vector<QPoint> points;
    for (const int p : c.to)
        points.push_back(At(1, p));
    // Ctrl is needed only at the press; the moves hold the left button with no modifier, and so
    // does the release.
    QTest::mousePress(graphic.get(), Qt::LeftButton, Qt::ControlModifier, At(1, c.from));
    for (const QPoint& p : points) {
        QMouseEvent move(QEvent::MouseMove, p, graphic->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(graphic.get(), &move);
    }
    EXPECT_EQ(status.last(), QString::number(c.to.back())) << "the status shows the position dragged to";
    QTest::mouseRelease(graphic.get(), Qt::LeftButton, {}, points.back());
    EXPECT_EQ(Cams(1), c.after);
    EXPECT_EQ(graphic->Lineal().Left(), 0) << "an edit does not pan";
    // A refused drag leaves the text as it was and records no step, so there is nothing to undo.
    if (std::string(c.before) == c.after)
        return;
    doc->Undo();
    EXPECT_EQ(Cams(1), c.before) << "the whole drag is one step";
    doc->Redo();
    EXPECT_EQ(Cams(1), c.after);
}

// Traces: Body moves the whole cam by the drag, 150 to 180 being +30, which gives 130-230.
// BodyOverTheCycleEnd adds 200, so the off position 200 + 200 = 400 wraps to 40.
// OnEdgeAcrossTheOff drags the on edge past the off edge and leaves a cam wrapping from 250 to
// 200. NewCamRightToLeft stores the lower position first. Dropping an edge on another cam's on
// position leaves both cams as they were.
INSTANTIATE_TEST_SUITE_P(Drags, CamGraphicEditTest, ::testing::Values(
    DragCase{"OffEdge", "100-200;", 200, {220, 250}, "100-250;"},
    DragCase{"OnEdge", "100-200;", 100, {90, 40}, "40-200;"},
    DragCase{"OnEdgeAcrossTheOff", "100-200;", 100, {150, 250}, "250-200;"},
    DragCase{"Body", "100-200;", 150, {160, 170, 180}, "130-230;"},
    DragCase{"BodyOverTheCycleEnd", "100-200;", 150, {250, 350}, "300-40;"},
    DragCase{"WrappingBody", "300-60;", 20, {40}, "320-80;"},
    DragCase{"AngleTimeMarker", "100#250;", 100, {120}, "120#250;"},
    DragCase{"NewCam", "100-200;", 250, {280, 300}, "100-200;250-300;"},
    DragCase{"NewCamRightToLeft", "", 300, {250, 210}, "210-300;"},
    DragCase{"OntoAnotherCamsOnIsRefused", "100-200;300-320;", 100, {300}, "100-200;300-320;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CamGraphicTest, CtrlDragOnAPinWithoutCamsChangesNothing)
{
    Open("QARN 100", 720);
    // Finds the first band row whose output has, or lacks, kPinFlagCams, or 0 if there is none.
    const auto firstRow = [&](bool takesCams) {
        for (int row = 1; row <= CamRowCount(doc->Filter()); ++row)
            if (((doc->Filter().OutputFlags(OutputOf(row)) & kPinFlagCams) != 0) == takesCams)
                return row;
        return 0;
    };
    const int locked = firstRow(false);
    const int open = firstRow(true);
    ASSERT_TRUE(locked && open) << "the model has pins with and without cams";
    for (const int row : {locked, open}) {
        // Scrolling by row - 1 puts the wanted row at band row 1, where the drag runs from a
        // quarter to half of the range.
        graphic->SetFirstRow(row - 1);
        Drag(Qt::LeftButton, Qt::ControlModifier, At(1, Range() / 4), {At(1, Range() / 3), At(1, Range() / 2)});
    }
    // Only the pin that takes cams gets one from the drag.
    EXPECT_EQ(Cams(locked), "");
    EXPECT_NE(Cams(open), "");
}

TEST_F(CamGraphicTest, TooltipNamesTheCamUnderTheMouse)
{
    Open();
    SetCams(1, "100-200;");
    SetCams(2, "300-60;");
    SetCams(3, "100#250;");
    // Tips give the cam's text without its semicolon; a gap between cams gives none.
    EXPECT_EQ(TipAt(At(1, 150)), "100-200");
    EXPECT_EQ(TipAt(At(1, 250)), "");
    EXPECT_EQ(TipAt(At(2, 30)), "300-60") << "both halves of a wrapping cam";
    EXPECT_EQ(TipAt(At(2, 330)), "300-60");
    // The angle-time cam is compared with its stored text minus the trailing semicolon, not with
    // the typed text.
    EXPECT_EQ(TipAt(At(3, 100)), QString::fromStdString(Cams(3)).chopped(1));
}

// A small pixel probe: the narrowest cam is two pixels wide, and a wrapping cam is painted at both
// ends of the cycle.
TEST_F(CamGraphicTest, NarrowCamIsTwoPixelsAndAWrappingCamTwoBands)
{
    // At 200 pixels for 360 counts, one count is less than a pixel wide.
    Open("QARN 24", 200);
    SetCams(1, "100-101;");
    SetCams(2, "300-60;");
    const QImage image = graphic->grab().toImage();
    const QColor cam = colours.Colour(ui::TColourTable::Cams);
    // Probes three pixels above the bottom of band row 1, inside the band; row2 is the same spot
    // on band row 2.
    const int lower = kHeader + kRow - 3;
    // The cam 100-101 spans about 0.56 pixels, yet x and x + 1 are painted and x + 3 is not.
    const int x = static_cast<int>(std::floor(graphic->Lineal().PixelOfPosition(100)));
    EXPECT_EQ(image.pixelColor(x, lower), cam);
    EXPECT_EQ(image.pixelColor(x + 1, lower), cam);
    EXPECT_NE(image.pixelColor(x + 3, lower), cam);
    const int row2 = kHeader + 2 * kRow - 3;
    // The wrapping cam 300-60 shows near 30 and near 330 but not at 180.
    EXPECT_EQ(image.pixelColor(X(30), row2), cam);
    EXPECT_EQ(image.pixelColor(X(330), row2), cam);
    EXPECT_NE(image.pixelColor(X(180), row2), cam);
    EXPECT_NE(image.pixelColor(X(30), row2 - kRow / 2), cam) << "bands lie in the lower half";
}

TEST(CamGraphicLabelsTest, PinsAndTracksAreNamedWhereRowsArePins)
{
    test::WidgetsApp();
    RegisterDeviceFilters();
    TScriptedUserInteraction ui;
    const auto open = [&](std::string_view model) {
        return TDocument::FromImage(NewDocumentImage(DeviceIndexByName(model).value()), "g.KDX", ui);
    };
    // A model whose rows are not pins names nothing.
    const auto plain = open("QARN 24");
    EXPECT_EQ(ui::TPinLabels(plain->Filter()).Of(1), "");

    const auto pins = open("QARN 100");
    // On QARN 100 a pin row is labelled with its formatted position.
    EXPECT_EQ(ui::TPinLabels(pins->Filter()).Of(1), Q(pins->Filter().FormatPosition(1, 0)));
    EXPECT_NE(ui::TPinLabels(pins->Filter()).Of(1), "");

    const auto tracks = open("QARN 200");
    const TQarnBasisFilter& f = tracks->Filter();
    std::vector<int> outputs;
    for (int row = 1; row <= CamRowCount(f) && outputs.size() < 3; ++row)
        if (f.IsOutputPin(OutputOfRow(f, 0, row)))
            outputs.push_back(OutputOfRow(f, 0, row));
    ASSERT_EQ(outputs.size(), 3u);
    // Tracks are named by the formatted positions of pins: the second pin found becomes track A
    // and the first track B, while the third keeps its plain pin label.
    tracks->SetIncrementalTrackTexts({f.FormatPosition(outputs[1], 0), f.FormatPosition(outputs[0], 0), "100", "0", "0"});
    const ui::TPinLabels labels(f);
    EXPECT_EQ(labels.Of(outputs[1]), Q(ui::kGraphicTrackA));
    EXPECT_EQ(labels.Of(outputs[0]), Q(ui::kGraphicTrackB));
    EXPECT_EQ(labels.Of(outputs[2]), Q(f.FormatPosition(outputs[2], 0)));
}

TEST_F(CamGraphicTest, WithoutADocumentOnlyTheRulerIsDrawn)
{
    Open();
    // With no document the ruler falls back to a range of 100; a Ctrl+click, painting and a
    // tooltip request must all still work and find no cam.
    graphic->SetDocument(nullptr);
    EXPECT_EQ(graphic->Lineal().Range(), 100);
    QTest::mouseClick(graphic.get(), Qt::LeftButton, Qt::ControlModifier, QPoint(100, Y(1)));
    EXPECT_FALSE(graphic->grab().isNull());
    EXPECT_EQ(TipAt(QPoint(100, Y(1))), "");
}

} // namespace
} // namespace kamdex
