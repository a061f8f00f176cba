/*
 * Tests the rule that decides whether a received record is terminal text. Each case gives an
 * address, data bytes and a link mode. On a KAVNET link only addresses in the chosen categories
 * count, while a direct link takes any address. Records without data never count, and neither do
 * telegrams. A second test checks that the terminal characters are the record's data bytes
 * unchanged.
 */
#include "comm/terminal_routing.h"

#include <gtest/gtest.h>

#include <vector>

namespace kamdex {
namespace {

// Builds the wire form as address, length, data and parses it back, as a received record would be.
TKAVNETDaten Record(uint8_t address, std::vector<uint8_t> data)
{
    std::vector<uint8_t> wire = {address, static_cast<uint8_t>(data.size())};
    wire.insert(wire.end(), data.begin(), data.end());
    return TKAVNETDaten::FromWire(wire);
}

struct RouteCase {
    const char* name;
    uint8_t address;
    std::vector<uint8_t> data;
    TLinkMode mode;
    bool terminal;
};

// Prints only the case name, so failures and test names show which case broke.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class TerminalRouting : public ::testing::TestWithParam<RouteCase> {};

TEST_P(TerminalRouting, TakesTextFromTheChosenAddresses)
{
    // The devices' terminals and the adapter are chosen; the gateways are not.
    std::set<int> categories = {1, 11};
    // Adds addresses 80 to 95 to the categories.
    for (int a = 80; a <= 95; ++a)
        categories.insert(a);
    const auto& c = GetParam();
    EXPECT_EQ(IsTerminalRecord(Record(c.address, c.data), categories, c.mode), c.terminal);
}

// Data starting with 11 and followed by more bytes is a telegram; a lone 11 is still text.
INSTANTIATE_TEST_SUITE_P(Rule, TerminalRouting, ::testing::Values(
    RouteCase{"DeviceText", 83, {'h', 'i'}, TLinkMode::Kavnet, true},
    RouteCase{"AdapterText", 1, {'o', 'k'}, TLinkMode::Kavnet, true},
    RouteCase{"AddressOutsideTheCategories", 2, {'x'}, TLinkMode::Kavnet, false},
    RouteCase{"NoData", 83, {}, TLinkMode::Kavnet, false},
    RouteCase{"TelegramIsNoText", 83, {11, 2, 0, 6, 4}, TLinkMode::Kavnet, false},
    RouteCase{"ALoneTelegramStartIsText", 83, {11}, TLinkMode::Kavnet, true},
    RouteCase{"DirectLinkTakesEveryAddress", 0, {'x'}, TLinkMode::Direct, true},
    RouteCase{"DirectLinkStillSkipsTelegrams", 0, {11, 2, 0, 6, 4}, TLinkMode::Direct, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalRouting, CharactersAreTheDataBytes)
{
    // The explicit length keeps the embedded zero byte, so the zero, 0xE4 and CR pass through
    // unchanged.
    EXPECT_EQ(TerminalCharacters(Record(80, {'A', 0, 0xE4, 13})), std::string("A\0\xE4\r", 4));
    EXPECT_EQ(TerminalCharacters(Record(80, {})), "");
}

} // namespace
} // namespace kamdex
