#include "support/run_cli.h"

#include <gtest/gtest.h>

namespace kamdex::test {
namespace {

TEST(CliSend, TalksToTheSimulatorAndPrintsEachAnswer)
{
    const auto r = RunCli("send --port sim --sim '--type 24 --version 123' --stats 'GET_TYPE ID=0' "
                          "'GET_PARAMETER ID=0 SOFT_REV actual_value'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find("Datens")),
              "QARN 24 V1.23\nGET_TYPE QARN 24 ID=0\nGET_PARAMETER SOFT_REV actual_value_read_only 123 ID=0\n");
    EXPECT_NE(r.out.find("Datensätze aus: 3\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Befehle insgesamt: 2\n"), std::string::npos) << r.out;
}

TEST(CliSend, ThroughTheAdapterAndWithoutAnAnswer)
{
    const auto r = RunCli("send --port sim --sim '--adapter --ids 2 --silent-ids 2' --timeout 300 'GET_TYPE ID=2'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Kavadap 3 V3.10\nNo RCV Data\n");
}

TEST(CliSend, RefusesWrongCallsAndCommandTexts)
{
    EXPECT_EQ(RunCli("send --port sim").exitCode, 2);
    EXPECT_EQ(RunCli("send --port XYZ 'GET_TYPE ID=0'").exitCode, 2);
    const auto r = RunCli("send --port sim 'GET_TYPE ID=16'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("ID in range 0..15 expected"), std::string::npos) << r.err;
    const auto missing = RunCli("send --port /nonexistent/tty 'GET_TYPE ID=0'");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("/nonexistent/tty"), std::string::npos) << missing.err;
}

TEST(CliPorts, ListsTheEnvironmentsPorts)
{
    EXPECT_EQ(RunCli("ports").exitCode, 0);
    EXPECT_EQ(RunCli("ports extra").exitCode, 2);
    // With KAMDEX_COM7 set the seventh port is that path, whatever the system has.
    setenv("KAMDEX_COM7", "/dev/pts/77", 1);
    const auto set = RunCli("ports");
    unsetenv("KAMDEX_COM7");
    EXPECT_NE(set.out.find("COM 7: /dev/pts/77\n"), std::string::npos) << set.out;
}

} // namespace
} // namespace kamdex::test
