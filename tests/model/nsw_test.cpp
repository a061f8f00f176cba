/*
 * Tests of the editor model through TTestModel, built from a program count, an output capacity and
 * optionally a dead-time mode. They cover selection bounds, cam lists and the records they use,
 * dead times shared per block or per output with fallback to program 0, name and text storage,
 * directions, logic records, the rules for an empty output or program, and the ask-then-act
 * editing operations. Questions and messages go through a TScriptedUserInteraction that answers
 * from a queued list and records what was shown. OnUsageChanged, OnModifiedChanged and
 * OnDataChanged are counted through lambdas connected to them.
 */
#include "base/error.h"
#include "base/scripted_user_interaction.h"
#include "model/texts.h"
#include "model/test_model.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::TTestModel;

TEST(Model, NewModelAnswersTheModelDefaults)
{
    // Four programs of sixteen outputs; every other value checked here is a default set by the
    // constructor.
    TTestModel m(4, 16);
    EXPECT_EQ(m.GetPositionRange(), 100u);
    EXPECT_EQ(m.GetAngleTimeOutputCount(), 0);
    EXPECT_EQ(m.GetProgramCount(), 4);
    EXPECT_EQ(m.Language(), "Englisch");
    EXPECT_EQ(m.AxisCount(), 1);
    EXPECT_EQ(m.LogicRecordSize(), 8);
    EXPECT_EQ(m.ModuleGeometry(0), (std::array<uint16_t, 4>{16, 16, 32, 8}));
    EXPECT_EQ(m.CurrentProgram(), 0);
    EXPECT_EQ(m.CurrentOutput(), 1);
    EXPECT_FALSE(m.Modified());
    EXPECT_EQ(m.UsedRecordCount(), 0);
    // Used plus free gives 1000, as 8 used and 992 free below also show.
    EXPECT_EQ(m.FreeRecordCount(), 1000);
    // Zero programs, more than 512 programs and more than 512 outputs are refused with
    // KamdexError.
    EXPECT_THROW(TTestModel(0, 16), KamdexError);
    EXPECT_THROW(TTestModel(513, 16), KamdexError);
    EXPECT_THROW(TTestModel(1, 513), KamdexError);
}

TEST(Model, SelectionTakesOnlyProgramsAndOutputsThatExist)
{
    TTestModel m(4, 16);
    m.SelectProgram(3);
    m.SelectOutput(16);
    for (const int p : {4, 511, 512, -1})
        m.SelectProgram(p);
    for (const int o : {0, 17, -3, 600})
        m.SelectOutput(o);
    // Out-of-range selections are ignored, so the last valid choices, program 3 and output 16,
    // remain.
    EXPECT_EQ(m.CurrentProgram(), 3);
    EXPECT_EQ(m.CurrentOutput(), 16);
    EXPECT_EQ(m.OutputAt(4, 1), nullptr);
    EXPECT_EQ(m.OutputAt(0, 17), nullptr);
    EXPECT_EQ(m.OutputAt(-1, 1), nullptr);
    EXPECT_NE(m.OutputAt(3, 16), nullptr);
    // Tables indexed by output number answer nothing outside their range.
    EXPECT_EQ(m.GetOutputName(513), "");
    // A negative output number must be accepted without raising.
    m.SetOutputName(-4, "x");
    EXPECT_EQ(m.OutputKind(9999), 0);
    EXPECT_EQ(m.ModuleGeometry(40), (std::array<uint16_t, 4>{}));
    EXPECT_EQ(m.FindLogicRecord(70000, 1, 0, 0), nullptr);
}

TEST(ModelCams, CamTextGoesToOutputsOnlyAndCountsAsUsage)
{
    TTestModel m(2, 8);
    int usage = 0, modified = 0;
    m.OnUsageChanged.Connect([&] { ++usage; });
    m.OnModifiedChanged.Connect([&] { ++modified; });
    EXPECT_EQ(m.CurrentCamList(), nullptr);
    EXPECT_EQ(m.GetCamText(), "");
    m.SetCamText("10-20;30-40");
    // The text is kept in normalized form, each cam ending in ";".
    EXPECT_EQ(m.GetCamText(), "10-20;30-40;");
    EXPECT_TRUE(m.Modified());
    EXPECT_EQ(modified, 1);
    EXPECT_GE(usage, 1);
    // One record per cam: two cams, two records.
    EXPECT_EQ(m.UsedRecordCount(), 2);

    m.SetOutputKind(2, 0);      // an input
    m.SelectOutput(2);
    // Output 2 is an input now: cam text is refused, no output object is made, and reading gives
    // "".
    m.SetCamText("1-2");
    EXPECT_EQ(m.GetCamText(), "");
    EXPECT_EQ(m.Output(0, 2), nullptr);

    m.SelectOutput(3);
    m.AddCamToCurrentOutput(TCam(5, 6));
    m.SetAnalogValues(3, {"0=0", "10=100", "20=50"});
    EXPECT_EQ(m.AnalogValues(3).size(), 3u);
    // Output 3's one cam and three analog values add four records to output 1's two: 6.
    EXPECT_EQ(m.UsedRecordCount(), 6);
    m.SelectProgram(1);
    m.SetCamText("full");
    // "full" adds two cams in program 1, so 8 are used and 1000 − 8 = 992 are free.
    EXPECT_EQ(m.UsedRecordCount(), 8);
    EXPECT_EQ(m.FreeRecordCount(), 992);
    // Edits made on the list itself are counted too.
    m.CurrentCamList()->DeleteCam(m.CurrentCamList()->GetCam(0));
    // Deleting one of the two "full" cams through the list itself is counted: 8 − 1 = 7.
    EXPECT_EQ(m.UsedRecordCount(), 7);
}

TEST(Model, AProgramHasOutputsOnlyOnceOneIsUsed)
{
    TTestModel m(3, 16);
    m.SetDeadTimeBounds(0.0, 999.9);
    m.SelectProgram(0);
    m.SelectOutput(5);
    m.SetDeadTime(2, 7.0);
    // Reading never makes an output, and an unused program still knows its capacity.
    for (const int o : {0, 1, 5, 16, 17})
        EXPECT_EQ(m.Output(2, o), nullptr) << o;
    // Outputs are made only by writing: Program(2) exists and knows its capacity, yet
    // ProgramHasOutputs stays false, and program 7, beyond the count, has none.
    EXPECT_FALSE(m.ProgramHasOutputs(2));
    EXPECT_EQ(m.Program(2)->Capacity(), 16);
    EXPECT_TRUE(m.Program(2)->IsValidOutput(16));
    EXPECT_FALSE(m.ProgramHasOutputs(7));
    // An unused program shows program 0's dead times and takes no records of its own.
    m.SelectProgram(2);
    EXPECT_EQ(m.GetDeadTime(0), 7.0);
    EXPECT_TRUE(m.DeadTimeRangeViolations().empty());
    const int used = m.UsedRecordCount();

    // OutputAt makes only the output asked for; its neighbours 15 and 17 stay absent.
    TOutput* out = m.OutputAt(2, 16);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(m.ProgramHasOutputs(2));
    EXPECT_EQ(m.Output(2, 16), out);
    EXPECT_EQ(m.Output(2, 15), nullptr);
    EXPECT_EQ(m.Output(2, 17), nullptr);
    m.SelectOutput(16);
    m.SetDeadTime(2, 3.0);
    // A non-zero dead time of program 2's own takes one more record.
    EXPECT_EQ(m.UsedRecordCount(), used + 1);
}

TEST(ModelCams, OutputsMadeThroughTheirProgramReportUsageToo)
{
    TTestModel m(2, 8);
    int usage = 0;
    m.OnUsageChanged.Connect([&] { ++usage; });
    // An output made through Program(1) directly, not through the selection, still reports cam and
    // analog changes to the model's count and modified flag.
    TOutput* out = m.Program(1)->OutputAt(4);
    ASSERT_NE(out, nullptr);
    out->CamList().SetText("1-2;3-4");
    EXPECT_EQ(usage, 1);
    EXPECT_EQ(m.UsedRecordCount(), 2);
    out->SetAnalogValues({"1=2"});
    EXPECT_EQ(m.UsedRecordCount(), 3);
    EXPECT_TRUE(m.Modified());
}

TEST(ModelDeadTimes, BitwiseProgramsInheritProgramZero)
{
    // The third argument is the dead-time mode; in mode 2 a program other than 0 whose stored
    // value is DeadTimeMin reads program 0's value for that output.
    TTestModel m(4, 16, 2);
    m.SelectOutput(5);
    m.SetDeadTime(0, 12.5);
    m.SelectProgram(3);
    EXPECT_EQ(m.GetDeadTime(0), 12.5);
    EXPECT_EQ(m.GetDeadTime(1), 0.0);
    m.SetDeadTime(0, 12.5);                    // program 0's value: stored as DeadTimeMin
    // Program 3 stores 0.0 because 12.5 equals program 0's value, yet reading still yields 12.5 by
    // that fallback.
    EXPECT_EQ(m.StoredDeadTime(3, 5, 0), 0.0);
    EXPECT_EQ(m.GetDeadTime(0), 12.5);
    m.SetDeadTime(0, 7.0);
    EXPECT_EQ(m.StoredDeadTime(3, 5, 0), 7.0);
    EXPECT_EQ(m.GetDeadTime(0), 7.0);
    // Index 2 writes on and off together, both becoming 3.0.
    m.SetDeadTime(2, 3.0);                     // on, copied to off
    EXPECT_EQ(m.GetDeadTime(0), 3.0);
    EXPECT_EQ(m.GetDeadTime(1), 3.0);
    m.SelectOutput(6);
    // Output 6 has nothing in program 0 or 3, so it reads 0.0.
    EXPECT_EQ(m.GetDeadTime(0), 0.0);
}

TEST(ModelDeadTimes, BlockwiseOutputsShareOneObjectPerEight)
{
    // In mode 1 one stored object serves eight outputs: outputs 1 to 8 share object 1, 9 to 16
    // object 2.
    TTestModel m(2, 16, 1);
    m.SelectOutput(3);
    m.SetDeadTime(0, 4.0);
    // StoredDeadTime takes the object number: output 3's value lives in object 1, output 16's in
    // object 2.
    EXPECT_EQ(m.StoredDeadTime(0, 1, 0), 4.0);
    for (int o = 1; o <= 8; ++o) {
        m.SelectOutput(o);
        EXPECT_EQ(m.GetDeadTime(0), 4.0) << o;
    }
    m.SelectOutput(9);
    EXPECT_EQ(m.GetDeadTime(0), 0.0);
    m.SelectOutput(16);
    m.SetDeadTime(0, 9.0);
    EXPECT_EQ(m.StoredDeadTime(0, 2, 0), 9.0);
}

TEST(ModelDeadTimes, ValuesOutsideTheBoundsAreRefusedWithAMessage)
{
    TTestModel m(2, 8);
    TScriptedUserInteraction ui;
    m.SetUserInteraction(ui);
    m.SetDeadTime(0, 5.0);
    m.SetModified(false);
    int usage = 0;
    m.OnUsageChanged.Connect([&] { ++usage; });
    // Neither value passes the bounds: each is refused with a message showing it to one decimal,
    // nothing is stored, and neither Modified nor usage changes.
    m.SetDeadTime(0, 1000.0);
    m.SetDeadTime(1, -0.1);
    // NaN is refused too, giving a third message whose text is not checked.
    m.SetDeadTime(1, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(ui.Messages()[0], "ITC Range Violation, (1000.0)");
    EXPECT_EQ(ui.Messages()[1], "ITC Range Violation, (-0.1)");
    EXPECT_EQ(ui.Messages().size(), 3u);
    EXPECT_EQ(m.GetDeadTime(0), 5.0);
    EXPECT_EQ(m.GetDeadTime(1), 0.0);
    EXPECT_FALSE(m.Modified());
    EXPECT_EQ(usage, 0);
    // The upper bound itself is accepted.
    m.SetDeadTime(0, 999.9);
    EXPECT_EQ(m.GetDeadTime(0), 999.9);
}

struct IndexCase {
    int mode;
    int capacity;
    int output;
    int index;
};

TEST(ModelDeadTimes, DeadTimeIndexAndFirstOutput)
{
    // Within capacity the blockwise modes 1 and 3 map output o to (o − 1) / 8 + 1, so output 25 of
    // 32 goes to 4, and output 0 maps like output 1; in the listed mode 0, 2 and 4 cases the index
    // equals the output number; the 17 to 25 rows pin down numbers above the capacity.
    for (const auto& c : std::vector<IndexCase>{
             {1, 16, 0, 1}, {1, 16, 1, 1}, {1, 16, 8, 1}, {1, 16, 9, 2}, {1, 16, 16, 2}, {3, 32, 25, 4},
             {1, 16, 17, 10}, {1, 16, 24, 10}, {1, 16, 25, 11}, {2, 16, 13, 13}, {4, 16, 13, 13}, {0, 16, 7, 7}}) {
        TTestModel m(1, c.capacity, c.mode);
        EXPECT_EQ(m.DeadTimeIndex(c.output), c.index) << c.mode << " " << c.output;
    }
    TTestModel m(1, 16, 1);
    EXPECT_EQ(m.DeadTimeFirstOutput(1), 1);
    EXPECT_EQ(m.DeadTimeFirstOutput(2), 9);
    // Object 16 starts at output (16 − 1) × 8 + 1 = 121; the last two lines give their expected
    // values as the expressions they check.
    EXPECT_EQ(m.DeadTimeFirstOutput(16), 121);
    EXPECT_EQ(m.DeadTimeFirstOutput(17), (17 - 8) * (16 * 1) + 1);
    EXPECT_EQ(m.DeadTimeFirstOutput(40), (40 - 8) * (16 * 2) + 1);
}

struct RecordCountCase {
    const char* name;
    int mode;
    bool onOffInOne;
    double p0On, p0Off, p3On, p3Off;
    int expected;
};

class DeadTimeRecords : public ::testing::TestWithParam<RecordCountCase> {};

TEST_P(DeadTimeRecords, CountFollowsModeAndProgramZero)
{
    const auto& c = GetParam();
    // Only output 1 of programs 0 and 3 carries values, so the count comes from those two alone.
    TTestModel m(4, 8, c.mode);
    m.SetOnOffInOneRecord(c.onOffInOne);
    m.SelectOutput(1);
    m.SetDeadTime(0, c.p0On);
    m.SetDeadTime(1, c.p0Off);
    m.SelectProgram(3);
    // Program 3's values are stored as given (no inheritance on writing) to show the counting rule.
    m.OutputAt(3, 1)->SetDeadTimeOn(c.p3On);
    m.OutputAt(3, 1)->SetDeadTimeOff(c.p3Off);
    // Both counts agree because nothing else here uses records.
    EXPECT_EQ(m.DeadTimeRecordCount(), c.expected);
    EXPECT_EQ(m.UsedRecordCount(), c.expected);
}

// In modes up to 2 only the on value counts; a value counts when non-zero and, outside program 0,
// different from program 0's; with on and off in one record an output counts once if either
// counts. In "onoff_separate" program 0 gives 2 and program 3's off 3 ≠ 2 gives 1, total 3;
// "onoff_in_one" gives 1 + 1 = 2.
INSTANTIATE_TEST_SUITE_P(Modes, DeadTimeRecords, ::testing::Values(
    RecordCountCase{"none", 0, false, 1, 2, 3, 4, 0},
    RecordCountCase{"bitwise_on_only", 2, false, 1, 2, 0, 4, 1},
    RecordCountCase{"bitwise_same_as_p0", 2, false, 1, 0, 1, 0, 1},
    RecordCountCase{"bitwise_differs", 2, false, 1, 0, 2, 0, 2},
    RecordCountCase{"blockwise", 1, false, 0, 0, 2, 0, 1},
    RecordCountCase{"onoff_separate", 4, false, 1, 2, 1, 3, 3},
    RecordCountCase{"onoff_in_one", 4, true, 1, 2, 1, 3, 2},
    RecordCountCase{"onoff_in_one_same", 3, true, 1, 2, 1, 2, 1},
    RecordCountCase{"onoff_min_values", 3, false, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The count kept up to date edit by edit must equal a fresh count by the rule after any sequence
// of edits, mode changes and bound changes.
TEST(ModelDeadTimes, KeptCountEqualsAFreshCount)
{
    for (int mode = 0; mode <= 4; ++mode) {
        for (const bool inOne : {false, true}) {
            TTestModel m(5, 20, mode);
            m.SetOnOffInOneRecord(inOne);
            // A fixed linear congruential sequence, seeded per mode, makes the 400 steps the same
            // on every run; the mask keeps 15 bits.
            unsigned seed = 17u + static_cast<unsigned>(mode);
            const auto next = [&] { seed = seed * 1103515245u + 12345u; return (seed >> 16) & 0x7FFF; };
            for (int step = 0; step < 400; ++step) {
                m.SelectProgram(static_cast<int>(next() % 5));
                m.SelectOutput(static_cast<int>(next() % 20) + 1);
                const double value = static_cast<double>(next() % 3);
                // Steps 25, 75, 125 and so on clear the current output, steps 0, 97, 194 and so on
                // change the mode, and every other step writes 0, 1 or 2 to dead-time index 0, 1
                // or 2.
                if (step % 50 == 25)
                    m.ClearOutput();
                else if (step % 97 == 0)
                    m.SetDeadTimeMode(static_cast<int>(next() % 5));
                else
                    m.SetDeadTime(static_cast<int>(next() % 3), value);

                int fresh = 0;
                const int objects = m.DeadTimeIndex(m.OutputCapacity());
                const int currentMode = m.GetDeadTimeMode();
                for (int p = 0; p < 5; ++p) {
                    for (int a = 1; a <= objects; ++a) {
                        if (!m.Output(p, a) || currentMode == 0)
                            continue;
                        const double b = m.StoredDeadTime(p, a, 0), c = m.StoredDeadTime(p, a, 1);
                        const double e = m.StoredDeadTime(0, a, 0), d = m.StoredDeadTime(0, a, 1);
                        // The same rule as the parameterised cases, recomputed from the stored
                        // values of every existing object in every program; mode 0 counts nothing.
                        const bool on = b != 0.0 && (p == 0 || b != e);
                        const bool off = c != 0.0 && (p == 0 || c != d);
                        if (currentMode <= 2)
                            fresh += on;
                        else
                            fresh += inOne ? (on || off) : on + off;
                    }
                }
                // ASSERT stops at the first mismatch and names its mode and step.
                ASSERT_EQ(m.DeadTimeRecordCount(), fresh) << "mode " << mode << " step " << step;
            }
        }
    }
}

TEST(ModelNames, RecordsPerNameAndLimit)
{
    TTestModel m(1, 8);
    m.SetCountNames(true);
    int usage = 0;
    m.OnUsageChanged.Connect([&] { ++usage; });
    // The pairs fit ⌈(length + 1) / 7⌉ records for a non-empty name: 6 characters fit one record,
    // 7 and 13 need two, 14 needs three, and an empty name needs none.
    for (const auto& [length, records] : std::vector<std::pair<int, int>>{{0, 0}, {6, 1}, {7, 2}, {13, 2}, {14, 3}}) {
        m.SetOutputName(1, std::string(static_cast<size_t>(length), 'x'));
        EXPECT_EQ(m.NameRecordCount(), records) << length;
    }
    // While names are counted, each of the five renamings fires OnUsageChanged, including the one
    // to 13 characters that leaves the count at 2.
    EXPECT_EQ(usage, 5);
    // Names keep at most 32 characters, which need ⌈33 / 7⌉ = 5 records.
    m.SetOutputName(2, std::string(40, 'y'));
    EXPECT_EQ(m.GetOutputName(2).size(), 32u);
    m.SetOutputName(3, "ÄÖÜäöüß");       // seven characters, fourteen bytes
    // Records follow characters, not bytes: seven characters need 2, where fourteen would need 3.
    EXPECT_EQ(m.NameRecordsFor(m.GetOutputName(3)), 2);
    // 3 for output 1, 5 for output 2 and 2 for output 3.
    EXPECT_EQ(m.NameRecordCount(), 3 + 5 + 2);
    EXPECT_EQ(m.UsedRecordCount(), 10);
    m.SetCountNames(false);
    EXPECT_EQ(m.NameRecordCount(), 0);
    m.SetOutputName(1, "");
    EXPECT_EQ(usage, 7);                  // not counted: no usage change
    m.SetCountNames(true);
    // Counting again gives 5 + 2, because output 1's name is empty now.
    EXPECT_EQ(m.NameRecordCount(), 7);
    // Input texts keep at most 128 characters; input 256 is stored and 257 reads "".
    m.SetInputText(256, std::string(200, 'i'));
    EXPECT_EQ(m.GetInputText(256).size(), 128u);
    EXPECT_EQ(m.GetInputText(257), "");
}

TEST(ModelTexts, OutputTextsPerLanguage)
{
    TTestModel m(1, 8);
    m.SetOutputText(3, "Presse");
    m.SetLanguageName("Deutsch");
    // Texts are kept per language: under "Deutsch" output 3 has none until one is set, and
    // switching back shows the first text again.
    EXPECT_EQ(m.GetOutputText(3), "");
    m.SetOutputText(3, "Presse DE");
    m.SetLanguageName("Englisch");
    EXPECT_EQ(m.GetOutputText(3), "Presse");
    EXPECT_EQ(m.OutputTexts().size(), 2u);
    EXPECT_TRUE(m.Modified());
}

TEST(ModelDirections, CommonOrPerOutput)
{
    TTestModel m(1, 8);
    // By default one direction is shared by every output; direction mode 1 gives each output its
    // own, starting at 0, and the value 7, not a direction, is ignored.
    m.SetDirection(2);
    m.SelectOutput(4);
    EXPECT_EQ(m.GetDirection(), 2);
    m.SetDirectionMode(1);
    EXPECT_EQ(m.GetDirection(), 0);
    m.SetDirection(1);
    m.SetDirection(7);                    // not a direction
    EXPECT_EQ(m.GetDirection(), 1);
    m.SelectOutput(5);
    EXPECT_EQ(m.GetDirection(), 0);
    // Direction 3 is named "both"; a value without a name gives "".
    EXPECT_EQ(DirectionName(3), "both");
    EXPECT_EQ(DirectionName(4), "");
}

TEST(ModelLogic, OneRecordPerKeyEachCountingOne)
{
    TTestModel m(2, 8);
    int usage = 0;
    m.OnUsageChanged.Connect([&] { ++usage; });
    auto r = TLogicRecord::CreateFromText("A3 = E1 AND E2");
    r.Program = 1;
    // Each added record counts one used record and fires OnUsageChanged once; the parsed record
    // has program 0, so the second one is another key.
    EXPECT_TRUE(m.AddLogicRecord(r));
    EXPECT_TRUE(m.AddLogicRecord(TLogicRecord::CreateFromText("A3 = E1")));    // program 0: another key
    auto same = r;
    same.Delay = 5;
    // A record with an existing key is refused, and the stored one keeps delay 0.
    EXPECT_FALSE(m.AddLogicRecord(same));
    EXPECT_EQ(m.FindLogicRecord(1, 3, 0, 0)->Delay, 0);
    EXPECT_EQ(m.UsedRecordCount(), 2);
    EXPECT_EQ(usage, 2);
    // ReplaceLogicRecord overwrites the stored record with the same key.
    m.ReplaceLogicRecord(same);
    EXPECT_EQ(m.FindLogicRecord(1, 3, 0, 0)->Delay, 5);
    m.SelectProgram(1);
    m.SelectOutput(3);
    // The lookup uses the selected program and output; the first kind finds the "A3" record, the
    // second finds none.
    EXPECT_NE(m.FindLogicRecordForCurrent(0), nullptr);
    EXPECT_EQ(m.FindLogicRecordForCurrent(1), nullptr);
    EXPECT_TRUE(m.RemoveLogicRecord(r));
    // A second removal finds nothing to remove; one record is left.
    EXPECT_FALSE(m.RemoveLogicRecord(r));
    EXPECT_EQ(m.UsedRecordCount(), 1);
}

// A model with names stored, so that outputs can be empty.
class EmptyRules : public ::testing::Test {
protected:
    // With names stored, an output holding no cams, analog values, name, logic record of the
    // selected module or dead time of its own counts as empty.
    EmptyRules() { m.SetStoreNames(true); }
    TTestModel m{4, 8};
};

TEST_F(EmptyRules, EachContentMakesAnOutputNonEmpty)
{
    m.SelectProgram(2);
    EXPECT_TRUE(m.IsOutputEmpty(1));
    EXPECT_TRUE(m.IsProgramEmpty(2));
    m.SelectOutput(1);
    m.SetCamText("1-2");
    EXPECT_FALSE(m.IsOutputEmpty(1));
    m.SetCamText("");
    EXPECT_TRUE(m.IsOutputEmpty(1));
    m.SetAnalogValues(2, {"1=1"});
    EXPECT_FALSE(m.IsOutputEmpty(2));
    m.SetOutputName(3, "Name");
    EXPECT_FALSE(m.IsOutputEmpty(3));
    auto marker = TLogicRecord::CreateFromText("M4 = E1");
    marker.Program = 2;
    m.AddLogicRecord(marker);
    EXPECT_FALSE(m.IsOutputEmpty(4));
    m.SelectModule(1);
    // Only logic records of the selected module make an output non-empty.
    EXPECT_TRUE(m.IsOutputEmpty(4));      // the record belongs to module 0
    m.SelectModule(0);
    m.SelectOutput(5);
    // An off value alone makes output 5 non-empty.
    m.SetDeadTime(1, 2.0);
    EXPECT_FALSE(m.IsOutputEmpty(5));
    EXPECT_TRUE(m.IsOutputEmpty(6));
    EXPECT_FALSE(m.IsProgramEmpty(2));
    EXPECT_EQ(m.CurrentProgram(), 2);
    EXPECT_EQ(m.CurrentOutput(), 5);
    m.SetStoreNames(false);
    EXPECT_FALSE(m.IsOutputEmpty(6));     // without stored names nothing is empty
}

TEST_F(EmptyRules, AnInheritingOutputHasDefaultDeadTimes)
{
    m.SelectOutput(2);
    m.SetDeadTime(0, 10.0);               // program 0's default for output 2
    EXPECT_FALSE(m.IsOutputEmpty(2));     // program 0 differs from DeadTimeMin
    m.SelectProgram(1);
    m.SetDeadTime(0, 10.0);               // stored as DeadTimeMin: inherits
    ASSERT_NE(m.Output(1, 2), nullptr);
    // Program 1's output 2 exists but holds only DeadTimeMin, so it and its program count as
    // empty.
    EXPECT_TRUE(m.IsOutputEmpty(2));
    EXPECT_TRUE(m.IsProgramEmpty(1));
    m.SetDeadTime(0, 11.0);
    EXPECT_FALSE(m.IsOutputEmpty(2));
}

// Editing operations: the questions asked, what No changes (nothing) and what Yes does.
class Editing : public ::testing::Test {
protected:
    // Program 1 gets output 1 with cam 10-20 and dead time 3.0, and output 2 with two cams;
    // program 2 gets output 4 with cam 70-80; program 1, output 2 is selected last and is the
    // source of the output operations.
    Editing()
    {
        m.SetStoreNames(true);
        m.SetUserInteraction(ui);
        m.SelectProgram(1);
        m.SelectOutput(1);
        m.SetCamText("10-20");
        m.SetDeadTime(0, 3.0);
        m.SelectOutput(2);
        m.SetCamText("30-40;50-60");
        m.SelectProgram(2);
        m.SelectOutput(4);
        m.SetCamText("70-80");
        m.SelectProgram(1);
        m.SelectOutput(2);
    }

    // Gives "" for an output never made.
    std::string Cams(int program, int output)
    {
        const TOutput* out = m.Output(program, output);
        return out ? out->CamList().GetText() : "";
    }

    TTestModel m{4, 8};
    TScriptedUserInteraction ui;
};

TEST_F(Editing, CopyProgramAsksForAnOccupiedTargetAndSelectsTheSource)
{
    // The second argument is the target; answering No leaves program 2 unchanged.
    ui.Answers({Answer::No});
    EXPECT_FALSE(m.AskCopyProgram(1, 2, true));
    EXPECT_EQ(ui.Questions(), std::vector<std::string>{"Programm 2 ist nicht leer. Trotzdem kopieren?"});
    EXPECT_EQ(Cams(2, 4), "70-80;");
    EXPECT_EQ(Cams(2, 1), "");

    ui.Answers({Answer::Yes});
    int data = 0;
    m.OnDataChanged.Connect([&] { ++data; });
    // On Yes the target is cleared, the source is copied with its dead time and kept, and
    // OnDataChanged fires once.
    EXPECT_TRUE(m.AskCopyProgram(1, 2, true));
    EXPECT_EQ(Cams(2, 1), "10-20;");
    EXPECT_EQ(Cams(2, 2), "30-40;50-60;");
    EXPECT_EQ(Cams(2, 4), "");            // the target was cleared first
    EXPECT_EQ(Cams(1, 1), "10-20;");
    m.SelectProgram(2);
    m.SelectOutput(1);
    EXPECT_EQ(m.GetDeadTime(0), 3.0);
    EXPECT_EQ(data, 1);

    ui.Clear();
    // Program 3 is empty, so nothing is asked; with the last argument false the dead time 3.0 does
    // not arrive there, and program 1 stays selected.
    EXPECT_TRUE(m.AskCopyProgram(1, 3, false));   // empty target: no question
    EXPECT_TRUE(ui.Questions().empty());
    EXPECT_EQ(m.CurrentProgram(), 1);
    m.SelectProgram(3);
    m.SelectOutput(1);
    EXPECT_EQ(m.GetDeadTime(0), 0.0);
}

TEST_F(Editing, ProgramOperationsOntoThemselvesOrMissingProgramsDoNothing)
{
    // Copying or moving a program onto itself, moving to program 4 of four and deleting program 9
    // all return false without asking, though Yes answers are queued; CopyProgram onto itself
    // keeps the cams.
    ui.Answers({Answer::Yes, Answer::Yes, Answer::Yes});
    EXPECT_FALSE(m.AskCopyProgram(1, 1, true));
    EXPECT_FALSE(m.AskMoveProgram(1, 1, true));
    EXPECT_FALSE(m.AskMoveProgram(1, 4, true));
    EXPECT_FALSE(m.AskDeleteProgram(9));
    m.CopyProgram(1, 1, true);
    EXPECT_EQ(Cams(1, 2), "30-40;50-60;");
    EXPECT_TRUE(ui.Questions().empty());
}

TEST_F(Editing, MoveProgramEmptiesTheSource)
{
    ui.Answers({Answer::Yes});
    EXPECT_TRUE(m.AskMoveProgram(1, 2, false));
    EXPECT_EQ(Cams(2, 2), "30-40;50-60;");
    EXPECT_EQ(Cams(1, 2), "");
    EXPECT_EQ(Cams(1, 1), "");
    // Program 2 now holds the three moved cams; with the last argument false, program 1's dead
    // time went with the clearing and was not carried over.
    EXPECT_EQ(m.UsedRecordCount(), 3);       // the source's dead time went with its clearing
}

TEST_F(Editing, DeleteProgramAsksOnlyForAProgramWithContent)
{
    // Program 3 has no content: nothing is deleted and nothing asked.
    EXPECT_FALSE(m.AskDeleteProgram(3));
    EXPECT_TRUE(ui.Questions().empty());
    ui.Answers({Answer::No, Answer::Yes});
    EXPECT_FALSE(m.AskDeleteProgram(2));
    EXPECT_EQ(Cams(2, 4), "70-80;");
    EXPECT_TRUE(m.AskDeleteProgram(2));
    EXPECT_EQ(ui.Questions()[1], "Wollen Sie wirklich Programm 2 löschen?");
    EXPECT_EQ(Cams(2, 4), "");
    // The selection stays at program 1, output 2.
    EXPECT_EQ(m.CurrentProgram(), 1);
    EXPECT_EQ(m.CurrentOutput(), 2);
}

TEST_F(Editing, CopyOutputWithNameAndDeadTimes)
{
    m.SetOutputName(2, "Zwei");
    // Target 1/1 has cams and dead times: occupied.
    ui.Answers({Answer::No});
    // Arguments are target program, target output, whether the name goes too, and whether dead
    // times go too; output 1 of program 1 has a cam and a dead time.
    EXPECT_FALSE(m.AskCopyOutput(1, 1, true, true));
    EXPECT_EQ(ui.Questions(), std::vector<std::string>{"AUsgang 1 ist nicht leer! Trotzdem kopieren?"});
    EXPECT_EQ(Cams(1, 1), "10-20;");

    ui.Answers({Answer::Yes});
    // The copy works across programs, the name follows the output number, and the selection moves
    // to the target.
    EXPECT_TRUE(m.AskCopyOutput(3, 5, true, true));     // empty target: no question
    EXPECT_EQ(ui.Questions().size(), 1u);
    EXPECT_EQ(Cams(3, 5), "30-40;50-60;");
    EXPECT_EQ(m.GetOutputName(5), "Zwei");
    EXPECT_EQ(m.CurrentProgram(), 3);
    EXPECT_EQ(m.CurrentOutput(), 5);
    EXPECT_EQ(Cams(1, 2), "30-40;50-60;");
}

TEST_F(Editing, OccupiedTargetDependsOnTheChosenOptions)
{
    m.SetOutputName(6, "Sechs");
    EXPECT_TRUE(m.AskCopyOutput(1, 6, false, false));   // only a name there, and names are not copied
    EXPECT_TRUE(ui.Questions().empty());
    EXPECT_EQ(m.GetOutputName(6), "Sechs");

    // With names copied, a target holding only a name is occupied; no answer is queued, and the
    // call returns false, leaving the name and cams as they were.
    m.SelectOutput(2);
    m.SetOutputName(7, "Sieben");
    EXPECT_FALSE(m.AskCopyOutput(1, 7, true, false));   // the safe answer is No
    EXPECT_EQ(ui.Questions().back(), "AUsgang 7 ist nicht leer! Trotzdem kopieren?");
    EXPECT_EQ(m.GetOutputName(7), "Sieben");
    EXPECT_EQ(Cams(1, 7), "");

    m.SelectProgram(2);
    m.SelectOutput(3);
    m.SetDeadTime(1, 4.0);
    m.SelectProgram(1);
    m.SelectOutput(2);
    // Program 2, output 3 holds only an off dead time, so it is occupied only when dead times are
    // copied.
    EXPECT_FALSE(m.AskCopyOutput(2, 3, false, true));
    EXPECT_EQ(ui.Questions().size(), 2u);
    m.SelectProgram(1);
    m.SelectOutput(2);
    EXPECT_TRUE(m.AskCopyOutput(2, 3, false, false));
    EXPECT_EQ(ui.Questions().size(), 2u);
    // The selection is program 2, output 3 now, and its own off value 4.0 survived the copy
    // without dead times.
    EXPECT_EQ(m.GetDeadTime(1), 4.0);
}

TEST_F(Editing, MoveOutputClearsTheSource)
{
    m.SetOutputName(2, "Zwei");
    ui.Answers({Answer::Yes});
    // The move asks with its own wording, then brings cams and name to output 1 and clears them
    // from output 2.
    EXPECT_TRUE(m.AskMoveOutput(1, 1, true, true));
    EXPECT_EQ(ui.Questions(), std::vector<std::string>{"Ausgang 1 ist nicht leer! Trotzdem verschieben? "});
    EXPECT_EQ(Cams(1, 1), "30-40;50-60;");
    EXPECT_EQ(Cams(1, 2), "");
    EXPECT_EQ(m.GetOutputName(1), "Zwei");
    EXPECT_EQ(m.GetOutputName(2), "");
    EXPECT_EQ(m.CurrentOutput(), 1);
    // Output 1's dead time 3.0 was replaced by output 2's none.
    EXPECT_EQ(m.GetDeadTime(0), 0.0);     // output 2 had none
}

TEST_F(Editing, MoveOutputOntoItselfOrAnInputKeepsIt)
{
    m.SetOutputName(2, "Zwei");
    ui.Answers({Answer::Yes, Answer::Yes});
    // Moving onto itself returns false, asks nothing and changes nothing.
    EXPECT_FALSE(m.AskMoveOutput(1, 2, true, true));
    EXPECT_EQ(Cams(1, 2), "30-40;50-60;");
    EXPECT_EQ(m.GetOutputName(2), "Zwei");
    m.SetOutputKind(8, 0);
    // Onto an input the move is refused with a message instead of a question.
    EXPECT_FALSE(m.AskMoveOutput(1, 8, true, true));
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"CAM on Input not allowed"});
    EXPECT_EQ(Cams(1, 2), "30-40;50-60;");
    EXPECT_TRUE(ui.Questions().empty());
}

TEST_F(Editing, DeleteOutputAsksUnlessEmpty)
{
    ui.Answers({Answer::No, Answer::Yes});
    // The current output is program 1, output 2.
    EXPECT_FALSE(m.AskDeleteOutput());
    EXPECT_EQ(ui.Questions().back(), "Wollen Sie wirklich AUsgang 2 löschen?");
    EXPECT_EQ(Cams(1, 2), "30-40;50-60;");
    EXPECT_TRUE(m.AskDeleteOutput());
    EXPECT_EQ(Cams(1, 2), "");
    m.SelectOutput(7);
    // Output 7 is empty, so it is deleted without a question.
    EXPECT_TRUE(m.AskDeleteOutput());
    EXPECT_EQ(ui.Questions().size(), 2u);
}

TEST_F(Editing, FullCamOnlyOnYesAndOnOutputs)
{
    m.SelectOutput(6);
    // No and Cancel both refuse; only Yes sets the full cam, which with range 100 is the two cams
    // 0-50 and 50-0.
    ui.Answers({Answer::No, Answer::Cancel, Answer::Yes});
    EXPECT_FALSE(m.AskFullCam());
    EXPECT_FALSE(m.AskFullCam());
    EXPECT_EQ(Cams(1, 6), "");
    EXPECT_TRUE(m.AskFullCam());
    EXPECT_EQ(Cams(1, 6), "0-50;50-0;");
    EXPECT_EQ(ui.History()[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(ui.Questions()[0], "Wollen Sie wirklich eine volle Nocke auf Ausgang 6 setzen?");
    m.SetOutputKind(7, 0);
    m.SelectOutput(7);
    ui.Answers({Answer::Yes});
    // On an input even Yes sets nothing: false, and no output is made.
    EXPECT_FALSE(m.AskFullCam());
    EXPECT_EQ(m.Output(1, 7), nullptr);
}

TEST_F(Editing, CamOperationTakesTheDialogsList)
{
    // CamOperationInput hands out a copy of the current list with the output number, position
    // range and free records; edits to that copy reach the model only through ApplyCamOperation.
    auto input = m.CamOperationInput();
    EXPECT_EQ(input.output, 2);
    EXPECT_EQ(input.positionRange, 100u);
    EXPECT_EQ(input.freeRecords, m.FreeRecordCount());
    EXPECT_EQ(input.cams.GetText(), "30-40;50-60;");
    input.cams.SetText("1-2");
    int usage = 0;
    m.OnUsageChanged.Connect([&] { ++usage; });
    EXPECT_TRUE(m.ApplyCamOperation(input.cams));
    EXPECT_EQ(Cams(1, 2), "1-2;");
    EXPECT_GE(usage, 1);

    m.SetOutputKind(3, 0);
    m.SelectOutput(3);
    const auto onInput = m.CamOperationInput();
    EXPECT_FALSE(onInput.isOutput);
    // Applying onto an input is refused with a message and makes no output.
    EXPECT_FALSE(m.ApplyCamOperation(input.cams));
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"CAM on Input not allowed"});
    EXPECT_EQ(m.Output(1, 3), nullptr);
}

TEST_F(Editing, ClearAllEmptiesEverything)
{
    m.SetCountNames(true);
    m.SetOutputName(2, "Zwei");
    m.AddLogicRecord(TLogicRecord::CreateFromText("A1 = E1"));
    m.SetDirectionMode(1);
    m.SetModified(false);
    // ClearAll empties cams, names, logic and dead-time records, resets the direction to 3 and
    // marks the model modified.
    m.ClearAll();
    EXPECT_EQ(m.UsedRecordCount(), 0);
    EXPECT_EQ(m.LogicRecordCount(), 0);
    EXPECT_EQ(m.NameRecordCount(), 0);
    EXPECT_EQ(m.DeadTimeRecordCount(), 0);
    EXPECT_EQ(m.GetOutputName(2), "");
    EXPECT_EQ(Cams(1, 2), "");
    EXPECT_EQ(m.GetDirection(), 3);
    EXPECT_TRUE(m.Modified());
}

} // namespace
} // namespace kamdex
