/*
 * Tests how the base-format filter maps header bytes to parameter texts and properties and back.
 * It covers reading every parameter as text, which parameters are available or read-only for each
 * encoder type and flag, the three-bit encoder type, the resolution, the record-count choices, and
 * storing texts into their bytes. It also covers items the format lacks, the fieldbus block that
 * shares bytes with the slow-down cams, per-module access, and building an image from parameter
 * lines. Each test builds an image with BaseImage and attaches it to a TQarn2Filter through
 * TParamFilter.
 */
#include "base/error.h"
#include "base/scripted_user_interaction.h"
#include "image/qarn_filter.h"
#include "image/texts.h"
#include "filter_test_image.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::BaseImage;
using test::TBaseImageLayout;

// Bundles a filter with a scripted interaction that answers Ok once. The optional edit changes the
// raw image before AttachImage, so the filter reads the edited header.
struct TParamFilter {
    TScriptedUserInteraction ui{{Answer::Ok}};
    TQarn2Filter filter{16, 16};

    explicit TParamFilter(const TBaseImageLayout& layout = {}, void (*edit)(TEEROM&) = nullptr)
    {
        auto image = BaseImage(layout);
        if (edit)
            edit(*image);
        filter.SetUserInteraction(ui);
        filter.AttachImage(std::move(image));
    }
    uint8_t Byte(uint32_t a) { return filter.Image()->GetByte(a); }
    uint16_t Word(uint32_t a) { return filter.Image()->GetWord(a); }
};

TEST(BaseFilterParams, TextsOfABaseFormatImage)
{
    // Version 0xA2 shows as "10.2": the high nibble is printed in decimal, then the low nibble.
    // Bits 15..13 of the count word are 010, which gives SSI singleturn. Flags 0x04, 0x02 and 0x50
    // set stored names, run control and last program 5.
    TParamFilter p({.version = 0xA2, .countRangeWord = 0x4000 | 1000, .outputs = 12, .records = 1000,
                    .deadTimeMode = 3, .flags = 0x04 | 0x02 | 0x50},
                   [](TEEROM& image) {
                       image.SetByte(6, 3);             // locked outputs
                       image.SetByte(12, 2);            // language
                       image.SetWord(16, 77);           // zero offset
                       image.SetWord(19, 10);           // partial dead time start
                       // 0x55 is 85, which is stored as 80 plus the net ID.
                       image.SetByte(23, 0x55);         // net ID 5
                       image.SetByte(24, 0x80);
                   });
    auto& f = p.filter;
    // Stored names take 64 of the 1000 records, so the record count reads 936. Run control is on,
    // so 11 of the 12 outputs are in use, as checked below.
    const std::pair<int, const char*> expected[] = {
        {kParamSoftwareVersion, "10.2"}, {kParamDeviceType, "QARN 2"}, {kParamZeroOffset, "77"},
        {kParamCountRange, "1000"}, {kParamEncoderResolution, "1000"}, {kParamOutputs, "12"},
        {kParamLockedOutputs, "3"}, {kParamRecordCount, "936"}, {kParamEncoderType, "SSI singleturn"},
        {kParamDeadTimeMode, "blockwise on/off"}, {kParamNetId, "5"}, {kParamPartialDeadTimeStart, "10"},
        {kParamPartialDeadTimeStop, "65536"}, {kParamDisplayFactor, "0"},
        {kParamTurnDirection, "Im Uhrzeigersinn"}, {kParamLanguage, "Französisch"},
        {kParamSpeedDisplay, "no"}, {kParamEncoderMonitoring, "no"}, {kParamDirectionOutputs, "yes"},
        {kParamStoreNames, "yes"}, {kParamRunControl, "yes"}, {kParamTurnCount, "1"},
        {kParamMaxTurns, "1"}, {kParamMaxIncrementsPerTurn, "1"}, {kParamLastProgram, "5"},
        {kParamSlowDownCamA, "0"}, {kParamAngleTimeOutputs, "0"}, {kParamResetCounter, ""},
        {kParamOptionX, ""}, {kParamPdInMapping1, "Unbenutzt"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(f.GetParamText(id), text) << ParamCaption(id);
    EXPECT_EQ(f.GetOutputCount(), 11);
}

TEST(BaseFilterParams, PropertiesFollowTheEncoderTypeAndTheLayout)
{
    TParamFilter p;                                     // absolute parallel, 360 positions
    auto& f = p.filter;
    // With the default absolute parallel encoder of 360 positions, the zero offset ranges over
    // 0..359.
    const auto zero = f.GetParamProps(kParamZeroOffset);
    EXPECT_TRUE(zero.Available);
    EXPECT_FALSE(zero.ReadOnly);
    EXPECT_EQ(zero.Minimum, 0);
    EXPECT_EQ(zero.Maximum, 359u);
    const auto count = f.GetParamProps(kParamCountRange);
    EXPECT_TRUE(count.Available);
    EXPECT_TRUE(count.ReadOnly);
    const auto type = f.GetParamProps(kParamEncoderType);
    EXPECT_TRUE(type.Available && type.Hardware && type.Rebuild && type.IsPickList());
    EXPECT_EQ(type.Choices, (std::vector<std::string>{"absolute parallel", "incremental(24V)", "SSI singleturn",
                                                      "DSI", "Timer", "SSI/DSI"}));
    EXPECT_FALSE(f.GetParamProps(kParamHeaderSum).Available);
    EXPECT_FALSE(f.GetParamProps(kParamNetId).Available);
    EXPECT_FALSE(f.GetParamProps(kParamAnalogOutputs).Available);
    EXPECT_FALSE(f.GetParamProps(kParamPartialDeadTimeStart).Available);
    EXPECT_TRUE(f.GetParamProps(kParamDisplayFactor).Available);
    EXPECT_TRUE(f.GetParamProps(kParamSlowDownCamA).Available);
    EXPECT_FALSE(f.GetParamProps(kParamProfibusId).Available);
    EXPECT_FALSE(f.GetParamProps(kParamTimeBase).Available);
    EXPECT_TRUE(f.GetParamProps(kParamDeviceType).Hardware);

    // An incremental encoder: the count range becomes editable within what its bits hold.
    f.SetEncoderType(2);
    const auto incremental = f.GetParamProps(kParamCountRange);
    EXPECT_TRUE(incremental.Available);
    EXPECT_FALSE(incremental.ReadOnly);
    // 8191 is 0x1FFF, the 13 bits below the encoder type bits 15..13.
    EXPECT_EQ(incremental.Maximum, 8191u);
    EXPECT_FALSE(f.GetParamProps(kParamZeroOffset).Available);
    f.SetEncoderType(5);
    EXPECT_TRUE(f.GetParamProps(kParamTimeBase).Available);
    EXPECT_FALSE(f.GetParamProps(kParamCountRange).Available);
}

TEST(BaseFilterParams, EncoderTypeBitsReadAsAThreeBitNumber)
{
    // The word's top three bits pick the type: 000 gives 1, 001 gives 5, 010 gives 3, 100 gives 2,
    // and every other pattern reads as 0.
    const std::pair<uint16_t, int> cases[] = {
        {0x0000, 1}, {0x2000, 5}, {0x4000, 3}, {0x8000, 2}, {0x6000, 0}, {0xA000, 0}, {0xC000, 0}, {0xE000, 0},
    };
    for (const auto& [word, type] : cases) {
        TParamFilter p({.countRangeWord = static_cast<uint16_t>(word | 100)});
        EXPECT_EQ(p.filter.GetEncoderType(), type) << std::hex << word;
    }
    TParamFilter p({.countRangeWord = 1234});
    // Setting a type rewrites only bits 15..13 and keeps the count 1234 below them. Types 4 and 1
    // both write 000.
    for (const auto& [type, word] : {std::pair{2, 0x8000}, std::pair{3, 0x4000}, std::pair{5, 0x2000},
                                     std::pair{4, 0x0000}, std::pair{1, 0x0000}}) {
        p.filter.SetEncoderType(type);
        EXPECT_EQ(p.Word(4), word | 1234) << type;
    }
    // The choice text matches regardless of case.
    p.filter.SetParamText(kParamEncoderType, "ssi singleturn");
    EXPECT_EQ(p.filter.GetEncoderType(), 3);
    EXPECT_TRUE(p.filter.GetParamProps(kParamEncoderType).Rebuild);
}

TEST(BaseFilterParams, EncoderResolutionByType)
{
    TParamFilter p({.countRangeWord = 0x8000 | 100});   // incremental, 100 counts
    auto& f = p.filter;
    // For an incremental encoder, word 10 holds count range * 6000 / resolution. It starts at 0,
    // which reads as resolution 0.
    EXPECT_EQ(f.GetEncoderResolution(), 0u);            // display word 0
    f.SetEncoderResolution(1000);
    EXPECT_EQ(p.Word(10), 600);                         // 100 * 6000 / 1000
    EXPECT_EQ(f.GetEncoderResolution(), 1000u);
    EXPECT_EQ(f.GetPositionRange(), 100u);
    f.SetEncoderResolution(1);                          // 600000 does not fit the word
    // 100 * 6000 / 1 = 600000 does not fit in 16 bits, so the word is clamped to 65535 instead of
    // wrapping.
    EXPECT_EQ(p.Word(10), 65535);
    f.SetEncoderType(5);
    // A timer (type 5) stores the resolution in word 10 as given. An absolute parallel encoder
    // (type 1) stores it as the count range, which the position range then follows.
    f.SetEncoderResolution(250);
    EXPECT_EQ(p.Word(10), 250);
    EXPECT_EQ(f.GetEncoderResolution(), 250u);
    f.SetEncoderType(1);
    f.SetEncoderResolution(720);
    EXPECT_EQ(f.GetCountRange(), 720u);
    EXPECT_EQ(f.GetPositionRange(), 720u);
}

TEST(BaseFilterParams, RecordCountChoicesStandForTheirRecordCounts)
{
    TParamFilter p({.records = 500, .flags = 4});
    auto& f = p.filter;
    // 500 records less the 64 reserved for names give 436. The choices are the totals 500, 1000
    // and 2000, each less those 64.
    EXPECT_EQ(f.GetParamText(kParamRecordCount), "436");
    EXPECT_EQ(f.GetParamProps(kParamRecordCount).Choices, (std::vector<std::string>{"436", "936", "1936"}));
    int raised = 0;
    f.OnRecordCountChanged.Connect([&raised] { ++raised; });
    // Choosing "936" writes the total 1000 to word 8 and raises OnRecordCountChanged exactly once.
    // Afterwards, 436 is no longer among the choices.
    f.SetParamText(kParamRecordCount, "936");
    EXPECT_EQ(p.Word(8), 1000);
    EXPECT_EQ(f.RecordCount(), 1000);
    EXPECT_EQ(f.UsableRecords(), 936);
    EXPECT_EQ(f.GetParamText(kParamRecordCount), "936");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(f.GetParamProps(kParamRecordCount).Choices, (std::vector<std::string>{"936", "1936"}));

    f.SetParamText(kParamStoreNames, "True");           // only "true" and "yes" mean true
    EXPECT_FALSE(f.GetStoreNames());
    EXPECT_EQ(p.Byte(18) & 4, 0);
    // With names off, no records are set aside, so the text and the choices show whole totals.
    EXPECT_EQ(f.GetParamText(kParamRecordCount), "1000");
    EXPECT_EQ(f.UsableRecords(), 1000);
    EXPECT_EQ(f.GetParamProps(kParamRecordCount).Choices, (std::vector<std::string>{"1000", "2000"}));
    f.SetParamText(kParamRecordCount, "2000");
    EXPECT_EQ(p.Word(8), 2000);
}

TEST(BaseFilterParams, SettingTextsStoresTheItems)
{
    TParamFilter p;
    auto& f = p.filter;
    f.SetModified(false);
    // Clearing the flag first lets Modified() prove that a text change marks the document.
    f.SetParamText(kParamSoftwareVersion, "A.2");
    EXPECT_TRUE(f.Modified());
    EXPECT_EQ(p.Byte(0), 0xA2);
    EXPECT_EQ(f.GetParamText(kParamSoftwareVersion), "10.2");
    // The first and the third character are hexadecimal digits; a missing or other one counts 0.
    const std::pair<const char*, uint8_t> versions[] = {
        {"1.2", 0x12}, {"f.e", 0xFE}, {"10.2", 0x10}, {"3", 0x30}, {"x.", 0x00}, {"", 0x00}, {"2.9.1", 0x29},
    };
    for (const auto& [text, byte] : versions) {
        f.SetParamText(kParamSoftwareVersion, text);
        EXPECT_EQ(p.Byte(0), byte) << text;
    }
    f.SetParamText(kParamNetId, "7");
    // 87 is 80 plus net ID 7.
    EXPECT_EQ(p.Byte(23), 87);
    // An unknown language name is stored as 1, which reads back as "Englisch".
    f.SetParamText(kParamLanguage, "Klingonisch");
    EXPECT_EQ(p.Byte(12), 1);
    EXPECT_EQ(f.GetParamText(kParamLanguage), "Englisch");
    // The upper-case text still matches and sets bit 0 of byte 18.
    f.SetParamText(kParamTurnDirection, "GEGEN DEN UHRZEIGERSINN");
    EXPECT_EQ(p.Byte(18) & 1, 1);
    f.SetParamText(kParamDeadTimeMode, "Bitwise");
    EXPECT_EQ(p.Byte(13), 2);
    f.SetParamText(kParamZeroOffset, "abc");           // an invalid number is stored as 0
    EXPECT_EQ(p.Word(16), 0);
    f.SetParamText(kParamPartialDeadTimeStop, "300");
    EXPECT_EQ(p.Word(21), 300);
    EXPECT_TRUE(f.GetParamProps(kParamPartialDeadTimeStop).Available);
    f.SetParamText(kParamRunControl, "yes");
    EXPECT_EQ(p.Byte(18) & 2, 2);
    f.SetParamText(kParamLastProgram, "12");
    EXPECT_EQ(p.Byte(18) >> 4, 12);

    // These items refuse text input with a KamdexError carrying a fixed text.
    for (const int id : {kParamDeviceType, kParamResetCounter, kParamLastAxis, kParamOptionX}) {
        try {
            f.SetParamText(id, "1");
            ADD_FAILURE() << id;
        } catch (const KamdexError& e) {
            EXPECT_EQ(std::string(e.what()), "not supported Param!!!");
        }
    }
}

TEST(BaseFilterParams, AbsentItemsReadAsDefaultsAndAreNeverWritten)
{
    TParamFilter p;
    auto& f = p.filter;
    // The copy lets the loop prove that setters of items the base format lacks change no byte
    // anywhere in the image.
    const TEEROM before(*f.Image());
    f.SetAnalogOutputCount(3);
    f.SetAngleTimeOutputCount(3);
    f.SetLogicInputCount(3);
    f.SetMaxTurns(9);
    f.SetTurnCount(8);
    f.SetParamText(kParamHighDynamicOutputs, "4");
    f.SetParamText(kParamPdInMapping1, "Ausgänge 8..1");
    for (uint32_t a = 0; a < kImageCapacity; ++a)
        ASSERT_EQ(f.Image()->GetByte(a), before.GetByte(a)) << a;
    // Absent counts read as 1 for turns and increments per turn, and 0 for analog outputs. Absent
    // mappings read "Unbenutzt".
    EXPECT_EQ(f.GetMaxTurns(), 1u);
    EXPECT_EQ(f.GetMaxIncrementsPerTurn(), 1u);
    EXPECT_EQ(f.GetTurnCount(), 1u);
    EXPECT_EQ(f.GetAnalogOutputCount(), 0);
    EXPECT_EQ(f.GetParamText(kParamPdOutMapping1), "Unbenutzt");
}

TEST(BaseFilterParams, FieldbusBlockAndSlowDownCamsShareTheirBytes)
{
    // With flags 0, bit 3 of byte 18 is off, so word 28 belongs to slow-down cam A and fieldbus
    // writes to it are ignored.
    TParamFilter p({.flags = 0});
    auto& f = p.filter;
    f.SetParamText(kParamSlowDownCamA, "1000");
    EXPECT_EQ(p.Word(28), 1000);
    f.SetParamText(kParamMpiPartner, "5");              // the fieldbus meaning is not in force
    EXPECT_EQ(p.Word(28), 1000);
    EXPECT_FALSE(f.GetParamProps(kParamMpiPartner).Available);

    // Setting bit 3 of byte 18 hands the shared bytes to the fieldbus block. Slow-down cam A
    // becomes unavailable and writes to it leave word 28 alone.
    f.Image()->SetByte(18, 8);                          // fieldbus on
    EXPECT_FALSE(f.GetParamProps(kParamSlowDownCamA).Available);
    EXPECT_TRUE(f.GetParamProps(kParamProfibusId).Available);
    EXPECT_FALSE(f.GetParamProps(kParamMpiId).Available);
    f.SetParamText(kParamSlowDownCamA, "7");
    EXPECT_EQ(p.Word(28), 1000);
    f.SetParamText(kParamMpiId, "12");
    // An MPI ID is stored with bit 7 set (128 + 12). Whether the MPI ID or the Profibus ID is
    // available follows byte 27, and writing Profibus ID 126 stores it plainly.
    EXPECT_EQ(p.Byte(27), 128 + 12);
    EXPECT_TRUE(f.GetParamProps(kParamMpiId).Available);
    EXPECT_FALSE(f.GetParamProps(kParamProfibusId).Available);
    EXPECT_EQ(f.GetParamText(kParamMpiId), "12");
    f.SetParamText(kParamMpiGapFactor, "200");
    f.SetParamText(kParamDbNumber, "254");
    EXPECT_EQ(p.Byte(29), 200);
    EXPECT_EQ(p.Byte(31), 254);
    EXPECT_EQ(f.GetParamProps(kParamMpiGapFactor).Maximum, 255u);
    f.SetParamText(kParamProfibusId, "126");
    EXPECT_EQ(p.Byte(27), 126);
    EXPECT_EQ(f.GetParamText(kParamProfibusId), "126");
}

TEST(BaseFilterParams, ModuleParamTextsSelectTheModuleAndComeBack)
{
    TParamFilter p;
    auto& f = p.filter;
    f.Image()->AddModule(1);
    f.Image()->AddModule(2);
    // kEveryModule writes the net ID into module 0 and both added modules, each reading 84 = 80 +
    // 4.
    f.SetModuleParamText(kParamNetId, TQarnBasisFilter::kEveryModule, "4");
    for (int m = 0; m < 3; ++m) {
        f.Image()->SelectModule(m);
        EXPECT_EQ(f.Image()->GetByte(23), 84) << m;
    }
    f.SelectModule(0);
    // Module access selects the named module only for the call. Selection returns to module 0
    // afterwards, even when module 3 does not exist and the call throws.
    f.SetModuleParamText(kParamNetId, 2, "9");
    EXPECT_EQ(f.Image()->SelectedModule(), 0);
    EXPECT_EQ(f.GetModuleParamText(kParamNetId, 2), "9");
    EXPECT_EQ(f.GetModuleParamText(kParamNetId, 1), "4");
    EXPECT_EQ(f.Image()->SelectedModule(), 0);
    EXPECT_THROW(f.GetModuleParamText(kParamNetId, 3), KamdexError);
    EXPECT_EQ(f.Image()->SelectedModule(), 0);
}

TEST(BaseFilterParams, ParameterLinesBuildAnImage)
{
    TQarn2Filter f(16, 16);
    // Lines take the form caption=value. The line without '=' passes without error, while a
    // zero-offset line later makes ImageFromParameters throw.
    f.ImageFromParameters({"Eigene Netz-ID=3", "Softwareversion=1.4", "no assignment"});
    ASSERT_NE(f.Image(), nullptr);
    EXPECT_EQ(f.Image()->GetByte(23), 83);
    EXPECT_EQ(f.Image()->GetByte(0), 0x14);
    EXPECT_THROW(f.ImageFromParameters({"Nullverschiebung=1"}), KamdexError);
}

} // namespace
} // namespace kamdex
