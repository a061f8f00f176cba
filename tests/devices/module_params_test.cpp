// Parameters of the multi-module filters: two-byte pin maps in both readings, the property
// tables, QARN 200's teach-in items, incremental tracks and plausibility check.
#include "base/error.h"
#include "devices/io_fixture.h"
#include "devices/io_texts.h"
#include "devices/io_values.h"
#include "devices/qarn2000_filter.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::MultiImage;
using test::TModuleLayout;
using test::TMultiImageLayout;

// Builds a three-module layout of 16, 16 and 8 pins with 8, 8 and 4 outputs, so the device has 40
// rows. Only module 0 gets logic inputs, six of them, matching the six "M0:IN" choices the QARN
// 2000 offers below. Type code 20 is used for the QARN 2000 tests and 21 for the QARN 200 tests;
// the encoder code defaults to 1.
TMultiImageLayout LayoutOf(uint8_t typeCode, uint8_t encoderCode = 1)
{
    TMultiImageLayout layout;
    layout.typeCode = typeCode;
    layout.encoderCode = encoderCode;
    layout.modules = {TModuleLayout{.pins = 16, .outputs = 8, .logicInputs = 6}, TModuleLayout{.pins = 16, .outputs = 8},
                    TModuleLayout{.pins = 8, .outputs = 4}};
    return layout;
}

// Test harness that attaches a freshly built multi-module image to a filter of the given model.
// The interaction is set before AttachImage, so messages and questions raised while reading are
// recorded. The scripted answers are queued only after attaching, so they serve questions asked
// later, such as the one DetachImage asks in Qarn200AsksBeforeWriting.
template <typename Filter>
struct Multi {
    explicit Multi(const TMultiImageLayout& layout, std::vector<Answer> answers = {})
    {
        filter.SetUserInteraction(ui);
        filter.AttachImage(MultiImage(layout));
        ui.Answers(std::move(answers));
    }
    // Reads through the filter's own image, so the value comes from whichever module that image
    // has selected at the time.
    uint16_t Word(uint32_t address) { return filter.Image()->GetWord(address); }

    // Declared before filter, so it is constructed first and destroyed after the filter it is
    // handed to.
    TScriptedUserInteraction ui;
    Filter filter{256, 256};
};

TEST(ModulePinMaps, Qarn2000ReadsModuleAndInput)
{
    Multi<TQarn2000Filter> q(LayoutOf(20));
    EXPECT_EQ(q.filter.GetParamText(kParamProgramStart), "not mapped");
    q.filter.SetParamText(kParamProgramStart, "M0:IN 3");
    // The word holds the module in its high byte and the input counted from 0 in its low byte: M0,
    // IN 3 gives 0x0002.
    EXPECT_EQ(q.Word(70), 0x0002);
    EXPECT_EQ(q.filter.GetParamText(kParamProgramStart), "M0:IN 3");
    EXPECT_EQ(q.filter.MappedPin(kParamProgramStart), 3);
    // Programm 128 is the eighth program bit.
    q.filter.SetParamText(kParamProgramBit1 + 7, "M1:IN 2");
    // M1, IN 2 gives 0x0101; MappedPin adds the 16 rows of module 0, so input 2 of module 1 is row
    // 18.
    EXPECT_EQ(q.Word(86), 0x0101);
    EXPECT_EQ(q.filter.MappedPin(kParamProgramBit1 + 7), 18);
    // Stored from its text whichever module is selected.
    q.filter.SelectModule(1);
    q.filter.SetParamText(kParamOutputEnable, "M0:IN 5");
    EXPECT_EQ(q.Word(90), 0x0004);
    q.filter.SelectModule(0);
    q.filter.SetParamText(kParamProgramStart, "not mapped");
    // Not mapped is stored as 0xFFFF.
    EXPECT_EQ(q.Word(70), 0xFFFF);
    q.filter.SetParamText(kParamProgramStart, "M0:IN x");
    // A text whose input number does not parse leaves the word at 0xFFFF.
    EXPECT_EQ(q.Word(70), 0xFFFF);
}

TEST(ModulePinMaps, Qarn200KeepsTheModelRow)
{
    Multi<TQarn200Filter> q(LayoutOf(21));
    q.filter.SetParamText(kParamCountEnable, "M1:I/O20");
    // The QARN 200 stores the row counted from 0 in the low byte, so I/O20 is 0x13, with module 1
    // in the high byte.
    EXPECT_EQ(q.Word(88), 0x0113);
    EXPECT_EQ(q.filter.GetParamText(kParamCountEnable), "M1:I/O20");
    EXPECT_EQ(q.filter.MappedPin(kParamCountEnable), 20);
    // The module is the one that holds the row, whatever the text says.
    q.filter.SetParamText(kParamCountEnable, "M0:I/O35");
    // Row 35 lies in module 2 (rows 33..40), so the word is 0x0222: module 2 and row 34 counted
    // from 0, not the M0 of the text.
    EXPECT_EQ(q.Word(88), 0x0222);
    q.filter.SetParamText(kParamCountEnable, "M0:I/O41");
    // Row 41 is past the 40 rows of the layout, so nothing is mapped.
    EXPECT_EQ(q.Word(88), 0xFFFF);
}

TEST(ModuleProps, Qarn2000Table)
{
    Multi<TQarn2000Filter> q(LayoutOf(20, 2));
    // With encoder code 2, the QARN 2000 offers only the six logic inputs of module 0 for Program
    // Enable.
    EXPECT_EQ(q.filter.GetParamProps(kParamProgramEnable).Choices,
              (std::vector<std::string>{"not mapped", "M0:IN 1", "M0:IN 2", "M0:IN 3", "M0:IN 4", "M0:IN 5", "M0:IN 6"}));
    EXPECT_TRUE(q.filter.GetParamProps(kParamProgramBit1 + 7).Available);
    EXPECT_TRUE(q.filter.GetParamProps(kParamCountEnable).Available);
    for (const int absent : {int(kParamIncrementalStart), int(kParamPreset1), int(kParamPresetPolarity2),
                             int(kParamDynamicZeroShiftMap), int(kParamPresetLogic), int(kParamRunControlOutput),
                             int(kParamPreDivider), int(kParamOptionX)})
        EXPECT_FALSE(q.filter.GetParamProps(absent).Available) << absent;
    // Availability is judged for the selected module: DTC Function is absent for module 0 and
    // present for module 1.
    EXPECT_FALSE(q.filter.GetParamProps(kParamDtcFunction).Available);
    q.filter.SelectModule(1);
    EXPECT_TRUE(q.filter.GetParamProps(kParamDtcFunction).Available);
    q.filter.SelectModule(0);
    // With encoder code 11, the PLL items are offered.
    Multi<TQarn2000Filter> pll(LayoutOf(20, 11));
    const auto sync = pll.filter.GetParamProps(kParamPllSyncOutput).Choices;
    // One "not mapped" entry plus one choice for each of the 40 rows, so the index of a choice
    // equals its row number, as sync[20] shows.
    ASSERT_EQ(sync.size(), 41u);
    EXPECT_EQ(sync[20], "M1:I/O20");
    EXPECT_TRUE(pll.filter.GetParamProps(kParamPllInitiator).Available);
}

TEST(ModuleProps, Qarn200Table)
{
    Multi<TQarn200Filter> q(LayoutOf(21, 2));
    const auto inputs = q.filter.GetParamProps(kParamProgramEnable).Choices;
    // Input rows by the rule of the model: the pins after each module's outputs.
    ASSERT_EQ(inputs.size(), 1u + 8 + 8 + 4);
    EXPECT_EQ(inputs[1], "M0:I/O9");
    // Module 0 contributes rows 9..16, so the ninth choice is the first input row of module 1: 16
    // rows of module 0 plus its 8 outputs plus 1 is row 25.
    EXPECT_EQ(inputs[9], "M1:I/O25");
    const auto outputs = q.filter.GetParamProps(kParamRunControlOutput).Choices;
    // Output choices are the first Outputs rows of each module: 8 + 8 + 4.
    ASSERT_EQ(outputs.size(), 1u + 8 + 8 + 4);
    EXPECT_EQ(outputs[1], "M0:I/O1");
    EXPECT_TRUE(q.filter.GetParamProps(kParamPreset1).Available);
    EXPECT_TRUE(q.filter.GetParamProps(kParamIncrementalStart).Available);
    EXPECT_FALSE(q.filter.GetParamProps(kParamOptionX).Available);
    EXPECT_TRUE(q.filter.GetParamProps(kParamDtcFunction).Available);
    EXPECT_TRUE(q.filter.GetParamProps(kParamTeachInCount).Available);
    EXPECT_FALSE(q.filter.GetParamProps(kParamFirstTeachInInput).Available);
    // The teach-in count is stored as a byte at 113; afterwards the first teach-in output offers
    // the same rows as the run control output.
    q.filter.SetParamText(kParamTeachInCount, "4");
    EXPECT_EQ(q.filter.Image()->GetByte(113), 4);
    EXPECT_EQ(q.filter.GetParamProps(kParamFirstTeachInOutput).Choices, outputs);
    // With encoder code 5, the dead-time mode, display factor and DTC Function are not offered,
    // although DTC Function is offered under code 2.
    Multi<TQarn200Filter> timer(LayoutOf(21, 5));
    EXPECT_FALSE(timer.filter.GetParamProps(kParamDeadTimeMode).Available);
    EXPECT_FALSE(timer.filter.GetParamProps(kParamDisplayFactor).Available);
    EXPECT_FALSE(timer.filter.GetParamProps(kParamDtcFunction).Available);
    // Asking for properties labels the input rows with their number counted from 0.
    EXPECT_EQ(q.filter.GetInputText(9), "Eingang 8");
}

TEST(ModuleLabels, ReadingLabelsTheRows)
{
    Multi<TQarn2000Filter> q2000(LayoutOf(20));
    // After reading, the QARN 2000 labels an input row with its own row number and leaves an
    // output row such as row 1 unlabelled.
    EXPECT_EQ(q2000.filter.GetInputText(9), "Eingang 9");
    EXPECT_EQ(q2000.filter.GetInputText(1), "");
    Multi<TQarn200Filter> q200(LayoutOf(21));
    // The QARN 200 labels every row with its row number less one, even row 48, which is past the
    // 40 rows of the layout.
    EXPECT_EQ(q200.filter.GetInputText(1), "Input 0");
    EXPECT_EQ(q200.filter.GetInputText(48), "Input 47");
}

TEST(ModuleTable, FollowsTheModuleHeadersAsTheyAreSet)
{
    Multi<TQarn2000Filter> q(LayoutOf(20));
    q.filter.SelectModule(2);
    q.filter.SetParamText(kParamMaxIo, "12");
    q.filter.SetParamText(kParamOutputs, "6");
    EXPECT_EQ(q.filter.CurrentModule(), 2);
    EXPECT_EQ(q.filter.Modules()[2].pins, 12);
    // Module 2 now has 12 pins, so the device has 16 + 16 + 12 = 44 rows.
    EXPECT_EQ(q.filter.GetOutputCount(), 44);
    // Module 2 starts at row 33, so its 6 outputs are rows 33..38.
    EXPECT_TRUE(q.filter.IsOutput(38));
    EXPECT_FALSE(q.filter.IsOutput(39));
    // Setting a value for every module leaves both the filter's current module and the image's
    // selected module at 2.
    q.filter.SetModuleParamText(kParamOutputs, TQarnBasisFilter::kEveryModule, "2");
    EXPECT_EQ(q.filter.Modules()[1].outputs, 2);
    EXPECT_EQ(q.filter.CurrentModule(), 2);
    EXPECT_EQ(q.filter.Image()->SelectedModule(), 2);
    // Each module's record count is its own; the model's is the base unit's.
    q.filter.SetModuleParamText(kParamRecordCount, 1, "80");
    EXPECT_EQ(q.filter.GetModuleParamText(kParamRecordCount, 1), "80");
    // Module 0 keeps its count of 50, which is also what RecordCount reports.
    EXPECT_EQ(q.filter.GetModuleParamText(kParamRecordCount, 0), "50");
    EXPECT_EQ(q.filter.Modules()[1].records, 80);
    EXPECT_EQ(q.filter.RecordCount(), 50);
}

TEST(IncrementalTracks, OnlyQarn200HasThem)
{
    Multi<TQarn2000Filter> q2000(LayoutOf(20));
    EXPECT_FALSE(q2000.filter.HasIncrementalTracks());
    Multi<TQarn200Filter> q(LayoutOf(21));
    EXPECT_TRUE(q.filter.HasIncrementalTracks());
    // Both track pins start undefined, followed by three numbers.
    EXPECT_EQ(q.filter.GetIncrementalTrackTexts(),
              (std::vector<std::string>{"not defined", "not defined", "2", "0", "0"}));
    q.filter.SetIncrementalTrackTexts({"M0:OUT3", "M1:I/O18", "1000", "250", "7"});
    // Track pins are stored as plain row numbers in bytes 140 and 141, with no module byte:
    // M0:OUT3 is 3 and M1:I/O18 is 18.
    EXPECT_EQ(q.filter.Image()->GetByte(140), 3);
    EXPECT_EQ(q.filter.Image()->GetByte(141), 18);
    // The three numbers are words at 142, 144 and 146.
    EXPECT_EQ(q.Word(142), 1000);
    EXPECT_EQ(q.Word(144), 250);
    EXPECT_EQ(q.Word(146), 7);
    EXPECT_EQ(q.filter.GetIncrementalTrackTexts(),
              (std::vector<std::string>{"M0:OUT3", "M1:I/O18", "1000", "250", "7"}));
    // An input row or an unknown text is no track pin.
    q.filter.SetIncrementalTrackTexts({"M0: I/O9", "x", "0", "0", "0"});
    // Rejected pins read back as not defined, and the numbers read back as 2, 0, 0, as in the
    // untouched image, although 0, 0, 0 was given.
    EXPECT_EQ(q.filter.GetIncrementalTrackTexts(),
              (std::vector<std::string>{"not defined", "not defined", "2", "0", "0"}));
}

TEST(ModulePlausibility, Qarn200Findings)
{
    Multi<TQarn200Filter> q(LayoutOf(21, 2));
    std::vector<std::string> findings;
    // The layout as built raises no finding.
    EXPECT_TRUE(q.filter.CheckPlausibility(findings));
    // Two map items on the same pin give the pair of lines at the top of the findings.
    q.filter.SetParamText(kParamProgramBit1 + 7, "M0:I/O10");
    q.filter.SetParamText(kParamCountEnable, "M0:I/O10");
    // With encoder code 2, row 15 is reported as an encoder signal pin when Preset 2 is mapped
    // onto it.
    q.filter.SetParamText(kParamPreset2, "M0:I/O15");
    // Row 4 gets a cam below, which makes it an output in use, so mapping Program Enable onto it
    // is reported.
    q.filter.SetParamText(kParamProgramEnable, "M0:I/O4");
    q.filter.SelectOutput(4);
    q.filter.SetCamText("1-2;");
    // With 50 at word 142, the findings require the other two numbers to lie in 1..49 and 0..49,
    // and 60 and 50 break both ranges. The track pins are left unset, so tracks A and B have the
    // same mapping.
    q.filter.Image()->SetWord(142, 50);
    q.filter.Image()->SetWord(144, 60);
    q.filter.Image()->SetWord(146, 50);
    EXPECT_FALSE(q.filter.CheckPlausibility(findings));
    // The findings come in this order: pin maps, outputs in use, encoder pins, then the
    // incremental tracks.
    EXPECT_EQ(findings, (std::vector<std::string>{"Programm 128 Mapping nutzt M0:I/O10 Pin.",
                                                  "   Count Enable nutzt den gleichen I/O Pin.",
                                                  "Mapping-Eintrag Program Enable wird bereits als Ausgang 4 genutzt.",
                                                  "Preset 2 Map use Encoder Signal Pin.",
                                                  "Encoder Simulation Spur A hat das gleiche Mapping wie Spur B",
                                                  "Inkremente zwischen A und B müssen im Bereich 1..49. liegen",
                                                  "Inkrementaloffset muss im Bereich 0..49. liegen"}));
}

TEST(ModulePlausibility, Qarn200AsksBeforeWriting)
{
    TMultiImageLayout layout = LayoutOf(21, 2);
    layout.modules[0].outputs = 15;           // 16 pins less two encoder tracks leave 14
    // Cancel answers the single question DetachImage asks; nothing is asked while reading.
    Multi<TQarn200Filter> q(layout, {Answer::Cancel});
    const TEEROM before(*q.filter.Image());
    try {
        // Cancelling refuses the write with a KamdexError, and the image keeps its size.
        q.filter.DetachImage();
        FAIL() << "written";
    } catch (const KamdexError& e) {
        EXPECT_STREQ(e.what(), "Data inconsistent");
    }
    ASSERT_EQ(q.ui.Questions().size(), 1u);
    EXPECT_EQ(q.ui.Questions()[0], "Nicht genügend E/As verfügbar(15). Verringern Sie die Anzahl der Ausgänge auf 14!");
    EXPECT_EQ(q.filter.Image()->Size(), before.Size());
}

TEST(ModuleReading, Qarn200TellsWhenAbsolutePinsDoNotSuffice)
{
    TMultiImageLayout layout = LayoutOf(21, 1);
    layout.resolution = 4096;                 // twelve tracks
    // Module 0's 16 pins less 8 outputs leave 8, fewer than the twelve tracks the encoder needs.
    layout.modules[0].outputs = 8;
    TScriptedUserInteraction ui;
    TQarn200Filter filter(256, 256);
    filter.SetUserInteraction(ui);
    filter.AttachImage(MultiImage(layout));
    // The shortage is shown as a message while reading, not asked as a question.
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Not enough IOs available. Reduce number of outputs!"});
}

TEST(ModuleTable, RowsBeyondTheModelAreNotReadNorWritten)
{
    TMultiImageLayout layout = LayoutOf(20);
    layout.modules.assign(17, TModuleLayout{.pins = 16, .outputs = 8});     // 272 rows
    TScriptedUserInteraction ui;
    TQarn2000Filter filter(256, 256);
    filter.SetUserInteraction(ui);
    auto image = MultiImage(layout);
    // A record is put into module 16, the seventeenth module, which the filter does not read.
    image->SelectModule(16);
    test::PutRecord(*image, 1, test::Rec(0, 0x00, 1, 2));
    image->SelectModule(0);
    filter.AttachImage(std::move(image));
    // Only 16 modules, which is 256 rows, are taken into the model.
    EXPECT_EQ(filter.Modules().size(), 16u);
    EXPECT_EQ(filter.GetOutputCount(), 256);
    ASSERT_FALSE(ui.Messages().empty());
    // The message names the module left out.
    EXPECT_NE(ui.Messages()[0].find("Modul 16"), std::string::npos);
    // Writing leaves the module beyond the model as it was, so its record survives byte for byte.
    filter.DetachImage();
    filter.Image()->SelectModule(16);
    EXPECT_EQ(test::RecordBytes(*filter.Image(), 1), test::Rec(0, 0x00, 1, 2));
    filter.Image()->SelectModule(0);
}

} // namespace
} // namespace kamdex
