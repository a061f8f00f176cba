/*
 * Checks the cam list. Text such as "10-20;5#250;period 3,10,100,20" is tokenized, parsed into
 * cams sorted by On and written back in canonical form, with failures reported through ErrorText,
 * Hint, ErrorCount and ErrorPosition. Parameterized tables drive SetText after SetMaxPosition and
 * SetAngleTimeAllowed. Further tests cover adding, finding, deleting, rotating, copying, change
 * events, the tokenizer's character positions and a seeded random round trip.
 */
#include "base/error.h"
#include "model/cam_list.h"
#include "model/cam_text_parser.h"
#include "model/texts.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

// Expected results of one parse: the written text, the error message, the hint for incomplete
// input, and the count and character position of failed segments.
struct CamCase {
    const char* text;
    uint32_t max;
    bool angleTime;
    std::string expectText;
    std::string expectError;
    std::string expectHint;
    int expectCount;
    int expectPosition;
};

// Lets gtest show a case as its quoted input text instead of a byte dump of the struct.
void PrintTo(const CamCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class CamTextTest : public ::testing::TestWithParam<CamCase> {};

TEST_P(CamTextTest, ParsesAndReports)
{
    const auto& c = GetParam();
    TCamList list;
    // Maximum and angle-time permission are set before SetText, since the parse checks each cam
    // against them as it reads.
    list.SetMaxPosition(c.max);
    list.SetAngleTimeAllowed(c.angleTime);
    list.SetText(c.text);
    EXPECT_EQ(list.GetText(), c.expectText);
    EXPECT_EQ(list.ErrorText(), c.expectError);
    EXPECT_EQ(list.Hint(), c.expectHint);
    EXPECT_EQ(list.ErrorCount(), c.expectCount);
    EXPECT_EQ(list.ErrorPosition(), c.expectPosition);
}

// kMax is 2^24 - 1, so the last accepted position is 16777214, as the saturation case reports. The
// three strings below are the expected-token lists that end the parser's syntax messages.
constexpr uint32_t kMax = 16777215;
const std::string kEndOrSemicolon = " \"Eingabeende\",  \";\",  expected";
const std::string kOnExpected = " \" Integerzahl\",  \"Eingabeende\",  \"ID\",  expected";
const std::string kSeparatorExpected = " \"-\",  \"#\",  \"<\",  expected";

// Cams come back sorted by On, each followed by ';'. A later cam whose On is taken is dropped
// (10-30 after 10-20), and empty segments and blanks vanish. Every angle-time spelling, with or
// without ms in either case, is written as On#time.
INSTANTIATE_TEST_SUITE_P(Notation, CamTextTest, ::testing::Values(
    CamCase{"10-20;30-40", kMax, true, "10-20;30-40;", "", "", 0, 0},
    CamCase{"30-40;10-20", kMax, true, "10-20;30-40;", "", "", 0, 0},
    CamCase{"10-20;10-30", kMax, true, "10-20;", "", "", 0, 0},
    CamCase{";;10-20;;", kMax, true, "10-20;", "", "", 0, 0},
    CamCase{" 10 - 20 ;\t30-40 ;", kMax, true, "10-20;30-40;", "", "", 0, 0},
    CamCase{"", kMax, true, "", "", "", 0, 0},
    CamCase{"5<250ms>", kMax, true, "5#250;", "", "", 0, 0},
    CamCase{"5<250MS>;", kMax, true, "5#250;", "", "", 0, 0},
    CamCase{"5<250>", kMax, true, "5#250;", "", "", 0, 0},
    CamCase{"5#250", kMax, true, "5#250;", "", "", 0, 0},
    CamCase{"350-10;0-5", 360, true, "0-5;350-10;", "", "", 0, 0}));

// The last position is the maximum minus one (359 for 360). An On beyond it stops the parse, so
// 30-40 after 400-10 is lost, while an Off beyond it keeps the cam and only reports. Numbers
// beyond 32 bits saturate at 4294967295, and an angle-time time above 32500 is reported.
INSTANTIATE_TEST_SUITE_P(RangeAndNotation, CamTextTest, ::testing::Values(
    CamCase{"100-", kMax, true, "", "", "OFF Point", 1, 5},
    CamCase{"100-100", kMax, true, "", "Error, On=Off", "", 0, 0},
    CamCase{"400-10", 360, true, "", "Value 400 exceeds maximum of 359", "", 0, 0},
    CamCase{"10-20;400-10;30-40", 360, true, "10-20;", "Value 400 exceeds maximum of 359", "", 0, 0},
    CamCase{"10-400", 360, true, "10-400;", "Off > maximum", "", 0, 0},
    CamCase{"5#32501", kMax, true, "5#32501;", "Off > maximum", "", 0, 0},
    CamCase{"5#32500", kMax, true, "5#32500;", "", "", 0, 0},
    CamCase{"5#32501", kMax, false, "", "Angle Time Cams not allowed", "", 0, 0},
    CamCase{"1-2;5<3>;7-8", kMax, false, "1-2;", "Angle Time Cams not allowed", "", 0, 0},
    CamCase{"4294967396-5", kMax, true, "", "Value 4294967295 exceeds maximum of 16777214", "", 0, 0},
    CamCase{"1-4294967396", kMax, true, "1-4294967295;", "Off > maximum", "", 0, 0}));

// A failed segment is skipped and parsing resumes after its ';', so 10-x;20-30 keeps 20-30 with
// one error at character 4. In 10-#;20-30;40- two segments fail, and the position 15 and the hint
// come from the last, just past the text.
INSTANTIATE_TEST_SUITE_P(SyntaxErrors, CamTextTest, ::testing::Values(
    CamCase{"10-20x", kMax, true, "10-20;", kEndOrSemicolon, "", 1, 6},
    CamCase{"10-20)", kMax, true, "10-20;", ")" + std::string(kFoundBut) + kEndOrSemicolon, "", 1, 6},
    CamCase{"10-20 ÄÖ+", kMax, true, "10-20;", "ÄÖ+ found, but " + kEndOrSemicolon, "", 1, 7},
    CamCase{"abc", kMax, true, "", "full or period  expected", "", 0, 0},
    CamCase{"abc;10-20", kMax, true, "10-20;", "", "", 0, 0},
    CamCase{"-5", kMax, true, "", kOnExpected, "", 1, 1},
    CamCase{"1.5-20", kMax, true, "", kOnExpected, "", 1, 1},
    CamCase{"100", kMax, true, "", kSeparatorExpected, "", 1, 4},
    CamCase{"100,5", kMax, true, "", kSeparatorExpected, "", 1, 4},
    CamCase{"10-x;20-30", kMax, true, "20-30;", "", "", 1, 4},
    CamCase{"10-#;20-30;40-", kMax, true, "20-30;", "", "OFF Point", 2, 15},
    CamCase{"10-=", kMax, true, "", "= found, but  Integerzahl expected", "OFF Point", 1, 4},
    CamCase{"5<", kMax, true, "", "", "Enter On-Inkrements", 1, 3},
    CamCase{"5<250", kMax, true, "5#250;", "", "> eingeben", 1, 6},
    CamCase{"5<250 s>", kMax, true, "5#250;", "\"ms\" expectedsgefunden", "", 1, 0},
    CamCase{"5<250ms", kMax, true, "5#250;", "", "> eingeben", 1, 8},
    CamCase{"5<250ms;", kMax, true, "5#250;", ";" + std::string(kFoundBut) + ">" + std::string(kExpected),
            "> eingeben", 1, 8}));

// full splits the range at half the maximum, the second cam wrapping to 0. In period
// n,start,step,duration, 3,10,100,20 gives 10-30, 110-130, 210-230. With maximum 250 a fourth cam
// at 310 does not fit. A step of 0, or one leaving the range, leaves only the first cam.
INSTANTIATE_TEST_SUITE_P(FullAndPeriodic, CamTextTest, ::testing::Values(
    CamCase{"full", 360, true, "0-180;180-0;", "", "", 0, 0},
    CamCase{"FULL;", 360, true, "0-180;180-0;", "", "", 0, 0},
    CamCase{"period 3,10,100,20", kMax, true, "10-30;110-130;210-230;", "", "", 0, 0},
    CamCase{"Period 3,10,100,20;5-6", kMax, true, "5-6;10-30;110-130;210-230;", "", "", 0, 0},
    CamCase{"period 5,10,100,20", 250, true, "10-30;110-130;210-230;", "", "", 0, 0},
    CamCase{"period 3,10,100,0", kMax, true, "", "Error, On=Off", "", 0, 0},
    CamCase{"period 4000000000,0,0,1", kMax, true, "0-1;", "", "", 0, 0},
    CamCase{"period 4000000000,0,4000000000,1", kMax, true, "0-1;", "", "", 0, 0},
    CamCase{"period", kMax, true, "", "", "Repetitions", 1, 7},
    CamCase{"period 3", kMax, true, "", "", "Enter Comma", 1, 9},
    CamCase{"period 3,", kMax, true, "", "", "Start increment", 1, 10},
    CamCase{"period 3,10,", kMax, true, "", "", "Period", 1, 13},
    CamCase{"period 3,10,100,", kMax, true, "", "", "Duration", 1, 17},
    CamCase{"period 3;", kMax, true, "", "; found, but , expected", "Enter Comma", 1, 9}));

TEST(CamList, PeriodicCamsEndWhereTheCycleEnds)
{
    TCamList list;
    list.SetMaxPosition(100);
    // With maximum 100, cams 0-1 to 98-99 fit; one at 99 would end at 100. So four billion
    // repetitions stop at 99 cams without error.
    list.SetText("period 4000000000,0,1,1");
    ASSERT_EQ(list.Count(), 99);
    EXPECT_EQ(*list.GetCam(98), TCam(98, 99));
    EXPECT_EQ(list.ErrorText(), "");
}

TEST(CamList, WritesCamsInListOrderWithTheirNotation)
{
    TCamList list;
    list.AddCam(TCam(300, 20, kCamAngleTime));
    list.AddCam(TCam(100, 200));
    list.AddCam(TCam(100, 250));    // the On is taken: not inserted
    EXPECT_EQ(list.GetText(), "100-200;300#20;");
    ASSERT_NE(list.GetCam(1), nullptr);
    EXPECT_EQ(list.GetCam(1)->Kind, kCamAngleTime);
    EXPECT_EQ(list.GetCam(2), nullptr);
    EXPECT_EQ(list.GetCam(-1), nullptr);
}

TEST(CamList, FindCamByPositionAndKind)
{
    TCamList list;
    // 50#30 covers 50 through 80 inclusive, which is why position 80 finds it before the
    // angle-angle cam starting there.
    list.SetText("10-20;50#30;80-90");
    EXPECT_EQ(list.FindCam(10)->On, 10u);
    EXPECT_EQ(list.FindCam(15), nullptr);     // angle-angle cams are found on their On only
    EXPECT_EQ(list.FindCam(60)->On, 50u);     // angle-time cams from their On on
    EXPECT_EQ(list.FindCam(80)->On, 50u);     // the first in list order
    EXPECT_EQ(list.FindCam(5), nullptr);
}

TEST(CamList, DeleteCamRemovesTheMatchingCamAndRefusesNone)
{
    TCamList list;
    list.SetText("10-20;30-40");
    int changes = 0;
    list.OnChange.Connect([&] { ++changes; });
    // Removing the cam found at 30 raises exactly one change event.
    list.DeleteCam(list.FindCam(30));
    EXPECT_EQ(list.GetText(), "10-20;");
    EXPECT_EQ(changes, 1);
    const TCam other(10, 25);
    list.DeleteCam(&other);                  // same On, other Off: stays
    EXPECT_EQ(list.GetText(), "10-20;");
    try {
        list.DeleteCam(nullptr);
        FAIL() << "no exception";
    } catch (const KamdexError& e) {
        EXPECT_EQ(e.what(), std::string(kDeleteCamNil));
    }
}

TEST(CamList, RotateKeepsTheListSortedAndWrapsPositions)
{
    TCamList list;
    list.SetText("10-20;300-350;100#50");
    // Positions shift modulo 360 and the list is re-sorted. With +100, 300-350 becomes 400-450,
    // that is 40-90, and moves to the front, and an angle-time cam keeps its time. Later -1000
    // equals +80 modulo 360, so 250-300 becomes 330-20.
    list.RotateCams(100, 360);
    EXPECT_EQ(list.GetText(), "40-90;110-120;200#50;");
    list.RotateCams(-150, 360);
    EXPECT_EQ(list.GetText(), "50#50;250-300;320-330;");
    list.RotateCams(-1000, 360);              // more than one cycle back
    EXPECT_EQ(list.GetText(), "40-50;130#50;330-20;");
    list.RotateCams(5, 0);                    // no cycle: nothing to do
    EXPECT_EQ(list.GetText(), "40-50;130#50;330-20;");
}

// A position beyond the modulus (the position range shrank) folds onto the same On as another
// cam's: the rotation moves cams, it never deletes one.
TEST(CamList, RotateKeepsCamsWhoseOnMeetsAnother)
{
    TCamList list;
    list.SetText("10-20;370-400;725#30");
    // With +100 modulo 360, 370-400 becomes 110-140 and 10-20 becomes 110-120, both with On 110,
    // while 725#30 becomes 105#30.
    list.RotateCams(100, 360);
    EXPECT_EQ(list.GetText(), "105#30;110-120;110-140;");
}

TEST(CamList, FullCamNeedsTwoPositions)
{
    TCamList list;
    list.SetMaxPosition(1);
    list.SetFull();
    EXPECT_EQ(list.Count(), 0);
    list.SetMaxPosition(2);
    // Two positions split into halves of one: 0-1 and the wrapping 1-0.
    list.SetFull();
    EXPECT_EQ(list.GetText(), "0-1;1-0;");
}

TEST(CamList, AssignCopiesNotationAndCopiesKeepTheirOwnListeners)
{
    TCamList source;
    source.SetText("5#250;10-20");
    TCamList target;
    target.SetText("1-2");
    target.Assign(source);
    EXPECT_EQ(target.GetText(), "5#250;10-20;");
    target.SetText(target.GetText());         // an edit of the copy keeps the angle-time cam
    EXPECT_EQ(target.GetText(), "5#250;10-20;");

    int sourceChanges = 0;
    source.OnChange.Connect([&] { ++sourceChanges; });
    // The copy constructor copies the cams but not the OnChange connections, so editing the copy
    // neither notifies the source's listener nor changes its cams.
    TCamList copy(source);
    copy.SetText("1-2");
    EXPECT_EQ(sourceChanges, 0);
    EXPECT_EQ(source.GetText(), "5#250;10-20;");
}

TEST(CamList, EveryChangeRaisesOneEvent)
{
    TCamList list;
    int changes = 0;
    list.OnChange.Connect([&] { ++changes; });
    // SetText raises one event however many cams the text makes, and each other mutating call
    // raises one, five in all.
    list.SetText("full;period 3,10,100,20");
    list.AddCam(TCam(5, 6));
    list.AddPeriodicCams(2, 1000, 5, 10);
    list.RotateCams(1, 100000);
    list.Clear();
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(list.Count(), 0);
}

TEST(Cam, KindDecidesTheNotation)
{
    TCam cam;
    EXPECT_EQ(cam.On, kNoPosition);
    EXPECT_EQ(cam.Off, kNoPosition);
    EXPECT_EQ(cam.Kind, kCamAngleAngle);
    cam.SetCamKind(kCamAngleTime);
    EXPECT_EQ(cam.Notation, kNotationOnTime);
    cam.SetCamKind(kCamAngleAngle);
    EXPECT_EQ(cam.Notation, kNotationOnOff);
    EXPECT_THROW(cam.SetCamKind(3), KamdexError);
    EXPECT_EQ(cam.Kind, kCamAngleAngle);
}

TEST(CamTokens, KindsTextsAndCharacterPositions)
{
    // Positions are 1-based characters with ä counted as one. A run of unrecognised characters
    // forms one Unknown token, blanks and '~' give none, and End sits one past the last character,
    // 19 here.
    const auto tokens = TokenizeCamText("ä12.5 ab_c§°+ ;~>,");
    ASSERT_EQ(tokens.size(), 8u);
    EXPECT_EQ(tokens[0].kind, TCamTokenKind::Unknown);
    EXPECT_EQ(tokens[0].text, "ä");
    EXPECT_EQ(tokens[1].kind, TCamTokenKind::Real);
    EXPECT_EQ(tokens[1].text, "12.5");
    EXPECT_EQ(tokens[1].position, 2);
    EXPECT_EQ(tokens[2].kind, TCamTokenKind::Identifier);
    EXPECT_EQ(tokens[2].text, "ab_c");
    EXPECT_EQ(tokens[3].kind, TCamTokenKind::Unknown);
    EXPECT_EQ(tokens[3].text, "§°+");
    EXPECT_EQ(tokens[4].kind, TCamTokenKind::Semicolon);
    EXPECT_EQ(tokens[4].position, 15);
    EXPECT_EQ(tokens[5].kind, TCamTokenKind::Greater);
    EXPECT_EQ(tokens[6].kind, TCamTokenKind::Comma);
    EXPECT_EQ(tokens[7].kind, TCamTokenKind::End);
    EXPECT_EQ(tokens[7].position, 19);
    EXPECT_EQ(TokenizeCamText("99999999999")[0].value, 4294967295u);
    EXPECT_EQ(TokenizeCamText("ab")[1].position, 3);
}

} // namespace
} // namespace kamdex

namespace kamdex {
namespace {

// Whatever is typed, the list stays sorted with distinct On values, and its text reads back into
// the same list.
TEST(CamList, AnyLineLeavesASortedListThatReadsBackUnchanged)
{
    const std::string alphabet = "0123456789-#<>;,. msfullperiodMSx)ä";
    unsigned seed = 4711;
    // A linear congruential generator with a fixed seed replays the same 3000 lines each run. The
    // shift and mask keep 15 bits, 0 to 32767, and unsigned overflow wraps by definition.
    const auto next = [&] { seed = seed * 1103515245u + 12345u; return (seed >> 16) & 0x7FFF; };
    for (int round = 0; round < 3000; ++round) {
        std::string line;
        const int length = static_cast<int>(next() % 30);
        for (int i = 0; i < length; ++i)
            line += alphabet[next() % alphabet.size()];
        TCamList list;
        list.SetMaxPosition(next() % 2 ? 100000 : 360);
        list.SetText(line);
        for (int i = 1; i < list.Count(); ++i)
            ASSERT_LT(list.GetCam(i - 1)->On, list.GetCam(i)->On) << line;
        TCamList again;
        // Re-read under the default maximum, the written text must give the same cams and no
        // errors, so every notation GetText emits is one the parser accepts.
        again.SetMaxPosition(TCamList::kDefaultMaxPosition);
        again.SetText(list.GetText());
        ASSERT_EQ(again.Cams(), list.Cams()) << line;
        ASSERT_EQ(again.ErrorCount(), 0) << line;
    }
}

} // namespace
} // namespace kamdex
