// What each filter family answers about itself, and the one new-document entry that asks it.
#include "base/error.h"
#include "base/format.h"
#include "devices/device_filters.h"
#include "devices/io_texts.h"
#include "devices/io_values.h"
#include "devices/new_document.h"
#include "image/filter_factory.h"

#include "devices/device_fixture.h"

#include <gtest/gtest.h>

namespace kamdex::test {
namespace {

TEST(FamilyCapabilities, ByModel)
{
    // The single-module I/O-mapped models share one list of pin maps cleared with the device. QARN
    // 200's list adds 81 and 82 to it, and the other models clear none.
    const std::vector<int> single = {73, 74, 75, 76, 77, 78, 79, 80, 83, 84, 87, 88, 95, 97};
    const std::vector<int> qarn200 = {73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 87, 88, 95, 97};
    struct Case { const char* model; bool ioMapped; bool multiModule; std::vector<int> clearedMaps; };
    const Case cases[] = {
        {"QARN 24", false, false, {}},
        {"ZELVO 4", false, false, {}},
        {"ZELVO 80", false, false, {}},
        {"QARN 100", true, false, single},
        {"QARN 90", true, false, single},
        {"ZELVO 100", true, false, single},
        {"QARN 2000", true, true, {}},
        {"QARN 200", true, true, qarn200},
    };
    // The families must be registered before FilterFromType can build a filter for a model index.
    RegisterDeviceFilters();
    for (const Case& c : cases) {
        const auto filter = TFilterTool::FilterFromType(ModelIndex(c.model));
        EXPECT_EQ(filter->IsIoMapped(), c.ioMapped) << c.model;
        EXPECT_EQ(filter->IsMultiModule(), c.multiModule) << c.model;
        EXPECT_EQ(filter->PinMapsClearedWithDevice(), c.clearedMaps) << c.model;
    }
}

// NewDocumentImage chooses the builder from the filter. QARN 100 starts with unmapped
// program-start pins, and modules of 16 and 8 outputs give QARN 2000 24 outputs without asking any
// question.
TEST(NewDocumentEntry, PicksTheBuilderByTheFilter)
{
    // The I/O-mapped models come with their pin maps, the multi-module ones with their modules.
    TOpenedDocument io(NewDocumentImage(ModelIndex("QARN 100")));
    EXPECT_EQ(io->GetParamText(kParamProgramStart), "not mapped");
    EXPECT_EQ(NewDocumentChoices(ModelIndex("QARN 100"))->defaultOutputs, 16);
    TOpenedDocument modules(NewDocumentImage(ModelIndex("QARN 2000"), {}, {16, 8}));
    EXPECT_EQ(modules->GetOutputCount(), 24);
    EXPECT_TRUE(modules.ui.History().empty());
    // The others refuse modules with the text to show.
    for (const char* model : {"QARN 24", "ZELVO 80"}) {
        // A model that is not multi-module throws kNewModulesOfSingleModule with its name when
        // given modules.
        try {
            NewDocumentImage(ModelIndex(model), {}, {16});
            ADD_FAILURE() << model << " made a document with modules";
        } catch (const KamdexError& e) {
            EXPECT_EQ(e.what(), Sprintf(kNewModulesOfSingleModule, model));
        }
    }
    // ZELVO 80 offers 16 output-count choices and defaults to 16 outputs.
    const auto zelvo80 = NewDocumentChoices(ModelIndex("ZELVO 80"));
    ASSERT_TRUE(zelvo80);
    EXPECT_EQ(zelvo80->defaultOutputs, 16);
    EXPECT_EQ(zelvo80->outputCounts.size(), 16u);
}

} // namespace
} // namespace kamdex::test
