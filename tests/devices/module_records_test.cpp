// The multi-module filters: module table, row captions, per-module records, logic records,
// findings while reading and writing, and round trips.
#include "base/error.h"
#include "base/format.h"
#include "devices/io_fixture.h"
#include "devices/io_texts.h"
#include "devices/qarn2000_filter.h"
#include "image/texts.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::MultiImage;
using test::PutRecord;
using test::Rec;
using test::RecordBytes;
using test::TModuleLayout;
using test::TMultiImageLayout;

// Modules of 16, 16 and 8 pins: rows 1..16, 17..32 and 33..40.
TMultiImageLayout ThreeModules(uint8_t typeCode = 20)
{
    TMultiImageLayout layout;
    layout.typeCode = typeCode;
    layout.modules = {TModuleLayout{.pins = 16, .outputs = 8}, TModuleLayout{.pins = 16, .outputs = 8},
                    TModuleLayout{.pins = 8, .outputs = 4, .records = 2}};
    return layout;
}

template <typename Filter>
struct Multi {
    explicit Multi(const TMultiImageLayout& layout) : image(MultiImage(layout)) { filter.SetUserInteraction(ui); }
    void Attach() { filter.AttachImage(std::move(image)); }
    TEEROM& Module(int m)
    {
        TEEROM& i = image ? *image : *filter.Image();
        i.SelectModule(m);
        return i;
    }

    TScriptedUserInteraction ui;
    Filter filter{256, 256};
    std::unique_ptr<TEEROM> image;
};

TEST(ModuleTable, RowsFollowEachOtherModuleByModule)
{
    Multi<TQarn2000Filter> q(ThreeModules());
    q.Attach();
    const auto& modules = q.filter.Modules();
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[1].firstRow, 17);
    EXPECT_EQ(modules[2].firstRow, 33);
    EXPECT_EQ(q.filter.GetOutputCount(), 40);
    EXPECT_EQ(q.filter.ModuleOfOutput(16), 0);
    EXPECT_EQ(q.filter.ModuleOfOutput(20), 1);
    EXPECT_EQ(q.filter.ModuleOfOutput(40), 2);
    EXPECT_EQ(q.filter.ModuleOfOutput(41), -1);
    // The first "Outputs" pins of each module are outputs.
    EXPECT_TRUE(q.filter.IsOutput(17));
    EXPECT_TRUE(q.filter.IsOutput(24));
    EXPECT_FALSE(q.filter.IsOutput(25));
    EXPECT_TRUE(q.filter.IsOutput(36));
    EXPECT_FALSE(q.filter.IsOutput(37));
    EXPECT_EQ(q.filter.InfoLine(), "Q 2000 V2.5 P:256 IO:40 E:A 16 (3 modules)");
}

TEST(ModuleTable, RowCaptionsOfBothModels)
{
    Multi<TQarn2000Filter> q2000(ThreeModules());
    q2000.Attach();
    Multi<TQarn200Filter> q200(ThreeModules(21));
    q200.Attach();
    EXPECT_EQ(q2000.filter.FormatPosition(20, 0), "M1:I/O20");
    EXPECT_EQ(q2000.filter.FormatPosition(5, 0), "M0:OUT5");
    EXPECT_EQ(q2000.filter.FormatPosition(12, 0), "M0: IN12");
    EXPECT_EQ(q200.filter.FormatPosition(12, 0), "M0: I/O12");
    EXPECT_EQ(q200.filter.FormatPosition(33, 0), "M2:I/O33");
}

TEST(ModuleRecords, ACamOfModule1LandsOnItsRow)
{
    Multi<TQarn2000Filter> q(ThreeModules());
    PutRecord(q.Module(1), 1, Rec(7, 0x03, 100, 200));
    PutRecord(q.Module(1), 2, Rec(7, 0x13, 300, 450));      // angle-time cam, 450 ms
    PutRecord(q.Module(1), 3, Rec(0, 0x43, 15, 25));        // dead times, 100 µs units
    q.Module(0);
    q.Attach();
    q.filter.SelectProgram(7);
    q.filter.SelectOutput(20);
    ASSERT_NE(q.filter.CurrentCamList(), nullptr);
    EXPECT_EQ(q.filter.CurrentCamList()->Cams(),
              (std::vector<TCam>{TCam(100, 200), TCam(300, 450, kCamAngleTime)}));
    q.filter.SelectProgram(0);
    EXPECT_DOUBLE_EQ(q.filter.GetDeadTime(0), 1.5);
    EXPECT_DOUBLE_EQ(q.filter.GetDeadTime(1), 2.5);
    EXPECT_EQ(q.filter.CurrentModule(), 0);
    EXPECT_TRUE(q.ui.Messages().empty());
}

TEST(ModuleRecords, CamsThatCannotBeCreatedAreShownAfterReading)
{
    Multi<TQarn2000Filter> q2000(ThreeModules());
    PutRecord(q2000.Module(0), 1, Rec(1, 0x02, 100, 100));
    q2000.Module(0);
    q2000.Attach();
    ASSERT_EQ(q2000.ui.Messages().size(), 1u);
    EXPECT_EQ(q2000.ui.Messages()[0], "Can not create angle angle cam P=1 A=3, On=100 Off=100");
    EXPECT_TRUE(q2000.ui.Questions().empty());

    Multi<TQarn200Filter> q200(ThreeModules(21));
    PutRecord(q200.Module(0), 1, Rec(1, 0x02, 5000, 10));
    q200.Module(0);
    q200.Attach();
    ASSERT_FALSE(q200.ui.Messages().empty());
    EXPECT_EQ(q200.ui.Messages()[0], "Kann Winkel-Winkel-Nocke P=1 A=3, On=5000 Off=10 nicht erzeugen");
}

TEST(ModuleRecords, MoreRecordsThanAModuleKeepsAreReportedWithTheModuleNumber)
{
    Multi<TQarn2000Filter> q(ThreeModules());
    q.Attach();
    q.filter.SelectOutput(33);
    q.filter.SetCamText("1-2;3-4;5-6;");
    q.filter.DetachImage();
    ASSERT_EQ(q.ui.Messages().size(), 1u);
    EXPECT_EQ(q.ui.Messages()[0], "3 records exceeds maximum (2) for module 2");
    // What fits is written.
    EXPECT_EQ(RecordBytes(q.Module(2), 2), Rec(0, 0x00, 3, 4));
    EXPECT_EQ(q.Module(2).RealUsedSize(), 192 + 16);
}

TEST(ModuleRecords, WritesEachModuleInItsOwnImage)
{
    Multi<TQarn2000Filter> q(ThreeModules());
    q.Attach();
    q.filter.SelectProgram(200);
    q.filter.SelectOutput(20);
    q.filter.SetCamText("10-20;");
    q.filter.SetOutputName(20, "Ventil");
    q.filter.SelectProgram(0);
    q.filter.SetDeadTime(0, 0.4);
    q.filter.DetachImage();
    TEEROM& m1 = q.Module(1);
    EXPECT_EQ(RecordBytes(m1, 1), Rec(200, 0x03, 10, 20));
    EXPECT_EQ(RecordBytes(m1, 2), Rec(0, 0x43, 4, 0));
    EXPECT_EQ(RecordBytes(m1, 3), (std::array<uint8_t, 8>{0, 0x23, 'V', 'e', 'n', 't', 'i', 'l'}));
    EXPECT_EQ(RecordBytes(m1, 4), (std::array<uint8_t, 8>{1, 0x23, ' ', ' ', ' ', ' ', ' ', ' '}));
    EXPECT_EQ(m1.RealUsedSize(), 192 + 4 * 8);
    EXPECT_EQ(m1.Size(), 192 + 4 * 8);
    EXPECT_EQ(q.Module(0).Size(), 192);
    EXPECT_EQ(q.Module(0).RealUsedSize(), 192);
    EXPECT_EQ(q.filter.ModuleRecordCount(1), 4);
    EXPECT_EQ(q.filter.ModuleRecordCount(0), 0);
}

TEST(ModuleRecords, OutputsBeyondEightOfAModuleAreReportedNotWrittenOntoOthers)
{
    TMultiImageLayout layout = ThreeModules();
    layout.modules[1].outputs = 12;
    Multi<TQarn2000Filter> q(layout);
    q.Attach();
    q.filter.SelectOutput(17 + 9);      // the tenth pin of module 1
    q.filter.SetCamText("10-20;");
    q.filter.DetachImage();
    EXPECT_EQ(q.Module(1).GetByte(192 + 1), 0xFF);
    ASSERT_EQ(q.ui.Messages().size(), 1u);
    EXPECT_NE(q.ui.Messages()[0].find("Modul 1"), std::string::npos);
}

TEST(ModuleRecords, LogicTargetsCountFromTheModule)
{
    TMultiImageLayout layout = ThreeModules();
    layout.modules[0].logicInputs = 8;
    layout.modules[0].marks = 4;
    layout.modules[1].logicInputs = 8;
    layout.modules[1].marks = 4;
    Multi<TQarn2000Filter> q(layout);
    // Module 1: output target 2 of the module (row 18), operand numbers as stored.
    PutRecord(q.Module(1), 1, {5, 0x81, 0x03, 0x20 | 0x04, 0, 0, 20, 0x05});
    // Module 1: mark target 1 of the module, the fifth mark of the device.
    PutRecord(q.Module(1), 2, {5, 0x90, 0x01, 0, 0, 0, 0, 0x02});
    q.Module(0);
    q.Attach();
    const TLogicRecord* output = q.filter.FindLogicRecord(5, 18, 1, kLogicTargetOutput);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->Operands[0], (TLogicOperand{kOperandInput, 3}));
    EXPECT_EQ(output->Operands[1], (TLogicOperand{kOperandInput, 4}));
    EXPECT_EQ(output->Operators[0], kOperatorOr);
    EXPECT_EQ(output->Delay, 20);
    const TLogicRecord* mark = q.filter.FindLogicRecord(5, 5, 1, kLogicTargetMarker);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->Operands[0], (TLogicOperand{kOperandMarker, 1}));

    q.filter.DetachImage();
    // The output's record follows row 18; the mark, whose number 5 is no row of the module, follows
    // the module's rows.
    EXPECT_EQ(RecordBytes(q.Module(1), 1), (std::array<uint8_t, 8>{5, 0x81, 0x03, 0x24, 0, 0, 20, 0x05}));
    EXPECT_EQ(RecordBytes(q.Module(1), 2), (std::array<uint8_t, 8>{5, 0x90, 0x01, 0, 0, 0, 0, 0x02}));
}

// A logic record the module would never write back (a device without logic inputs writes no
// logic; an output target must be an output pin) is reported when read instead of vanishing on
// the next save.
TEST(ModuleRecords, LogicRecordsTheModulesNeverWriteAreReportedWhenRead)
{
    struct Case {
        const char* what;
        uint8_t logicInputs;
        uint8_t target;                     // of module 0: rows 1..8 outputs, 9..16 other pins
    };
    for (const Case& c : {Case{"no logic inputs", 0, 2}, Case{"target not an output", 8, 11}}) {
        SCOPED_TRACE(c.what);
        TMultiImageLayout layout = ThreeModules();
        layout.modules[0].logicInputs = c.logicInputs;
        Multi<TQarn2000Filter> q(layout);
        PutRecord(q.Module(0), 1, {0, static_cast<uint8_t>(0x80 | (c.target - 1)), 0x02, 0, 0, 0, 0, 0x01});
        q.Module(0);
        q.Attach();
        EXPECT_EQ(q.filter.FindLogicRecord(0, c.target, 0, kLogicTargetOutput), nullptr);
        ASSERT_EQ(q.ui.Messages().size(), 1u);
        EXPECT_NE(q.ui.Messages()[0].find(Sprintf(kRecordTargetOutsideModel, 1, 0, c.target)), std::string::npos)
            << q.ui.Messages()[0];
    }
}

// The word at 66 of module 0 bounds the dead times only once every module is read: a dead time
// above it is kept, shown as a range violation, and written back as it was read.
TEST(ModuleRecords, ADeadTimeAboveTheLargestOneIsShownAndKept)
{
    Multi<TQarn2000Filter> q(ThreeModules());
    q.Module(0).SetWord(66, 100);                              // 10.0 ms in units of 100 µs
    PutRecord(q.Module(1), 1, Rec(0, 0x40 | 2, 123, 45));      // row 19: 12.3 ms on, 4.5 ms off
    q.Module(0);
    q.Attach();

    ASSERT_EQ(q.ui.Messages().size(), 1u);
    EXPECT_NE(q.ui.Messages()[0].find("ITC Range Violation, (12.3)"), std::string::npos) << q.ui.Messages()[0];
    EXPECT_DOUBLE_EQ(q.filter.DeadTimeMax(), 10.0);
    q.filter.SelectProgram(0);
    q.filter.SelectOutput(19);
    EXPECT_DOUBLE_EQ(q.filter.GetDeadTime(0), 12.3);
    EXPECT_DOUBLE_EQ(q.filter.GetDeadTime(1), 4.5);
    q.filter.DetachImage();
    EXPECT_EQ(RecordBytes(q.Module(1), 1), Rec(0, 0x40 | 2, 123, 45));
}

// For each program and output row of a module: the cams, the angle-time cams, then the logic
// records. A module image in that order is written back byte for byte.
TEST(ModuleRecords, EachRowsCamsAngleTimeCamsAndLogicRecordsFollowEachOther)
{
    const std::vector<std::array<uint8_t, 8>> records = {
        Rec(0, 0x00, 10, 20),                       // program 0, row 1: cam
        Rec(0, 0x10, 5, 500),                       //   angle-time cam, before the cam in the list
        {0, 0x80, 0x02, 0, 0, 0, 0, 0x01},          //   logic: row 1 := E2
        Rec(0, 0x01, 30, 40),                       // row 2: cam
        Rec(1, 0x00, 50, 60),                       // program 1, row 1: cam
        {1, 0x80, 0x04, 0, 0, 0, 0, 0x01},          //   logic: row 1 := E4
    };
    TMultiImageLayout layout = ThreeModules();
    layout.modules[0].angleTimeOutputs = 2;
    layout.modules[0].logicInputs = 8;
    Multi<TQarn2000Filter> q(layout);
    for (size_t n = 0; n < records.size(); ++n)
        PutRecord(q.Module(0), static_cast<int>(n) + 1, records[n]);
    q.Attach();
    ASSERT_TRUE(q.ui.Messages().empty()) << q.ui.Messages()[0];
    ASSERT_EQ(q.filter.LogicRecordCount(), 2);

    q.filter.DetachImage();
    for (size_t n = 0; n < records.size(); ++n)
        EXPECT_EQ(RecordBytes(q.Module(0), static_cast<int>(n) + 1), records[n]) << "record " << n + 1;
    EXPECT_EQ(RecordBytes(q.Module(0), static_cast<int>(records.size()) + 1)[1], 0xFF);
}

template <typename Filter>
void ExpectRoundTrip(uint8_t typeCode)
{
    TMultiImageLayout layout = ThreeModules(typeCode);
    layout.modules[1].deadTimeMode = 1;     // blockwise
    layout.modules[1].logicInputs = 4;
    layout.modules[2].records = 20;
    Multi<Filter> q(layout);
    q.Attach();
    for (const int row : {1, 8, 17, 24, 33, 36}) {
        q.filter.SelectProgram(row);
        q.filter.SelectOutput(row);
        q.filter.SetCamText("5-15;700-900;");
        q.filter.SetOutputName(row, "Row " + std::to_string(row));
        q.filter.SetDirectionOf(row, row % 4);
    }
    q.filter.SelectProgram(0);
    q.filter.SelectOutput(20);              // block of rows 17..24
    q.filter.SetDeadTime(0, 3.3);
    TLogicRecord logic = TLogicRecord::Create(16);
    logic.Program = 3;
    logic.Number = 19;
    logic.Module = 1;
    logic.Operands[0] = {kOperandInput, 2};
    q.filter.AddLogicRecord(logic);
    const TEEROM first(*q.filter.DetachImage());
    ASSERT_TRUE(q.ui.Messages().empty()) << q.ui.Messages()[0];

    Multi<Filter> again(layout);
    again.image = std::make_unique<TEEROM>(first);
    again.Attach();
    for (const int row : {1, 8, 17, 24, 33, 36}) {
        again.filter.SelectProgram(row);
        again.filter.SelectOutput(row);
        EXPECT_EQ(again.filter.GetCamText(), "5-15;700-900;") << row;
        EXPECT_EQ(again.filter.GetOutputName(row), "Row " + std::to_string(row));
        EXPECT_EQ(again.filter.DirectionOf(row), row % 4);
    }
    again.filter.SelectProgram(0);
    again.filter.SelectOutput(23);
    EXPECT_DOUBLE_EQ(again.filter.GetDeadTime(0), 3.3);
    EXPECT_NE(again.filter.FindLogicRecord(3, 19, 1, kLogicTargetOutput), nullptr);
    TEEROM second(*again.filter.DetachImage());
    TEEROM firstCopy(first);
    for (int m = 0; m < 3; ++m) {
        firstCopy.SelectModule(m);
        second.SelectModule(m);
        ASSERT_EQ(firstCopy.Size(), second.Size());
        for (uint32_t a = 0; a < firstCopy.Size(); ++a)
            ASSERT_EQ(firstCopy.GetByte(a), second.GetByte(a)) << "module " << m << " address " << a;
    }
}

TEST(ModuleRecords, Qarn2000RoundTripIsByteIdentical)
{
    ExpectRoundTrip<TQarn2000Filter>(20);
}

TEST(ModuleRecords, Qarn200RoundTripIsByteIdentical)
{
    ExpectRoundTrip<TQarn200Filter>(21);
}

} // namespace
} // namespace kamdex

namespace kamdex {
namespace {

// A module without dead-time compensation writes no dead times back, so a dead-time record of it
// is reported instead of being read and then lost on saving.
TEST(ModuleRecordsRead, DeadTimesOfAModuleWithoutCompensationAreReported)
{
    TMultiImageLayout layout = ThreeModules();
    layout.modules[1].deadTimeMode = 0;
    Multi<TQarn2000Filter> q(layout);
    PutRecord(q.Module(1), 1, Rec(0, 0x43, 15, 25));
    q.Module(0);
    q.ui.Answers({Answer::Ok});
    q.Attach();
    bool reported = false;
    for (const auto& shown : q.ui.History())
        reported = reported || shown.text.find(Sprintf(kDeadTimeWithoutCompensation, 1)) != std::string::npos;
    EXPECT_TRUE(reported);
    q.filter.SelectProgram(0);
    q.filter.SelectOutput(20);
    EXPECT_DOUBLE_EQ(q.filter.GetDeadTime(0), q.filter.DeadTimeMin());
    EXPECT_DOUBLE_EQ(q.filter.GetDeadTime(1), q.filter.DeadTimeMin());
}

} // namespace
} // namespace kamdex
