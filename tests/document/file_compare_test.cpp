/*
 * Tests TFileCompare, which compares two filters labelled A and B: first their configuration,
 * then, per program and output, their cams and dead times, writing a log of lines and counting
 * differences. The log starts with a configuration header and the configuration verdict, and ends
 * with a finished line that carries the count. A significant configuration difference ends the
 * compare before any record is looked at; an insignificant one is counted and the records are
 * still compared. Cams are matched by kind and start, headers are written once, and comparing
 * leaves both documents, their selection and their output objects as they were.
 */
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "document/file_compare.h"
#include "document/texts.h"
#include "image/config_params.h"
#include "model/dead_time_mode.h"
#include "support/new_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kamdex {
namespace {

using Lines = std::vector<std::string>;

// Lines about single cams or dead times sit under their program, output or channel header with
// this prefix.
std::string Indented(const std::string& text)
{
    return std::string(kCompareIndent) + text;
}

// Two new documents of a model, A and B, and the compare between them.
class FileCompareTest : public ::testing::Test {
protected:
    // Both filters come from the same model and share the silent interaction; a call replaces any
    // earlier pair, so a test calls it before it touches either filter.
    void Make(std::string_view model)
    {
        a_ = test::NewFilter(model, ui_);
        b_ = test::NewFilter(model, ui_);
    }
    void SetUp() override { Make("QARN 24"); }

    // OutputAt makes the output object when it is missing, so adding cams also creates their
    // output.
    static void AddCams(TQarnFilter& f, int program, int output, const std::vector<TCam>& cams)
    {
        for (const TCam& cam : cams)
            f.OutputAt(program, output)->CamList().AddCam(cam);
    }

    // The log after the configuration lines.
    Lines Records(const TFileCompare& compare) const
    {
        // Skips the configuration header and verdict; this holds only when both configurations
        // match, which gives exactly two lines.
        const Lines& log = compare.Log();
        return Lines(log.begin() + 2, log.end());
    }

    TFileCompare Run()
    {
        // The labels "A" and "B" are the names that appear in the log texts.
        TFileCompare compare({*a_, "A"}, {*b_, "B"});
        compare.Run();
        return compare;
    }

    TSilentUserInteraction ui_;
    std::unique_ptr<TQarnFilter> a_, b_;
};

// Equal documents give just three lines: header, same configuration, and finished with 0.
TEST_F(FileCompareTest, EqualDocumentsHaveTheSameConfigurationAndNoDifference)
{
    const TFileCompare compare = Run();
    EXPECT_EQ(compare.Log(), (Lines{std::string(kCompareConfiguration), std::string(kCompareSameConfiguration),
                                    Sprintf(kCompareFinished, 0)}));
    EXPECT_EQ(compare.Differences(), 0);
}

TEST_F(FileCompareTest, ASerialNumberIsNeverCompared)
{
    // The serial number is set only in B, and the verdict must still be the same configuration.
    b_->SetSerialNumber(4711);
    ASSERT_NE(a_->GetParamText(kParamSerialNumber), b_->GetParamText(kParamSerialNumber));
    const TFileCompare compare = Run();
    EXPECT_EQ(compare.Log().at(1), kCompareSameConfiguration);
    EXPECT_EQ(compare.Differences(), 0);
}

TEST_F(FileCompareTest, AnInsignificantDifferenceIsCountedAndTheCamsAreStillCompared)
{
    Make("QARN 32");
    const TConfigParamProps props = b_->GetParamProps(kParamLanguage);
    ASSERT_GE(props.Choices.size(), 2u);
    // Picks the second language choice when A already uses the first, else the first, so B surely
    // differs from A.
    b_->SetParamText(kParamLanguage, props.Choices.at(props.Choices.at(0) == a_->GetParamText(kParamLanguage) ? 1 : 0));
    ASSERT_NE(a_->GetParamText(kParamLanguage), b_->GetParamText(kParamLanguage));
    // A's cam must still be found after the language difference: finished reports 2, the language
    // plus the one cam, while RecordDifferences counts 1.
    AddCams(*a_, 0, 1, {TCam(10, 20)});
    const TFileCompare compare = Run();
    const Lines& log = compare.Log();
    EXPECT_EQ(log.at(1), std::string(ParamCaption(kParamLanguage)) + std::string(kCompareParamDiffers));
    EXPECT_EQ(log.at(2), kCompareNoSignificantDifference);
    EXPECT_EQ(log.back(), Sprintf(kCompareFinished, 2));
    EXPECT_FALSE(compare.ConfigurationDiffers());
    EXPECT_EQ(compare.RecordDifferences(), 1);
}

TEST_F(FileCompareTest, ASignificantDifferenceEndsTheCompareBeforeTheRecords)
{
    // Count range is significant: the log is just four lines, A's cam is never compared, and the
    // count is 1.
    b_->SetCountRange(2048);
    AddCams(*a_, 0, 1, {TCam(10, 20)});
    const TFileCompare compare = Run();
    const Lines& log = compare.Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log.at(1), std::string(ParamCaption(kParamCountRange)) + std::string(kCompareParamDiffers));
    EXPECT_EQ(log.at(2), kCompareConfigurationDiffers);
    EXPECT_EQ(log.at(3), Sprintf(kCompareFinished, 1));
    EXPECT_TRUE(compare.ConfigurationDiffers());
    EXPECT_EQ(compare.RecordDifferences(), 0);
}

TEST_F(FileCompareTest, ACamWithAnotherEndNamesBothCamsUnderItsProgramAndOutput)
{
    AddCams(*a_, 0, 1, {TCam(10, 20)});
    // Same start 10 but ends 20 and 30: one line names both cams instead of a missing and an extra
    // one.
    AddCams(*b_, 0, 1, {TCam(10, 30)});
    const TFileCompare compare = Run();
    EXPECT_EQ(Records(compare), (Lines{Sprintf(kCompareProgram, 0), Sprintf(kCompareOutput, 1),
                                       Indented("Nocke 10-20 von \"A\" ist in \"B\" 10-30"),
                                       Sprintf(kCompareFinished, 1)}));
}

TEST_F(FileCompareTest, AnOutputWithoutCamsInBIsOneLineHoweverManyCamsAHas)
{
    AddCams(*a_, 2, 5, {TCam(10, 20), TCam(30, 40), TCam(50, 60)});
    // A dead time or an earlier edit may leave B an output object without cams.
    b_->OutputAt(2, 5);
    const TFileCompare compare = Run();
    EXPECT_EQ(Records(compare), (Lines{Sprintf(kCompareProgram, 2), Sprintf(kCompareOutput, 5),
                                       Indented(Sprintf(kCompareNoCamsOnOutput, "B")), Sprintf(kCompareFinished, 1)}));
}

TEST_F(FileCompareTest, CamsOnlyInBAreCountedFromB)
{
    AddCams(*b_, 0, 3, {TCam(10, 20), TCam(30, 40)});
    // A gets an empty output; B's two cams are reported as one line with B's count.
    a_->OutputAt(0, 3);
    const TFileCompare compare = Run();
    EXPECT_EQ(Records(compare), (Lines{Sprintf(kCompareProgram, 0), Sprintf(kCompareOutput, 3),
                                       Indented(Sprintf(kCompareCamsOnOutput, "B", 2)), Sprintf(kCompareFinished, 1)}));
}

TEST_F(FileCompareTest, MoreCamsInBThatHoldAllOfAsIsOnlyThatLine)
{
    // B holds both of A's cams and one more: a single "more cams" line, with no line per cam.
    AddCams(*a_, 0, 1, {TCam(10, 20), TCam(30, 40)});
    AddCams(*b_, 0, 1, {TCam(10, 20), TCam(30, 40), TCam(50, 60)});
    const TFileCompare compare = Run();
    EXPECT_EQ(Records(compare), (Lines{Sprintf(kCompareProgram, 0), Sprintf(kCompareOutput, 1),
                                       Indented(Sprintf(kCompareMoreCams, "B", "A")), Sprintf(kCompareFinished, 1)}));
}

TEST_F(FileCompareTest, AnAngleTimeCamIsMatchedByItsKindAndStart)
{
    // B's angle-time cam from 50 runs at 100, and B has an angle-angle cam from 100: neither is A's
    // angle-time cam from 100. A's cams are listed from the last to the first.
    AddCams(*a_, 0, 1, {TCam(100, 250, kCamAngleTime), TCam(300, 400, kCamAngleTime)});
    // Trace: A's 300-400 matches B's angle-time cam from 300 and differs in its end; A's 100-250
    // finds no angle-time cam from 100 in B, since B's 50-300 starts elsewhere and its 100-250 is
    // another kind. B's extra cam then gives the "more cams" line, for 3 differences.
    AddCams(*b_, 0, 1, {TCam(50, 300, kCamAngleTime), TCam(100, 250), TCam(300, 450, kCamAngleTime)});
    const TFileCompare compare = Run();
    EXPECT_EQ(Records(compare),
              (Lines{Sprintf(kCompareProgram, 0), Sprintf(kCompareOutput, 1),
                     Indented("Nocke 300-400 von \"A\" ist in \"B\" 300-450"),
                     Indented(Sprintf(kCompareCamMissing, 100, 250, "B")), Indented(Sprintf(kCompareMoreCams, "B", "A")),
                     Sprintf(kCompareFinished, 3)}));
}

TEST_F(FileCompareTest, HeadersAreWrittenOncePerProgramAndOutput)
{
    AddCams(*a_, 0, 1, {TCam(10, 20), TCam(30, 40)});
    AddCams(*a_, 0, 2, {TCam(10, 20)});
    // Program 4 gets no output header of its own: the expected log writes an output header only
    // when the number differs from the last one written, even across a change of program.
    AddCams(*a_, 4, 2, {TCam(10, 20)});
    const TFileCompare compare = Run();
    EXPECT_EQ(Records(compare),
              (Lines{Sprintf(kCompareProgram, 0), Sprintf(kCompareOutput, 1), Indented(Sprintf(kCompareNoCamsOnOutput, "B")),
                     Sprintf(kCompareOutput, 2), Indented(Sprintf(kCompareNoCamsOnOutput, "B")),
                     Sprintf(kCompareProgram, 4), Indented(Sprintf(kCompareNoCamsOnOutput, "B")),
                     Sprintf(kCompareFinished, 3)}));
}

TEST_F(FileCompareTest, LookingChangesNeitherDocumentNorItsSelection)
{
    // Two cams in different places give two differences: each is missing from the other document.
    AddCams(*a_, 1, 7, {TCam(10, 20)});
    AddCams(*b_, 3, 9, {TCam(10, 20)});
    a_->SetModified(false);
    b_->SetModified(false);
    a_->SelectProgram(5);
    a_->SelectOutput(6);
    b_->SelectProgram(7);
    b_->SelectOutput(8);
    const TFileCompare compare = Run();
    EXPECT_EQ(compare.Differences(), 2);
    // Each filter must still be unmodified and hold exactly the one output object that AddCams
    // made.
    for (const TQarnFilter* f : {a_.get(), b_.get()}) {
        EXPECT_FALSE(f->Modified());
        int outputs = 0;
        for (int p = 0; p < f->ProgramCount(); ++p)
            for (int o = 1; o <= f->OutputCapacity(); ++o)
                outputs += f->Output(p, o) != nullptr;
        EXPECT_EQ(outputs, 1) << "an output object was created while looking";
    }
    EXPECT_EQ(a_->CurrentProgram(), 5);
    EXPECT_EQ(a_->CurrentOutput(), 6);
    EXPECT_EQ(b_->CurrentProgram(), 7);
    EXPECT_EQ(b_->CurrentOutput(), 8);
}

// QARN 32 keeps dead times: per output or per block of eight. Program 0 holds the defaults that
// every other program inherits, so the differences below lie in another program.
class DeadTimeCompareTest : public FileCompareTest {
protected:
    // Dead times need a model that keeps them, so this suite uses QARN 32 instead of the base
    // fixture's model.
    void SetUp() override { Make("QARN 32"); }

    // Mode is set before the output count on both filters, and A is checked to have taken both
    // values.
    void SetMode(int mode, int outputs)
    {
        for (TQarnFilter* f : {a_.get(), b_.get()}) {
            f->SetDeadTimeMode(mode);
            f->SetOutputs(outputs);
        }
        ASSERT_EQ(a_->GetDeadTimeMode(), mode);
        ASSERT_EQ(a_->GetOutputCount(), outputs);
    }
    // Index 0 of SetDeadTime is the on time and index 1 the off time, on the program and output
    // selected before.
    static void SetDeadTime(TQarnFilter& f, int program, int output, double on, double off)
    {
        f.SelectProgram(program);
        f.SelectOutput(output);
        f.SetDeadTime(0, on);
        f.SetDeadTime(1, off);
    }
};

TEST_F(DeadTimeCompareTest, BitwiseValuesAreComparedPerOutput)
{
    // Bitwise mode compares per output; equal on and off times in B give one line showing A's 0.0
    // against B's 12.0.
    SetMode(kDeadTimeBitwise, 32);
    SetDeadTime(*b_, 2, 3, 12, 12);
    const TFileCompare compare = Run();
    EXPECT_EQ(Records(compare), (Lines{Sprintf(kCompareProgram, 2), Sprintf(kCompareOutput, 3),
                                       Indented(Sprintf(kCompareDeadTime, "A", 0.0, "B", 12.0)),
                                       Sprintf(kCompareFinished, 1)}));
}

TEST_F(DeadTimeCompareTest, TheLastPartialBlockIsComparedUnderItsChannel)
{
    // With 12 outputs in blocks of eight, outputs 9 to 12 form the partial block of channel 2, so
    // output 10's on and off times show under channel 2.
    SetMode(kDeadTimeBlockwiseOnOff, 12);
    SetDeadTime(*a_, 2, 10, 5, 7);
    const TFileCompare compare = Run();
    EXPECT_EQ(Records(compare), (Lines{Sprintf(kCompareProgram, 2), Sprintf(kCompareChannel, 2),
                                       Indented(Sprintf(kCompareDeadTimeOnOff, "A", 5.0, 7.0, "B", 0.0, 0.0)),
                                       Sprintf(kCompareFinished, 1)}));
}

TEST_F(DeadTimeCompareTest, AChannelGetsItsHeaderAfterTheOutputOfTheSameNumber)
{
    // Output 1's cam line comes first; channel 1 then gets its own header for the dead time, after
    // the output of the same number.
    SetMode(kDeadTimeBlockwise, 16);
    AddCams(*a_, 2, 1, {TCam(10, 20)});
    SetDeadTime(*b_, 2, 1, 9, 9);
    const TFileCompare compare = Run();
    EXPECT_EQ(Records(compare), (Lines{Sprintf(kCompareProgram, 2), Sprintf(kCompareOutput, 1),
                                       Indented(Sprintf(kCompareNoCamsOnOutput, "B")), Sprintf(kCompareChannel, 1),
                                       Indented(Sprintf(kCompareDeadTime, "A", 0.0, "B", 9.0)),
                                       Sprintf(kCompareFinished, 2)}));
}

} // namespace
} // namespace kamdex
