/*
 * Checks the configuration parameter tables and the rules for their values. It covers captions by
 * id and back, the display order and plain decimal number parsing. It also checks the range
 * messages for typed values and which parameters a page lists for its ticked boxes. The name and
 * index lists for encoder types, dead-time modes, languages, turn directions, mappings and time
 * bases are checked last.
 */
#include "base/error.h"
#include "image/config_params.h"
#include "image/param_values.h"
#include "image/texts.h"

#include <gtest/gtest.h>

#include <set>

namespace kamdex {
namespace {

TEST(ConfigParamCaptions, AreExactAndFoundOnlyExactly)
{
    // Captions keep their trailing blank or tab, and a lookup must match them with it.
    EXPECT_EQ(ParamCaption(3), "Nullverschiebung ");
    EXPECT_EQ(ParamCaption(66), "Software Logikeingänge\t");
    EXPECT_EQ(ParamCaption(72), "Zeitbasis TZK (µs) ");
    EXPECT_EQ(ParamCaption(112), "Option-X");
    // Ids past the last one and negative ids give an empty caption.
    EXPECT_EQ(ParamCaption(113), "");
    EXPECT_EQ(ParamCaption(-1), "");

    std::set<std::string_view> distinct;
    // Every id below kParamCount has a caption that maps back to it, and the set check below shows
    // no two are alike.
    for (int id = 0; id < kParamCount; ++id) {
        distinct.insert(ParamCaption(id));
        EXPECT_EQ(ParamIdOfCaption(ParamCaption(id)), id);
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kParamCount));

    // Captions without their trailing character, unknown texts and the empty text all raise.
    for (const char* unknown : {"Nullverschiebung", "Software Logikeingänge", "outputs", ""}) {
        try {
            ParamIdOfCaption(unknown);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << unknown;
        } catch (const KamdexError& e) {
            // The message is a fixed prefix followed by the text exactly as looked up.
            EXPECT_EQ(std::string(e.what()), std::string("Unknown parametertype ") + unknown);
        }
    }
}

TEST(ConfigParamDisplayOrder, HoldsEveryIdentifierButTheHeaderSumOnce)
{
    const auto& order = DisplayOrder();
    std::set<int> seen(order.begin(), order.end());
    // No identifier appears twice.
    EXPECT_EQ(seen.size(), order.size());
    // The header sum is never shown.
    EXPECT_EQ(seen.count(kParamHeaderSum), 0u);
    // The smallest id shown is 0 and the largest 112.
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 112);
    EXPECT_EQ(order.front(), kParamDeviceType);
    EXPECT_EQ(order[1], kParamSoftwareVersion);
    EXPECT_EQ(order.back(), kParamAnalogEndValue);
}

struct NumberCase {
    const char* text;
    int64_t expected;
};

class ParamNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParamNumberTest, ReadsOnlyPlainDecimalNumbers)
{
    // kInvalidNumber is the result for any refused text.
    EXPECT_EQ(ParseParamNumber(GetParam().text), GetParam().expected);
}

// Only an optional '-' followed by digits is read, and leading zeros are allowed. Signs, blanks,
// fractions and hex are refused. Values must fit int64, so 9223372036854775808 is refused.
INSTANTIATE_TEST_SUITE_P(Texts, ParamNumberTest, ::testing::Values(
    NumberCase{"0", 0}, NumberCase{"65535", 65535}, NumberCase{"-12", -12},
    NumberCase{"007", 7}, NumberCase{"", kInvalidNumber}, NumberCase{"-", kInvalidNumber},
    NumberCase{"+5", kInvalidNumber}, NumberCase{" 5", kInvalidNumber}, NumberCase{"5 ", kInvalidNumber},
    NumberCase{"1.5", kInvalidNumber}, NumberCase{"0x10", kInvalidNumber}, NumberCase{"--1", kInvalidNumber},
    NumberCase{"9223372036854775807", 9223372036854775807LL},
    NumberCase{"-9223372036854775807", -9223372036854775807LL},
    NumberCase{"9223372036854775808", kInvalidNumber},
    NumberCase{"99999999999999999999999", kInvalidNumber}));

TEST(ParamNumber, SettersStoreInvalidNumbersAsZero)
{
    // A refused text is stored as 0.
    EXPECT_EQ(ParamNumberOrZero("abc"), 0);
    EXPECT_EQ(ParamNumberOrZero("42"), 42);
}

struct AcceptCase {
    int32_t minimum;
    uint32_t maximum;
    bool pickList;
    const char* text;
    bool accepted;
    const char* message;
};

class ParamAcceptanceTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(ParamAcceptanceTest, ChecksNumbersAgainstTheRange)
{
    const auto& c = GetParam();
    TConfigParamProps props;
    // Available and editable, so only the range and the pick list decide.
    props.Available = true;
    props.ReadOnly = false;
    props.SetRange(c.minimum, c.maximum);
    if (c.pickList)
        props.SetChoices({"a", "b"});
    const auto result = AcceptParamValue(props, c.text);
    EXPECT_EQ(result.accepted, c.accepted);
    EXPECT_EQ(result.message, c.message);
}

// The message reads "<text> in Range <min> - <max>", or "NOT in Range" when refused, and echoes
// the text as typed even when it is empty.
INSTANTIATE_TEST_SUITE_P(Rule, ParamAcceptanceTest, ::testing::Values(
    AcceptCase{0, 15, false, "15", true, "15 in Range 0 - 15"},
    AcceptCase{0, 15, false, "16", false, "16 NOT in Range 0 - 15"},
    AcceptCase{2, 65535, false, "1", false, "1 NOT in Range 2 - 65535"},
    AcceptCase{0, 15, false, "x", false, "x NOT in Range 0 - 15"},
    AcceptCase{0, 15, false, "", false, " NOT in Range 0 - 15"},
    AcceptCase{-5, 5, false, "-5", true, "-5 in Range -5 - 5"},
    AcceptCase{0, 4294967295u, false, "4294967295", true, "4294967295 in Range 0 - 4294967295"},
    AcceptCase{0, 0, false, "anything", true, ""},          // Minimum = Maximum: stored as typed
    AcceptCase{0, 15, true, "not a number", true, ""}));    // pick lists are stored as typed

TEST(ParamPageFilter, ListsAvailableParametersByTheTickedBoxes)
{
    // Only Available and Hardware are set. ReadOnly keeps its default, under which the Fixed box
    // lists it.
    TConfigParamProps hardwareFixed;
    hardwareFixed.Available = true;
    hardwareFixed.Hardware = true;
    TConfigParamProps softwareEditable;
    softwareEditable.Available = true;
    softwareEditable.ReadOnly = false;
    TConfigParamProps wizard;
    wizard.Available = true;
    wizard.Category = kWizardCategory;
    TConfigParamProps pick;
    pick.Available = true;
    pick.SetChoices({"no", "yes"});
    // Left at its defaults and not available.
    TConfigParamProps absent;

    // No box ticked.
    const TParamPageFilter none;
    // The device type is listed even with no box ticked, while outputs are not.
    EXPECT_TRUE(IsParamListed(kParamDeviceType, hardwareFixed, none));
    EXPECT_FALSE(IsParamListed(kParamOutputs, hardwareFixed, none));
    // A parameter that is not available is never listed, even with every box ticked.
    EXPECT_FALSE(IsParamListed(kParamDeviceType, absent, {true, true, true, true, true}));

    EXPECT_TRUE(IsParamListed(kParamOutputs, hardwareFixed, {.hardware = true}));
    EXPECT_FALSE(IsParamListed(kParamOutputs, hardwareFixed, {.software = true}));
    EXPECT_TRUE(IsParamListed(kParamOutputs, hardwareFixed, {.fixed = true}));
    EXPECT_TRUE(IsParamListed(kParamNetId, softwareEditable, {.software = true}));
    EXPECT_TRUE(IsParamListed(kParamNetId, softwareEditable, {.variable = true}));
    EXPECT_FALSE(IsParamListed(kParamNetId, softwareEditable, {.fixed = true}));
    // The wizard category shows only under the Wizard box.
    EXPECT_TRUE(IsParamListed(kParamCountRange, wizard, {.wizard = true}));
    EXPECT_FALSE(IsParamListed(kParamCountRange, wizard, {.fixed = true}));
    // A pick list counts as variable, not fixed.
    EXPECT_TRUE(IsParamListed(kParamLanguage, pick, {.variable = true}));
    EXPECT_FALSE(IsParamListed(kParamLanguage, pick, {.fixed = true}));
}

TEST(ParamValueLists, LookUpByIndexAndName)
{
    EXPECT_EQ(EncoderTypeName(3), "SSI singleturn");
    // Encoder type names match in any case, and an unknown name gives 0.
    EXPECT_EQ(EncoderTypeOfName("ssi singleturn"), 3);
    EXPECT_EQ(EncoderTypeOfName("PLL"), 12);
    EXPECT_EQ(EncoderTypeOfName("laser"), 0);
    EXPECT_EQ(DeadTimeModeOfName("BITWISE ON/OFF"), 4);
    EXPECT_EQ(DeadTimeModeOfName("sometimes"), 0);
    EXPECT_EQ(LanguageOfName("Französisch"), 2);
    // Language names must match exactly, so a wrongly cased name gives the default.
    EXPECT_EQ(LanguageOfName("deutsch"), kDefaultLanguage);     // exact only
    // Turn direction names match in any case.
    EXPECT_EQ(TurnDirectionOfName("gegen den uhrzeigersinn"), 1);
    EXPECT_EQ(TurnDirectionOfName("Im Uhrzeigersinn"), 0);
    EXPECT_EQ(MappingOfName("Ausgänge 8..1"), 13);
    // Mapping directions are bits. Mapping 14 has both.
    EXPECT_EQ(MappingDirections(13), kMappingFromDevice);
    EXPECT_EQ(MappingDirections(17), kMappingToDevice);
    EXPECT_EQ(MappingDirections(14), kMappingFromDevice | kMappingToDevice);
    EXPECT_EQ(TimeBaseIndexOfMicroseconds(50), 4);
    // An unlisted microsecond value gives index 0.
    EXPECT_EQ(TimeBaseIndexOfMicroseconds(7), 0);
    EXPECT_EQ(TimeBaseMicroseconds(9), 1000);
    EXPECT_EQ(TimeBase(1)->format, "%4.1f");
    EXPECT_TRUE(ParseBool("true"));
    EXPECT_TRUE(ParseBool("yes"));
    // Only the exact lower-case words are true. "True" and "1" are not.
    EXPECT_FALSE(ParseBool("True"));
    EXPECT_FALSE(ParseBool("1"));
    EXPECT_EQ(BoolText(true), "yes");
}

TEST(ParamValueLists, IndicesFromAnImageOutsideAListGiveEmptyTexts)
{
    // An index below or past each list gives an empty text, no direction bits or a null time base.
    for (const int bad : {-1, 255, 1000}) {
        EXPECT_EQ(EncoderTypeName(bad), "");
        EXPECT_EQ(DeadTimeModeName(bad), "");
        EXPECT_EQ(LanguageName(bad), "");
        EXPECT_EQ(MappingName(bad), "");
        EXPECT_EQ(MappingDirections(bad), 0);
        EXPECT_EQ(TimeBase(bad), nullptr);
        EXPECT_EQ(TurnDirectionName(bad), "");
    }
    // These are the first indices past each list.
    EXPECT_EQ(EncoderTypeName(13), "");
    EXPECT_EQ(DeadTimeModeName(5), "");
    EXPECT_EQ(LanguageName(10), "");
    EXPECT_EQ(MappingName(19), "");
}

} // namespace
} // namespace kamdex
