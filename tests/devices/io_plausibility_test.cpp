// The plausibility check of the single-module I/O-mapped models, its dialogs, the write it
// guards, and reconfiguration through the wizard interface.
#include "base/error.h"
#include "base/format.h"
#include "devices/io_fixture.h"
#include "devices/io_texts.h"
#include "devices/io_values.h"
#include "devices/qarn100_filter.h"

#include <gtest/gtest.h>

#include <functional>

namespace kamdex {
namespace {

using test::IoImage;
using test::TIoImageLayout;

// Wraps one model's filter together with a scripted user interaction. The type defaults to
// TQarn100Filter, so tests of other models name their filter type explicitly.
template <typename Filter = TQarn100Filter>
struct Io {
    explicit Io(TIoImageLayout layout = {}, std::vector<Answer> answers = {})
    {
        // The interaction is installed before the image is attached, so anything reported while
        // reading goes to the script.
        filter.SetUserInteraction(ui);
        filter.AttachImage(IoImage(layout));
        // Answers are queued only after attaching, so they are used by later dialogs such as the
        // one DetachImage opens before writing.
        ui.Answers(std::move(answers));
    }
    // Uses the overload that only collects findings into a list and shows no dialog, unlike
    // CheckPlausibility(true) further down.
    std::vector<std::string> Findings()
    {
        std::vector<std::string> findings;
        filter.CheckPlausibility(findings);
        return findings;
    }

    TScriptedUserInteraction ui;
    // 64 and 48 match the program count and output capacity the factory test below expects of
    // TQarn100Filter.
    Filter filter{64, 48};
};

TEST(Plausibility, TooManyOutputsForThePinsLeftByTheEncoder)
{
    // The fixture has 32 pins, and the encoder takes 2 of them, which leaves 30. So 31 outputs is
    // one too many, and the message names both numbers.
    Io q({.outputs = 31});
    EXPECT_EQ(q.Findings(), std::vector<std::string>{"Nicht genügend E/As verfügbar(31). Verringern Sie die Anzahl der "
                                                     "Ausgänge auf 30!"});
    Io fits({.outputs = 30});
    EXPECT_TRUE(fits.Findings().empty());
}

TEST(Plausibility, PllNeedsItsInitiator)
{
    // Encoder code 11 is reported as a PLL encoder, which is refused until a pin is mapped to the
    // PLL initiator.
    Io q({.encoderCode = 11});
    EXPECT_EQ(q.Findings(), std::vector<std::string>{"PLL Encoder needs PLL Initiator to be mapped"});
    q.filter.SetParamText(kParamPllInitiator, "I/O4");
    EXPECT_TRUE(q.Findings().empty());
}

TEST(Plausibility, MapsSharingAPinAreListedTogether)
{
    Io q;
    q.filter.SetParamText(kParamProgramStart, "I/O5");
    // The program-bit parameters are consecutive, so kParamProgramBit1 + 1 is reported under the
    // label "Programm 2".
    q.filter.SetParamText(kParamProgramBit1 + 1, "I/O5");     // Programm 2
    EXPECT_EQ(q.Findings(), (std::vector<std::string>{"Program Start Mapping nutzt I/O5 Pin.",
                                                      "   Programm 2 nutzt den gleichen I/O Pin."}));

    // Three on one pin, one alone, a pair elsewhere: each group once, in the order of the list.
    q.filter.SetParamText(kParamProgramEnable, "I/O6");
    // I/O7 is used only once, so it forms no group and produces no finding.
    q.filter.SetParamText(kParamProgramBit1, "I/O7");
    q.filter.SetParamText(kParamOutputEnable, "I/O5");
    q.filter.SetParamText(kParamPreset2, "I/O6");
    // Groups come in parameter-list order, not pin order: I/O6 is reported before I/O5 because
    // Program Enable comes first. Each later user of a pin is indented under the first.
    EXPECT_EQ(q.Findings(), (std::vector<std::string>{"Program Enable Mapping nutzt I/O6 Pin.",
                                                      "   Preset 2 nutzt den gleichen I/O Pin.",
                                                      "Program Start Mapping nutzt I/O5 Pin.",
                                                      "   Programm 2 nutzt den gleichen I/O Pin.",
                                                      "   Output Enable nutzt den gleichen I/O Pin."}));
}

TEST(Plausibility, MapOnAPinThatHoldsData)
{
    Io q;
    q.filter.SetParamText(kParamCountEnable, "I/O12");
    EXPECT_TRUE(q.Findings().empty());
    // Cam data on output 12 in any program (program 5 here) turns the mapping on I/O12 into a
    // conflict.
    q.filter.SelectProgram(5);
    q.filter.SelectOutput(12);
    q.filter.SetCamText("1-2;");
    EXPECT_EQ(q.Findings(), std::vector<std::string>{"Mapping-Eintrag Count Enable wird bereits als Ausgang 12 genutzt."});
}

TEST(Plausibility, EncoderSimulation)
{
    Io q;
    TEEROM& image = *q.filter.Image();
    // With simulation on, the top two of the 32 pins carry the encoder signal, so pin 31 collides.
    q.filter.SetParamText(kParamPreset1, "I/O31");       // pin 31 >= 32 - 2
    // Bytes 148 and 149 are set equal, which gives the finding that tracks A and B share a
    // mapping.
    image.SetByte(148, 9);
    image.SetByte(149, 9);
    // 100 lies outside both 1..99 and 0..99, so the two range findings appear.
    image.SetWord(150, 100);
    image.SetWord(152, 100);
    image.SetWord(154, 100);
    EXPECT_EQ(q.Findings(), (std::vector<std::string>{"Preset 1 Map use Encoder Signal Pin.",
                                                      "Encoder Simulation Spur A hat das gleiche Mapping wie Spur B",
                                                      "Inkremente zwischen A und B müssen im Bereich 1..99  liegen.",
                                                      "Inkrementaloffset muss i Bereich 0..99 liegen."}));
    // With word 150 at 0, every finding clears, including Preset 1's clash on pin 31.
    image.SetWord(150, 0);      // simulation off
    EXPECT_TRUE(q.Findings().empty());
}

TEST(Plausibility, ReportShowsTheFindingsOrThatThereAreNone)
{
    Io q;
    // Returns true with no findings, and then still shows a single "no errors" message.
    EXPECT_TRUE(q.filter.CheckPlausibility(true));
    EXPECT_EQ(q.ui.Messages(), std::vector<std::string>{"Keine Fehler gefunden"});
    // The output count is changed through the parameter text here, not through the image layout.
    q.filter.SetParamText(kParamOutputs, "31");
    // Clearing ensures that only the second check's dialog is counted.
    q.ui.Clear();
    EXPECT_FALSE(q.filter.CheckPlausibility(true));
    ASSERT_EQ(q.ui.Messages().size(), 1u);
    // The findings are shown as one information message, and no question is asked.
    EXPECT_EQ(q.ui.Messages()[0], Sprintf(kNotEnoughIos, 31, 30));
    EXPECT_TRUE(q.ui.Questions().empty());
}

TEST(Plausibility, WritingAsksCancelOrIgnore)
{
    // Cancel is the only scripted answer, and it is consumed by the dialog that DetachImage opens.
    Io cancel({.outputs = 31}, {Answer::Cancel});
    cancel.filter.SelectOutput(20);
    cancel.filter.SetCamText("1-2;");
    // This copy is taken before the write attempt, so the loop below can prove the attached image
    // kept its first 1000 bytes.
    const TEEROM before(*cancel.filter.Image());
    try {
        cancel.filter.DetachImage();
        FAIL() << "written";
    } catch (const KamdexError& e) {
        EXPECT_STREQ(e.what(), "Data inconsistent");
    }
    ASSERT_EQ(cancel.ui.History().size(), 1u);
    // The write dialog offers exactly Cancel and Ignore.
    EXPECT_EQ(cancel.ui.History()[0].buttons, Buttons::CancelIgnore);
    for (uint32_t a = 0; a < 1000; ++a)
        ASSERT_EQ(cancel.filter.Image()->GetByte(a), before.GetByte(a)) << a;

    Io ignore({.outputs = 31}, {Answer::Ignore});
    ignore.filter.SelectOutput(20);
    ignore.filter.SetCamText("1-2;");
    EXPECT_NO_THROW(ignore.filter.DetachImage());
    // Choosing Ignore writes anyway. Byte 1 of the first record holds output 20 as pin minus one,
    // which is 19.
    EXPECT_EQ(ignore.filter.Image()->GetByte(test::kIoRecordStart + 1), 19);
}

TEST(Plausibility, ZelvoHundredAlwaysPasses)
{
    // The same outputs and encoder that fail the QARN 100 checks give no findings on this model.
    Io<TZelvo100Filter> z({.typeCode = 19, .outputs = 32, .encoderCode = 11});
    EXPECT_TRUE(z.Findings().empty());
    EXPECT_TRUE(z.filter.CheckPlausibility(true));
}

// A wizard that answers from a script and changes the outputs when confirmed.
class TScriptedWizard : public IConfigWizard {
public:
    explicit TScriptedWizard(bool confirm) : confirm_(confirm) {}
    // Records each model it is asked about, so tests can tell whether it was reached at all. When
    // confirmed, it changes the outputs to 16 so the change can be observed.
    bool Run(ConfigWizardModel model, TQarnBasisFilter& filter) override
    {
        models.push_back(model);
        if (confirm_)
            filter.SetParamText(kParamOutputs, "16");
        return confirm_;
    }
    std::vector<ConfigWizardModel> models;

private:
    bool confirm_;
};

TEST(Reconfiguration, RefusedWhileTheModelHoldsData)
{
    struct Case {
        std::function<void(TQarn100Filter&)> fill;
    };
    // One case for each kind of data that blocks reconfiguration: cams, dead times, names and
    // logic records.
    const std::vector<Case> cases = {
        {[](TQarn100Filter& f) { f.SelectOutput(20); f.SetCamText("1-2;"); }},
        {[](TQarn100Filter& f) { f.SelectOutput(20); f.SetDeadTime(0, 1.0); }},
        {[](TQarn100Filter& f) { f.SetOutputName(3, "x"); }},
        {[](TQarn100Filter& f) {
            TLogicRecord r = TLogicRecord::Create(16);
            r.Number = 2;
            r.Operands[0] = {kOperandInput, 1};
            f.AddLogicRecord(r);
        }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A fresh fixture for each case keeps one case's data from blocking the next.
        Io q;
        TScriptedWizard wizard(true);
        q.filter.SetConfigWizard(&wizard);
        cases[i].fill(q.filter);
        EXPECT_FALSE(q.filter.ExecuteConfigWizard()) << i;
        // An empty list proves the refusal happens before the wizard runs.
        EXPECT_TRUE(wizard.models.empty()) << i;
        EXPECT_EQ(q.ui.Messages(), std::vector<std::string>{std::string(kReconfigurationRefusedGerman)}) << i;
    }
    Io<TZelvo100Filter> z({.typeCode = 19});
    z.filter.SetOutputName(3, "x");
    EXPECT_FALSE(z.filter.ExecuteConfigWizard());
    // This model refuses with an English text, whereas the QARN 100 uses the German constant.
    EXPECT_EQ(z.ui.Messages(), std::vector<std::string>{"Reconfiguration only possible if no data is programmed"});
}

TEST(Reconfiguration, RunsTheModelsWizardAndTellsTheOwner)
{
    Io<TQarn90Filter> q({.typeCode = 29});
    int changed = 0;
    q.filter.OnConfigurationChanged.Connect([&changed] { ++changed; });
    TScriptedWizard cancelled(false);
    q.filter.SetConfigWizard(&cancelled);
    // A declined wizard returns false and does not signal a configuration change.
    EXPECT_FALSE(q.filter.ExecuteConfigWizard());
    EXPECT_EQ(changed, 0);
    TScriptedWizard confirmed(true);
    q.filter.SetConfigWizard(&confirmed);
    EXPECT_TRUE(q.filter.ExecuteConfigWizard());
    EXPECT_EQ(confirmed.models, std::vector<ConfigWizardModel>{ConfigWizardModel::Qarn90});
    EXPECT_EQ(changed, 1);
    // The 16 comes from TScriptedWizard::Run, which confirms that the wizard's edits are kept.
    EXPECT_EQ(q.filter.GetOutputs(), 16);
}

} // namespace
} // namespace kamdex
