/*
 * Checks how TLineal lays a cyclic range of counts across a pixel width at a zoom, and how ZoomIn
 * and ZoomOut step a zoom value. Each lineal test builds its view through View and then reads the
 * span, the left and right edges, the conversions between pixels and positions, and the ruler
 * scale. The zoom-step test feeds in values on both sides of every step boundary and outside
 * 1..32766.
 */
#include "document/lineal.h"
#include "ui/zoom_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kamdex::ui {
namespace {

// Sets range, then zoom, then width; the span comes from range and zoom, and the width only
// decides how many counts one pixel covers.
TLineal View(int32_t range, int32_t zoom, int pixels)
{
    TLineal lineal;
    lineal.SetRange(range);
    lineal.SetZoom(zoom);
    lineal.SetPixelWidth(pixels);
    return lineal;
}

TEST(LinealTest, OneCycleAcrossTheWidthAtZoom100)
{
    // The span is range × 100 / zoom, so 360 counts fall over 720 pixels at 0.5 count per pixel;
    // pixel 3 gives 1.5, which becomes 1, and position 10 maps back to 10 / 0.5 = 20.
    const TLineal view = View(360, 100, 720);
    EXPECT_EQ(view.Span(), 360);
    EXPECT_DOUBLE_EQ(view.CountsPerPixel(), 0.5);
    EXPECT_EQ(view.PositionOfPixel(0), 0);
    EXPECT_EQ(view.PositionOfPixel(3), 1);
    EXPECT_EQ(view.PositionOfPixel(719), 359);
    EXPECT_DOUBLE_EQ(view.PixelOfPosition(10), 20.0);
}

TEST(LinealTest, ZoomBelow100ShowsSeveralCyclesAndPositionsFoldIntoTheCycle)
{
    // 360 × 100 / 50 = 720 counts at one count per pixel, so two cycles of 360 fit in the width.
    TLineal view = View(360, 50, 720);
    EXPECT_EQ(view.Span(), 720);
    EXPECT_EQ(view.Right(), 720);
    EXPECT_EQ(view.PositionOfPixel(362), 2) << "the second cycle starts at 0 again";
    EXPECT_EQ(view.UnfoldedPositionOfPixel(362), 362);
    // With left at 350, pixel 20 lands on 370, which folds to 10.
    view.SetLeft(350);
    EXPECT_EQ(view.PositionOfPixel(20), 10);
}

TEST(LinealTest, SetLeftFoldsAnyPositionIntoTheCycle)
{
    struct Case { int64_t position, left; };
    TLineal view = View(360, 100, 720);
    // Left is the position brought into 0..359 modulo 360: -10 gives 350, 725 gives 5, -725 gives
    // 355, and the lowest int64 still gives a value inside the cycle.
    for (const Case c : {Case{-10, 350}, Case{0, 0}, Case{359, 359}, Case{360, 0}, Case{725, 5}, Case{-725, 355},
                         Case{std::numeric_limits<int64_t>::min(), 352}}) {
        view.SetLeft(c.position);
        EXPECT_EQ(view.Left(), c.left) << c.position;
        EXPECT_EQ(view.Right(), c.left + 360) << c.position;
    }
}

TEST(LinealTest, ZoomSetsTheSpanIn64BitsAndZoom0KeepsIt)
{
    TLineal view = View(16777215, 1, 1000);
    EXPECT_EQ(view.Span(), int64_t{1677721500}) << "R × 100 does not overflow";
    view.SetZoom(400);
    // 16777215 × 100 / 400 = 4194303.75, which is truncated to 4194303.
    EXPECT_EQ(view.Span(), 4194303);
    // A zoom of 0 is ignored, so both the previous zoom and the previous span stay.
    view.SetZoom(0);
    EXPECT_EQ(view.Zoom(), 400);
    EXPECT_EQ(view.Span(), 4194303);
}

TEST(LinealTest, NewRangeStartsAtZeroWithTheSpanOfTheZoomKept)
{
    TLineal view = View(360, 200, 720);
    view.SetLeft(100);
    // A new range resets left to 0 and recomputes the span from the kept zoom: 1000 × 100 / 200 =
    // 500.
    view.SetRange(1000);
    EXPECT_EQ(view.Left(), 0);
    EXPECT_EQ(view.Zoom(), 200);
    EXPECT_EQ(view.Span(), 500);
}

TEST(LinealTest, RangeBelowOneOrNoPixelsMakeAnEmptyView)
{
    // Each pair puts either the range or the width below 1; every conversion then yields 0, and
    // the scale has no ticks.
    for (const auto& [range, pixels] : {std::pair{0, 720}, std::pair{-5, 720}, std::pair{360, 0}, std::pair{360, -3}}) {
        TLineal view = View(range, 100, pixels);
        EXPECT_TRUE(view.IsEmpty()) << range << " " << pixels;
        EXPECT_EQ(view.CountsPerPixel(), 0.0);
        EXPECT_EQ(view.PositionOfPixel(10), 0);
        EXPECT_EQ(view.PixelOfPosition(10), 0.0);
        EXPECT_EQ(view.Scale(7).minorStep, 0);
        view.SetLeft(-10);
        EXPECT_GE(view.Left(), 0);
    }
}

TEST(LinealTest, ScaleFollowsTheLabelsThatFit)
{
    struct Case { int32_t range, zoom; int pixels, digit; int64_t label, minor; };
    // The steps follow how wide a label is in digits: 7-pixel digits get labels every 50, 20-pixel
    // digits every 100, and 30 pixels leave room for none.
    for (const Case c : {
             Case{360, 100, 720, 7, 50, 10},      // ticks every 10, labels every 50
             Case{360, 100, 720, 20, 100, 10},    // wider digits: labels every 100
             Case{360, 100, 30, 7, 0, 0},         // no label fits: no ticks
             Case{9999, 100, 600, 10, 1000, 100},
             // 10000 has five digits, so labels need twice the room
             Case{10000, 100, 600, 10, 5000, 1000},
             Case{16777215, 32766, 800, 8, 10000, 1000},
         }) {
        const TRulerScale scale = View(c.range, c.zoom, c.pixels).Scale(c.digit);
        EXPECT_EQ(scale.labelStep, c.label) << c.range << " " << c.pixels << " " << c.digit;
        EXPECT_EQ(scale.minorStep, c.minor) << c.range << " " << c.pixels << " " << c.digit;
    }
}

TEST(ZoomStepsTest, StepsByRangeWithinOneTo32766)
{
    struct Case { int32_t value, in, out; };
    // The step grows with the value: 1 up to 10, 10 up to 250, 50 up to 1000, 250 up to 10000,
    // then 1000; values below 1 act as 1 and values above 32766 act as 32766.
    for (const Case c : {Case{1, 1, 2}, Case{2, 1, 3}, Case{10, 9, 11}, Case{11, 1, 21}, Case{250, 240, 260},
                         Case{251, 201, 301}, Case{1000, 950, 1050}, Case{1001, 751, 1251}, Case{10000, 9750, 10250},
                         Case{10001, 9001, 11001}, Case{31766, 30766, 32766}, Case{32766, 31766, 32766},
                         Case{0, 1, 2}, Case{-7, 1, 2}, Case{std::numeric_limits<int32_t>::max(), 31766, 32766}}) {
        EXPECT_EQ(ZoomIn(c.value), c.in) << c.value;
        EXPECT_EQ(ZoomOut(c.value), c.out) << c.value;
    }
}

} // namespace
} // namespace kamdex::ui
