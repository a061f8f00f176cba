#include "base/scripted_user_interaction.h"
#include "document/analog_curve.h"
#include "document/analog_edits.h"
#include "document/analog_points.h"
#include "document/document.h"
#include "support/new_document_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kamdex {
namespace {

using Lines = std::vector<std::string>;

struct CellCase {
    Lines before;
    size_t entry;
    int row;
    const char* typed;
    Lines after;
    bool outOfRange;
};

class AnalogCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(AnalogCellTest, LimitsKeepsIncrementsUniqueAndAppendsFromTheSpareColumn)
{
    const CellCase& c = GetParam();
    const TAnalogCellEdit edit = EditAnalogCell(c.before, c.entry, c.row, c.typed, {359, 9999});
    EXPECT_EQ(edit.lines, c.after);
    EXPECT_EQ(edit.outOfRange, c.outOfRange);
}

INSTANTIATE_TEST_SUITE_P(Cells, AnalogCellTest, ::testing::Values(
    // The spare column: "0" in either row leaves "0=0" and adds nothing; "5" appends 5=0.
    CellCase{{}, 0, 0, "0", {}, false},
    CellCase{{}, 0, 1, "0", {}, false},
    CellCase{{}, 0, 0, "5", {"5=0"}, false},
    CellCase{{"10=100"}, 1, 1, "2500", {"10=100", "0=2500"}, false},
    // Values: above the maximum limited, negative to 0, empty reads 0; 10000 and 12000 alike.
    CellCase{{"10=100"}, 0, 1, "12000", {"10=9999"}, true},
    CellCase{{"10=100"}, 0, 1, "10000", {"10=9999"}, true},
    CellCase{{"10=100"}, 0, 1, "9999", {"10=9999"}, false},
    CellCase{{"10=100"}, 0, 1, "-4", {"10=0"}, true},
    CellCase{{"10=100"}, 0, 1, "", {"10=0"}, false},
    // Increments: limited to 0 .. 359, the edited point itself does not hold its increment.
    CellCase{{"10=100"}, 0, 0, "-3", {"0=100"}, true},
    CellCase{{"10=100"}, 0, 0, "360", {"359=100"}, true},
    CellCase{{"10=100"}, 0, 0, "10", {"10=100"}, false},
    // A taken increment moves up to the next free one, at the top end down instead.
    CellCase{{"10=1", "11=2", "20=3"}, 2, 0, "10", {"10=1", "11=2", "12=3"}, false},
    CellCase{{"359=1", "358=2", "5=3"}, 2, 0, "400", {"359=1", "358=2", "357=3"}, true}));

TEST(AnalogPointsTest, PartsThatAreNoNumbersCountAsZero)
{
    EXPECT_EQ(ParseAnalogPoint("90=2500").increment, 90);
    EXPECT_EQ(ParseAnalogPoint("90=2500").value, 2500);
    EXPECT_EQ(ParseAnalogPoint("x=7").increment, 0);
    EXPECT_EQ(ParseAnalogPoint("4=a").value, 0);
    EXPECT_EQ(ReadTypedNumber("-"), 0);
    EXPECT_EQ(ReadTypedNumber("1-2"), 0);
    EXPECT_EQ(ReadTypedNumber("-12"), -12);
}

TEST(AnalogPointsTest, SortOrdersByIncrementAndKeepsEqualOnesInOrder)
{
    EXPECT_EQ(SortAnalogPoints({"90=1", "5=2", "40=3", "5=4"}), (Lines{"5=2", "5=4", "40=3", "90=1"}));
}

struct CurveCase {
    Lines lines;
    std::vector<std::pair<int64_t, int64_t>> points;
};

class AnalogCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnalogCurveTest, RunsThroughThePointsInIncrementOrder)
{
    std::vector<std::pair<int64_t, int64_t>> got;
    for (const TAnalogPoint& p : CurvePoints(GetParam().lines, 360))
        got.emplace_back(p.increment, p.value);
    EXPECT_EQ(got, GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(Curves, AnalogCurveTest, ::testing::Values(
    // Nothing at 0 or after the last point: the curve sits on value 1 there.
    CurveCase{{}, {{0, 1}, {359, 1}}},
    CurveCase{{"0=0"}, {{0, 0}, {359, 1}}},
    CurveCase{{"200=50", "0=7", "100=9"}, {{0, 7}, {100, 9}, {200, 50}, {359, 1}}},
    // Among equal increments the first in list order; a point at the end ends the walk.
    CurveCase{{"50=1", "50=2", "359=3"}, {{0, 1}, {50, 1}, {359, 3}}}));

TEST(AnalogScaleTest, StaysOnTheViewAndNeverDividesByZero)
{
    const TAnalogScale scale(100, 30, 360, 0, 10000);
    EXPECT_EQ(scale.X(0), 0);
    EXPECT_EQ(scale.X(360), 99);
    EXPECT_EQ(scale.X(180), 49);
    EXPECT_EQ(scale.Y(10000), 0);
    EXPECT_EQ(scale.Y(1), 29);
    EXPECT_EQ(scale.Y(0), 29);          // on the bottom row, not one below it
    EXPECT_EQ(scale.Y(20000), 0);

    const TAnalogScale flat(100, 30, 0, 500, 500);
    EXPECT_EQ(flat.X(10), 99);
    EXPECT_EQ(flat.Y(500), 29);

    // A position range of 65536 and more is no 16-bit resolution that wraps to 0; the product of
    // a large increment and the width does not overflow.
    const TAnalogScale wide(2000, 30, 65536, 0, 10000);
    EXPECT_EQ(wide.X(65536), 1999);
    EXPECT_EQ(wide.X(32768), 999);
    const TAnalogScale huge(4000, 30, int64_t{1} << 32, 0, 10000);
    EXPECT_EQ(huge.X((int64_t{1} << 32) - 1), 3998);
}

TEST(AnalogStoreTest, OnlyAChangeIsStoredAsOneUndoStep)
{
    test::TTempDir dir;
    TScriptedUserInteraction ui;
    auto doc = TDocument::Open(test::NewDocumentFile(dir, "a.KDX", "QARN 24"), ui);
    doc->Filter().SetAnalogOutputCount(2);

    EXPECT_FALSE(StoreAnalogValues(*doc, 1, {}));
    EXPECT_FALSE(doc->Modified());
    EXPECT_FALSE(doc->CanUndo());

    EXPECT_TRUE(StoreAnalogValues(*doc, 2, {"10=100", "20=200"}));
    EXPECT_TRUE(doc->Modified());
    EXPECT_EQ(doc->Filter().AnalogValues(2), (Lines{"10=100", "20=200"}));
    EXPECT_TRUE(doc->Filter().AnalogValues(1).empty());
    EXPECT_FALSE(StoreAnalogValues(*doc, 2, {"10=100", "20=200"}));

    doc->Undo();
    EXPECT_TRUE(doc->Filter().AnalogValues(2).empty());
    EXPECT_FALSE(doc->CanUndo());
}

} // namespace
} // namespace kamdex
