// Images from files and devices are not trusted: whatever bytes an I/O-mapped or multi-module
// image holds, opening, checking, listing the parameters and saving stay inside the buffers and
// end in a model, a finding or a KamdexError (the sanitizers of the test build watch the rest).
#include "base/error.h"
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "devices/io_fixture.h"
#include "devices/io_texts.h"
#include "devices/device_filters.h"
#include "devices/qarn100_filter.h"
#include "image/config_params.h"
#include "image/filter_factory.h"
#include "support/bytes.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

// A user who keeps whatever can be kept.
class TAcceptingUser : public IUserInteraction {
public:
    void Message(const std::string&, MessageKind) override {}
    Answer Confirm(const std::string&, Buttons buttons) override
    {
        return buttons == Buttons::CancelIgnore ? Answer::Ignore : buttons == Buttons::OkAbort ? Answer::Ok : Answer::Yes;
    }
    void Beep() override {}
    void Status(const std::string&) override {}
};

std::unique_ptr<TEEROM> PatternImage(uint8_t typeCode, int modules, uint8_t seed)
{
    auto image = std::make_unique<TEEROM>();
    for (int m = 0; m < modules; ++m) {
        if (m > 0)
            image->AddModule(m);
        image->SelectModule(m);
        const std::vector<uint8_t> bytes = test::Pattern(kImageCapacity, static_cast<uint8_t>(seed + m));
        for (uint32_t a = 0; a < bytes.size(); ++a)
            image->SetByte(a, bytes[a]);
        image->SetByte(1, typeCode);
        // A time base the dead times can be converted with, so that the records are read.
        image->SetWord(typeCode == 20 || typeCode == 21 ? 64 : 48, 100);
        image->SetSize(kImageCapacity);
        image->SetRealUsedSize(kImageCapacity);
    }
    image->SelectModule(0);
    return image;
}

// An outputs item beyond the pins the device has is limited as the finding says, so the image
// written from the model opens without that finding again.
TEST(IoUntrustedImages, AnOutputCountBeyondTheDeviceIsLimitedAsTheFindingSays)
{
    TScriptedUserInteraction ui({Answer::Ok});
    TQarn100Filter filter{64, 48};
    filter.SetUserInteraction(ui);
    filter.AttachImage(test::IoImage({.maxIo = 20, .outputs = 24, .encoderCode = 3}));  // SSI: no pins
    ASSERT_EQ(ui.Questions().size(), 1u);
    EXPECT_NE(ui.Questions()[0].find(Sprintf(kCountBeyondLimit, ParamCaption(kParamOutputs), 24, 20)), std::string::npos)
        << ui.Questions()[0];
    EXPECT_EQ(filter.GetOutputs(), 20);

    const TEEROM saved(*filter.DetachImage());
    TScriptedUserInteraction again({Answer::Ok});
    TQarn100Filter reopened{64, 48};
    reopened.SetUserInteraction(again);
    reopened.AttachImage(std::make_unique<TEEROM>(saved));
    EXPECT_TRUE(again.Questions().empty()) << again.Questions()[0];
    EXPECT_EQ(reopened.GetOutputs(), 20);
}

TEST(IoUntrustedImages, PatternBytesNeverLeaveTheBuffers)
{
    RegisterDeviceFilters();
    TAcceptingUser user;
    int opened = 0;
    for (const uint8_t typeCode : {10, 29, 19, 14, 18, 20, 21}) {
        for (uint8_t seed = 1; seed <= 6; ++seed) {
            const int modules = typeCode == 20 || typeCode == 21 ? 1 + seed * 5 : 1;
            std::unique_ptr<TQarnFilter> filter;
            try {
                filter = TFilterTool::FilterFromImage(PatternImage(typeCode, modules, seed), user);
            } catch (const KamdexError&) {
                continue;   // refused while reading
            }
            ++opened;
            std::vector<std::string> findings;
            filter->CheckPlausibility(findings);
            for (const int id : filter->ParameterList()) {
                filter->GetParamProps(id);
                filter->GetParamText(id);
            }
            filter->InfoLine();
            for (int row = 0; row <= filter->OutputCapacity() + 1; ++row)
                filter->FormatPosition(row, 0);
            try {
                filter->DetachImage();
            } catch (const KamdexError&) {
            }
            EXPECT_LE(filter->UsedRecordCount(), 20 * kImageCapacity) << int(typeCode);
        }
    }
    EXPECT_GE(opened, 30);
}

} // namespace
} // namespace kamdex
