// Parameter properties and follow-ups of the compact models that carry real rules.
#include "base/format.h"
#include "devices/texts.h"
#include "image/param_values.h"

#include "device_fixture.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::NewImage;
using test::TOpenedDocument;

using Texts = std::vector<std::string>;

// One row per model and stored record count. names turns on name storage before the props are
// read, and choices is the exact pick list expected, in order.
struct RecordCountCase {
    const char* model;
    int records;
    bool names;
    Texts choices;
};

TEST(RecordCountChoices, NeverOfferASizeBelowTheCurrentOne)
{
    // Without names the choices are plain counts starting at the current one, e.g. QARN 1 with 500
    // offers 500, 1000 and 2000. With names the shown texts are smaller than the counts they stand
    // for; the next test shows "54" stands for 120 on QARN 1.
    for (const RecordCountCase& c : {
             RecordCountCase{"QARN 1", 500, false, {"500", "1000", "2000"}},
             RecordCountCase{"QARN 1", 120, true, {"54", "436", "936", "1936"}},
             RecordCountCase{"QARN 1", 1000, true, {"936", "1936"}},
             RecordCountCase{"QARN 9", 400, false, {"400", "800", "1600"}},
             RecordCountCase{"QARN 9", 800, true, {"736", "1536"}},
             RecordCountCase{"Multiturn", 1000, false, {"250", "500", "1000"}},
             RecordCountCase{"QARN 9 MT", 500, false, {"500", "1000"}},
             RecordCountCase{"QARN 24", 1000, false, {"936", "1936"}},
             RecordCountCase{"QARN IB", 500, false, {"436", "936", "1936"}},
         }) {
        // The record count comes from the image built before opening. Name storage is switched on
        // afterwards, so the props are computed with it in effect.
        TOpenedDocument doc(NewImage(c.model, {.records = c.records}));
        if (c.names)
            doc->SetStoreNames(true);
        const TConfigParamProps p = doc->GetParamProps(kParamRecordCount);
        EXPECT_TRUE(p.Available) << c.model;
        EXPECT_TRUE(p.IsPickList()) << c.model;
        // Streaming the model and count into the failure message tells which loop row failed.
        EXPECT_EQ(p.Choices, c.choices) << c.model << " " << c.records;
    }
}

TEST(RecordCountChoices, ChoicesStandForTheRecordCountsOfTheDevice)
{
    TOpenedDocument q1(NewImage("QARN 1", {.records = 120}));
    q1->SetStoreNames(true);
    EXPECT_EQ(q1->GetParamProps(kParamRecordCount).Category, 2);
    // Setting the shown text "54" keeps the count at 120: the text is mapped back to the device
    // count, not stored as typed. "436" likewise becomes 500.
    q1->SetParamText(kParamRecordCount, "54");
    EXPECT_EQ(q1->RecordCount(), 120);
    q1->SetParamText(kParamRecordCount, "436");
    EXPECT_EQ(q1->RecordCount(), 500);

    // The eight-byte family shows the count less 64 although its names cost no records.
    TOpenedDocument q24(NewImage("QARN 24", {.records = 1000}));
    // The 64 is taken off the shown text only. UsableRecords still reports the full 1000.
    EXPECT_EQ(q24->GetParamText(kParamRecordCount), "936");
    EXPECT_EQ(q24->UsableRecords(), 1000);
    q24->SetParamText(kParamRecordCount, "1936");
    EXPECT_EQ(q24->RecordCount(), 2000);
    // A text outside the pick list is still accepted and gets the 64 added back (1000 + 64 =
    // 1064). Reading it gives "1000" again, so the text round-trips.
    q24->SetParamText(kParamRecordCount, "1000");
    EXPECT_EQ(q24->RecordCount(), 1064);
    EXPECT_EQ(q24->GetParamText(kParamRecordCount), "1000");
}

TEST(Qarn9Encoder, IncrementalResolutionKeepsSixteenBitsAndZeroMeans65536)
{
    TOpenedDocument doc(NewImage("QARN 9"));
    EXPECT_EQ(doc->GetParamText(kParamEncoderType), "absolute parallel");
    // The default absolute parallel encoder starts with the count range and the resolution both at
    // 1024.
    EXPECT_EQ(doc->GetCountRange(), 1024u);
    EXPECT_EQ(doc->GetEncoderResolution(), 1024u);
    doc->SetCountRange(500);                       // only with the incremental encoder
    EXPECT_EQ(doc->GetCountRange(), 1024u);

    doc->SetParamText(kParamEncoderType, "incremental(24V)");
    // Switching to incremental writes word 4 as the flag 0x8000 over the 1024 count, i.e. 0x8400.
    EXPECT_EQ(doc->Image()->GetWord(4), 0x8000 | 1024);
    // 65536 does not fit in sixteen bits but still reads back as set, so it is kept as 0 and read
    // as 65536.
    for (const uint32_t resolution : {65535u, 65536u, 1u}) {
        doc->SetEncoderResolution(resolution);
        EXPECT_EQ(doc->GetEncoderResolution(), resolution);
    }
    doc->SetCountRange(32768);                     // bits 0..14 hold 0, which reads as 65536
    EXPECT_EQ(doc->GetCountRange(), 65536u);
    EXPECT_EQ(doc->GetPositionRange(), 65536u);
    // 0x7FFF is the largest count that fits below the flag bit. Larger values such as 32768 wrap
    // as shown above.
    EXPECT_EQ(doc->GetParamProps(kParamCountRange).Maximum, 0x7FFFu);

    const TConfigParamProps netId = doc->GetParamProps(kParamNetId);
    EXPECT_TRUE(netId.Available);
    EXPECT_TRUE(netId.ReadOnly);
    // On QARN 9 the net ID is available but read-only, with an upper bound of 15.
    EXPECT_EQ(netId.Maximum, 15u);
}

TEST(Qarn24Parameters, EncoderTypeIsShownAsTextAndResolutionSetsTheRanges)
{
    TOpenedDocument doc(NewImage("QARN 24"));
    const TConfigParamProps type = doc->GetParamProps(kParamEncoderType);
    // On QARN 24 the encoder type is read-only hardware text, not a pick list. Virtual resolution
    // is editable within 2..32500.
    EXPECT_TRUE(type.Available && type.ReadOnly && type.Hardware);
    EXPECT_FALSE(type.IsPickList());
    const TConfigParamProps virtualResolution = doc->GetParamProps(kParamVirtualResolution);
    EXPECT_TRUE(virtualResolution.Available);
    EXPECT_FALSE(virtualResolution.ReadOnly);
    EXPECT_EQ(virtualResolution.Minimum, 2);
    EXPECT_EQ(virtualResolution.Maximum, 32500u);

    doc->SetParamText(kParamEncoderResolution, "360");
    // Setting the resolution to 360 drives the count range, the virtual resolution and the
    // position range all to 360.
    EXPECT_EQ(doc->GetCountRange(), 360u);
    EXPECT_EQ(doc->GetVirtualResolution(), 360u);
    EXPECT_EQ(doc->GetPositionRange(), 360u);

    doc->SetParamText(kParamEncoderType, "Timer");
    doc->SetParamText(kParamTimeBase, "500");
    // With the Timer type, the time base 500 becomes the virtual resolution.
    EXPECT_EQ(doc->GetVirtualResolution(), 500u);
    // "SSI/DSI" has no code of its own and is stored as 0.
    doc->SetParamText(kParamEncoderType, "SSI/DSI");
    EXPECT_EQ(doc->Image()->GetByte(12), 0);
    EXPECT_EQ(doc->GetEncoderType(), 0);
}

TEST(Qarn24Parameters, DirectionItemsAreFlagBitsAndLeaveTheLogicInputsAlone)
{
    auto image = NewImage("QARN 24");
    // Byte 24 is set before opening so the test can check afterwards that the direction items
    // never touch it.
    image->SetByte(24, 16);                // "Anzahl Logikeingänge"
    TOpenedDocument doc(std::move(image));
    // The expectations are relative to whatever NewImage put in byte 18, so only the bits 0x40 and
    // 0x80 are checked.
    const uint8_t flags = doc->Image()->GetByte(18);
    doc->SetParamText(kParamTurnDirection, "Gegen den Uhrzeigersinn");
    doc->SetParamText(kParamDirectionOutputs, "yes");
    doc->SetParamText(kParamLastProgram, "3");
    // Setting the last program in between leaves byte 18 as the two direction items set it.
    EXPECT_EQ(doc->Image()->GetByte(18), flags | 0xC0);
    EXPECT_EQ(doc->Image()->GetByte(24), 16);
    EXPECT_EQ(doc->GetParamText(kParamTurnDirection), "Gegen den Uhrzeigersinn");
    EXPECT_EQ(doc->GetParamText(kParamDirectionOutputs), "yes");
    doc->SetParamText(kParamTurnDirection, "Im Uhrzeigersinn");
    // The first turn direction text sets 0x80 and the second clears it. The direction outputs bit
    // 0x40 stays set.
    EXPECT_EQ(doc->Image()->GetByte(18), flags | 0x40);
}

TEST(Qarn24Parameters, EncoderMonitoringTakesTheTypeByteAsItsFrame)
{
    auto image = NewImage("QARN 24");
    image->SetByte(12, 205);
    image->SetByte(29, 1);
    TOpenedDocument doc(std::move(image));
    // With byte 29 set, type byte 205 reads as absolute parallel with monitoring window "5".
    EXPECT_EQ(doc->GetParamText(kParamEncoderType), "absolute parallel");
    EXPECT_EQ(doc->GetParamText(kParamEncoderMonitoringWindow), "5");
    EXPECT_TRUE(doc->GetParamProps(kParamEncoderMonitoringWindow).Available);
    doc->SetEncoderType(3);
    // A later SetEncoderType(3) leaves byte 12 at 205, so a type change does not overwrite the
    // framed byte.
    EXPECT_EQ(doc->Image()->GetByte(12), 205);
}

// Each field names the image location it is written to: byte 12, and words 4, 10 and 25.
struct PositionRangeCase {
    int code;               // byte 12
    uint16_t countRange, resolution, virtualResolution;
    uint32_t positions;
};

TEST(Qarn24Parameters, PositionRangeByEncoderType)
{
    // Absolute types (1, 3, 4) give the virtual resolution. Incremental scales it by count range
    // over resolution: 360 × 4000 / 1000 = 1440, and 32500 × 65535 / 1 = 2129887500. Timer, SSI
    // multiturn and PLL give the count range, while code 0 and resolution 0 give 0.
    for (const PositionRangeCase c : {
             PositionRangeCase{1, 4000, 1000, 360, 360},        // absolute parallel
             PositionRangeCase{3, 4000, 1000, 360, 360},        // SSI singleturn
             PositionRangeCase{4, 4000, 1000, 360, 360},        // DSI: absolute as well
             PositionRangeCase{2, 4000, 1000, 360, 1440},       // incremental: 360 x 4000 / 1000
             PositionRangeCase{2, 65535, 1, 32500, 2129887500}, // no overflow
             PositionRangeCase{2, 4000, 0, 360, 0},             // no resolution: no positions
             PositionRangeCase{5, 4000, 1000, 360, 4000},       // Timer
             PositionRangeCase{6, 50000, 1000, 360, 50000},     // SSI multiturn
             PositionRangeCase{11, 4000, 1000, 360, 4000},      // PLL
             PositionRangeCase{0, 4000, 1000, 360, 0},
         }) {
        auto image = NewImage("QARN 24");
        image->SetByte(12, static_cast<uint8_t>(c.code));
        image->SetWord(4, c.countRange);
        image->SetWord(10, c.resolution);
        image->SetWord(25, c.virtualResolution);
        // Each row uses a fresh image whose bytes are set before opening, so the range is computed
        // from what is read.
        TOpenedDocument doc(std::move(image));
        EXPECT_EQ(doc->GetPositionRange(), c.positions) << c.code;
    }
}

TEST(Qarn24Parameters, NoPositionsRejectEveryCamWithoutACrash)
{
    auto image = NewImage("QARN 24");
    image->SetByte(12, 2);
    image->SetWord(10, 0);
    // With incremental and resolution 0 there are no positions, so the cam 0..1 at record address
    // 96 cannot be placed.
    test::PutEightByteRecord(*image, 96, 0, 0, 0, 1);
    // The scripted Ok answers the single question about invalid records. The document still opens,
    // and the cam is dropped.
    TOpenedDocument doc(std::move(image), {Answer::Ok});
    ASSERT_EQ(doc.ui.Questions().size(), 1u);
    EXPECT_EQ(doc.CamText(0, 1), "");
}

TEST(Qarn24MTParameters, TurnsSetTheCountRange)
{
    TOpenedDocument doc(NewImage("QARN 24 MT"));      // SSI multiturn, 16 turns of 1024
    // The count range is 16 turns × 1024 = 16384. The position range follows it, and up to 4096
    // turns are allowed.
    EXPECT_EQ(doc->GetCountRange(), 16384u);
    EXPECT_EQ(doc->GetPositionRange(), 16384u);
    EXPECT_EQ(doc->GetMaxTurns(), 4096u);

    doc->SetParamText(kParamEncoderResolution, "4096");
    // With the 16 turns kept, a resolution of 4096 gives 65536.
    EXPECT_EQ(doc->GetCountRange(), 4096u * 16);
    doc->SetParamText(kParamTurnCount, "4096");
    EXPECT_EQ(doc->GetCountRange(), 16777216u);
    EXPECT_EQ(doc->Image()->GetWord(4), 0);        // 16777216 is kept as 0 in 24 bits
    // 4096 × 4096 = 2^24, so word 4 and byte 55 both read 0 while word 57 keeps the turn count
    // 4096.
    EXPECT_EQ(doc->Image()->GetByte(55), 0);
    EXPECT_EQ(doc->Image()->GetWord(57), 4096);
    doc->SetParamText(kParamTurnCount, "8");
    // 8 turns × 4096 = 32768 fits word 4 alone, so byte 55 is 0 again.
    EXPECT_EQ(doc->GetCountRange(), 32768u);
    EXPECT_EQ(doc->Image()->GetByte(55), 0);
    EXPECT_EQ(doc->Image()->GetWord(4), 32768);

    doc->SetZeroOffset(0x12345);
    EXPECT_EQ(doc->GetZeroOffset(), 0x12345u);
    // 0x12345 round-trips, and byte 56 holds 0x01, the part above sixteen bits.
    EXPECT_EQ(doc->Image()->GetByte(56), 0x01);

    const TConfigParamProps turns = doc->GetParamProps(kParamTurnCount);
    EXPECT_TRUE(turns.Available);
    EXPECT_EQ(turns.Choices.front(), "1");
    EXPECT_EQ(turns.Choices.back(), "4096");
    // There are 13 turn choices, running from 1 to 4096.
    EXPECT_EQ(turns.Choices.size(), 13u);
    const TConfigParamProps resolution = doc->GetParamProps(kParamEncoderResolution);
    EXPECT_TRUE(resolution.Available);
    EXPECT_EQ(resolution.Choices.front(), "2");
    EXPECT_EQ(resolution.Choices.back(), "4096");
    EXPECT_FALSE(doc->GetParamProps(kParamVirtualResolution).Available);
    EXPECT_EQ(doc->GetParamProps(kParamDisplayFactor).Minimum, 1);
}

TEST(Qarn24MTParameters, InfoLineShowsTheCountRangeForAbsoluteEncoders)
{
    TOpenedDocument doc(NewImage("QARN 24 MT"));
    doc->SetParamText(kParamEncoderType, "SSI singleturn");
    doc->SetParamText(kParamEncoderResolution, "1024");    // 16 turns: count range 16384
    // For SSI singleturn the position range is the resolution, 1024. The info line still shows the
    // count range, 16384, after "E:S".
    EXPECT_EQ(doc->GetPositionRange(), 1024u);
    EXPECT_EQ(doc->InfoLine(), "Q 24 MT V1.0 P:64 A:32 E:S 16384 none");
    doc->SetParamText(kParamEncoderType, "incremental(24V)");
    EXPECT_FALSE(doc->GetParamProps(kParamEncoderResolution).Available);
    // Incremental hides the resolution item, and the info line then shows "E:I" with the position
    // range.
    EXPECT_EQ(doc->InfoLine(), Sprintf("Q 24 MT V1.0 P:64 A:32 E:I %d none", doc->GetPositionRange()));
}

TEST(InlineParameters, OutputsWithoutAngleTimeCamsResetTheirCount)
{
    // Angle-time outputs are first set to 16. Switching to 32 or 64 outputs resets that count to 0
    // with one message; 24 or 48 keep it with no message.
    for (const auto& [outputs, reset] : {std::pair{"32", true}, std::pair{"24", false}, std::pair{"48", false},
                                         std::pair{"64", true}}) {
        TOpenedDocument doc(NewImage("QARN IB"));
        doc->SetParamText(kParamAngleTimeOutputs, "16");
        doc->SetParamText(kParamOutputs, outputs);
        EXPECT_EQ(doc->GetAngleTimeOutputCount(), reset ? 0 : 16) << outputs;
        EXPECT_EQ(doc.ui.Messages(), reset ? Texts{std::string(kAngleTimeOutputsReset)} : Texts{}) << outputs;
    }
}

TEST(InlineParameters, EncoderTypeSetsWhatDependsOnIt)
{
    TOpenedDocument doc(NewImage("QARN IB"));
    doc->SetParamText(kParamEncoderType, "SSI multiturn");
    EXPECT_EQ(doc->GetEncoderResolution(), 4096u);
    EXPECT_EQ(doc->GetTurnCount(), 4096u);
    // SSI multiturn sets resolution and turns to 4096. Byte 57 holds 12, the exponent of 4096 =
    // 2^12, and the count range becomes 2^24.
    EXPECT_EQ(doc->Image()->GetByte(57), 12);
    EXPECT_EQ(doc->GetCountRange(), 16777216u);
    EXPECT_EQ(doc->GetVirtualResolution(), 4096u);
    EXPECT_TRUE(doc->GetParamProps(kParamCountRange).ReadOnly);
    EXPECT_FALSE(doc->GetParamProps(kParamEncoderResolution).IsPickList());

    doc->SetParamText(kParamEncoderType, "SSI singleturn");
    EXPECT_EQ(doc->GetEncoderResolution(), 1024u);
    EXPECT_EQ(doc->GetTurnCount(), 1u);
    EXPECT_EQ(doc->GetCountRange(), 1024u);
    // The switch back to singleturn restores 1024 with one turn and raises no message.
    EXPECT_TRUE(doc.ui.Messages().empty());

    doc->SetZeroOffset(100);
    doc->SetParamText(kParamEncoderType, "incremental(24V)");
    EXPECT_EQ(doc->GetZeroOffset(), 0u);
    // Switching to incremental clears the zero offset of 100. kZeroShiftReset is the only message
    // so far.
    EXPECT_EQ(doc.ui.Messages(), Texts{std::string(kZeroShiftReset)});
    doc->SetParamText(kParamCountRange, "2000");
    EXPECT_EQ(doc->GetEncoderResolution(), 2000u);
    // With incremental, a count range text sets the encoder resolution, up to 4096.
    EXPECT_EQ(doc->GetParamProps(kParamCountRange).Maximum, 4096u);
}

TEST(InlineParameters, CountRangeLimitFollowsTheEncoderType)
{
    struct Case { const char* type; bool readOnly; uint32_t maximum; };
    // 16777215 is 2^24 - 1. The SSI multiturn row is read-only, so its maximum is not checked.
    for (const Case c : {Case{"incremental(24V)", false, 4096}, Case{"inc. 16777216(24V)", false, 16777215},
                         Case{"SSI multiturn", true, 0}}) {
        TOpenedDocument doc(NewImage("QARN IB"));
        doc->SetParamText(kParamEncoderType, c.type);
        const TConfigParamProps props = doc->GetParamProps(kParamCountRange);
        EXPECT_TRUE(props.Available) << c.type;
        EXPECT_EQ(props.ReadOnly, c.readOnly) << c.type;
        if (!c.readOnly) {
            EXPECT_EQ(props.Maximum, c.maximum) << c.type;
        }
    }
}

TEST(InlineParameters, PickLists)
{
    TOpenedDocument doc(NewImage("QARN IB", {.outputs = 48}));
    EXPECT_EQ(doc->GetParamProps(kParamOutputs).Choices, (Texts{"24", "32", "40", "48", "64"}));
    EXPECT_EQ(doc->GetParamProps(kParamEncoderType).Choices,
              (Texts{"SSI singleturn", "SSI multiturn", "incremental(24V)", "inc. 16777216(24V)", "Timer"}));
    // Unlike QARN 32, the inline model offers "none" as a dead time mode.
    EXPECT_EQ(doc->GetParamProps(kParamDeadTimeMode).Choices, (Texts{"none", "bitwise", "blockwise", "blockwise on/off"}));
    EXPECT_EQ(doc->GetParamProps(kParamAngleTimeOutputs).Choices, (Texts{"0", "16", "32"}));
    EXPECT_EQ(doc->GetParamProps(kParamLogicInputs).Choices, (Texts{"0", "16"}));
    EXPECT_EQ(doc->GetParamProps(kParamEncoderResolution).Choices.back(), "7200");
    EXPECT_FALSE(doc->GetParamProps(kParamAnalogOutputs).Available);
    EXPECT_FALSE(doc->GetParamProps(kParamHighDynamicOutputs).Available);
    doc->SetParamText(kParamOutputs, "40");
    // With 40 outputs the angle-time choices stop at 16; with 48 they reach 32.
    EXPECT_EQ(doc->GetParamProps(kParamAngleTimeOutputs).Choices, (Texts{"0", "16"}));
}

TEST(MultiturnParameters, ResolutionIsPerTurnAndItsListStopsAtThirteenBits)
{
    TOpenedDocument doc(NewImage("Multiturn"));       // 16 turns of 1024, up to 4096 increments
    EXPECT_EQ(doc->GetParamText(kParamEncoderResolution), "1024");
    // The resolution is per turn: 1024 × 16 turns = 16384.
    EXPECT_EQ(doc->GetParamText(kParamCountRange), "16384");
    EXPECT_EQ(doc->GetParamProps(kParamEncoderResolution).Choices.back(), "4096");
    doc->SetMaxIncrementsPerTurn(512);
    // A maximum of 512 increments per turn cuts the list at 512.
    EXPECT_EQ(doc->GetParamProps(kParamEncoderResolution).Choices,
              (Texts{"1", "2", "4", "8", "16", "32", "64", "128", "256", "512"}));
    doc->SetMaxIncrementsPerTurn(65535);
    // A maximum of 65535 does not extend the list past 4096.
    EXPECT_EQ(doc->GetParamProps(kParamEncoderResolution).Choices.back(), "4096");
    doc->SetParamText(kParamEncoderResolution, "256");
    EXPECT_EQ(doc->GetCountRange(), 256u * 16);
    EXPECT_EQ(doc->Image()->GetWord(4) >> 13, 2);  // the encoder type bits stay

    doc->SetZeroOffset(0x23456);
    EXPECT_EQ(doc->GetZeroOffset(), 0x23456u);
    // 0x23456 round-trips, and byte 24 holds 0x02, the part above sixteen bits.
    EXPECT_EQ(doc->Image()->GetByte(24), 0x02);
    EXPECT_TRUE(doc->GetParamProps(kParamMaxTurns).Available);
    EXPECT_FALSE(doc->GetParamProps(kParamNetId).Available);

    // With the fieldbus flag bytes 27..31 are the fieldbus block.
    doc->SetMaxIncrementsPerTurn(512);
    // The fieldbus flag is set after the 512 limit. The list returns to 4096 because bytes 27..31
    // are no longer read as limits.
    doc->Image()->SetByte(18, doc->Image()->GetByte(18) | 0x08);
    EXPECT_FALSE(doc->GetParamProps(kParamMaxTurns).Available);
    EXPECT_FALSE(doc->GetParamProps(kParamMaxIncrementsPerTurn).Available);
    EXPECT_EQ(doc->GetParamProps(kParamEncoderResolution).Choices.back(), "4096");
    doc->SetParamText(kParamMaxTurns, "77");
    // The max turns item is unavailable, so the text "77" is ignored and word 28 keeps 4096.
    EXPECT_EQ(doc->Image()->GetWord(28), 4096);
    doc->SetParamText(kParamMpiId, "5");
    // The MPI ID 5 is stored with 0x80 set: 0x80 | 5 = 0x85.
    EXPECT_EQ(doc->Image()->GetByte(27), 0x85);

    TOpenedDocument q9mt(NewImage("QARN 9 MT"));
    EXPECT_TRUE(q9mt->GetParamProps(kParamNetId).Available);
    q9mt->Image()->SetByte(18, 0x08);              // fieldbus flag: the model has no block
    EXPECT_FALSE(q9mt->GetParamProps(kParamProfibusId).Available);
    EXPECT_FALSE(q9mt->GetParamProps(kParamMpiId).Available);
}

TEST(Qarn7Parameters, CompleteTable)
{
    TOpenedDocument doc(NewImage("QARN 7"));
    doc->SetEncoderType(1);
    // On QARN 7 encoder type code 1 reads as "SSI/DSI", whereas QARN 24 stores "SSI/DSI" as 0.
    EXPECT_EQ(doc->GetParamText(kParamEncoderType), "SSI/DSI");
    const TConfigParamProps language = doc->GetParamProps(kParamLanguage);
    EXPECT_TRUE(language.Available);
    EXPECT_EQ(language.Choices.size(), 10u);
    EXPECT_EQ(language.Category, 2);
    const TConfigParamProps zero = doc->GetParamProps(kParamZeroOffset);
    EXPECT_TRUE(zero.Available);
    EXPECT_FALSE(zero.ReadOnly);
    EXPECT_EQ(zero.Maximum, 1023u);
    EXPECT_EQ(zero.Category, 1);
    const TConfigParamProps type = doc->GetParamProps(kParamEncoderType);
    EXPECT_TRUE(type.Available && type.ReadOnly && type.Hardware && !type.IsPickList());
    EXPECT_TRUE(doc->GetParamProps(kParamRecordCount).ReadOnly);
    EXPECT_FALSE(doc->GetParamProps(kParamRecordCount).IsPickList());
    // The parameter id is streamed into the message so that a failure names the item.
    for (const int absent : {kParamCountRange, kParamNetId, kParamVirtualResolution, kParamTurnDirection, kParamTimeBase})
        EXPECT_FALSE(doc->GetParamProps(absent).Available) << absent;
}

TEST(Zelvo3Parameters, LeavesOutWhatTheModelLacks)
{
    TOpenedDocument doc(NewImage("ZELVO 3 light"));
    for (const int absent : {kParamCountRange, kParamLockedOutputs, kParamDisplayFactor, kParamStoreNames, kParamRunControl,
                             kParamDirectionOutputs})
        EXPECT_FALSE(doc->GetParamProps(absent).Available) << absent;
    EXPECT_TRUE(doc->GetParamProps(kParamOutputs).Available);
    EXPECT_TRUE(doc->GetParamProps(kParamEncoderType).Available);
}

TEST(Qarn32Parameters, CompleteTableByEncoderType)
{
    TOpenedDocument doc(NewImage("QARN 32"));
    EXPECT_FALSE(doc->GetParamProps(kParamRecordCount).Available);
    EXPECT_FALSE(doc->GetParamProps(kParamSpeedDisplay).Available);
    EXPECT_EQ(doc->GetParamProps(kParamEncoderType).Choices,
              (Texts{"absolute parallel", "incremental(24V)", "SSI singleturn", "DSI", "Timer", "SSI multiturn"}));
    EXPECT_EQ(doc->GetParamProps(kParamDeadTimeMode).Choices, (Texts{"bitwise", "blockwise", "blockwise on/off"}));
    EXPECT_EQ(doc->GetParamProps(kParamEncoderResolution).Choices.back(), "4096");
    EXPECT_FALSE(doc->GetParamProps(kParamCountRange).Available);
    EXPECT_EQ(doc->GetParamProps(kParamLockedOutputs).Maximum, 32u);

    doc->SetParamText(kParamEncoderType, "SSI singleturn");
    // The resolution list reaches 8192 for SSI singleturn but stops at 4096 for the default type.
    EXPECT_EQ(doc->GetParamProps(kParamEncoderResolution).Choices.back(), "8192");
    doc->SetParamText(kParamEncoderType, "Timer");
    EXPECT_FALSE(doc->GetParamProps(kParamEncoderResolution).Available);
    EXPECT_FALSE(doc->GetParamProps(kParamVirtualResolution).Available);
    // Timer hides both resolutions and shows the time base and the count range instead.
    EXPECT_TRUE(doc->GetParamProps(kParamTimeBase).Available);
    EXPECT_TRUE(doc->GetParamProps(kParamCountRange).Available);
    doc->SetParamText(kParamEncoderType, "SSI multiturn");
    EXPECT_EQ(doc->GetParamText(kParamEncoderType), "SSI multiturn");
    const TConfigParamProps resolution = doc->GetParamProps(kParamEncoderResolution);
    EXPECT_TRUE(resolution.Available && resolution.ReadOnly && !resolution.IsPickList());

    doc->SetParamText(kParamNetId, "7");
    // Net ID 7 appears in the low four bits; byte 23 reads 0x57.
    EXPECT_EQ(doc->Image()->GetByte(23), 0x57);
    doc->SetParamText(kParamLanguage, "Dänisch");
    EXPECT_EQ(doc->Image()->GetByte(14), 9);
    EXPECT_EQ(doc->GetParamText(kParamRunControl), "no");
    doc->SetRunControl(true);
    // Run control stays "no": SetRunControl(true) does not take effect on QARN 32.
    EXPECT_FALSE(doc->GetRunControl());
}

} // namespace
} // namespace kamdex
