/*
 * Tests the zero-point offset arithmetic and the teach-in procedure that uses it. The first tests
 * call the pure functions: the new offset modulo the encoder range, turns that some models give as
 * an exponent, and the minimum software per device index. TeachInTest runs TZeroOffsetTeachIn on a
 * QueueFixture. Its simulated device decodes each telegram written to the serial port, logs which
 * request it was and answers from the fixture's public fields after answerDelay. TShownSteps
 * records what the dialog would show. Each test changes fields before Run and then checks the
 * logged requests, the written offset, the step icons and the final texts.
 */
#include "comm/parameter_table.h"
#include "comm/queue_fixture.h"
#include "comm/texts.h"
#include "comm/zero_offset.h"
#include "comm/zero_offset_teach_in.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>

namespace kamdex::test {
namespace {

TEST(ZeroOffsetTest, NewOffsetIsPositionPlusOffsetModuloTheRange)
{
    // The fields are 64-bit, so position plus offset cannot overflow before the modulo.
    struct Case { int64_t position, offset, resolution, turns; std::optional<int32_t> expected; };
    for (const Case c : {
             // (900 + 100) % 1000 = 0 and (900 + 300) % 1000 = 200; -40 becomes 960. The range is
             // resolution times turns, and it must be positive and below 2^31: 65536 × 32768 =
             // 2^31 is refused, while -1000 × -2 = 2000 is accepted and leaves 5.
             Case{900, 100, 1000, 1, 0},
             Case{900, 300, 1000, 1, 200},
             Case{10, -50, 1000, 1, 960},                   // never negative
             Case{2'000'000'000, 2'000'000'000, 1 << 30, 1, 4'000'000'000LL % (1 << 30)},  // no overflow
             Case{5, 0, 0, 1, std::nullopt},
             Case{5, 0, 1000, 0, std::nullopt},
             Case{5, 0, -1000, 1, std::nullopt},
             Case{5, 0, 65536, 32768, std::nullopt},        // 2^31 is one too many
             Case{5, 0, 65536, 32767, 5},
             Case{5, 0, -1000, -2, 5},                      // the product counts
         }) {
        EXPECT_EQ(NewZeroOffset(c.position, c.offset, c.resolution, c.turns), c.expected)
            << c.position << " " << c.offset << " " << c.resolution << " " << c.turns;
    }
}

TEST(ZeroOffsetTest, TurnsArePowersOfTwoForSomeModels)
{
    // Models 27, 28 and 29 take the value as an exponent: 2^4 = 16, and 2^0 = 1. Exponents above
    // 30 and negative ones give no result, while model 12 uses the value as it is.
    EXPECT_EQ(TurnsOf(27, 4), 16);
    EXPECT_EQ(TurnsOf(29, 0), 1);
    EXPECT_EQ(TurnsOf(28, 30), int64_t{1} << 30);
    EXPECT_EQ(TurnsOf(28, 31), std::nullopt);
    EXPECT_EQ(TurnsOf(27, -1), std::nullopt);
    EXPECT_EQ(TurnsOf(12, 4), 4);
    EXPECT_EQ(TurnsOf(12, 40), 40);
}

TEST(ZeroOffsetTest, MinimumSoftwareByDeviceIndex)
{
    struct Case { int index; int version; bool allowed; };
    // Index 6 needs version 32 and index 1 needs 41; indexes 31 and 39 accept any version; index 0
    // refuses 40.
    for (const Case c : {Case{6, 31, false}, Case{6, 32, true}, Case{12, 19, false}, Case{15, 20, true},
                         Case{13, 29, false}, Case{30, 30, true}, Case{31, 0, true}, Case{39, 0, true},
                         Case{1, 40, false}, Case{1, 41, true}, Case{0, 40, false}}) {
        EXPECT_EQ(TeachInAllowed(c.index, c.version), c.allowed) << c.index << " " << c.version;
    }
    // The two digit characters combine into one decimal version: '3', '1' gives 31.
    EXPECT_EQ(SoftwareVersion('3', '1'), 31);
    for (const int t : {2, 5, 7, 8, 9, 10, 11, 12})
        EXPECT_TRUE(HasNoZeroPointOffset(t)) << t;
    for (const int t : {0, 1, 3, 4, 6, 13})
        EXPECT_FALSE(HasNoZeroPointOffset(t)) << t;
}

// What the dialog would show.
struct TShownSteps : IZeroOffsetSteps {
    // Both arrays are indexed by step number through at(), so a step outside 0..4 throws. The
    // tests check steps 1 to 4.
    std::array<std::string, 5> steps;
    std::array<TStepIcon, 5> icons{};
    std::vector<std::string> results;
    bool finished = false;
    void ShowStep(int step, const std::string& text) override { steps.at(static_cast<size_t>(step)) = text; }
    void SetIcon(int step, TStepIcon icon) override { icons.at(static_cast<size_t>(step)) = icon; }
    void ShowResult(const std::string& first, const std::string& second) override
    {
        results = {first, second};
    }
    void Finished() override { finished = true; }
};

// The request codes Respond distinguishes; the parameter requests are the ones whose parameter
// number sits in byte 5.
constexpr uint8_t kGetType = 6, kGetConfigPara = 11, kGetDisplay = 15, kSetParameter = 33, kGetParameter = 69;

// A directly attached device that answers the teach-in's requests from its parameter values.
class TeachInTest : public QueueFixture {
protected:
    TeachInTest()
    {
        serial.device = [this](const std::vector<uint8_t>& bytes) { Respond(bytes); };
    }

    void Respond(const std::vector<uint8_t>& bytes)
    {
        // Anything shorter than four bytes or not starting with kTelegramStart gets no answer and
        // is not logged.
        if (bytes.size() < 4 || bytes[0] != kTelegramStart)
            return;
        const uint8_t code = bytes[3];
        // Parameter requests are logged as code × 1000 + parameter number; for example, the
        // teach-in write is 33000 + TeachinZeropoint. Every other request is logged as its bare
        // code.
        asked.push_back(code == kGetParameter || code == kSetParameter ? code * 1000 + bytes[5] : code);
        std::optional<std::vector<uint8_t>> args;
        switch (code) {
        case kGetType:
            // The type answer is the type code, the two version digits and a '0'.
            args = {typeCode, version[0], version[1], '0'};
            break;
        case kGetConfigPara:
            args = {0, encoderType, 0, 0, 0, 0};
            break;
        case kGetDisplay:
            // The position is sent low 16 bits high byte first, with bits 16..23 appended only
            // when needed. 70000 = 0x11170 gives 0x11, 0x70, 0x01.
            args = {0, 1, 0, 60, static_cast<uint8_t>(position >> 8), static_cast<uint8_t>(position)};
            if (position > 0xFFFF)
                args->push_back(static_cast<uint8_t>(position >> 16));
            break;
        case kGetParameter:
            // A parameter missing from values is never answered, which the failure cases use to
            // simulate silence.
            if (const auto it = values.find(bytes[5]); it != values.end()) {
                const auto v = static_cast<uint32_t>(it->second);
                // The answer echoes bytes 4 and 5, then a zero, then the value as 32 bits high
                // byte first.
                args = {bytes[4], bytes[5], 0, static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                        static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
            }
            break;
        case kSetParameter:
            // Resetting teachInResult leaves the teach-in request unanswered.
            if (bytes[5] == parameter::TeachinZeropoint && teachInResult)
                args = {bytes[4], bytes[5], *teachInResult};
            if (bytes[5] == parameter::ZeropointOffset) {
                // The written offset is decoded from bytes 6..9 and recorded even when writeResult
                // suppresses the answer.
                written = static_cast<int32_t>(uint32_t{bytes[6]} << 24 | uint32_t{bytes[7]} << 16
                                               | uint32_t{bytes[8]} << 8 | bytes[9]);
                if (writeResult)
                    args = {bytes[4], bytes[5], *writeResult};
            }
            break;
        default:
            break;
        }
        // silent mutes every answer, including the type request.
        if (args && !silent)
            serial.FeedAfter(answerDelay, TelegramBytes(0, code, *args));
    }

    void Run()
    {
        OpenDevice();
        // The bytes and requests from opening the device are dropped, so asked holds only the
        // teach-in's requests.
        serial.TakeWritten();
        asked.clear();          // the port's own probe
        teachIn.Run(0);
        // The loop is advanced far enough that every answer and timeout has happened before the
        // checks.
        loop.Advance(30000);
    }

public:
    uint8_t typeCode = 24;                 // QARN 24, device index 12
    std::array<uint8_t, 2> version = {'2', '1'};
    uint8_t encoderType = 1;
    // 1 answers the teach-in request as not taken, so the procedure goes on to compute the offset
    // itself.
    std::optional<uint8_t> teachInResult = 1;   // the device does not take its own teach-in
    std::optional<uint8_t> writeResult = 0;
    uint32_t position = 900;
    // With these values the range is 1000 × 1, from the scaled resolution.
    std::map<uint8_t, int32_t> values = {
        {parameter::ZeropointOffset, 100}, {18 /* NUMBER_OF_TURNS */, 1}, {19 /* SCALED_ENCODER_RES */, 1000},
        {17 /* RESOLUTION_PER_TURN */, 360}};
    bool silent = false;
    std::vector<int> asked;
    std::optional<int32_t> written;
    TShownSteps shown;
    TZeroOffsetTeachIn teachIn{queue, ui, shown};
};

TEST_F(TeachInTest, ComputesAndWritesTheOffsetWhenTheDeviceHasNoTeachInOfItsOwn)
{
    // With range 1000 and position 900, the new offset is (900 + 300) % 1000 = 200.
    values[parameter::ZeropointOffset] = 300;
    Run();
    EXPECT_EQ(written, 200);
    EXPECT_EQ(teachIn.Values().newOffset, 200);
    EXPECT_EQ(shown.steps[1], "QARN 24 V2.1");
    EXPECT_EQ(shown.steps[2], kTeachInStep2);
    EXPECT_EQ(shown.steps[3], kTeachInStep3);
    // Step 4 names the position read from the device, not the offset written.
    EXPECT_EQ(shown.steps[4], "Setze den physikalischen Offset auf 900");
    for (int step = 1; step <= 4; ++step)
        EXPECT_EQ(shown.icons[static_cast<size_t>(step)], TStepIcon::Done) << step;
    EXPECT_EQ(shown.results, (std::vector<std::string>{std::string(kTeachInDone), ""}));
    EXPECT_TRUE(shown.finished);
    EXPECT_FALSE(teachIn.Running());
}

TEST_F(TeachInTest, ADeviceThatTakesItsOwnTeachInIsAskedNothingMore)
{
    // 0 means the device took the teach-in, so the offset is neither read nor written.
    teachInResult = 0;
    Run();
    EXPECT_EQ(asked, (std::vector<int>{kGetType, kGetConfigPara, kSetParameter * 1000 + parameter::TeachinZeropoint}));
    EXPECT_EQ(shown.results.at(0), kTeachInDone);
    EXPECT_TRUE(shown.finished);
    EXPECT_FALSE(written);
}

TEST_F(TeachInTest, ModelsWithTurnsAsExponentAndTheResolutionPerTurnFallback)
{
    typeCode = 84;                     // device index 27: turns are a power of two
    version = {'3', '0'};
    // With index 27, the 4 is an exponent: 16 turns. The range is 360 × 16 = 5760, and the
    // position above 0xFFFF uses the third position byte: 70000 % 5760 = 880.
    values[18] = 4;
    values[19] = 0;                    // no scaled resolution: the resolution per turn counts
    values[parameter::ZeropointOffset] = 0;
    position = 70000;
    Run();
    EXPECT_EQ(teachIn.Values().turns, 16);
    EXPECT_EQ(teachIn.Values().resolution, 360);
    EXPECT_EQ(written, 70000 % (360 * 16));
}

struct FailureCase {
    const char* name;
    std::function<void(TeachInTest&)> arrange;
    int failedStep;
    std::vector<std::string> results;
    bool written;
};

class TeachInFailureTest : public TeachInTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TeachInFailureTest, EndsFailedAtItsStep)
{
    // The arrangement runs before Run, so it changes what the simulated device answers.
    GetParam().arrange(*this);
    Run();
    EXPECT_EQ(shown.icons.at(static_cast<size_t>(GetParam().failedStep)), TStepIcon::Failed);
    // No step after the failed one is started.
    for (int later = GetParam().failedStep + 1; later <= 4; ++later)
        EXPECT_EQ(shown.icons.at(static_cast<size_t>(later)), TStepIcon::None) << later;
    EXPECT_EQ(shown.results, GetParam().results);
    EXPECT_EQ(written.has_value(), GetParam().written);
    EXPECT_TRUE(shown.finished);
    EXPECT_FALSE(teachIn.Running());
}

// Type 7 (index 6) with version 31 is one below its minimum. A missing teach-in answer fails in
// step 1, a missing offset in step 2, and any invalid range or exponent in step 3 before anything
// is written. Answer codes 2 and 7, or silence, after the write fail in step 4 with the value
// already sent.
INSTANTIATE_TEST_SUITE_P(Procedure, TeachInFailureTest, ::testing::Values(
    FailureCase{"SilentDevice", [](TeachInTest& t) { t.silent = true; }, 1, {}, false},
    FailureCase{"TooOld", [](TeachInTest& t) { t.typeCode = 7; t.version = {'3', '1'}; }, 1,
                {std::string(kTeachInTooOld1), std::string(kTeachInTooOld2)}, false},
    FailureCase{"TeachInUnanswered", [](TeachInTest& t) { t.teachInResult.reset(); }, 1, {}, false},
    FailureCase{"OffsetUnanswered", [](TeachInTest& t) { t.values.erase(parameter::ZeropointOffset); }, 2, {}, false},
    FailureCase{"ZeroRange", [](TeachInTest& t) { t.values[19] = 0; t.values[17] = 0; }, 3, {}, false},
    FailureCase{"RangeBeyond32Bits", [](TeachInTest& t) { t.values[19] = 65536; t.values[18] = 32768; }, 3, {}, false},
    FailureCase{"ExponentTooLarge", [](TeachInTest& t) { t.typeCode = 84; t.version = {'3', '0'}; t.values[18] = 31; }, 3, {}, false},
    FailureCase{"WriteNotReleased", [](TeachInTest& t) { t.writeResult = 2; }, 4,
                {std::string(kTeachInNotReleased), ""}, true},
    FailureCase{"WriteRefused", [](TeachInTest& t) { t.writeResult = 7; }, 4,
                {std::string(kTeachInWriteFailed), ""}, true},
    FailureCase{"WriteUnanswered", [](TeachInTest& t) { t.writeResult.reset(); }, 4,
                {std::string(kTeachInWriteFailed), ""}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeachInTest, AnIncrementalEncoderIsToldAndEndsAtStepOne)
{
    // Encoder type 5 stops after the configuration request, with a message box instead of a result
    // text.
    encoderType = 5;
    Run();
    EXPECT_EQ(shown.icons[1], TStepIcon::Failed);
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{std::string(kTeachInIncremental)}));
    EXPECT_EQ(asked, (std::vector<int>{kGetType, kGetConfigPara}));
}

TEST_F(TeachInTest, VersionThirtyTwoOfIndexSixIsAccepted)
{
    // Version 32 is the lowest one index 6 accepts.
    typeCode = 7;
    version = {'3', '2'};
    teachInResult = 0;
    Run();
    EXPECT_EQ(shown.results.at(0), kTeachInDone);
}

} // namespace
} // namespace kamdex::test
