// Every compact model keeps what its model holds through image and back.
#include "base/format.h"
#include "base/text.h"
#include "image/param_values.h"

#include "device_fixture.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::ImageBytes;
using test::ModelText;
using test::NewImage;
using test::TOpenedDocument;

// One row per model. `deadTimeMode` is the index given to DeadTimeModeName. `nameLength` 0 makes
// Fill skip SetStoreNames and the output names. The three flags add angle-time cams, analog values
// and logic records. `outputs` 0 passes nullopt to NewImage.
struct RoundTripCase {
    const char* model;
    int deadTimeMode;
    int nameLength;         // 0: the model stores no names
    bool perOutputDirections;
    bool angleTime;
    bool analog;
    bool logic;
    int outputs = 0;        // 0: the model's default
};

// Lets gtest label each case by its model instead of printing the struct's bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.model;
}

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// A name of `length` characters with a character beyond ASCII.
std::string Name(int output, int length)
{
    std::string name = "Ausgang " + std::to_string(output) + " Förderband links oben und mehr";
    // Cut to `length` characters. With 16 the name ends in "Förder", so the ö lies inside the cut;
    // with 6 it is "Ausgan".
    return Utf8Left(name, static_cast<size_t>(length));
}

void Fill(TQarnFilter& f, const RoundTripCase& c)
{
    const auto positions = static_cast<int>(f.GetPositionRange());
    const int outputs = f.GetOutputs();
    const int last = f.ProgramCount() - 1;
    f.SetParamText(kParamDeadTimeMode, std::string(DeadTimeModeName(c.deadTimeMode)));
    if (c.angleTime)
        f.SetParamText(kParamAngleTimeOutputs, "16");
    if (c.analog)
        f.SetAnalogOutputCount(2);
    if (c.logic)
        f.SetLogicInputCount(16);
    if (c.nameLength > 0)
        f.SetStoreNames(true);
    f.SetDirectionOutputs(true);

    // Programs 0, 1 and the last one, each with outputs 1, 2 and the last output. With a range of
    // 1000, program 1 and output 2 get "3-8;500-999;". If the last program or output is 1 or 2,
    // the same text is simply written twice.
    for (const int p : {0, 1, last}) {
        f.SelectProgram(p);
        for (const int o : {1, 2, outputs}) {
            f.SelectOutput(o);
            f.SetCamText(Sprintf("%d-%d;%d-%d;", p + o, p + o + 5, positions / 2, positions - 1));
            if (c.angleTime && o == 1)
                f.AddCamToCurrentOutput(TCam(static_cast<uint32_t>(positions / 4), 250, kCamAngleTime));
        }
    }

    // Dead times of two outputs (or blocks), one of them with equal on and off values.
    const bool blockwise = c.deadTimeMode == 1 || c.deadTimeMode == 3;
    // In modes 1 and 3 the second dead time goes to output 9 instead of 2. Models with fewer
    // outputs skip it.
    const int second = blockwise ? 9 : 2;
    f.SelectProgram(0);
    f.SelectOutput(1);
    f.SetDeadTime(0, 12);
    f.SetDeadTime(1, 34);
    if (second <= outputs) {
        f.SelectOutput(second);
        f.SetDeadTime(0, 50);
        f.SetDeadTime(1, 50);
    }
    f.SelectProgram(1);
    f.SelectOutput(1);
    f.SetDeadTime(0, 7);
    f.SetDeadTime(1, 9);

    for (int o = 1; o <= 4 && c.nameLength > 0; ++o)
        f.SetOutputName(o, Name(o, o == 3 ? 6 : c.nameLength));

    if (c.perOutputDirections) {
        // Outputs 1 to 3 get directions 0, 1 and 2, and every later output gets 3. Models without
        // per-output directions get direction 2 once.
        for (int o = 1; o <= outputs; ++o)
            f.SetDirectionOf(o, o <= 3 ? o - 1 : 3);
    } else {
        f.SetDirection(2);
    }

    if (c.logic) {
        for (const auto& [text, program] : {std::pair{"A1 = E2 AND M3, Steigend, 20", 0},
                                            std::pair{"/A2 = E1 OR NOT S4, Beide, 100", 1},
                                            std::pair{"M3 = E5 AND E6", 0}}) {
            TLogicRecord record = TLogicRecord::CreateFromText(text);
            // The program is set after parsing, on the parsed record.
            record.Program = static_cast<uint16_t>(program);
            f.AddLogicRecord(record);
        }
    }

    if (c.analog) {
        f.SelectProgram(0);
        f.SetAnalogValues(1, {"0=5", "100=200"});
        f.SelectProgram(1);
        f.SetAnalogValues(2, {"7=8"});
    }
}

TEST_P(RoundTripTest, ModelSurvivesImageAndBack)
{
    const RoundTripCase& c = GetParam();
    TOpenedDocument doc(NewImage(c.model, {.outputs = c.outputs ? std::optional(c.outputs) : std::nullopt}));
    ASSERT_TRUE(doc.ui.History().empty());
    Fill(*doc, c);
    const TEEROM first = *doc->DetachImage();
    // The streamed message is evaluated only on failure, so front() is called only when there are
    // findings.
    EXPECT_TRUE(doc->Findings().empty()) << doc->Findings().front();
    // The usage display counts what was written.
    int written = doc->NamesCostRecords() && doc->GetStoreNames() ? TQarnBasisFilter::kNameRecords : 0;
    for (int r = 1; r <= doc->UsableRecords(); ++r)
        written += doc->IsRecordEmpty(r) ? 0 : 1;
    // The displayed usage must equal the name records plus each nonempty record.
    EXPECT_EQ(doc->UsedRecordCount(), written);
    const std::string model = ModelText(*doc);

    // It opens from a copy, so `first` stays intact for the byte comparison.
    TOpenedDocument back(std::make_unique<TEEROM>(first));
    // Opening a written image must not ask the user anything.
    EXPECT_TRUE(back.ui.History().empty()) << back.ui.History().front().text;
    EXPECT_EQ(ModelText(*back), model);
    // Writing the reopened model again must give exactly the same bytes.
    EXPECT_EQ(ImageBytes(*back->DetachImage()), ImageBytes(first));
}

INSTANTIATE_TEST_SUITE_P(CompactModels, RoundTripTest, ::testing::Values(
    RoundTripCase{"QARN 1", 4, 16, false, false, false, false},
    RoundTripCase{"QARN 7", 3, 16, false, false, false, false},
    RoundTripCase{"ZELVO 3 light", 2, 16, false, false, false, false},
    RoundTripCase{"QARN 9", 4, 16, false, false, false, false},
    RoundTripCase{"Multiturn", 4, 0, true, false, false, false},
    RoundTripCase{"QARN 9 MT", 1, 0, true, false, false, false},
    RoundTripCase{"QARN 24", 4, 30, true, true, true, true},
    RoundTripCase{"QARN 48", 3, 30, true, true, true, true},
    // Analog points are kept as outputs 49 and up, so these outputs have to stay free.
    RoundTripCase{"QARN 64", 2, 30, true, true, true, true, 48},
    RoundTripCase{"QARN 24 MT", 4, 30, true, false, false, true},
    RoundTripCase{"QARN 48 MT", 1, 30, true, false, false, true},
    RoundTripCase{"QARN 64 MT", 3, 30, true, false, false, true},
    RoundTripCase{"QARN IB", 4, 30, true, true, false, true},
    RoundTripCase{"QARN 32", 4, 30, false, false, false, false}));

} // namespace
} // namespace kamdex
