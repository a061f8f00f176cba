// Parameters of the single-module I/O-mapped models and of ZELVO 4 and ZELVO 80: texts,
// setting from text, the property tables, info lines and position ranges.
#include "devices/io_fixture.h"
#include "devices/io_values.h"
#include "devices/qarn100_filter.h"
#include "devices/zelvo4_filter.h"
#include "devices/zelvo80_filter.h"
#include "image/param_values.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::IoImage;
using test::TIoImageLayout;

// One interaction per filter type, static so that it outlives every filter opened through this
// template; the filter reads the header of the layout on AttachImage.
template <typename Filter>
std::unique_ptr<Filter> Open(TIoImageLayout layout)
{
    static TScriptedUserInteraction ui;
    auto filter = std::make_unique<Filter>(64, 48);
    filter->SetUserInteraction(ui);
    filter->AttachImage(IoImage(layout));
    return filter;
}

// Encoder type codes of the header.
constexpr uint8_t kAbsParallel = 1, kIncremental = 2, kSsiSingle = 3, kTimer = 5, kSsiMulti = 6, kPll = 11;

// One row of the expected property table: a parameter id under a given model and encoder code.
struct PropsCase {
    const char* model;          // "Q100", "Q90" or "Z100"
    uint8_t encoderCode;
    int id;
    bool available;
    int style;                  // 0 free text, 2 pick list
    bool readOnly;
    int32_t minimum;
    uint32_t maximum;
    int category;
    bool hardware;
};

// Lets gtest print a failing case by its model, code and id.
std::ostream& operator<<(std::ostream& out, const PropsCase& c)
{
    return out << c.model << " code " << int(c.encoderCode) << " id " << c.id;
}

class IoPropsTest : public ::testing::TestWithParam<PropsCase> {};

TEST_P(IoPropsTest, MatchesTheTable)
{
    const PropsCase& c = GetParam();
    const std::string model = c.model;
    // A countRange of 5000 gives the range 0..4999 expected for the zero offset and the
    // incremental start; flags 0x83 include the 0x80 bit that also hides the interface mode.
    TIoImageLayout layout{.encoderCode = c.encoderCode, .countRange = 5000, .flags = 0x83};
    std::unique_ptr<TQarn100Filter> filter;
    if (model == "Q100")
        filter = Open<TQarn100Filter>(layout);
    else if (model == "Q90")
        filter = Open<TQarn90Filter>((layout.typeCode = 29, layout));
    else
        filter = Open<TZelvo100Filter>((layout.typeCode = 19, layout));
    const TConfigParamProps p = filter->GetParamProps(c.id);
    EXPECT_EQ(p.Available, c.available);
    // Style, limits, category and hardware are checked only for offered parameters, so the zeros
    // in unavailable rows are never compared.
    if (!c.available)
        return;
    EXPECT_EQ(static_cast<int>(p.Style), c.style);
    // ReadOnly is checked only for free text, and the limits only for editable free text.
    if (c.style == 0) {
        EXPECT_EQ(p.ReadOnly, c.readOnly);
        if (!c.readOnly) {
            EXPECT_EQ(p.Minimum, c.minimum);
            EXPECT_EQ(p.Maximum, c.maximum);
        }
    }
    EXPECT_EQ(p.Category, c.category);
    EXPECT_EQ(p.Hardware, c.hardware);
}

// Names for the readOnly and hardware columns, so the rows read as RO or ED and as HW or SW.
constexpr bool RO = true, ED = false, HW = true, SW = false;

// Rows with the same id but different encoder codes show the encoder deciding: the zero offset is
// offered for absolute parallel but not for incremental, and program bit +5 is offered while +6 is
// not.
INSTANTIATE_TEST_SUITE_P(
    Tables, IoPropsTest,
    ::testing::Values(
        PropsCase{"Q100", kIncremental, kParamDeviceType, true, 0, RO, 0, 0, 0, HW},
        PropsCase{"Q100", kIncremental, kParamMaxIo, true, 0, RO, 0, 0, 0, HW},
        PropsCase{"Q100", kIncremental, kParamOutputs, true, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kIncremental, kParamSoftwareVersion, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kIncremental, kParamLastProgram, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kIncremental, kParamLogicMarks, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kIncremental, kParamDynamicZeroShift, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kAbsParallel, kParamZeroOffset, true, 0, ED, 0, 4999, 1, SW},
        PropsCase{"Q100", kIncremental, kParamZeroOffset, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kIncremental, kParamIncrementalStart, true, 0, ED, 0, 4999, 1, SW},
        PropsCase{"Q100", kIncremental, kParamCountRange, true, 0, RO, 0, 0, 3, SW},
        PropsCase{"Q100", kSsiSingle, kParamCountRange, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kTimer, kParamEncoderResolution, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kSsiMulti, kParamEncoderResolution, true, 0, RO, 0, 0, 3, HW},
        PropsCase{"Q100", kSsiMulti, kParamTurnCount, true, 0, RO, 0, 0, 3, HW},
        PropsCase{"Q100", kIncremental, kParamDisplayFactor, true, 0, ED, 0, 9999, 2, SW},
        PropsCase{"Q100", kIncremental, kParamTurnDirection, true, 2, RO, 0, 0, 2, SW},
        PropsCase{"Q100", kAbsParallel, kParamEncoderMonitoring, true, 2, RO, 0, 0, 2, SW},
        PropsCase{"Q100", kIncremental, kParamEncoderMonitoring, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kIncremental, kParamSerialNumber, true, 0, ED, 0, 99999999, 0, SW},
        PropsCase{"Q100", kTimer, kParamTimeBase, true, 0, ED, 1, 65535, 0, SW},
        PropsCase{"Q100", kIncremental, kParamProfibusId, true, 0, ED, 0, 126, 1, SW},
        PropsCase{"Q100", kIncremental, kParamDeadTimeBase, true, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kIncremental, kParamProgramBit1 + 5, true, 2, RO, 0, 0, 2, SW},
        PropsCase{"Q100", kIncremental, kParamProgramBit1 + 6, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kSsiSingle, kParamCountEnable, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kTimer, kParamCountEnable, true, 2, RO, 0, 0, 2, SW},
        PropsCase{"Q100", kPll, kParamPreset1, true, 2, RO, 0, 0, 2, SW},
        PropsCase{"Q100", kSsiSingle, kParamPresetPolarity2, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kIncremental, kParamBusMode, true, 2, RO, 0, 0, 2, SW},
        PropsCase{"Q100", kPll, kParamVirtualCountRange, true, 0, RO, 0, 0, 3, SW},
        PropsCase{"Q100", kTimer, kParamVirtualCountRange, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kSsiMulti, kParamVirtualTurns, true, 0, RO, 0, 0, 3, SW},
        PropsCase{"Q100", kAbsParallel, kParamDynamicZeroShiftMap, true, 2, RO, 0, 0, 2, SW},
        PropsCase{"Q100", kPll, kParamPllSyncWindow, true, 0, ED, 0, 65535, 1, SW},
        PropsCase{"Q100", kIncremental, kParamPreDivider, true, 0, ED, 1, 100, 1, SW},
        PropsCase{"Q100", kTimer, kParamDtcFunction, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q100", kIncremental, kParamDtcFunction, true, 2, RO, 0, 0, 2, SW},
        PropsCase{"Q100", kAbsParallel, kParamMaxEncoderDifference, true, 2, RO, 0, 0, 2, SW},
        PropsCase{"Q100", kIncremental, kParamDataInRamOnly, true, 2, RO, 0, 0, 2, SW},
        PropsCase{"Q100", kIncremental, kParamOptionX, true, 0, ED, 0, 255, 1, SW},
        PropsCase{"Q90", kAbsParallel, kParamMaxEncoderDifference, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q90", kIncremental, kParamOptionX, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q90", kIncremental, kParamRunControlType, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Q90", kIncremental, kParamPreset1, true, 2, RO, 0, 0, 2, SW},
        PropsCase{"Z100", kIncremental, kParamProgramEnable, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Z100", kIncremental, kParamPreset1, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Z100", kPll, kParamPllSyncWindow, false, 0, RO, 0, 0, 0, SW},
        PropsCase{"Z100", kIncremental, kParamRunControlType, true, 2, RO, 0, 0, 2, SW},
        PropsCase{"Z100", kIncremental, kParamRunControlInterval, true, 0, ED, 0, 255, 1, SW},
        PropsCase{"Z100", kIncremental, kParamOptionX, false, 0, RO, 0, 0, 0, SW}));

TEST(IoProps, PickListsOfTheValueItems)
{
    // A PLL encoder with the default 32 I/O and 24 outputs.
    auto q = Open<TQarn100Filter>({.encoderCode = kPll});
    EXPECT_EQ(q->GetParamProps(kParamPresetPolarity1).Choices,
              (std::vector<std::string>{"positive", "negative", "falling", "raising"}));
    EXPECT_EQ(q->GetParamProps(kParamPllSyncOutput).Choices.size(), 33u);
    // "Run-Control Ausgang" offers the output pins.
    const auto run = q->GetParamProps(kParamRunControlOutput).Choices;
    // 25 entries fit one leading entry plus the 24 output pins I/O9 to I/O32, with I/O9 coming
    // right after it.
    ASSERT_EQ(run.size(), 25u);
    EXPECT_EQ(run[1], "I/O9");
    auto z = Open<TZelvo100Filter>({.typeCode = 19});
    // A ZELVO 100 with the same pin counts ends its list at I/O16.
    EXPECT_EQ(z->GetParamProps(kParamRunControlOutput).Choices.back(), "I/O16");
}

// A listing of every parameter makes its pin lists once; it answers what each parameter answers
// on its own, one pin list or another.
TEST(IoProps, AListingAnswersWhatEachParameterAnswers)
{
    for (const uint8_t encoder : {kIncremental, kPll, kAbsParallel}) {
        auto q = Open<TQarn100Filter>({.encoderCode = encoder});
        // This runs once per encoder, because the pin lists depend on which pins the encoder
        // takes.
        const std::vector<int>& ids = q->ParameterList();
        // GetParamPropsOf answers in the order of ids, so entry i is compared with the single
        // query for ids[i].
        const std::vector<TConfigParamProps> listed = q->GetParamPropsOf(ids);
        ASSERT_EQ(listed.size(), ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            const TConfigParamProps alone = q->GetParamProps(ids[i]);
            EXPECT_EQ(listed[i].Choices, alone.Choices) << ids[i];
            EXPECT_EQ(listed[i].Available, alone.Available) << ids[i];
        }
        // The two pin lists must differ, so a listing that handed one list to both parameters
        // would fail here.
        EXPECT_NE(q->GetParamProps(kParamOutputEnable).Choices, q->GetParamProps(kParamPllSyncOutput).Choices);
    }
}

TEST(IoProps, InterfaceModeNeedsVersion36AndNoFieldbus)
{
    // Version 35 lies below the threshold and 36 reaches it; the 0x80 flag or the QARN 90 model
    // removes the mode even at 36.
    EXPECT_FALSE(Open<TQarn100Filter>({.version = 35})->GetParamProps(kParamInterfaceMode).Available);
    EXPECT_TRUE(Open<TQarn100Filter>({.version = 36})->GetParamProps(kParamInterfaceMode).Available);
    EXPECT_FALSE(Open<TQarn100Filter>({.version = 36, .flags = 0x80})->GetParamProps(kParamInterfaceMode).Available);
    EXPECT_FALSE(Open<TQarn90Filter>({.typeCode = 29, .version = 36})->GetParamProps(kParamInterfaceMode).Available);
}

// A value set through its text, where the image must hold it and what it must read back as.
struct SetCase {
    int id;
    const char* text;
    uint32_t address;
    int width;                  // 1, 2 or 4 bytes
    uint32_t stored;
    const char* reads;          // the text it reads back as
};

class IoSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(IoSetTest, StoresTheItemAndReadsItBack)
{
    const SetCase& c = GetParam();
    auto q = Open<TQarn100Filter>({});
    q->SetParamText(c.id, c.text);
    const TEEROM& image = *q->Image();
    // Reads 1, 2 or 4 bytes at the address; any width other than 1 or 2 reads a long.
    const uint32_t stored = c.width == 1 ? image.GetByte(c.address) : c.width == 2 ? image.GetWord(c.address)
                                                                                   : image.GetLong(c.address);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(q->GetParamText(c.id), c.reads);
}

// Each case opens a fresh image with flags 0, so byte 26 shows one bit per case: 0x10 for preset
// logic, 0x20 for RAM only, 0x04 for turn direction and 0x01 for monitoring. The virtual count
// range and the virtual resolution share the long at 34. "12345678" splits into the words 1234 and
// 5678, the pre-divider stores one less than its text, and "SSI/DSI" stores 0 and reads back as "
// ".
INSTANTIATE_TEST_SUITE_P(
    Items, IoSetTest,
    ::testing::Values(SetCase{kParamCountRange, "16777216", 20, 4, 16777216, "16777216"},
                      SetCase{kParamVirtualCountRange, "70000", 34, 4, 70000, "70000"},
                      SetCase{kParamVirtualResolution, "1234", 34, 4, 1234, "1234"},
                      SetCase{kParamAngleTimeBase, "500", 42, 4, 500, "500"},
                      SetCase{kParamIncrementalStart, "99", 38, 4, 99, "99"},
                      SetCase{kParamRecordCount, "1500", 11, 2, 1500, "1500"},
                      SetCase{kParamTurnCount, "12", 18, 2, 12, "12"},
                      SetCase{kParamEncoderResolution, "4000", 16, 2, 4000, "4000"},
                      SetCase{kParamEeromLength, "8192", 32, 2, 8192, "8192"},
                      SetCase{kParamVirtualResolutionPerTurn, "4096", 67, 2, 4096, "4096"},
                      SetCase{kParamPllSyncWindow, "300", 156, 2, 300, "300"},
                      SetCase{kParamSerialNumber, "12345678", 28, 4, (1234u << 16) | 5678u, "12345678"},
                      SetCase{kParamProfibusId, "17", 66, 1, 17, "17"},
                      SetCase{kParamPreDivider, "8", 75, 1, 7, "8"},
                      SetCase{kParamPresetPolarity1, "falling", 64, 1, 2, "falling"},
                      SetCase{kParamPresetPolarity2, "negative", 65, 1, 0, "negative"},
                      SetCase{kParamBusMode, "Com. Profile", 27, 1, 1, "Com. Profile"},
                      SetCase{kParamDtcFunction, "direct", 76, 1, 2, "direct"},
                      SetCase{kParamInterfaceMode, "Kavnet/Term_on", 79, 1, 3, "Kavnet/Term_on"},
                      SetCase{kParamRunControlType, "blink", 80, 1, 1, "blink"},
                      SetCase{kParamPresetLogic, "Preset1 AND Preset2", 26, 1, 0x10, "Preset1 AND Preset2"},
                      SetCase{kParamDataInRamOnly, "yes", 26, 1, 0x20, "yes"},
                      SetCase{kParamTurnDirection, "Gegen den Uhrzeigersinn", 26, 1, 0x04, "Gegen den Uhrzeigersinn"},
                      SetCase{kParamEncoderMonitoring, "yes", 26, 1, 0x01, "yes"},
                      SetCase{kParamEncoderType, "SSI multiturn", 24, 1, 6, "SSI multiturn"},
                      SetCase{kParamEncoderType, "SSI/DSI", 24, 1, 0, " "},
                      SetCase{kParamOptionX, "200", 81, 1, 200, "200"}));

TEST(IoSet, EmptyTextChangesNothingAndTheTimeBaseSetsTheModel)
{
    auto q = Open<TQarn100Filter>({.resolution = 1000});
    // Clears the modified flag, so the check below shows that the empty text wrote nothing.
    q->SetModified(false);
    q->SetParamText(kParamEncoderResolution, "");
    EXPECT_EQ(q->GetEncoderResolution(), 1000u);
    EXPECT_FALSE(q->Modified());
    // The default dead time base of 100 has index 3; setting 1000 gives index 0 and writes the
    // word at 48.
    EXPECT_EQ(q->DeadTimeBaseIndex(), 3);
    q->SetParamText(kParamDeadTimeBase, "1000");
    EXPECT_EQ(q->DeadTimeBaseIndex(), 0);
    EXPECT_EQ(q->Image()->GetWord(48), 1000);
}

TEST(IoSet, ResolutionOfAnAbsoluteEncoderAlsoSetsTheRanges)
{
    // With an absolute parallel encoder, the resolution also becomes the count range and the
    // virtual resolution.
    auto abs = Open<TQarn100Filter>({.encoderCode = kAbsParallel});
    abs->SetParamText(kParamEncoderResolution, "2048");
    EXPECT_EQ(abs->GetCountRange(), 2048u);
    EXPECT_EQ(abs->GetVirtualResolution(), 2048u);
    // An incremental encoder keeps its ranges.
    auto inc = Open<TQarn100Filter>({.encoderCode = kIncremental, .countRange = 5000, .virtualRange = 700});
    inc->SetParamText(kParamEncoderResolution, "2048");
    EXPECT_EQ(inc->GetCountRange(), 5000u);
    EXPECT_EQ(inc->GetVirtualResolution(), 700u);
}

TEST(IoInfo, InfoLineAndPositionRange)
{
    // The incremental line ends in the dead time mode, "bitwise" for the default 2; a timer
    // encoder shows its resolution 5 as "5 ms" in that place instead.
    auto inc = Open<TQarn100Filter>({.encoderCode = kIncremental, .virtualRange = 720});
    EXPECT_EQ(inc->InfoLine(), "Q 100 V2.5 P:64 A:32 E:I 720 bitwise");
    EXPECT_EQ(inc->GetPositionRange(), 720u);
    auto timer = Open<TQarn100Filter>({.encoderCode = kTimer, .resolution = 5, .virtualRange = 720});
    EXPECT_EQ(timer->InfoLine(), "Q 100 V2.5 P:64 A:32 E:T 720 5 ms");
    // Encoder code 4 shows as "E:D" and gives a position range of 0, and the info line shows that
    // 0 in place of the virtual range 720.
    auto dsi = Open<TQarn90Filter>({.typeCode = 29, .encoderCode = 4, .virtualRange = 720});
    EXPECT_EQ(dsi->GetPositionRange(), 0u);
    EXPECT_EQ(dsi->InfoLine(), "Q 90 V2.5 P:64 A:32 E:D 0 bitwise");
}

// ZELVO 4: the eight-byte record family with its own items.
std::unique_ptr<TZelvo4Filter> OpenZelvo4(uint8_t encoderCode, uint8_t turnExponent)
{
    // The same static interaction pattern as Open, here for the ZELVO 4 filter.
    static TScriptedUserInteraction ui;
    // ZELVO 4 uses its own offsets: the encoder code at 12, the turn exponent at 57, and 500
    // eight-byte records (the word at 8) from byte 96, so the image is 96 + 4000 bytes long.
    auto image = std::make_unique<TEEROM>();
    image->SetByte(0, 0x12);
    image->SetByte(1, 14);
    image->SetWord(4, 1024);
    image->SetByte(7, 32);
    image->SetWord(8, 500);
    image->SetWord(10, 512);
    image->SetByte(12, encoderCode);
    image->SetByte(13, 2);
    image->SetWord(25, 512);
    image->SetByte(57, turnExponent);
    image->SetByte(64, 13);      // PD-Out-Mapping Byte 1: "Ausgänge 8..1"
    image->SetByte(68, 17);      // PD-In-Mapping Byte 1: "Logikeingänge 0-7"
    for (uint32_t a = 96; a < 96 + 8 * 500; ++a)
        image->SetByte(a, 0xFF);
    image->SetSize(96 + 8 * 500);
    image->SetRealUsedSize(image->Size());
    auto filter = std::make_unique<TZelvo4Filter>(64, 64);
    filter->SetUserInteraction(ui);
    filter->AttachImage(std::move(image));
    return filter;
}

TEST(Zelvo4, TurnsAsAPowerOfTwoAndThePositionRange)
{
    // Exponent 4 gives 2^4 = 16 turns and a position range of 512 × 16 = 8192, with 512 as laid at
    // 10 and 25 and 1024 from the word at 4 shown in the info line.
    auto z = OpenZelvo4(3, 4);
    EXPECT_EQ(z->GetTurnCount(), 16u);
    EXPECT_EQ(z->GetPositionRange(), 512u * 16u);
    EXPECT_EQ(z->InfoLine(), "Z 4 V1.2 P:64 A:32 E:S (1024x 512) 16 bitwise");
    EXPECT_EQ(z->GetParamText(kParamPdOutMapping1), "Ausgänge 8..1");
    EXPECT_EQ(z->GetParamText(kParamPdInMapping1), "Logikeingänge 0-7");
}

TEST(Zelvo4, PropertyTable)
{
    auto z = OpenZelvo4(3, 2);
    const auto count = z->GetParamProps(kParamCountRange);
    EXPECT_TRUE(count.Available);
    EXPECT_FALSE(count.ReadOnly);
    // The count range is a word: never more than it keeps.
    EXPECT_EQ(count.Maximum, 65535u);
    EXPECT_EQ(z->GetParamProps(kParamEncoderResolution).Maximum, 4096u);
    EXPECT_EQ(z->GetParamProps(kParamOutputs).Choices, (std::vector<std::string>{"24", "32", "48", "64"}));
    EXPECT_EQ(z->GetParamProps(kParamLockedOutputs).Maximum, 32u);
    EXPECT_EQ(z->GetParamProps(kParamDeadTimeMode).Choices,
              (std::vector<std::string>{"blockwise", "bitwise", "blockwise on/off"}));
    EXPECT_EQ(z->GetParamProps(kParamDisplayFactor).Minimum, 1);
    EXPECT_EQ(z->GetParamProps(kParamAngleTimeOutputs).Choices, (std::vector<std::string>{"0", "16", "32"}));
    EXPECT_EQ(z->GetParamProps(kParamHighDynamicOutputs).Choices, (std::vector<std::string>{"0", "8"}));
    EXPECT_EQ(z->GetParamProps(kParamSoftwareLogicInputs).Choices, (std::vector<std::string>{"0", "16"}));
    EXPECT_TRUE(z->GetParamProps(kParamMaxIncrementsPerTurn).Available);
    const auto pdIn = z->GetParamProps(kParamPdInMapping1).Choices;
    const auto pdOut = z->GetParamProps(kParamPdOutMapping1).Choices;
    // The process data lists differ: the position bits are an input choice only, and the error
    // acknowledgement is an output choice only.
    EXPECT_NE(std::find(pdIn.begin(), pdIn.end(), "Position Bit 8 .. 1"), pdIn.end());
    EXPECT_EQ(std::find(pdIn.begin(), pdIn.end(), "Fehler Bestätigung"), pdIn.end());
    EXPECT_NE(std::find(pdOut.begin(), pdOut.end(), "Fehler Bestätigung"), pdOut.end());
    EXPECT_EQ(std::find(pdOut.begin(), pdOut.end(), "Position Bit 8 .. 1"), pdOut.end());
}

TEST(Zelvo80, ABaseFormatModel)
{
    TZelvo80Filter z(64, 32);
    EXPECT_EQ(z.ClassName(), "TZelvo80Filter");
    // ZELVO 80 keeps four-byte records; with 32 as the second constructor argument, its output
    // capacity is 32.
    EXPECT_EQ(z.Layout().recordSize, 4);
    EXPECT_EQ(z.OutputCapacity(), 32);
}

} // namespace
} // namespace kamdex
