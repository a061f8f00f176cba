// The pin pool of the single-module I/O-mapped models: encoder pins, pin maps, labels, output
// kinds and the per-output flag byte.
#include "devices/io_fixture.h"
#include "devices/io_layout.h"
#include "devices/io_values.h"
#include "devices/qarn100_filter.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::IoImage;
using test::TIoImageLayout;

// Bundles a filter with its scripted interaction; ui is declared before filter, so it is built
// first and destroyed last, outliving the filter that uses it.
template <typename Filter = TQarn100Filter>
struct Io {
    // The image of `layout`, changed by `edit` before the filter reads it.
    explicit Io(TIoImageLayout layout = {}, void (*edit)(TEEROM&) = nullptr)
    {
        filter.SetUserInteraction(ui);
        auto image = IoImage(layout);
        // The edit runs on the raw image before AttachImage, so the filter reads the changed
        // bytes.
        if (edit)
            edit(*image);
        filter.AttachImage(std::move(image));
    }

    // One scripted Ok answer for a question raised while attaching.
    TScriptedUserInteraction ui{{Answer::Ok}};
    Filter filter{64, 48};
};

TEST(EncoderPins, BitLengthOfResolutionLessOne)
{
    // The count is the bit length of the resolution less one: 1024 → 1023 → 10 pins, 1025 → 1024 →
    // 11 pins, 2 → 1 pin, and 1 or 0 → no pins; the other encoders take fixed counts whatever the
    // resolution.
    EXPECT_EQ(EncoderPinCount(kEncoderAbsoluteParallel, 1024), 10);
    EXPECT_EQ(EncoderPinCount(kEncoderAbsoluteParallel, 1025), 11);
    EXPECT_EQ(EncoderPinCount(kEncoderAbsoluteParallel, 2), 1);
    EXPECT_EQ(EncoderPinCount(kEncoderAbsoluteParallel, 1), 0);
    EXPECT_EQ(EncoderPinCount(kEncoderAbsoluteParallel, 0), 0);
    EXPECT_EQ(EncoderPinCount(kEncoderIncremental24V, 0), 2);
    EXPECT_EQ(EncoderPinCount(kEncoderIncremental16M24V, 0), 2);
    EXPECT_EQ(EncoderPinCount(kEncoderIncremental422, 0), 0);
    EXPECT_EQ(EncoderPinCount(kEncoderPll, 0), 1);
    EXPECT_EQ(EncoderPinCount(kEncoderSsiSingleturn, 4096), 0);
}

TEST(PinPool, ThirtyTwoPinsWithAnIncrementalEncoder)
{
    Io q;
    // With the defaults of 32 I/O and 24 outputs, pins 1 and 2 are encoder tracks, 3 to 8 are
    // inputs, and the outputs run from 32 − 24 + 1 = 9 to 32.
    EXPECT_EQ(q.filter.GetOutputCount(), 32);
    EXPECT_EQ(q.filter.GetInputText(1), "Encoder Spur A");
    EXPECT_EQ(q.filter.GetInputText(2), "Encoder Spur B");
    for (int pin = 3; pin <= 8; ++pin) {
        EXPECT_EQ(q.filter.GetInputText(pin), "Eingang " + std::to_string(pin));
        EXPECT_FALSE(q.filter.IsOutput(pin));
    }
    for (int pin = 9; pin <= 32; ++pin)
        EXPECT_TRUE(q.filter.IsOutput(pin)) << pin;
    EXPECT_FALSE(q.filter.IsOutput(33));
    // The map offers only the free inputs, I/O3 to I/O8, after "not mapped".
    EXPECT_EQ(q.filter.GetParamProps(73).Choices,
              (std::vector<std::string>{"not mapped", "I/O3", "I/O4", "I/O5", "I/O6", "I/O7", "I/O8"}));
    EXPECT_EQ(q.filter.FormatPosition(17, 0), "I/O17");
}

TEST(PinPool, AbsoluteParallelEncoderTakesItsTracks)
{
    // 48 I/O with 16 outputs leaves inputs up to pin 32, and 1024 steps take tracks 1 to 10, so
    // the first free pin is 11.
    Io q({.maxIo = 48, .outputs = 16, .encoderCode = 1, .resolution = 1024, .virtualRange = 1024});
    EXPECT_EQ(q.filter.EncoderPins(), 10);
    EXPECT_EQ(q.filter.GetInputText(1), "Encoder Spur 1");
    EXPECT_EQ(q.filter.GetInputText(10), "Encoder Spur 10");
    EXPECT_EQ(q.filter.GetInputText(11), "Eingang 11");
    const auto choices = q.filter.GetParamProps(kParamOutputEnable).Choices;
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices[1], "I/O11");
    // "Output Enable" offers pins up to 16 only.
    EXPECT_EQ(choices.back(), "I/O16");
    // "Program Enable" runs to the last input pin, 48 − 16 = 32.
    EXPECT_EQ(q.filter.GetParamProps(kParamProgramEnable).Choices.back(), "I/O32");
}

TEST(PinPool, NoFreeInputPinsWhenEveryPinIsAnOutput)
{
    // All 24 pins are outputs, so only "not mapped" remains.
    Io q({.maxIo = 24, .outputs = 24});
    EXPECT_EQ(q.filter.GetParamProps(kParamProgramEnable).Choices, std::vector<std::string>{"not mapped"});
}

struct PinMapCase {
    uint8_t stored;
    const char* text;
};

class PinMapTextTest : public ::testing::TestWithParam<PinMapCase> {};

TEST_P(PinMapTextTest, ReadsAndWritesTheSameByte)
{
    Io q;
    // The stored byte is the pin number less one, and 255 means not mapped.
    q.filter.Image()->SetByte(test::kMapProgramStart, GetParam().stored);
    EXPECT_EQ(q.filter.GetParamText(kParamProgramStart), GetParam().text);
    // Overwriting the byte with 0x55 first proves that the expected byte comes from SetParamText.
    q.filter.Image()->SetByte(test::kMapProgramStart, 0x55);
    q.filter.SetParamText(kParamProgramStart, GetParam().text);
    EXPECT_EQ(q.filter.Image()->GetByte(test::kMapProgramStart), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Texts, PinMapTextTest,
                         ::testing::Values(PinMapCase{255, "not mapped"}, PinMapCase{0, "I/O1"}, PinMapCase{4, "I/O5"},
                                           PinMapCase{47, "I/O48"},
                                           // 254 names no pin; it keeps its byte through its text.
                                           PinMapCase{254, "I/O255"}));

TEST(PinMaps, TextsThatNameNoPinStoreNotMapped)
{
    Io q;
    // Zero, a missing or non-numeric number, a number too large for a byte, and a label text all
    // store 255.
    for (const char* text : {"I/O0", "I/O", "I/Ox", "I/O300", "Eingang"}) {
        q.filter.SetParamText(kParamProgramStart, text);
        EXPECT_EQ(q.filter.Image()->GetByte(test::kMapProgramStart), 255) << text;
    }
}

TEST(PinLabels, LaterFunctionsReplaceEarlierOnesOnASharedPin)
{
    Io q;
    q.filter.SetParamText(kParamProgramBit1 + 1, "I/O5");   // Programm 2
    q.filter.SetParamText(kParamProgramBit1 + 3, "I/O6");   // Programm 8
    // Pin 6 first maps Program 8 and then CountEnable, and its label follows the later one.
    q.filter.SetParamText(kParamCountEnable, "I/O6");
    q.filter.SetParamText(kParamPreset1, "I/O7");
    q.filter.GetParamProps(kParamOutputs);
    EXPECT_EQ(q.filter.GetInputText(5), "Mapped to Prog 2");
    EXPECT_EQ(q.filter.GetInputText(6), "Mapped to CountEnable ");
    // Only QARN 90 labels the preset pins.
    EXPECT_EQ(q.filter.GetInputText(7), "Eingang 7");

    // Preset byte 6 maps pin 7.
    Io<TQarn90Filter> q90({.typeCode = 29}, [](TEEROM& i) { i.SetByte(test::kMapPreset1, 6); });
    EXPECT_EQ(q90.filter.GetInputText(7), " Preset1 ");
    EXPECT_EQ(q90.filter.FormatPosition(9, 0), "I/O9");
}

TEST(PinLabels, ZelvoHundredHasNoInputLabelsAndOutCaptions)
{
    Io<TZelvo100Filter> z({.typeCode = 19, .encoderCode = 3});
    EXPECT_EQ(z.filter.GetInputText(5), "");
    EXPECT_EQ(z.filter.FormatPosition(9, 0), "Out 9");
}

TEST(PinFlags, FlagByteOfEachPin)
{
    // Program enable byte 4 maps pin 5; four angle-time outputs and dead time mode 4 shape the
    // output flags.
    Io q({.angleTimeOutputs = 4, .deadTimeMode = 4}, [](TEEROM& i) { i.SetByte(test::kMapProgramEnable, 4); });
    // Encoder track and mapped input.
    EXPECT_EQ(q.filter.OutputFlags(1), kPinFlagUsed);
    // Pin 5 is used by the map, and pin 6 stays a free input with no flag.
    EXPECT_EQ(q.filter.OutputFlags(5), kPinFlagUsed);
    EXPECT_EQ(q.filter.OutputFlags(6), 0);
    // The first four outputs take angle-time cams; on/off dead times need both columns.
    const uint8_t output = kPinFlagCams | kPinFlagDeadTimeOn | kPinFlagDeadTimeOff;
    EXPECT_EQ(q.filter.OutputFlags(9), output | kOutputFlagAngleTime);
    EXPECT_EQ(q.filter.OutputFlags(12), output | kOutputFlagAngleTime);
    // Pin 13 is the fifth output and has no angle-time flag; pin 33 lies past the 32 I/O.
    EXPECT_EQ(q.filter.OutputFlags(13), output);
    EXPECT_EQ(q.filter.OutputFlags(33), 0);

    // Mode 0 gives cams only, and mode 2 (bitwise) adds the on dead time.
    Io none({.deadTimeMode = 0});
    EXPECT_EQ(none.filter.OutputFlags(9), kPinFlagCams);
    Io bitwise({.deadTimeMode = 2});
    EXPECT_EQ(bitwise.filter.OutputFlags(9), kPinFlagCams | kPinFlagDeadTimeOn);
}

TEST(PinPool, CountsBeyondTheMasksAreFindingsAndBounded)
{
    // Two answers are scripted, but only one question is expected.
    TScriptedUserInteraction ui({Answer::Ok, Answer::Ignore});
    TQarn100Filter filter(64, 48);
    filter.SetUserInteraction(ui);
    filter.AttachImage(IoImage({.maxIo = 60, .outputs = 70}));
    // Both counts are bounded to 48, and a single question names both bad values.
    EXPECT_EQ(filter.MaxIo(), 48);
    EXPECT_EQ(filter.GetOutputCount(), 48);
    ASSERT_EQ(ui.Questions().size(), 1u);
    EXPECT_NE(ui.Questions()[0].find("Max I/O's (60)"), std::string::npos);
    EXPECT_NE(ui.Questions()[0].find("Outputs (70)"), std::string::npos);
    // Writing stays within the six mask bytes.
    filter.SetDirectionOf(48, 0);
    EXPECT_NO_THROW(filter.DetachImage());
    EXPECT_EQ(filter.Image()->GetByte(133), 0x7F);
    EXPECT_EQ(filter.Image()->GetByte(139), 0x7F);
    EXPECT_EQ(filter.Image()->GetByte(140), 0);
}

} // namespace
} // namespace kamdex
