// Records of the single-module I/O-mapped models: the kind encoding, reading and writing each
// kind, dead times in units of the time base, names and direction masks.
#include "base/error.h"
#include "base/format.h"
#include "devices/io_fixture.h"
#include "devices/io_texts.h"
#include "devices/qarn100_filter.h"
#include "image/texts.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::IoImage;
using test::PutRecord;
using test::Rec;
using test::RecordBytes;
using test::TIoImageLayout;

// The text of the KamdexError `run` raises; empty when it raises none.
template <typename Run>
std::string ErrorOf(Run run)
{
    try {
        run();
    } catch (const KamdexError& e) {
        return e.what();
    }
    return {};
}

// A QARN 100 of 32 pins, outputs I/O9 .. I/O32, incremental encoder, 1000 positions.
struct Q100 {
    explicit Q100(TIoImageLayout layout = {}, std::vector<Answer> answers = {Answer::Ok}) : ui(answers)
    {
        filter.SetUserInteraction(ui);
        image = IoImage(layout);
    }
    void Attach() { filter.AttachImage(std::move(image)); }
    TEEROM& Image() { return image ? *image : *filter.Image(); }

    TScriptedUserInteraction ui;
    TQarn100Filter filter{64, 48};
    std::unique_ptr<TEEROM> image;
};

struct KindCase {
    const char* name;
    uint8_t b0, b1;
    RecordKind kind;
};

class IoKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(IoKindTest, TopBitsOfBothHeadBytesTellTheKind)
{
    Q100 q;
    PutRecord(*q.image, 1, Rec(GetParam().b0, GetParam().b1, 10, 20));
    q.Attach();
    EXPECT_EQ(q.filter.SelectRecord(1), GetParam().kind) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Encoding, IoKindTest,
    ::testing::Values(KindCase{"name", 0x40, 0x08, RecordKind::Name},
                      KindCase{"dead time", 0x83, 0x08, RecordKind::DeadTime},
                      KindCase{"byte 0 = 0xC0 is empty although byte 1 is not 0xFF", 0xC0, 0x08, RecordKind::Empty},
                      KindCase{"angle-time cam", 0x01, 0x48, RecordKind::AngleTimeCam},
                      KindCase{"logic", 0x01, 0x80, RecordKind::Logic},
                      KindCase{"byte 1 top bits 11 are empty", 0x01, 0xC8, RecordKind::Empty},
                      KindCase{"cam on a pin", 0x01, 0x08, RecordKind::Cam},
                      KindCase{"output beyond Max I/O's is analog", 0x01, 0x20, RecordKind::Analog}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(IoRecords, ReadsCamsAngleTimeCamsAndDeadTimesOntoPins)
{
    Q100 q({.angleTimeOutputs = 24});
    PutRecord(*q.image, 1, Rec(0x02, 0x09, 100, 200));         // program 2, I/O10
    PutRecord(*q.image, 2, Rec(0x00, 0x40 | 0x1F, 999, 500));  // angle-time, I/O32, 500 ms
    PutRecord(*q.image, 3, Rec(0x80, 0x09, 123, 45));          // dead times of I/O10, 100 µs units
    q.Attach();

    q.filter.SelectProgram(2);
    q.filter.SelectOutput(10);
    EXPECT_EQ(q.filter.GetCamText(), "100-200;");
    q.filter.SelectProgram(0);
    q.filter.SelectOutput(32);
    ASSERT_NE(q.filter.CurrentCamList(), nullptr);
    ASSERT_EQ(q.filter.CurrentCamList()->Count(), 1);
    EXPECT_EQ(q.filter.CurrentCamList()->Cams()[0], TCam(999, 500, kCamAngleTime));
    q.filter.SelectOutput(10);
    EXPECT_DOUBLE_EQ(q.filter.GetDeadTime(0), 12.3);
    EXPECT_DOUBLE_EQ(q.filter.GetDeadTime(1), 4.5);
    EXPECT_TRUE(q.ui.Questions().empty());
}

// The word at 50 bounds the dead times only once the records are read: a dead time above it is
// kept, asked about as a range violation, and written back as it was read.
TEST(IoRecords, ADeadTimeAboveTheLargestOneIsReportedAndKept)
{
    Q100 q;
    q.image->SetWord(50, 100);                                 // 10.0 ms in units of 100 µs
    PutRecord(*q.image, 1, Rec(0x80, 0x09, 123, 45));          // I/O10: 12.3 ms on, 4.5 ms off
    q.Attach();

    ASSERT_EQ(q.ui.Questions().size(), 1u);
    EXPECT_NE(q.ui.Questions()[0].find("ITC Range Violation, (12.3)"), std::string::npos) << q.ui.Questions()[0];
    EXPECT_DOUBLE_EQ(q.filter.DeadTimeMax(), 10.0);
    q.filter.SelectOutput(10);
    EXPECT_DOUBLE_EQ(q.filter.GetDeadTime(0), 12.3);
    EXPECT_DOUBLE_EQ(q.filter.GetDeadTime(1), 4.5);
    ASSERT_NO_THROW(q.filter.DetachImage());
    EXPECT_EQ(RecordBytes(*q.filter.Image(), 1), Rec(0x80, 0x09, 123, 45));
}

TEST(IoRecords, RecordsAtOrBeyondTheUsedLengthAreEmpty)
{
    Q100 q;
    PutRecord(*q.image, 2, Rec(0x00, 0x09, 1, 2));
    q.image->SetRealUsedSize(test::kIoRecordStart + 8);
    q.Attach();
    EXPECT_EQ(q.filter.SelectRecord(2), RecordKind::Empty);
}

TEST(IoRecords, FindingsAreAskedAboutAndAbortRefusesTheImage)
{
    Q100 q({}, {Answer::Abort});
    PutRecord(*q.image, 1, Rec(0x00, 0x09, 1000, 5));      // on at the position range
    PutRecord(*q.image, 2, Rec(0x00, 0x02, 1, 5));         // a cam on input pin I/O3
    PutRecord(*q.image, 3, Rec(0x00, 0x20, 1, 5));         // analog record
    EXPECT_EQ(ErrorOf([&] { q.Attach(); }), kFileHasInvalidRecords);
    ASSERT_EQ(q.ui.Questions().size(), 1u);
    const std::string question = q.ui.Questions()[0];
    EXPECT_NE(question.find("Nocke (1000, 5) befindet sich nicht im gültigen Bereich!"), std::string::npos);
    EXPECT_NE(question.find(std::string(kAnalogRecordsNotSupported)), std::string::npos);
    EXPECT_NE(question.find("E/A 3"), std::string::npos);
    EXPECT_TRUE(question.ends_with(kInvalidRecords));
}

TEST(IoRecords, WritesEveryKindInItsOwnFormat)
{
    Q100 q({.angleTimeOutputs = 24, .logicInputs = 16});
    q.Attach();
    q.filter.SelectProgram(1);
    q.filter.SelectOutput(9);
    q.filter.SetCamText("10-20;");
    q.filter.SelectOutput(10);
    q.filter.AddCamToCurrentOutput(TCam(30, 32500, kCamAngleTime));
    q.filter.SelectProgram(0);
    q.filter.SelectOutput(9);
    q.filter.SetDeadTime(0, 12.3);
    q.filter.SetDeadTime(1, 0.7);
    q.filter.SetOutputName(9, "Pumpe");
    ASSERT_NO_THROW(q.filter.DetachImage());
    const TEEROM& image = *q.filter.Image();

    EXPECT_EQ(RecordBytes(image, 1), Rec(0x01, 0x08, 10, 20));
    // Angle-time cam: byte 1 = (pin - 1) | 0x40, the duration without offset.
    EXPECT_EQ(RecordBytes(image, 2), Rec(0x01, 0x49, 30, 32500));
    // Dead times in units of 100 µs: 12.3 ms is 123, 0.7 ms is 7.
    EXPECT_EQ(RecordBytes(image, 3), Rec(0x80, 0x08, 123, 7));
    EXPECT_EQ(RecordBytes(image, 4), (std::array<uint8_t, 8>{0x40, 0x08, 'P', 'u', 'm', 'p', 'e', ' '}));
    EXPECT_EQ(image.GetByte(test::kIoRecordStart + 8 * 4 + 1), 0xFF);
    EXPECT_EQ(image.Size(), 192 + 8 * 100);
    EXPECT_EQ(image.RealUsedSize(), 192 + 8 * 4);
}

// For each program and pin: the cams, the angle-time cams, then the logic records. An image in that
// order is written back byte for byte.
TEST(IoRecords, EachPinsCamsAngleTimeCamsAndLogicRecordsFollowEachOther)
{
    const std::vector<std::array<uint8_t, 8>> records = {
        Rec(0x00, 0x08, 10, 20),                    // program 0, I/O9: cam
        Rec(0x00, 0x48, 5, 500),                    //   angle-time cam, before the cam in the list
        {0x00, 0x88, 0x02, 0, 0, 0, 0, 0x01},       //   logic: I/O9 := E3
        Rec(0x00, 0x09, 30, 40),                    // I/O10: cam
        Rec(0x01, 0x08, 50, 60),                    // program 1, I/O9: cam
        {0x01, 0x88, 0x04, 0, 0, 0, 0, 0x01},       //   logic: I/O9 := E5
    };
    Q100 q({.angleTimeOutputs = 24, .logicInputs = 16, .flags = kIoFlagLogic});
    for (size_t n = 0; n < records.size(); ++n)
        PutRecord(*q.image, static_cast<int>(n) + 1, records[n]);
    q.Attach();
    ASSERT_TRUE(q.ui.Questions().empty()) << q.ui.Questions()[0];
    ASSERT_EQ(q.filter.LogicRecordCount(), 2);

    ASSERT_NO_THROW(q.filter.DetachImage());
    for (size_t n = 0; n < records.size(); ++n)
        EXPECT_EQ(RecordBytes(*q.filter.Image(), static_cast<int>(n) + 1), records[n]) << "record " << n + 1;
    EXPECT_EQ(RecordBytes(*q.filter.Image(), static_cast<int>(records.size()) + 1)[1], 0xFF);
}

TEST(IoRecords, AngleTimeCamBeyond32500IsReportedNotWritten)
{
    Q100 q({.angleTimeOutputs = 24});
    q.Attach();
    q.filter.SelectOutput(9);
    q.filter.AddCamToCurrentOutput(TCam(30, 32501, kCamAngleTime));
    ASSERT_NO_THROW(q.filter.DetachImage());
    EXPECT_EQ(q.filter.Image()->GetByte(test::kIoRecordStart + 1), 0xFF);
    ASSERT_EQ(q.ui.Messages().size(), 1u);
    EXPECT_EQ(q.ui.Messages()[0], "Programm 0, Ausgang 9, Nocke(30 # 32501) nicht im gültigen  Bereich");
}

TEST(IoRecords, DeadTimesNeedATimeBaseOf1msOr100us)
{
    Q100 q({.deadTimeBase = 500});
    PutRecord(*q.image, 1, Rec(0x80, 0x09, 5, 5));
    EXPECT_EQ(ErrorOf([&] { q.Attach(); }), "ITC Granularity not implemented E1001");

    // Without dead-time compensation the time base word is never converted.
    Q100 none({.deadTimeMode = 0, .deadTimeBase = 500});
    none.Attach();
    EXPECT_NO_THROW(none.filter.DetachImage());
    EXPECT_EQ(none.filter.DeadTimeBaseIndex(), 1);
}

// Without dead-time compensation no dead time is written back, so a dead-time record is reported
// instead of being read and then lost on saving.
TEST(IoRecords, DeadTimeRecordsWithoutCompensationAreReported)
{
    Q100 q({.deadTimeMode = 0});
    PutRecord(*q.image, 1, Rec(0x80, 0x09, 123, 45));          // dead times of I/O10
    q.Attach();
    bool reported = false;
    for (const auto& shown : q.ui.History())
        reported = reported || shown.text.find(Sprintf(kDeadTimeWithoutCompensation, 1)) != std::string::npos;
    EXPECT_TRUE(reported);
    q.filter.SelectProgram(0);
    q.filter.SelectOutput(10);
    EXPECT_EQ(q.filter.GetDeadTime(0), q.filter.DeadTimeMin());
    EXPECT_EQ(q.filter.GetDeadTime(1), q.filter.DeadTimeMin());
}

TEST(IoRecords, OneMillisecondTimeBaseStoresWholeMilliseconds)
{
    Q100 q({.deadTimeBase = 1000});
    q.Attach();
    q.filter.SelectOutput(12);
    q.filter.SetDeadTime(0, 12.9);
    ASSERT_NO_THROW(q.filter.DetachImage());
    EXPECT_EQ(RecordBytes(*q.filter.Image(), 1), Rec(0x80, 0x0B, 12, 0));
}

TEST(IoRecords, BlockwiseDeadTimesOfABlockThatStartsWithAnInput)
{
    // Outputs I/O13 .. I/O32: the block of pins 9..16 starts with input pins.
    Q100 q({.outputs = 20, .deadTimeMode = 1});
    q.Attach();
    q.filter.SelectOutput(14);
    q.filter.SetDeadTime(2, 2.5);
    ASSERT_NO_THROW(q.filter.DetachImage());
    EXPECT_EQ(RecordBytes(*q.filter.Image(), 1), Rec(0x80, 0x01, 25, 25));

    Q100 again;
    again.image = std::make_unique<TEEROM>(*q.filter.Image());
    again.Attach();
    EXPECT_TRUE(again.ui.Questions().empty());
    again.filter.SelectOutput(16);
    EXPECT_DOUBLE_EQ(again.filter.GetDeadTime(0), 2.5);
    EXPECT_DOUBLE_EQ(again.filter.GetDeadTime(1), 2.5);
}

TEST(IoRecords, RoundTripKeepsNamesDirectionsAndDeadTimesOfEveryProgram)
{
    Q100 q({.deadTimeMode = 4});
    q.Attach();
    q.filter.SelectProgram(0);
    q.filter.SelectOutput(20);
    q.filter.SetDeadTime(0, 1.5);
    q.filter.SelectProgram(3);
    q.filter.SetDeadTime(1, 99.9);
    q.filter.SetOutputName(20, "Ein sehr langer Name mit 30 Zz");
    q.filter.SetDirectionOf(20, 2);
    q.filter.SetDirectionOf(21, 0);
    q.filter.SetCamText("1-2;5-6;");
    TEEROM first(*q.filter.DetachImage());

    Q100 again;
    again.image = std::make_unique<TEEROM>(first);
    again.Attach();
    again.filter.SelectProgram(3);
    again.filter.SelectOutput(20);
    EXPECT_EQ(again.filter.GetCamText(), "1-2;5-6;");
    EXPECT_DOUBLE_EQ(again.filter.GetDeadTime(0), 1.5);
    EXPECT_DOUBLE_EQ(again.filter.GetDeadTime(1), 99.9);
    EXPECT_EQ(again.filter.GetOutputName(20), "Ein sehr langer Name mit 30 Zz");
    EXPECT_EQ(again.filter.DirectionOf(20), 2);
    EXPECT_EQ(again.filter.DirectionOf(21), 0);
    EXPECT_EQ(again.filter.DirectionOf(22), 3);
    // Direction bits of input pins stay set.
    EXPECT_EQ(first.GetByte(128), 0xFF);
    EXPECT_EQ(first.GetByte(134), 0xFF);
    const TEEROM second(*again.filter.DetachImage());
    for (uint32_t a = 0; a < first.Size(); ++a)
        ASSERT_EQ(first.GetByte(a), second.GetByte(a)) << "address " << a;
}

} // namespace
} // namespace kamdex
