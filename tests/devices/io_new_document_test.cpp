// New documents of the I/O-mapped, ZELVO and multi-module models: each opens without findings
// through its filter and offers what the model allows.
#include "base/error.h"
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/io_new_document.h"
#include "devices/io_values.h"
#include "devices/qarn2000_filter.h"
#include "image/device_table.h"
#include "image/filter_factory.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

// Registers the device filters before TFilterTool chooses a filter for the image; any question the
// filter raises goes to ui.
std::unique_ptr<TQarnFilter> Open(std::unique_ptr<TEEROM> image, TScriptedUserInteraction& ui)
{
    RegisterDeviceFilters();
    return TFilterTool::FilterFromImage(std::move(image), ui);
}

struct NewCase {
    const char* model;
    const char* infoLine;
};

// Each case names a model by its device table name and gives the info line its new document must
// show.
class IoNewDocumentTest : public ::testing::TestWithParam<NewCase> {};

TEST_P(IoNewDocumentTest, OpensCleanlyAndSurvivesASave)
{
    // The model must be in the device table, because the optional index is dereferenced.
    const int index = *DeviceIndexByName(GetParam().model);
    TScriptedUserInteraction ui;
    auto filter = Open(NewDocumentImage(index), ui);
    // An empty history means that opening asked the user nothing.
    EXPECT_TRUE(ui.History().empty());
    EXPECT_EQ(filter->GetDeviceIndex(), index);
    EXPECT_EQ(filter->InfoLine(), GetParam().infoLine);
    std::vector<std::string> findings;
    filter->CheckPlausibility(findings);
    EXPECT_TRUE(findings.empty());
    // The cam text goes to the output numbered GetOutputCount(); the save in DetachImage must then
    // neither throw nor raise a question.
    filter->SelectOutput(filter->GetOutputCount());
    filter->SetCamText("1-2;");
    EXPECT_NO_THROW(filter->DetachImage());
    EXPECT_TRUE(ui.History().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Models, IoNewDocumentTest,
    ::testing::Values(NewCase{"QARN 100", "Q 100 V1.0 P:64 A:48 E:S 1024 bitwise"},
                      NewCase{"QARN 90", "Q 90 V1.0 P:64 A:48 E:S 1024 bitwise"},
                      NewCase{"ZELVO 100", "Z 100 V1.0 P:64 A:48 E:S 1024 bitwise"},
                      NewCase{"ZELVO 4", "Z 4 V1.0 P:64 A:64 E:S (1024x 1024) 1 bitwise"},
                      NewCase{"ZELVO 80", "Z 80 V1.0 P:64 A:16 E:A 1024 bitwise"},
                      NewCase{"QARN 2000", "Q 2000 V1.0 P:256 IO:32 E:S 1024 (2 modules)"},
                      NewCase{"QARN 200", "Q 200 V1.0 P:256 IO:32 E:S 1024 (2 modules)"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(IoNewDocument, QarnNinetyGetsItsTypeCode)
{
    const auto image = NewIoDocumentImage(*DeviceIndexByName("QARN 90"), {});
    // Byte 1 holds the type code and byte 6 the output count, at the same offsets FillIoHeader
    // uses.
    EXPECT_EQ(image->GetByte(1), 29);
    EXPECT_EQ(image->GetByte(6), 8);
}

TEST(IoNewDocument, ModulesWithTheirPins)
{
    TScriptedUserInteraction ui;
    // Three modules of 16, 16 and 8 pins: module 2 starts at row 16 + 16 + 1 = 33, and the total
    // output count of 40 equals the sum of the pins.
    auto filter = Open(NewIoDocumentImage(*DeviceIndexByName("Q 2000"), {.records = 1000}, {16, 16, 8}), ui);
    auto& q = dynamic_cast<TQarn2000Filter&>(*filter);
    ASSERT_EQ(q.Modules().size(), 3u);
    EXPECT_EQ(q.Modules()[2].firstRow, 33);
    EXPECT_EQ(q.Modules()[2].outputs, 8);
    EXPECT_EQ(q.Modules()[0].logicInputs, 8);
    EXPECT_EQ(q.Modules()[1].records, 1000);
    EXPECT_EQ(q.GetOutputCount(), 40);
    EXPECT_EQ(q.GetParamText(kParamProgramStart), "not mapped");
}

TEST(IoNewDocument, RefusesWhatTheModelDoesNotOffer)
{
    const int q100 = *DeviceIndexByName("QARN 100");
    const int q2000 = *DeviceIndexByName("QARN 2000");
    // Each call departs from the defaults in one option only, so each throw points to that option.
    EXPECT_THROW(NewIoDocumentImage(q100, {.records = 3000}), KamdexError);
    EXPECT_THROW(NewIoDocumentImage(q100, {.records = std::nullopt, .outputs = 49}), KamdexError);
    EXPECT_THROW(NewIoDocumentImage(q100, {}, {16}), KamdexError);
    EXPECT_THROW(NewIoDocumentImage(*DeviceIndexByName("QARN 90"), {.records = std::nullopt, .outputs = 16}),
                 KamdexError);
    EXPECT_THROW(NewIoDocumentImage(q2000, {}, {17}), KamdexError);
    EXPECT_THROW(NewIoDocumentImage(q2000, {}, std::vector<int>(17, 16)), KamdexError);
    EXPECT_THROW(NewIoDocumentImage(q2000, {.records = std::nullopt, .outputs = 8}), KamdexError);
    EXPECT_FALSE(HasIoNewDocument(*DeviceIndexByName("QARN 24")));
}

} // namespace
} // namespace kamdex
