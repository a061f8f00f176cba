/*
 * Checks the port chooser's list and its conversions between COM numbers and names. The list is
 * "offline" followed by each present port, and Refresh rebuilds it. NameOf covers 0..64. NumberOf
 * ignores case and spaces and returns 0 for text it rejects.
 */
#include "comm/fake_serial_port.h"
#include "comm/port_tool.h"
#include "comm/virtual_event_loop.h"

#include <gtest/gtest.h>

namespace kamdex::test {
namespace {

TEST(PortTool, ListsOfflineAndThePresentPorts)
{
    TVirtualEventLoop loop;
    TFakeSerialPort serial(loop);
    serial.present = {2, 12, 64};
    TPortToolClass tool(serial);
    EXPECT_EQ(tool.Names(), (std::vector<std::string>{"offline", "COM 2", "COM 12", "COM 64"}));
    serial.present = {};
    tool.Refresh();
    EXPECT_EQ(tool.Names(), std::vector<std::string>{"offline"});
}

TEST(PortTool, NamesAndNumbers)
{
    EXPECT_EQ(TPortToolClass::NameOf(0), "offline");
    EXPECT_EQ(TPortToolClass::NameOf(7), "COM 7");
    EXPECT_EQ(TPortToolClass::NameOf(65), "unknown");
    EXPECT_EQ(TPortToolClass::NameOf(-1), "unknown");
    const std::vector<std::pair<std::string, int>> cases = {
        {"COM 12", 12}, {"com12", 12}, {"offline", 0}, {"COMX", 0}, {"COM 1", 1},
        {" c o m 6 4", 64}, {"COM123", 12}, {"COM", 0}, {"", 0}, {"COM 1x", 0}, {"COM-1", 0},
    };
    for (const auto& [name, number] : cases)
        EXPECT_EQ(TPortToolClass::NumberOf(name), number) << name;
}

} // namespace
} // namespace kamdex::test
