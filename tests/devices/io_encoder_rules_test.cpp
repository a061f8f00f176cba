// Which parameters the I/O-mapped models offer for each encoder type.
#include "devices/io_values.h"
#include "image/config_params.h"
#include "image/param_values.h"

#include "devices/device_fixture.h"

#include <gtest/gtest.h>

namespace kamdex::test {
namespace {

// QARN 100: an encoder that reports its own position (DSI too) has a zero shift and a virtual
// resolution; QARN 200: the display factor belongs to the single-turn absolute and the incremental
// encoders, the pre-divider to the incremental ones.
TEST(IoEncoderRules, OfferedParametersByEncoderType)
{
    struct Case { const char* model; int type; int id; bool available; };
    const Case cases[] = {
        {"QARN 100", kEncoderDsi, kParamZeroOffset, true},
        {"QARN 100", kEncoderSsiMultiturn, kParamVirtualResolution, true},
        {"QARN 100", kEncoderTimer, kParamZeroOffset, false},
        {"QARN 100", kEncoderIncremental24V, kParamVirtualResolution, false},
        {"QARN 100", kEncoderPll, kParamVirtualCountRange, true},
        {"QARN 100", kEncoderTimer16M, kParamVirtualCountRange, false},
        {"QARN 200", kEncoderSsiSingleturn, kParamDisplayFactor, true},
        {"QARN 200", kEncoderSsiMultiturn, kParamDisplayFactor, false},
        {"QARN 200", kEncoderIncremental422, kParamPreDivider, true},
        {"QARN 200", kEncoderTimer, kParamPreDivider, false},
    };
    for (const Case& c : cases) {
        TOpenedDocument doc(NewImage(c.model));
        doc->SetParamText(kParamEncoderType, std::string(EncoderTypeName(c.type)));
        ASSERT_EQ(doc->GetEncoderType(), c.type) << c.model << " " << c.type;
        EXPECT_EQ(doc->GetParamProps(c.id).Available, c.available) << c.model << " " << c.type << " " << c.id;
    }
}

} // namespace
} // namespace kamdex::test
