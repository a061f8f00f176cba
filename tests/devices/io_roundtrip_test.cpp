// Every model of the I/O-mapped and multi-module families, opened through the factory, filled
// with data within its limits, turned into an image and read back: the model survives, and a
// second image is byte-identical to the first.
#include "base/error.h"
#include "devices/device_filters.h"
#include "devices/io_fixture.h"
#include "image/filter_factory.h"

#include <gtest/gtest.h>

#include <functional>

namespace kamdex {
namespace {

// Builds a complete image by hand, since this model is not built from IoImage. The record area,
// from 96 to 96 + 8 * 500 = 4096, is filled with 0xFF.
std::unique_ptr<TEEROM> Zelvo4Image()
{
    auto image = std::make_unique<TEEROM>();
    image->SetByte(1, 14);
    image->SetWord(4, 2048);
    image->SetByte(7, 32);
    image->SetWord(8, 500);
    image->SetWord(10, 512);
    image->SetByte(12, 3);          // SSI singleturn
    image->SetByte(13, 2);          // bitwise
    image->SetByte(18, 0x44);       // per-output directions, names
    image->SetWord(25, 512);
    image->SetByte(57, 2);          // four turns
    for (uint32_t a = 32; a < 48; ++a)
        image->SetByte(a, 0xFF);
    for (uint32_t a = 96; a < 96 + 8 * 500; ++a)
        image->SetByte(a, 0xFF);
    image->SetSize(96 + 8 * 500);
    // The used size is set equal to the full size, so every record slot is read.
    image->SetRealUsedSize(image->Size());
    return image;
}

// Fills the 2000 bytes from 32 to 2031 with 0xFF, inside an image of size 2048.
std::unique_ptr<TEEROM> Zelvo80Image()
{
    auto image = std::make_unique<TEEROM>();
    image->SetByte(1, 18);
    image->SetWord(4, 1024);        // absolute parallel, 1024 positions
    image->SetByte(7, 32);
    image->SetWord(8, 500);
    image->SetByte(13, 2);
    for (uint32_t a = 32; a < 32 + 4 * 500; ++a)
        image->SetByte(a, 0xFF);
    image->SetSize(2048);
    image->SetRealUsedSize(image->Size());
    return image;
}

std::unique_ptr<TEEROM> MultiModuleImage(uint8_t typeCode)
{
    test::TMultiImageLayout layout;
    layout.typeCode = typeCode;
    // The two modules differ in pins, logic inputs, marks and dead-time mode, so each module is
    // written from its own layout.
    layout.modules = {test::TModuleLayout{.pins = 16, .outputs = 8, .logicInputs = 4, .marks = 4},
                    test::TModuleLayout{.pins = 8, .outputs = 8, .deadTimeMode = 3}};
    return test::MultiImage(layout);
}

struct ModelCase {
    const char* model;
    std::function<std::unique_ptr<TEEROM>()> image;
    // The Zelvo80 case sets this to 16; its own test below shows that output 17 cannot be written.
    int lastRow = 0;            // the last row a record can name; 0: every row
};

class IoRoundTripTest : public ::testing::TestWithParam<ModelCase> {
protected:
    // The factory can build models only after they are registered, which is done once for the
    // suite.
    static void SetUpTestSuite() { RegisterDeviceFilters(); }
};

// Picks the first three output rows, then the highest output row above them. For example, if rows
// 1..16 are all outputs and lastRow is 16, it returns 1, 2, 3, 16.
std::vector<int> OutputRows(TQarnBasisFilter& f, int lastRow)
{
    const int last = lastRow ? lastRow : f.GetOutputCount();
    std::vector<int> rows;
    for (int o = 1; o <= last && rows.size() < 3; ++o)
        if (f.IsOutput(o))
            rows.push_back(o);
    // The downward scan stops above rows.back(), so no row repeats; if no output lies above it,
    // the list keeps three rows.
    if (rows.size() == 3)       // the last output row of the model too
        for (int o = last; o > rows.back(); --o)
            if (f.IsOutput(o)) {
                rows.push_back(o);
                break;
            }
    return rows;
}

TEST_P(IoRoundTripTest, ModelSurvivesAndTheImageIsStable)
{
    TScriptedUserInteraction ui;
    auto filter = TFilterTool::FilterFromImage(GetParam().image(), ui);
    // An empty history means the freshly built image raised no question or message while being
    // read.
    ASSERT_TRUE(ui.History().empty()) << ui.History()[0].text;
    const std::vector<int> rows = OutputRows(*filter, GetParam().lastRow);
    ASSERT_GE(rows.size(), 3u);
    const bool deadTimes = filter->GetDeadTimeMode() != 0;
    for (const int row : rows) {
        // Programs 0 and 2 get different cams and dead times, so any mix-up between programs shows
        // on reading back.
        for (const int program : {0, 2}) {
            filter->SelectProgram(program);
            filter->SelectOutput(row);
            filter->SetCamText(program == 0 ? "10-20;30-40;" : "500-600;");
            if (deadTimes)
                filter->SetDeadTime(0, program == 0 ? 1.0 : 7.0);
        }
        filter->SetOutputName(row, "Out " + std::to_string(row));
        if (filter->DirectionMode() == 1)
            filter->SetDirectionOf(row, row % 4);
    }
    const TEEROM first(*filter->DetachImage());
    ASSERT_TRUE(ui.History().empty()) << ui.History()[0].text;

    // The same interaction is reused, so its still-empty history covers writing and reading
    // together.
    auto again = TFilterTool::FilterFromImage(std::make_unique<TEEROM>(first), ui);
    ASSERT_TRUE(ui.History().empty()) << ui.History()[0].text;
    EXPECT_EQ(again->ClassName(), filter->ClassName());
    for (const int row : rows) {
        for (const int program : {0, 2}) {
            again->SelectProgram(program);
            again->SelectOutput(row);
            EXPECT_EQ(again->GetCamText(), program == 0 ? "10-20;30-40;" : "500-600;") << row;
            if (deadTimes) {
                EXPECT_DOUBLE_EQ(again->GetDeadTime(0), program == 0 ? 1.0 : 7.0) << row;
            }
        }
        // Names are compared only on models that store them.
        if (again->GetStoreNames()) {
            EXPECT_EQ(again->GetOutputName(row), "Out " + std::to_string(row));
        }
        if (again->DirectionMode() == 1) {
            EXPECT_EQ(again->DirectionOf(row), row % 4);
        }
    }
    TEEROM second(*again->DetachImage());
    TEEROM expected(first);
    ASSERT_EQ(second.ModuleCount(), expected.ModuleCount());
    // Modules are compared one by one, since Size and GetByte apply to the selected module.
    for (int m = 0; m < expected.ModuleCount(); ++m) {
        expected.SelectModule(m);
        second.SelectModule(m);
        ASSERT_EQ(second.Size(), expected.Size());
        for (uint32_t a = 0; a < expected.Size(); ++a)
            ASSERT_EQ(second.GetByte(a), expected.GetByte(a)) << "module " << m << " address " << a;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, IoRoundTripTest,
    ::testing::Values(ModelCase{"Qarn100", [] { return test::IoImage({}); }},
                      ModelCase{"Qarn90", [] { return test::IoImage({.typeCode = 29, .deadTimeBase = 1000}); }},
                      ModelCase{"Zelvo100", [] { return test::IoImage({.typeCode = 19, .maxIo = 24, .deadTimeMode = 1}); }},
                      ModelCase{"Zelvo4", Zelvo4Image}, ModelCase{"Zelvo80", Zelvo80Image, 16},
                      ModelCase{"Qarn2000", [] { return MultiModuleImage(20); }},
                      ModelCase{"Qarn200", [] { return MultiModuleImage(21); }}),
    [](const auto& info) { return std::string(info.param.model); });

TEST(Zelvo80, ProgramsAndOutputsTheBaseRecordCannotHoldFailTheWrite)
{
    RegisterDeviceFilters();
    TScriptedUserInteraction ui;
    // Program 16 and output 17 each exceed what the base record holds.
    for (const auto& [program, output] : {std::pair{16, 1}, std::pair{0, 17}}) {
        auto filter = TFilterTool::FilterFromImage(Zelvo80Image(), ui);
        filter->SelectProgram(program);
        filter->SelectOutput(output);
        filter->SetCamText("1-2;");
        const TEEROM before(*filter->Image());
        EXPECT_THROW(filter->DetachImage(), KamdexError);
        // The failed write leaves the first record's bytes untouched, and saving to a file fails
        // as well.
        EXPECT_EQ(filter->Image()->GetByte(33), before.GetByte(33));
        EXPECT_FALSE(filter->SaveToFile("/nonexistent/never", true));
    }
}

TEST(IoFactory, EveryModelGetsItsFilterWithItsCapacity)
{
    RegisterDeviceFilters();
    const std::vector<std::tuple<int, const char*, int, int>> rows = {
        {37, "TQarn100Filter", 64, 48},  {36, "TQarn90Filter", 64, 48},    {39, "TZelvo100Filter", 64, 48},
        {34, "TZelvo4Filter", 64, 64},   {38, "TZelvo80Filter", 64, 32},   {31, "TQarn2000Filter", 256, 256},
        {32, "TQarn200Filter", 256, 256}};
    // Each factory index must give its class with its program count and output capacity.
    for (const auto& [index, name, programs, outputs] : rows) {
        const auto filter = TFilterTool::FilterFromType(index);
        EXPECT_EQ(filter->ClassName(), name);
        EXPECT_EQ(filter->ProgramCount(), programs);
        EXPECT_EQ(filter->OutputCapacity(), outputs);
    }
}

} // namespace
} // namespace kamdex
