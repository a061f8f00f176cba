/*
 * Checks how the filter factory turns an image's device type code into a filter: its class, its
 * program and output capacity, whether it keeps the image's bytes, and whether the user is told
 * that a standard filter is used. Each case builds a base-format image with only the type code
 * set, so byte 1 of the attached image must still hold that code. Further tests check the exact
 * message text, images whose bytes must come back unchanged, and a class that is registered for
 * one slot while the test runs.
 */
#include "base/error.h"
#include "base/scripted_user_interaction.h"
#include "image/filter_factory.h"
#include "image/texts.h"
#include "filter_test_image.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::BaseImage;

struct FactoryCase {
    int typeCode;
    const char* className;
    int programs;
    int outputs;
    bool keepsBytes;
    bool message;
};

class FilterFromImageTest : public ::testing::TestWithParam<FactoryCase> {};

TEST_P(FilterFromImageTest, PicksTheClassAndCapacityOfTheTypeCode)
{
    const auto& c = GetParam();
    // The single scripted Ok answers the standard-filter message that codes 33, 155 and 28 raise;
    // the other codes leave Messages empty.
    TScriptedUserInteraction ui({Answer::Ok});
    auto filter = TFilterTool::FilterFromImage(BaseImage({.typeCode = static_cast<uint8_t>(c.typeCode)}), ui);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->ClassName(), c.className);
    EXPECT_EQ(filter->ProgramCount(), c.programs);
    EXPECT_EQ(filter->OutputCapacity(), c.outputs);
    EXPECT_EQ(filter->KeepsImageBytes(), c.keepsBytes);
    EXPECT_EQ(ui.Messages().size(), c.message ? 1u : 0u);
    ASSERT_NE(filter->Image(), nullptr);
    EXPECT_EQ(filter->Image()->GetByte(1), c.typeCode);
}

// Codes with no class of their own fall back to TQarnFilter with 64 programs. Of these, only 33,
// 155 and 28 tell the user. Codes 29 and 24 keep the image bytes without a message, with output
// capacities of 48 and 32.
INSTANTIATE_TEST_SUITE_P(DeviceTable, FilterFromImageTest, ::testing::Values(
    FactoryCase{2, "TQarn2Filter", 16, 16, false, false},
    FactoryCase{16, "TQarn16Filter", 16, 16, false, false},
    FactoryCase{15, "TQarn17Filter", 16, 16, false, false},      // QARN 15 shares QARN 17's class
    FactoryCase{17, "TQarn17Filter", 16, 16, false, false},
    FactoryCase{11, "TZelvo1Filter", 16, 16, false, false},
    FactoryCase{12, "TZelvo2Filter", 16, 16, false, false},
    FactoryCase{0, "TQarnFilter", 64, 64, false, false},         // unknown type codes
    FactoryCase{3, "TQarnFilter", 64, 64, false, false},
    FactoryCase{200, "TQarnFilter", 64, 64, false, false},
    FactoryCase{34, "TQarnFilter", 64, 64, false, false},        // QARN 32 HS: not supported
    FactoryCase{33, "TQarnFilter", 64, 64, true, true},          // supported, no class of its own
    FactoryCase{155, "TQarnFilter", 64, 64, true, true},
    FactoryCase{28, "TQarnFilter", 64, 64, true, true},
    FactoryCase{29, "TQarnFilter", 64, 48, true, false},         // QARN 90: its class comes later
    FactoryCase{24, "TQarnFilter", 64, 32, true, false}));

TEST(FilterFactory, TheStandardFilterMessageNamesTheDevice)
{
    TScriptedUserInteraction ui;
    TFilterTool::FilterFromImage(BaseImage({.typeCode = 33}), ui);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0], "Erstellen eines Standard-Filters für unterstütztes Gerät\n\rGerät = QARN 32 4X \n\r"
                                "Modul = Filter \n\rKlasse  = TFilterTool \n\rMethode = FilterFromType \n\r");
    // FilterFromType takes a number of its own: 18 yields no filter and throws, while 36 gives an
    // output capacity of 48.
    EXPECT_THROW(TFilterTool::FilterFromType(18), KamdexError);
    EXPECT_EQ(TFilterTool::FilterFromType(36)->OutputCapacity(), 48);
}

TEST(FilterFactory, ImagesOfModelsWithoutTheirFilterKeepTheirBytes)
{
    // For codes 24, 33 and 34, bytes 32 to 199 are filled with a*7 truncated to a byte (for
    // example 32 gives 224). Any byte the filter rewrote on attach or detach would then show up in
    // the byte-by-byte compare.
    for (const uint8_t type : {uint8_t{24}, uint8_t{33}, uint8_t{34}}) {
        auto image = BaseImage({.typeCode = type});
        for (uint32_t a = 32; a < 200; ++a)
            image->SetByte(a, static_cast<uint8_t>(a * 7));
        const TEEROM original(*image);
        TScriptedUserInteraction ui;
        auto filter = TFilterTool::FilterFromImage(std::move(image), ui);
        EXPECT_TRUE(ui.Questions().empty()) << int(type);
        EXPECT_EQ(filter->UsedRecordCount(), 0);
        const TEEROM* back = filter->DetachImage();
        for (uint32_t a = 0; a < kImageBufferSize; ++a)
            ASSERT_EQ(back->GetByte(a), original.GetByte(a)) << int(type) << " at " << a;
        EXPECT_EQ(back->Size(), original.Size());
    }
}

TEST(FilterFactory, LaterLayersRegisterTheirClasses)
{
    struct TTestQarn24 : TQarnFilter {
        using TQarnFilter::TQarnFilter;
        std::string_view ClassName() const override { return "TTestQarn24"; }
    };
    // The Qarn24 slot must start empty. The test clears it again with nullptr at the end, so later
    // tests see the factory without this class.
    ASSERT_FALSE(IsFilterClassRegistered(FilterClass::Qarn24));
    RegisterFilterClass(FilterClass::Qarn24, [](int programs, int outputs) -> std::unique_ptr<TQarnFilter> {
        return std::make_unique<TTestQarn24>(programs, outputs);
    });
    const auto filter = TFilterTool::FilterFromType(12);
    EXPECT_EQ(filter->ClassName(), "TTestQarn24");
    EXPECT_EQ(filter->OutputCapacity(), 32);
    EXPECT_FALSE(filter->KeepsImageBytes());
    RegisterFilterClass(FilterClass::Qarn24, nullptr);
}

} // namespace
} // namespace kamdex
