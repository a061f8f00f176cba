// What a model filter builds on: a changed layout and record geometry, and its own kind test,
// feed the base's reading loop (angle-time cams, analog values, logic records) and writers.
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "image/qarn_filter.h"
#include "image/texts.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

// An eight-byte record: program, output, on (triple), off (triple). Byte 0 bit 7 marks an
// analog record, byte 0 bit 6 a logic record; an off value from 32768 on an angle-time cam.
class TEightByteFilter : public TQarnFilter {
public:
    TEightByteFilter() : TQarnFilter(4, 8)
    {
        layout_ = HeaderLayout{.logicInputs = 24, .analogOutputs = 30, .recordStart = 96, .recordSize = 8};
    }

    RecordKind SelectRecord(int record) override
    {
        const RecordKind kind = TQarnFilter::SelectRecord(record);
        const uint8_t head = Image()->GetByte(SelectedRecordAddress());
        if (kind == RecordKind::Empty)
            return kind;
        if (head & 0x80)
            return RecordKind::Analog;
        if (head & 0x40)
            return RecordKind::Logic;
        return RecordOff() >= 32768 ? RecordKind::AngleTimeCam : RecordKind::Cam;
    }
    int RecordProgram() const override { return Image()->GetByte(SelectedRecordAddress()) & 0x3F; }
    int RecordOutput() const override { return Image()->GetByte(SelectedRecordAddress() + 1); }
    uint32_t RecordOn() const override { return Image()->GetTriple(SelectedRecordAddress() + 2); }
    uint32_t RecordOff() const override { return Image()->GetTriple(SelectedRecordAddress() + 5); }
    uint32_t RecordValueLimit() const override { return 1u << 24; }
    std::optional<TLogicRecord> ReadLogicRecord(int) override
    {
        TLogicRecord r = TLogicRecord::Create(8);
        r.Program = static_cast<uint16_t>(RecordProgram());
        r.Number = static_cast<uint16_t>(RecordOutput());
        r.Operands[0] = {kOperandInput, static_cast<int32_t>(RecordOn())};
        return r;
    }
    void WriteCamRecord(int program, int output, uint32_t off, uint32_t on) override
    {
        const int r = FirstFreeRecord();
        if (r == 0)
            return;
        const uint32_t at = RecordAddress(r);
        Image()->SetByte(at, static_cast<uint8_t>(program | (output > 48 ? 0x80 : 0)));
        Image()->SetByte(at + 1, static_cast<uint8_t>(output));
        Image()->SetTriple(at + 2, on);
        Image()->SetTriple(at + 5, off);
    }
};

std::unique_ptr<TEEROM> FamilyImage()
{
    auto image = std::make_unique<TEEROM>();
    image->SetByte(1, 2);               // a supported device
    image->SetWord(4, 1000);            // absolute parallel, 1000 positions
    image->SetByte(7, 8);
    image->SetWord(8, 20);
    image->SetByte(24, 8);              // logic records for outputs 1..8
    image->SetByte(30, 2);              // two analog outputs
    for (uint32_t a = 96; a < 96 + 8 * 20; ++a)
        image->SetByte(a, 0xFF);
    image->SetSize(1024);
    return image;
}

void Put(TEEROM& image, int record, uint8_t head, uint8_t output, uint32_t on, uint32_t off)
{
    const auto at = static_cast<uint32_t>(96 + 8 * (record - 1));
    image.SetByte(at, head);
    image.SetByte(at + 1, output);
    image.SetTriple(at + 2, on);
    image.SetTriple(at + 5, off);
}

TEST(FilterFamily, ReadsTheKindsAModelFilterReports)
{
    auto image = FamilyImage();
    Put(*image, 1, 0, 2, 10, 32768 + 32500);   // angle-time cam, the longest time
    Put(*image, 2, 0, 3, 20, 32768 + 32501);   // one ms too long
    Put(*image, 3, 0, 4, 30, 32768);           // duration 0 is valid
    Put(*image, 4, 0, 5, 999, 5);              // a cam at position range - 1
    Put(*image, 5, 0x81, 49, 100, 7);          // analog output 1, program 1: 100=7
    Put(*image, 6, 0x81, 49, 200, 9);
    Put(*image, 7, 0x80, 48, 1, 1);            // analog output 0: no such output
    Put(*image, 8, 0x40, 6, 3, 0);             // logic record for output 6: input 3
    TScriptedUserInteraction ui({Answer::Ok});
    TEightByteFilter f;
    f.SetUserInteraction(ui);
    f.AttachImage(std::move(image));

    ASSERT_EQ(ui.Questions().size(), 1u);
    EXPECT_EQ(ui.Questions()[0],
              " Winkel-Zeit Nocke (20#32501) befindet sich nicht im gültigen Bereich\t\n\r\n"
              + Sprintf(kRecordOutsideModel, 7, 0, 48) + "\n\r\r\n" + std::string(kInvalidRecords));
    f.SelectOutput(2);
    EXPECT_EQ(f.GetCamText(), "10#32500;");
    f.SelectOutput(4);
    EXPECT_EQ(f.GetCamText(), "30#0;");
    f.SelectOutput(5);
    EXPECT_EQ(f.GetCamText(), "999-5;");
    f.SelectProgram(1);
    EXPECT_EQ(f.AnalogValues(1), (std::vector<std::string>{"100=7", "200=9"}));
    ASSERT_EQ(f.LogicRecordCount(), 1);
    EXPECT_EQ(f.LogicRecords().begin()->second.Number, 6);
}

TEST(FilterFamily, WritesThroughTheFamilysRecordWriter)
{
    TScriptedUserInteraction ui({Answer::Ok});
    TEightByteFilter f;
    f.SetUserInteraction(ui);
    f.AttachImage(FamilyImage());
    f.SelectOutput(3);
    f.SetCamText("700-900;");
    f.SelectProgram(2);
    f.SetAnalogValues(2, {"10=20", "x=1"});
    f.UpdateImage();
    const TEEROM& image = *f.Image();
    EXPECT_EQ(image.GetByte(96), 0);
    EXPECT_EQ(image.GetByte(97), 3);
    EXPECT_EQ(image.GetTriple(98), 700u);
    EXPECT_EQ(image.GetTriple(101), 900u);
    EXPECT_EQ(image.GetByte(104), 0x82);
    EXPECT_EQ(image.GetByte(105), 50);
    EXPECT_EQ(image.GetTriple(106), 10u);
    EXPECT_EQ(image.GetTriple(109), 20u);
    EXPECT_EQ(image.GetByte(113), 0xFF);
    // The analog line that is no pair of numbers is reported, not written.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0], "Program 2, Output 50, Cam(0-0) out of Range");
}

} // namespace
} // namespace kamdex
