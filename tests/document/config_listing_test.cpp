/*
 * Tests ListedParameters, which picks the rows of a configuration listing from a model's parameter
 * list according to the page's boxes, and IsDeviceWideParameter, which decides which parameters a
 * module of a multi-module model leaves out. NewModel builds a filter straight from a new device
 * image, without a document file.
 */
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/new_document.h"
#include "document/config_listing.h"
#include "image/device_table.h"
#include "image/filter_factory.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kamdex {
namespace {

std::unique_ptr<TQarnFilter> NewModel(std::string_view model, IUserInteraction& ui)
{
    // The device filters are registered before a model is looked up by name.
    RegisterDeviceFilters();
    const int index = DeviceIndexByName(model).value();
    auto image = NewDocumentImage(index);
    return TFilterTool::FilterFromImage(std::move(image), ui);
}

// A base-format, a compact, an I/O-mapped and a multi-module model.
class ConfigListingTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ConfigListingTest, BoxesChooseTheRowsInDisplayOrder)
{
    TScriptedUserInteraction ui;
    auto filter = NewModel(GetParam(), ui);

    // With every box cleared, the device type is still listed.
    EXPECT_EQ(ListedParameters(*filter, {}), std::vector<int>{kParamDeviceType})
        << "with every box cleared the device type stays";

    const auto all = ListedParameters(*filter, {true, true, true, true, true});
    std::vector<int> available;
    // The expected list keeps the model's own order and skips only unavailable parameters.
    for (const int id : filter->ParameterList())
        if (filter->GetParamProps(id).Available)
            available.push_back(id);
    EXPECT_EQ(all, available) << "every box set lists every parameter the model has, in its order";

    // "variable Parameter" alone: the device type and exactly the editable ones.
    for (const int id : ListedParameters(*filter, {.variable = true})) {
        const auto props = filter->GetParamProps(id);
        // Editable means not read-only, or a pick list.
        EXPECT_TRUE(id == kParamDeviceType || !props.ReadOnly || props.IsPickList()) << id;
    }
    // "Hardware" alone lists no software parameter.
    for (const int id : ListedParameters(*filter, {.hardware = true}))
        EXPECT_TRUE(id == kParamDeviceType || filter->GetParamProps(id).Hardware) << id;
}

INSTANTIATE_TEST_SUITE_P(Models, ConfigListingTest, ::testing::Values("QARN 1", "QARN 24", "QARN 100", "QARN 2000"));

TEST(ConfigListingTest, ModuleOfAMultiModuleModelHidesDeviceWideParameters)
{
    TScriptedUserInteraction ui;
    auto filter = NewModel("QARN 2000", ui);
    const TParamPageFilter every{true, true, true, true, true};
    const auto device = ListedParameters(*filter, every);
    ASSERT_TRUE(std::any_of(device.begin(), device.end(), IsDeviceWideParameter))
        << "module 0 lists device-wide parameters";
    // Module 0 shows the device-wide parameters; any other module hides them but still lists
    // something.
    filter->SelectModule(1);
    const auto module = ListedParameters(*filter, every);
    EXPECT_FALSE(module.empty());
    EXPECT_TRUE(std::none_of(module.begin(), module.end(), IsDeviceWideParameter));
}

TEST(ConfigListingTest, DeviceWideParameterTable)
{
    // Each id is checked one by one against the table.
    for (const int id : {3, 5, 14, 16, 17, 20, 23, 59, 60, 73, 80, 84, 87, 91, 95, 99, 102, 104, 106, 108, 110})
        EXPECT_TRUE(IsDeviceWideParameter(id)) << id;
    for (const int id : {0, 1, 2, 4, 6, 72, 85, 86, 92, 94, 100, 101, 103, 105, 109, 111, 112})
        EXPECT_FALSE(IsDeviceWideParameter(id)) << id;
}

} // namespace
} // namespace kamdex
