#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/io_texts.h"
#include "devices/new_document.h"
#include "document/document_kind.h"
#include "image/device_table.h"
#include "image/filter_factory.h"

#include <gtest/gtest.h>

#include <utility>

namespace kamdex {
namespace {

// The layout a program window takes, and the track pins it offers, by the filter's own answers.
TEST(DocumentKind, FromTheFilterFamily)
{
    struct Case { const char* model; bool ioMapped; bool singleModuleIo; bool offersPins; };
    const Case cases[] = {
        {"QARN 24", false, false, false},
        {"ZELVO 4", false, false, false},
        {"QARN 100", true, true, true},
        {"ZELVO 100", true, true, true},
        {"QARN 2000", true, false, true},
        {"QARN 200", true, false, true},
    };
    RegisterDeviceFilters();
    for (const Case& c : cases) {
        TScriptedUserInteraction ui;
        const auto filter = TFilterTool::FilterFromImage(NewDocumentImage(*DeviceIndexByName(c.model)), ui);
        const TDocumentKind kind = KindOf(*filter);
        EXPECT_EQ(kind.ioMapped, c.ioMapped) << c.model;
        EXPECT_EQ(kind.singleModuleIo, c.singleModuleIo) << c.model;
        const auto choices = TrackPinChoices(*filter);
        ASSERT_FALSE(choices.empty()) << c.model;
        EXPECT_EQ(choices.front(), kTrackNotDefined) << c.model;
        EXPECT_EQ(choices.size() > 1, c.offersPins) << c.model;
    }
}

// A program window shows the documents of the supported models; the others can only be saved or
// downloaded.
TEST(DocumentKind, DisplayableDevices)
{
    const std::pair<int, bool> cases[] = {{-1, false}, {0, false}, {3, false}, {4, true},  {18, true}, {19, false},
                                          {21, true},  {25, false}, {26, true}, {39, true}, {40, false}};
    for (const auto& [index, displayable] : cases)
        EXPECT_EQ(IsDisplayableDevice(index), displayable) << index;
}

} // namespace
} // namespace kamdex
