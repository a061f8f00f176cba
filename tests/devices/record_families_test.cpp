// Images built by hand from the record layouts of each family, read into the model.
#include "base/error.h"
#include "base/format.h"
#include "devices/device_filters.h"
#include "image/document_file.h"
#include "image/filter_document.h"
#include "image/texts.h"
#include "support/temp_dir.h"

#include "device_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kamdex {
namespace {

using test::NewImage;
using test::PutBytes;
using test::PutEightByteRecord;
using test::TOpenedDocument;

uint32_t EightByteRecord(int n)
{
    return 96 + 8u * static_cast<uint32_t>(n - 1);
}

// A QARN 24 with 1024 positions (SSI singleturn), 32 outputs, two analog outputs, angle-time cams
// on outputs 1..4, 16 logic inputs, bitwise on/off dead times and per-output directions.
std::unique_ptr<TEEROM> Qarn24Image()
{
    auto image = NewImage("QARN 24");
    image->SetByte(13, 4);                 // bitwise on/off
    image->SetByte(18, image->GetByte(18) | 0x40);
    image->SetByte(24, 16);                // logic inputs
    image->SetByte(30, 2);                 // analog outputs
    image->SetByte(31, 4);                 // angle-time outputs
    return image;
}

TEST(EightByteFamily, ReadsEveryRecordKind)
{
    auto image = Qarn24Image();
    PutEightByteRecord(*image, EightByteRecord(1), 0x01, 0x02, 100, 200);            // P1 A3 cam
    PutEightByteRecord(*image, EightByteRecord(2), 0x00, 0x00, 10, 0x8000 + 500);    // angle-time on A1
    PutEightByteRecord(*image, EightByteRecord(3), 0x80, 0x01, 12, 34);              // dead times of A2
    PutEightByteRecord(*image, EightByteRecord(4), 0x80, 0x03, 50, 50);              // equal: both 50
    // /A3 = E2 AND M3, falling edge, 20 ms
    PutBytes(*image, EightByteRecord(5), {0x02, 0x80 | 0x20 | 0x02, 0x40 | 0x01, (2 << 5) | 0x02, 0, 0, 20, 0x09});
    PutEightByteRecord(*image, EightByteRecord(6), 0x00, 48, 0, 100);               // analog 1: 0=100
    PutBytes(*image, EightByteRecord(7), {0x40, 0x00, 'P', 'u', 'm', 'p', 'e', ' '});
    PutBytes(*image, EightByteRecord(8), {0x40, 0x01, 'A', 'B', 'C', 'D', 'E', 'F'});
    PutBytes(*image, EightByteRecord(9), {0x41, 0x01, ' ', ' ', ' ', ' ', ' ', ' '});
    PutBytes(*image, EightByteRecord(10), {0x07, 0xFF, 1, 2, 3, 4, 5, 6});          // empty whatever else
    image->SetByte(32, 0xFE);              // output 1: neither bit
    image->SetByte(40, 0xFC);              // output 2: only A

    TOpenedDocument doc(std::move(image));
    EXPECT_TRUE(doc.ui.Questions().empty());
    EXPECT_EQ(doc.CamText(1, 3), "100-200;");
    EXPECT_EQ(doc.CamText(0, 1), "10#500;");
    EXPECT_EQ(doc.DeadTime(0, 2, 0), 12);
    EXPECT_EQ(doc.DeadTime(0, 2, 1), 34);
    EXPECT_EQ(doc.DeadTime(0, 4, 0), 50);
    EXPECT_EQ(doc.DeadTime(0, 4, 1), 50);
    ASSERT_EQ(doc->LogicRecordCount(), 1);
    const TLogicRecord& logic = doc->LogicRecords().begin()->second;
    EXPECT_EQ(logic.Program, 2);
    EXPECT_EQ(logic.Number, 3);
    EXPECT_TRUE(logic.Negated);
    EXPECT_EQ(logic.Trigger, kTriggerFallingEdge);
    EXPECT_EQ(logic.Delay, 20);
    EXPECT_EQ(logic.Operands[0], (TLogicOperand{kOperandInput, 2}));
    EXPECT_EQ(logic.Operators[0], kOperatorAnd);
    EXPECT_EQ(logic.Operands[1], (TLogicOperand{kOperandMarker, 3}));
    EXPECT_EQ(logic.Operands[2], (TLogicOperand{kOperandCam, 0}));
    doc->SelectProgram(0);
    EXPECT_EQ(doc->AnalogValues(1), std::vector<std::string>{"0=100"});
    EXPECT_EQ(doc->GetOutputName(1), "Pumpe");
    EXPECT_EQ(doc->GetOutputName(2), "ABCDEF");
    EXPECT_EQ(doc->GetOutputName(3), "");
    EXPECT_EQ(doc->DirectionOf(1), 0);
    EXPECT_EQ(doc->DirectionOf(2), 1);
    EXPECT_EQ(doc->DirectionOf(3), 3);
    EXPECT_TRUE(doc->Findings().empty());
}

TEST(EightByteFamily, ReportsRecordsTheModelCannotTake)
{
    auto image = Qarn24Image();
    PutEightByteRecord(*image, EightByteRecord(1), 0x00, 40, 1, 2);                  // output 41: no analog output
    PutEightByteRecord(*image, EightByteRecord(2), 0x00, 0x00, 10, 0x8000 + 32501);  // too long
    PutEightByteRecord(*image, EightByteRecord(3), 0x00, 0x04, 10, 1024);            // beyond the positions
    PutEightByteRecord(*image, EightByteRecord(4), 0x00, 0x05, 10, 20);              // valid

    TOpenedDocument doc(std::move(image), {Answer::Ok});
    ASSERT_EQ(doc.ui.Questions().size(), 1u);
    const std::string question = doc.ui.Questions()[0];
    EXPECT_NE(question.find(Sprintf(kRecordOutsideModel, 1, 0, 41)), std::string::npos) << question;
    EXPECT_NE(question.find(Sprintf(kAngleTimeCamOutOfRangeOnRead, 10, 32501)), std::string::npos);
    EXPECT_NE(question.find(Sprintf(kCamOutOfRangeOnRead, 10, 1024)), std::string::npos);
    EXPECT_TRUE(question.ends_with(kInvalidRecords));
    EXPECT_EQ(doc.CamText(0, 6), "10-20;");
    EXPECT_EQ(doc.CamText(0, 1), "");
}

// Without dead-time compensation no dead time is written back, so a dead-time record is reported
// like any record the model cannot take instead of being read and then lost on saving.
TEST(EightByteFamily, DeadTimeRecordsWithoutCompensationAreReported)
{
    auto image = Qarn24Image();
    image->SetByte(13, 0);                 // no dead-time compensation
    PutEightByteRecord(*image, EightByteRecord(1), 0x80, 0x01, 12, 34);
    PutEightByteRecord(*image, EightByteRecord(2), 0x00, 0x05, 10, 20);

    TOpenedDocument doc(std::move(image), {Answer::Ok});
    ASSERT_EQ(doc.ui.Questions().size(), 1u);
    EXPECT_NE(doc.ui.Questions()[0].find(Sprintf(kDeadTimeWithoutCompensation, 1)), std::string::npos);
    EXPECT_EQ(doc.DeadTime(0, 2, 0), 0);
    EXPECT_EQ(doc.DeadTime(0, 2, 1), 0);
    EXPECT_EQ(doc.CamText(0, 6), "10-20;");
}

// Records are written back for the outputs of the outputs item only, so a cam or dead time of an
// output beyond it is reported instead of being read and then lost on saving.
TEST(EightByteFamily, RecordsBeyondTheOutputsItemAreReported)
{
    auto image = Qarn24Image();
    image->SetByte(7, 20);                 // outputs item
    PutEightByteRecord(*image, EightByteRecord(1), 0x00, 20, 10, 20);                // cam on A21
    PutEightByteRecord(*image, EightByteRecord(2), 0x80, 20, 12, 34);                // dead times of A21
    PutEightByteRecord(*image, EightByteRecord(3), 0x00, 19, 10, 20);                // cam on A20

    TOpenedDocument doc(std::move(image), {Answer::Ok});
    ASSERT_EQ(doc.ui.Questions().size(), 1u);
    const std::string question = doc.ui.Questions()[0];
    for (const int record : {1, 2})
        EXPECT_NE(question.find(Sprintf(kRecordOutsideModel, record, 0, 21)), std::string::npos) << question;
    EXPECT_EQ(doc.CamText(0, 21), "");
    EXPECT_EQ(doc.DeadTime(0, 21, 0), 0);
    EXPECT_EQ(doc.CamText(0, 20), "10-20;");
}

// A logic record is written back only for an output up to the logic input count, so one beyond it
// is reported instead of being read and then lost on saving.
TEST(EightByteFamily, LogicRecordsBeyondTheLogicInputsAreReported)
{
    auto image = Qarn24Image();
    image->SetByte(24, 4);                 // logic inputs
    // /A6 = E2 AND M3 and /A3 = E2 AND M3, falling edge, 20 ms
    PutBytes(*image, EightByteRecord(1), {0x00, 0x80 | 0x20 | 0x05, 0x40 | 0x01, (2 << 5) | 0x02, 0, 0, 20, 0x09});
    PutBytes(*image, EightByteRecord(2), {0x00, 0x80 | 0x20 | 0x02, 0x40 | 0x01, (2 << 5) | 0x02, 0, 0, 20, 0x09});

    TOpenedDocument doc(std::move(image), {Answer::Ok});
    ASSERT_EQ(doc.ui.Questions().size(), 1u);
    EXPECT_NE(doc.ui.Questions()[0].find(Sprintf(kRecordOutsideModel, 1, 0, 6)), std::string::npos)
        << doc.ui.Questions()[0];
    ASSERT_EQ(doc->LogicRecordCount(), 1);
    EXPECT_EQ(doc->LogicRecords().begin()->second.Number, 3);
}

// A record that only passes an output's own cam through is never written, so reading one leaves
// the model as without it: saving then loses nothing.
TEST(EightByteFamily, TrivialLogicRecordsAreTheSameAsNone)
{
    auto image = Qarn24Image();
    PutBytes(*image, EightByteRecord(1), {0x00, 0x80 | 0x02, 0x02, 0, 0, 0, 0, 0x00});   // A3 = N3

    TOpenedDocument doc(std::move(image));
    EXPECT_TRUE(doc.ui.Questions().empty());
    EXPECT_EQ(doc->LogicRecordCount(), 0);
}

TEST(EightByteFamily, AbortingInvalidRecordsRefusesTheDocument)
{
    auto image = Qarn24Image();
    PutEightByteRecord(*image, EightByteRecord(1), 0x00, 40, 1, 2);
    RegisterDeviceFilters();
    TScriptedUserInteraction ui({Answer::Abort});
    EXPECT_THROW(TFilterTool::FilterFromImage(std::move(image), ui), KamdexError);
}

// An off value from 0x8000 on is an angle-time cam, except on an output without angle-time cams
// whose position range holds it: there it is a position. Either way it is written back as it was.
TEST(EightByteFamily, LargeOffValuesArePositionsOnlyWhereTheRangeHoldsThem)
{
    struct Case { bool multiturn; int output; uint32_t off; const char* cams; };
    // Outputs 1..4 take angle-time cams. SSI singleturn has 1024 positions; SSI multiturn here
    // counts 60000.
    for (const Case c : {Case{false, 1, 0x8000 + 10, "100#10;"}, Case{false, 5, 0x8000 + 500, "100#500;"},
                         Case{true, 1, 0x8000 + 10, "100#10;"}, Case{true, 5, 0x8000 + 10, "100-32778;"},
                         Case{true, 5, 0x8000 + 27232, "100#27232;"}, Case{true, 5, 59999, "100-59999;"}}) {
        auto image = Qarn24Image();
        if (c.multiturn) {
            image->SetByte(12, 6);
            image->SetWord(4, 60000);
        }
        PutEightByteRecord(*image, EightByteRecord(1), 0x00, static_cast<uint8_t>(c.output - 1), 100, c.off);

        TOpenedDocument doc(std::move(image));
        EXPECT_TRUE(doc.ui.Questions().empty()) << c.cams;
        EXPECT_EQ(doc.CamText(0, c.output), c.cams);
        const TEEROM& written = *doc->DetachImage();
        EXPECT_EQ(written.GetByte(EightByteRecord(1) + 1), c.output - 1) << c.cams;
        EXPECT_EQ(written.GetTriple(EightByteRecord(1) + 5), c.off) << c.cams;
        EXPECT_EQ(written.GetByte(EightByteRecord(2) + 1), 0xFF) << c.cams;
    }
}

TEST(EightByteFamily, MultiturnVariantKnowsNoAngleTimeOrAnalogRecords)
{
    auto image = NewImage("QARN 24 MT");   // 16 turns of 1024: 16384 positions
    image->SetByte(31, 4);
    PutEightByteRecord(*image, EightByteRecord(1), 0x00, 0x00, 100, 0x8000 + 10);
    TOpenedDocument doc(std::move(image), {Answer::Ok});
    ASSERT_EQ(doc.ui.Questions().size(), 1u);
    EXPECT_NE(doc.ui.Questions()[0].find(Sprintf(kCamOutOfRangeOnRead, 100, 0x8000 + 10)), std::string::npos);
}

TEST(EightByteFamily, DirectionMasks)
{
    TOpenedDocument doc(Qarn24Image());
    for (int o = 1; o <= 32; ++o)
        doc->SetDirectionOf(o, 3);
    TEEROM* image = doc->DetachImage();
    for (uint32_t a = 32; a < 48; ++a)
        EXPECT_EQ(image->GetByte(a), 0xFF) << a;

    doc->SetDirectionOf(1, 0);
    doc->SetDirectionOf(10, 1);
    doc->SetDirectionOf(32, 2);
    image = doc->DetachImage();
    EXPECT_EQ(image->GetByte(32), 0xFE);
    EXPECT_EQ(image->GetByte(40), 0xFE);
    EXPECT_EQ(image->GetByte(41), 0xFD);   // output 10: B cleared
    EXPECT_EQ(image->GetByte(35), 0x7F);   // output 32: A cleared
    EXPECT_EQ(image->GetByte(33), 0xFF);
}

TEST(EightByteFamily, NamesAreWrittenAsRecordsOfSixCharacters)
{
    TOpenedDocument doc(Qarn24Image());
    doc->SetOutputName(1, "ABCDEF");
    doc->SetOutputName(2, "Förderband Nord");
    TEEROM* image = doc->DetachImage();
    const auto record = [image](int n) {
        std::string bytes;
        for (uint32_t i = 0; i < 8; ++i)
            bytes += static_cast<char>(image->GetByte(EightByteRecord(n) + i));
        return bytes;
    };
    EXPECT_EQ(record(1), std::string("\x40\x00" "ABCDEF", 8));
    EXPECT_EQ(record(2), std::string("\x41\x00" "      ", 8));
    EXPECT_EQ(record(3), std::string("\x40\x01" "F\xF6rder", 8));
    EXPECT_EQ(record(4), std::string("\x41\x01" "band N", 8));
    EXPECT_EQ(record(5), std::string("\x42\x01" "ord   ", 8));
    EXPECT_EQ(image->GetByte(EightByteRecord(6) + 1), 0xFF);
    EXPECT_TRUE(image->GetByte(18) & 0x04);
}

TEST(FiveByteRecords, Qarn9ReadsCamsAndBothDeadTimes)
{
    auto image = NewImage("QARN 9");
    image->SetByte(13, 4);
    const auto at = [](int n) { return 32 + 5u * static_cast<uint32_t>(n - 1); };
    PutBytes(*image, at(1), {0x21, 0x00, 0x64, 0x00, 0xC8});                  // P1 A3 100-200
    PutBytes(*image, at(2), {0x10, 0x00, 0x32, 0x00, 0x32});                  // on dead time of A2: 50
    PutBytes(*image, at(3), {0x10, 0x08, 0x1E, 0x08, 0x1E});                  // off: 2048 + 30
    PutBytes(*image, at(4), {0xFF, 0x00, 0x01, 0x00, 0x02});                  // empty
    PutBytes(*image, at(5), {0x72, 0x01, 0x00, 0x01, 0x10});                  // P2 A8 256-272

    TOpenedDocument doc(std::move(image));
    EXPECT_TRUE(doc.ui.Questions().empty());
    EXPECT_EQ(doc.CamText(1, 3), "100-200;");
    EXPECT_EQ(doc.CamText(2, 8), "256-272;");
    EXPECT_EQ(doc.DeadTime(0, 2, 0), 50);
    EXPECT_EQ(doc.DeadTime(0, 2, 1), 30);
}

TEST(FiveByteRecords, Qarn9WritesTheOffDeadTimeAsASecondRecord)
{
    auto image = NewImage("QARN 9");
    image->SetByte(13, 4);
    TOpenedDocument doc(std::move(image));
    doc->SelectProgram(0);
    doc->SelectOutput(2);
    doc->SetDeadTime(0, 5);
    doc->SetDeadTime(1, 7);
    TEEROM* written = doc->DetachImage();
    EXPECT_EQ(written->GetByte(32), 0x10);
    EXPECT_EQ(written->GetWord(33), 5);
    EXPECT_EQ(written->GetWord(35), 5);
    EXPECT_EQ(written->GetByte(37), 0x10);
    EXPECT_EQ(written->GetWord(38), 2048 + 7);
    EXPECT_EQ(written->GetWord(40), 2048 + 7);
}

TEST(MultiturnRecords, ReadsCamsDeadTimesAndMasks)
{
    auto image = NewImage("MTR");          // 16 outputs, 16 turns of 1024
    image->SetByte(13, 2);
    PutEightByteRecord(*image, 32, 0x00, 0x21, 100, 15000);                      // P1 A3
    PutEightByteRecord(*image, 40, 0x01, 0x10, 5, 7);                            // A2: 5 / 7
    PutEightByteRecord(*image, 48, 0x00, 0x3F, 1, 16384);                        // beyond the positions
    PutBytes(*image, 19, {0xFE, 0xFF});    // output 9: no A
    PutBytes(*image, 21, {0xFF, 0xFE});    // output 1: no B

    TOpenedDocument doc(std::move(image), {Answer::Ok});
    ASSERT_EQ(doc.ui.Questions().size(), 1u);
    EXPECT_NE(doc.ui.Questions()[0].find(Sprintf(kCamOutOfRangeOnRead, 1, 16384)), std::string::npos);
    EXPECT_EQ(doc.CamText(1, 3), "100-15000;");
    EXPECT_EQ(doc.DeadTime(0, 2, 0), 5);
    EXPECT_EQ(doc.DeadTime(0, 2, 1), 7);
    EXPECT_EQ(doc->DirectionOf(1), 1);
    EXPECT_EQ(doc->DirectionOf(9), 2);
    EXPECT_EQ(doc->DirectionOf(2), 3);
    EXPECT_EQ(doc->GetParamText(kParamStoreNames), "no");
}

TEST(MultiturnRecords, MasksStayInTheirTwoBytesForAnyOutputCount)
{
    struct Case { int outputs; uint8_t a19, a20; };
    // Output 1 cleared in A; the mask bytes in use take the outputs from the last byte on.
    for (const Case c : {Case{8, 0xFE, 0x55}, Case{12, 0xFF, 0xFE}, Case{16, 0xFF, 0xFE}, Case{4, 0xFE, 0x55},
                         Case{0, 0xFF, 0x55}}) {
        auto image = NewImage("MTR");
        image->SetByte(7, static_cast<uint8_t>(c.outputs));
        image->SetByte(20, 0x55);
        image->SetByte(23, 0x5A);          // the net ID after mask B stays
        TOpenedDocument doc(std::move(image));
        for (int o = 1; o <= 16; ++o)
            doc->SetDirectionOf(o, o == 1 ? 2 : 3);
        TEEROM* written = doc->DetachImage();
        EXPECT_EQ(written->GetByte(19), c.a19) << c.outputs;
        EXPECT_EQ(written->GetByte(20), c.a20) << c.outputs;
        EXPECT_EQ(written->GetByte(23), 0x5A) << c.outputs;
    }
}

TEST(Qarn32Records, ReadsCamsDeadTimesAndTheNameArea)
{
    auto image = NewImage("Q 32");
    image->SetByte(13, 4);
    PutEightByteRecord(*image, 1024, 0x05, 0x02, 100, 200);                      // P5 A3
    PutEightByteRecord(*image, 1032, 0x81, 0x00, 12, 34);                        // P1 A1: 12 / 34
    PutEightByteRecord(*image, 1040, 0x00, 0xE3, 1, 2);                          // empty
    PutEightByteRecord(*image, 1048, 0x7F, 0x1F, 0, 1023);                       // P127 A32
    test::PutBytes(*image, 64 + 30, {'F', 0xF6, 'r', 'd', 'e', 'r', 0});

    TOpenedDocument doc(std::move(image));
    EXPECT_TRUE(doc.ui.Questions().empty());
    EXPECT_EQ(doc.CamText(5, 3), "100-200;");
    EXPECT_EQ(doc.CamText(127, 32), "0-1023;");
    EXPECT_EQ(doc.DeadTime(1, 1, 0), 12);
    EXPECT_EQ(doc.DeadTime(1, 1, 1), 34);
    EXPECT_EQ(doc->GetOutputName(2), "Förder");
    EXPECT_EQ(doc->GetOutputName(1), "");
}

TEST(Qarn32Records, RecordsBeyondTheImageAreReportedAndNeverRead)
{
    // 1000 records from 1024 end at 9024, but the length rule makes the image 8192 bytes long.
    auto image = NewImage("Q 32");
    image->SetWord(8, 1000);
    image->SetSize(image->ImageSizeForType());
    ASSERT_EQ(image->Size(), 8192);
    for (uint32_t a = 8192; a < 9024; ++a)
        image->SetByte(a, 0);
    TOpenedDocument doc(std::move(image), {Answer::Ok});
    ASSERT_EQ(doc.ui.Questions().size(), 1u);
    EXPECT_NE(doc.ui.Questions()[0].find(Sprintf(kRecordAreaBeyondImage, 1000, 896)), std::string::npos);
    EXPECT_EQ(doc.CamText(0, 1), "");

    // Writing more records than fit fails instead of leaving some out.
    std::string cams;
    for (int i = 0; i < 120; ++i)
        cams += std::to_string(2 * i) + "-" + std::to_string(2 * i + 1) + ";";
    doc->SelectProgram(0);
    for (int o = 1; o <= 8; ++o) {
        doc->SelectOutput(o);
        doc->SetCamText(cams);
    }
    EXPECT_THROW(doc->DetachImage(), KamdexError);
}

// The length rule sizes a QARN 32 image as if its records started at 0. A record count whose
// records end beyond the image a save writes is limited to the largest count that image holds, so
// the saved document opens again without a question, whatever the length of the image read.
TEST(Qarn32Records, ARecordCountTheSavedImageCannotHoldIsLimitedAsTheFindingSays)
{
    struct Case { int records; int size; int kept; };
    for (const Case c : {Case{32, 1024, 0}, Case{32, kImageCapacity, 0}, Case{32, 823, 0}, Case{130, 2048, 128}}) {
        auto image = NewImage("Q 32");
        image->SetWord(8, static_cast<uint32_t>(c.records));
        image->SetSize(c.size);
        TOpenedDocument doc(std::move(image), {Answer::Ok});
        ASSERT_EQ(doc.ui.Questions().size(), 1u) << c.records << " " << c.size;
        EXPECT_NE(doc.ui.Questions()[0].find(Sprintf(kRecordAreaBeyondImage, c.records, c.kept)), std::string::npos)
            << doc.ui.Questions()[0];
        EXPECT_EQ(doc->RecordCount(), c.kept);

        const TEEROM saved(*doc->DetachImage());
        EXPECT_EQ(saved.GetWord(8), c.kept);
        TOpenedDocument reopened(std::make_unique<TEEROM>(saved));
        EXPECT_TRUE(reopened.ui.Questions().empty()) << c.records << " " << c.size << ": " << reopened.ui.Questions()[0];
        EXPECT_EQ(reopened->RecordCount(), c.kept);
    }
}

// A record count beyond what any image holds is limited as the finding says, so that the document
// saved from it opens without the finding again (a QARN IB document declaring 4109 records).
TEST(BaseFamilyRecords, ARecordCountBeyondTheImageIsLimitedAsTheFindingSays)
{
    RegisterDeviceFilters();
    const test::TTempDir dir;
    const std::string path = dir.File("A.KDX");
    std::filesystem::copy_file(KAMDEX_FIXTURES "/qarn_ib_record_count_beyond_image.KDX", path);
    TScriptedUserInteraction ui({Answer::Ok});
    auto opened = OpenDocument(path, ui);
    ASSERT_EQ(ui.Questions().size(), 1u);
    const int usable = opened->UsableRecords();
    EXPECT_NE(ui.Questions()[0].find(Sprintf(kRecordAreaBeyondImage, 4109, usable)), std::string::npos)
        << ui.Questions()[0];
    EXPECT_EQ(opened->RecordCount(), usable);

    // Saved, it opens without the finding; or the model's length rule refuses it with a message.
    if (!SaveDocument(*opened, dir.File("B.KDX"))) {
        EXPECT_FALSE(ui.Messages().empty());
        return;
    }
    TScriptedUserInteraction again;
    auto reopened = OpenDocument(dir.File("B.KDX"), again);
    EXPECT_TRUE(again.Questions().empty()) << again.Questions()[0];
    EXPECT_EQ(reopened->RecordCount(), usable);
}

// The length rule of most types counts the records as if they started at 0: for 200 records a
// ZELVO 3 light image is 512 bytes, which after its header holds 120. The count is limited as the
// finding says instead of records being cut off silently by the next save.
TEST(BaseFamilyRecords, ARecordCountTheLengthRuleCannotHoldIsLimitedAsTheFindingSays)
{
    auto image = NewImage("ZELVO 3 light");
    image->SetWord(8, 200);
    image->SetSize(1024);
    TOpenedDocument opened(std::move(image), {Answer::Ok});
    ASSERT_EQ(opened.ui.Questions().size(), 1u);
    EXPECT_NE(opened.ui.Questions()[0].find(Sprintf(kRecordAreaBeyondImage, 200, 120)), std::string::npos)
        << opened.ui.Questions()[0];
    EXPECT_EQ(opened->RecordCount(), 120);

    const TEEROM saved(*opened->DetachImage());
    EXPECT_EQ(saved.GetWord(8), 120);
    TOpenedDocument reopened(std::make_unique<TEEROM>(saved));
    EXPECT_TRUE(reopened.ui.Questions().empty()) << reopened.ui.Questions()[0];
}

} // namespace
} // namespace kamdex
