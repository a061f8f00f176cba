/*
 * Tests TDataTransfer, which copies cams, names, dead times and logic records from a source filter
 * to a target filter, called "S" and "D" in its log lines. The fixture makes both filters from
 * model names; Run builds a transfer, runs it with the chosen content, and keeps its log and
 * status for the checks. A refused run must leave both sides untouched, and a finished one must
 * leave each side's selected program and output where they were.
 */
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "document/data_transfer.h"
#include "document/texts.h"
#include "model/dead_time_mode.h"
#include "support/new_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kamdex {
namespace {

using Lines = std::vector<std::string>;

class DataTransferTest : public ::testing::Test {
protected:
    void Make(std::string_view source, std::string_view target)
    {
        s_ = test::NewFilter(source, ui_);
        d_ = test::NewFilter(target, ui_);
    }

    // The default content copies names along with the cams, as the tests that keep it show.
    bool Run(const TTransferContent& content = {})
    {
        TDataTransfer transfer({*s_, "S"}, {*d_, "D"}, ui_);
        transfer.SetContent(content);
        const bool done = transfer.Run();
        log_ = transfer.Log();
        status_ = transfer.Status();
        return done;
    }

    // The program and output are selected first, because SetCamText writes to the selection; the
    // texts must already be in stored form for the assert to hold.
    static void SetCams(TQarnFilter& f, int program, int output, const std::string& text)
    {
        f.SelectProgram(program);
        f.SelectOutput(output);
        f.SetCamText(text);
        ASSERT_EQ(f.GetCamText(), text);
    }
    static std::string CamText(const TQarnFilter& f, int program, int output)
    {
        // Output is null for an output that holds nothing, which reads as an empty text.
        const TOutput* out = f.Output(program, output);
        return out ? out->CamList().GetText() : "";
    }

    TScriptedUserInteraction ui_;
    std::unique_ptr<TQarnFilter> s_, d_;
    Lines log_;
    std::string status_;
};

TEST_F(DataTransferTest, RefusesWithoutTouchingEitherDocument)
{
    struct Case {
        const char* why;
        std::string_view expected;
        void (*prepare)(TQarnFilter& s, TQarnFilter& d);
    };
    const Case cases[] = {
        {"a target holding a single cam", kTransferTargetNotEmpty,
         [](TQarnFilter& s, TQarnFilter& d) { SetCams(s, 0, 1, "10-20;"); SetCams(d, 3, 2, "1-2;"); }},
        {"an empty source", kTransferSourceEmpty, [](TQarnFilter&, TQarnFilter&) {}},
        {"another position range", kTransferRangesDiffer,
         [](TQarnFilter& s, TQarnFilter& d) {
             SetCams(s, 0, 1, "10-20;");
             // Both values are changed so that the target's position range differs from the
             // source's.
             d.SetVirtualResolution(2048);
             d.SetCountRange(2048);
             ASSERT_NE(d.GetPositionRange(), s.GetPositionRange());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Make("QARN 24", "QARN 24");
        c.prepare(*s_, *d_);
        // Taken before the run, so any change to either side would show afterwards.
        const int before = d_->UsedRecordCount();
        const std::string sourceCams = CamText(*s_, 0, 1);
        EXPECT_FALSE(Run());
        EXPECT_EQ(log_, Lines{std::string(c.expected)});
        EXPECT_EQ(d_->UsedRecordCount(), before);
        EXPECT_EQ(CamText(*d_, 0, 1), "");
        EXPECT_EQ(CamText(*s_, 0, 1), sourceCams);
    }
}

TEST_F(DataTransferTest, FromSixtyFourProgramsIntoSixteenCopiesTheFirstSixteen)
{
    // Program 16 and output 17 of the source lie beyond the target's 16 programs and 16 outputs.
    Make("QARN 24", "QARN 1");
    SetCams(*s_, 0, 1, "10-20;30-40;");
    SetCams(*s_, 15, 16, "100-200;");
    SetCams(*s_, 16, 1, "5-6;");
    SetCams(*s_, 3, 17, "7-8;");
    s_->SetOutputName(2, "Presse");
    s_->SelectProgram(9);
    s_->SelectOutput(4);
    d_->SelectProgram(5);
    d_->SelectOutput(3);

    EXPECT_TRUE(Run());
    EXPECT_EQ(CamText(*d_, 0, 1), "10-20;30-40;");
    EXPECT_EQ(CamText(*d_, 15, 16), "100-200;");
    // Three records: 10-20, 30-40 and 100-200; the cams in program 16 and on output 17 are left
    // out.
    EXPECT_EQ(d_->UsedRecordCount(), 3);
    EXPECT_EQ(d_->GetOutputName(2), "Presse");
    // Outputs and programs beyond the target's are left out, and the log counts what was copied.
    EXPECT_EQ(log_, (Lines{Sprintf(kTransferPrograms, 16, "S", "D"), Sprintf(kTransferOutputs, 16, "S", "D")}));
    // The differing output counts are told once through the user interaction, apart from the log.
    EXPECT_EQ(ui_.Messages(), Lines{std::string(kTransferOutputCounts)});
    EXPECT_EQ(status_, kTransferFinished);
    EXPECT_EQ(s_->CurrentProgram(), 9);
    EXPECT_EQ(s_->CurrentOutput(), 4);
    EXPECT_EQ(d_->CurrentProgram(), 5);
    EXPECT_EQ(d_->CurrentOutput(), 3);
}

TEST_F(DataTransferTest, RecordsBeyondTheTargetsCapacityAreReportedNotWritten)
{
    Make("QARN 32", "QARN 9");
    s_->SetDeadTimeMode(kDeadTimeNone);
    d_->SetDeadTimeMode(kDeadTimeNone);
    std::string many;
    // 450 cams, 0-1 up to 898-899, plus one in program 1, ask for 451 records.
    for (int k = 0; k < 450; ++k)
        many += std::to_string(2 * k) + "-" + std::to_string(2 * k + 1) + ";";
    SetCams(*s_, 0, 1, many);
    SetCams(*s_, 1, 1, "1000-1010;");
    const int usable = d_->UsableRecords();
    ASSERT_LT(usable, 450);

    EXPECT_TRUE(Run());
    // Program 0's list fills the target; its remaining 450 - usable cams and the cam of program 1
    // are skipped and reported per program and output.
    EXPECT_EQ(d_->UsedRecordCount(), usable);
    EXPECT_EQ(d_->Output(0, 1)->CamList().Count(), usable);
    EXPECT_EQ(CamText(*d_, 1, 1), "");
    const Lines expected = {Sprintf(kTransferPrograms, 16, "S", "D"), Sprintf(kTransferOutputs, 8, "S", "D"),
                            Sprintf(kTransferRecords, usable, 451), Sprintf(kTransferCamsSkipped, 0, 1, 450 - usable),
                            Sprintf(kTransferCamsSkipped, 1, 1, 1)};
    EXPECT_EQ(log_, expected);
}

TEST_F(DataTransferTest, BlockwiseDeadTimesAreCopiedUpToThePartialLastBlock)
{
    Make("QARN 32", "QARN 32");
    for (TQarnFilter* f : {s_.get(), d_.get()}) {
        f->SetDeadTimeMode(kDeadTimeBlockwiseOnOff);
        // With 12 outputs, the block holding outputs 9 to 12 is only partly filled.
        f->SetOutputs(12);
    }
    SetCams(*s_, 2, 1, "10-20;");
    // Set on output 10, the values must also show on output 12 of the target, which lies in the
    // same partial block.
    s_->SelectOutput(10);
    s_->SetDeadTime(0, 4);
    s_->SetDeadTime(1, 6);

    EXPECT_TRUE(Run());
    // Program 2 is where the source had its cams.
    d_->SelectProgram(2);
    d_->SelectOutput(12);
    EXPECT_EQ(d_->GetDeadTime(0), 4);
    EXPECT_EQ(d_->GetDeadTime(1), 6);
    d_->SelectOutput(1);
    // Output 1 belongs to the first block and keeps 0.
    EXPECT_EQ(d_->GetDeadTime(0), 0);
}

TEST_F(DataTransferTest, LogicRecordsAreCopiedAsRecordsOfTheTarget)
{
    Make("QARN 2000", "QARN 2000");
    TLogicRecord record;
    record.Program = 1;
    record.Number = 3;
    ASSERT_TRUE(s_->AddLogicRecord(record));

    EXPECT_TRUE(Run());
    const TLogicRecord* copied = d_->FindLogicRecord(1, 3, 0, kLogicTargetOutput);
    ASSERT_NE(copied, nullptr);
    // The target holds a copy of its own, not the source's record.
    EXPECT_NE(copied, s_->FindLogicRecord(1, 3, 0, kLogicTargetOutput));
    EXPECT_EQ(d_->LogicRecordCount(), 1);
    // Changing the source's record leaves the target's alone.
    s_->RemoveLogicRecord(record);
    EXPECT_EQ(d_->LogicRecordCount(), 1);
}

TEST_F(DataTransferTest, CopiesOnlyWhatWasChosen)
{
    Make("QARN 24", "QARN 24");
    SetCams(*s_, 0, 1, "10-20;");
    s_->SetOutputName(1, "Kleber");
    // With names switched off, the cams are still copied but the name is not.
    TTransferContent content;
    content.names = false;
    EXPECT_TRUE(Run(content));
    EXPECT_EQ(CamText(*d_, 0, 1), "10-20;");
    EXPECT_EQ(d_->GetOutputName(1), "");
}

TEST_F(DataTransferTest, ARunWhileOneRunsDoesNothing)
{
    Make("QARN 24", "QARN 24");
    SetCams(*s_, 0, 1, "10-20;");
    // Built directly so the progress callback can be set.
    TDataTransfer transfer({*s_, "S"}, {*d_, "D"}, ui_);
    int nested = 0;
    // The callback runs during the run; the guard makes only its first call try a second Run,
    // which must return false while the first is still running.
    transfer.SetProgress([&] {
        if (nested == 0) {
            ++nested;
            EXPECT_TRUE(transfer.Running());
            EXPECT_FALSE(transfer.Run());
        }
    });
    EXPECT_TRUE(transfer.Run());
    EXPECT_FALSE(transfer.Running());
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(CamText(*d_, 0, 1), "10-20;");
}

} // namespace
} // namespace kamdex
