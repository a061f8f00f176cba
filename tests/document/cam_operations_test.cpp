/*
 * Tests the cam operation pages. CheckCamOperation reports the first problem in a page's typed
 * fields against the limits, ApplyCamOperation changes a working TCamList and reports the cams it
 * did not add, DeleteChoices lists what the delete page offers, and SetFullCam fills the selected
 * output of a document once the user answers yes. The builders below fill in only the fields one
 * page uses and leave the rest at their defaults.
 */
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "document/cam_operations.h"
#include "document/document.h"
#include "document/texts.h"
#include "model/cam.h"
#include "model/cam_list.h"
#include "support/new_document_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace kamdex {
namespace {

// One page, its typed fields, and the expected message, which is empty when the fields pass.
struct CheckCase {
    TCamOperation page;
    TCamOperationFields fields;
    std::string error;
};

TCamOperationFields Periodic(const char* count, const char* start, const char* period, const char* duration)
{
    TCamOperationFields f;
    f.count = count;
    f.start = start;
    f.period = period;
    f.duration = duration;
    return f;
}

// With angleTime set, to is a time rather than an end position, limited to 32500 instead of to the
// position range.
TCamOperationFields NewCam(const char* from, const char* to, bool angleTime = false)
{
    TCamOperationFields f;
    f.from = from;
    f.to = to;
    f.angleTime = angleTime;
    return f;
}

TCamOperationFields Shift(const char* increments)
{
    TCamOperationFields f;
    f.increments = increments;
    return f;
}

// The index into DeleteChoices: -1 means nothing is selected, and the index after the last cam
// means the whole list.
TCamOperationFields DeleteItem(int item)
{
    TCamOperationFields f;
    f.deleteItem = item;
    return f;
}

class CamOperationCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CamOperationCheckTest, FirstProblemOfThePage)
{
    const CheckCase& c = GetParam();
    // With a position range of 360 the largest position or shift is 359, and 10 is the most cams a
    // periodic page may make, as the expected messages show.
    const TCamOperationLimits limits{360, 10, 2};
    EXPECT_EQ(CheckCamOperation(c.page, c.fields, limits), c.error);
}

using Op = TCamOperation;
// The periodic cases bound each field by the others: with 4 cams and a range of 360 the period is
// at most 360 / 4 = 90, the start is at most 360 - 4 * 90 = 0, and the duration must lie between 1
// and the period minus one.
INSTANTIATE_TEST_SUITE_P(Pages, CamOperationCheckTest, ::testing::Values(
    CheckCase{Op::Move, Shift("0"), ""},
    CheckCase{Op::Move, Shift("359"), ""},
    CheckCase{Op::Move, Shift("360"), Sprintf(kCamShiftRange, 359)},
    CheckCase{Op::Move, Shift(""), std::string(kCamFieldEmpty)},
    CheckCase{Op::Move, Shift("1e2"), std::string(kCamFieldNotNumber)},
    CheckCase{Op::New, NewCam("0", "1"), ""},
    CheckCase{Op::New, NewCam("360", "1"), Sprintf(kCamStartRange, 359)},
    CheckCase{Op::New, NewCam("10", "360"), Sprintf(kCamEndRange, 359)},
    CheckCase{Op::New, NewCam("10", "10"), std::string(kCamSameOnOff)},
    CheckCase{Op::New, NewCam("10", "32500", true), ""},
    // An angle-time cam's time: no more than the device holds, and never negative or none.
    CheckCase{Op::New, NewCam("10", "32501", true), Sprintf(kCamTimeRange, 32500)},
    CheckCase{Op::New, NewCam("10", "-5", true), Sprintf(kCamTimeRange, 32500)},
    CheckCase{Op::New, NewCam("10", "x", true), std::string(kCamFieldNotNumber)},
    CheckCase{Op::Periodic, Periodic("4", "0", "90", "45"), ""},
    CheckCase{Op::Periodic, Periodic("4", "10", "90", "45"), Sprintf(kCamStartRange, 0)},
    CheckCase{Op::Periodic, Periodic("0", "0", "90", "45"), Sprintf(kCamCountRange, 10)},
    CheckCase{Op::Periodic, Periodic("11", "0", "10", "5"), Sprintf(kCamCountRange, 10)},
    CheckCase{Op::Periodic, Periodic("4", "0", "91", "45"), Sprintf(kCamPeriodRange, 90)},
    CheckCase{Op::Periodic, Periodic("4", "0", "-90", "45"), Sprintf(kCamPeriodRange, 90)},
    CheckCase{Op::Periodic, Periodic("4", "0", "90", "90"), std::string(kCamDurationBelowPeriod)},
    CheckCase{Op::Periodic, Periodic("4", "0", "90", "-1"), Sprintf(kCamDurationRange, 89)},
    CheckCase{Op::Periodic, Periodic("4", "0", "90", "0"), Sprintf(kCamDurationRange, 89)},
    CheckCase{Op::Delete, DeleteItem(0), ""},
    CheckCase{Op::Delete, DeleteItem(2), ""},
    CheckCase{Op::Delete, DeleteItem(-1), std::string(kCamNoneSelected)}));

// The position range is set before the text, so the cams are read against 360.
TCamList List(const char* text)
{
    TCamList list;
    list.SetMaxPosition(360);
    list.SetText(text);
    return list;
}

TEST(CamOperationApplyTest, EachPageChangesTheWorkingList)
{
    TCamList moved = List("5-20;");
    TCamOperationFields left = Shift("10");
    left.right = false;
    // Moving 5-20 left by 10 wraps past zero: 5 - 10 gives 355 and 20 - 10 gives 10.
    ApplyCamOperation(Op::Move, left, moved, 360);
    EXPECT_EQ(moved.GetText(), "355-10;");

    TCamList all = List("5-20;30-40;");
    // With two cams, item 2 is the last choice, which deletes the whole list.
    ApplyCamOperation(Op::Delete, DeleteItem(2), all, 360);
    EXPECT_EQ(all.Count(), 0);

    TCamList one = List("5-20;30-40;");
    ApplyCamOperation(Op::Delete, DeleteItem(1), one, 360);
    EXPECT_EQ(one.GetText(), "5-20;");

    TCamList added = List("");
    ApplyCamOperation(Op::New, NewCam("100", "250", true), added, 360);
    ASSERT_EQ(added.Count(), 1);
    EXPECT_TRUE(added.GetCam(0)->IsAngleTime());
    // For an angle-time cam, Off holds the typed time, 250.
    EXPECT_EQ(added.GetCam(0)->Off, 250u);

    TCamList periodic = List("");
    // Four cams, 45 long, starting at 0 and every 90 after that.
    ApplyCamOperation(Op::Periodic, Periodic("4", "0", "90", "45"), periodic, 360);
    EXPECT_EQ(periodic.GetText(), "0-45;90-135;180-225;270-315;");
}

// A cam whose start another cam holds is not added; the answer says so instead of passing it over.
TEST(CamOperationApplyTest, CamsOnATakenStartAreReportedAsNotAdded)
{
    struct Case {
        TCamOperation page;
        TCamOperationFields fields;
        const char* result;
        std::string report;
    };
    // Only an equal start blocks a cam: 101-300 goes in although it overlaps 100-120, and the list
    // stays sorted by start.
    const Case cases[] = {
        {Op::New, NewCam("100", "300"), "5-20;100-120;185-190;", Sprintf(kCamStartTaken, 100)},
        {Op::New, NewCam("101", "300"), "5-20;100-120;101-300;185-190;", ""},
        // Two of the four starts (5 and 185) are taken; the other two cams go in.
        {Op::Periodic, Periodic("4", "5", "90", "10"), "5-20;95-105;100-120;185-190;275-285;",
         Sprintf(kCamsStartTaken, 2, 4)},
        {Op::Periodic, Periodic("1", "5", "90", "10"), "5-20;100-120;185-190;", Sprintf(kCamsStartTaken, 1, 1)},
        {Op::Periodic, Periodic("2", "0", "90", "10"), "0-10;5-20;90-100;100-120;185-190;", ""},
    };
    // Each case starts from the same fresh list; the trace names a failing case by its expected
    // text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        TCamList list = List("5-20;100-120;185-190;");
        EXPECT_EQ(ApplyCamOperation(c.page, c.fields, list, 360), c.report);
        EXPECT_EQ(list.GetText(), c.result);
    }
}

TEST(CamOperationApplyTest, DeleteChoicesEndWithTheWholeList)
{
    // Two cams give three choices: each cam's text without the semicolon, then the delete-all
    // entry last.
    const std::vector<std::string> choices = DeleteChoices(List("5-20;30-40;"));
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices.back(), kCamDeleteAll);
    EXPECT_EQ(choices.front(), "5-20");
}

TEST(FullCamTest, ReplacesACamAtZeroAndMakesAnOutputItsCamList)
{
    test::TTempDir dir;
    TScriptedUserInteraction ui;
    auto doc = TDocument::Open(test::NewDocumentFile(dir, "a.KDX", "QARN 24"), ui);
    TQarnFilter& f = doc->Filter();
    // The expected full cam is built on the document's own range, so no fixed range is assumed.
    TCamList full;
    full.SetMaxPosition(f.GetPositionRange());
    full.SetFull();

    f.SelectProgram(1);
    f.SelectOutput(3);
    // A cam already starting at 0 is replaced only after a question, answered yes here from the
    // script.
    f.OutputAt(1, 3)->CamList().SetText("0-10;");
    ui.Answers({Answer::Yes});
    doc->Edit(TDocumentChange::Data, [](TQarnFilter& m) { SetFullCam(m); });
    EXPECT_EQ(f.Output(1, 3)->CamList().GetText(), full.GetText());

    // An output of a program never used has no cam list until the full cam makes one.
    f.SelectProgram(5);
    f.SelectOutput(9);
    // Cancel leaves no cams; the check accepts either a missing output or an empty list.
    ui.Answers({Answer::Cancel});
    doc->Edit(TDocumentChange::Data, [](TQarnFilter& m) { SetFullCam(m); });
    EXPECT_EQ(f.Output(5, 9) ? f.Output(5, 9)->CamList().Count() : 0, 0);
    ui.Answers({Answer::Yes});
    doc->Edit(TDocumentChange::Data, [](TQarnFilter& m) { SetFullCam(m); });
    ASSERT_NE(f.Output(5, 9), nullptr);
    EXPECT_EQ(f.Output(5, 9)->CamList().GetText(), full.GetText());
    // One undo removes both the new output and its cam, so the whole change is a single step.
    doc->Undo();
    EXPECT_EQ(doc->Filter().Output(5, 9) ? doc->Filter().Output(5, 9)->CamList().Count() : 0, 0);
}

} // namespace
} // namespace kamdex
