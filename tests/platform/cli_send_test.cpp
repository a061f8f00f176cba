/*
 * Checks kamdex-cli send and ports from outside: each test runs the program through RunCli or
 * RunCommand and compares its exit code, standard output and error text. Send is run against the
 * simulator, directly or through an adapter, with the simulator options passed as one shell-quoted
 * string. Further tests cover how the simulator program is found, refused calls, and the port list
 * taken from the environment. In these cases exit code 2 follows a malformed call line, and 1
 * follows a command that was refused or failed afterwards.
 */
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kamdex::test {
namespace {

TEST(CliSend, TalksToTheSimulatorAndPrintsEachAnswer)
{
    // The greeting line shows the version with a dot after its first digit, so 123 reads as V1.23.
    // The statistics block requested by --stats follows the answers.
    const auto r = RunCli("send --port sim --sim '--type 24 --version 123' --stats 'GET_TYPE ID=0' "
                          "'GET_PARAMETER ID=0 SOFT_REV actual_value'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Cutting the output at "Datens" limits the exact comparison to the greeting and the two
    // answer lines, leaving the statistics to the searches below.
    EXPECT_EQ(r.out.substr(0, r.out.find("Datens")),
              "QARN 24 V1.23\nGET_TYPE QARN 24 ID=0\nGET_PARAMETER SOFT_REV actual_value_read_only 123 ID=0\n");
    EXPECT_NE(r.out.find("Datensätze aus: 3\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Befehle insgesamt: 2\n"), std::string::npos) << r.out;
}

TEST(CliSend, ThroughTheAdapterAndWithoutAnAnswer)
{
    // The first line is the adapter's own greeting. ID 2 sits behind the adapter but never
    // answers, so send prints "No RCV Data" and exits with 1.
    const auto r = RunCli("send --port sim --sim '--adapter --ids 2 --silent-ids 2' --timeout 300 'GET_TYPE ID=2'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Kavadap 3 V3.10\nNo RCV Data\n");
}

TEST(CliSend, SimulatorOptionsAreSplitAsTheShellSplitsThem)
{
    struct Case {
        std::string sim;
        int exitCode;
        std::string out;
    };
    // The cases cover single quotes, double quotes, backslash escapes, extra spaces and a quote
    // left open. "Q 2000" is reported as QARN 2000. Version text '7"8' becomes V7."8, because the
    // dot goes after the first character.
    for (const Case& c : {
             Case{"--type 'QARN 90'", 0, "QARN 90 V1.23\nGET_TYPE QARN 90 ID=0\n"},
             Case{"--type \"QARN 48\" --version 4\\ 5", 0, "QARN 48 V4. 5\nGET_TYPE QARN 48 ID=0\n"},
             Case{"--type QARN\\ 64", 0, "QARN 64 V1.23\nGET_TYPE QARN 64 ID=0\n"},
             Case{"  --type   \"Q 2000\"  --version '7\"8' ", 0, "QARN 2000 V7.\"8\nGET_TYPE QARN 2000 ID=0\n"},
             Case{"--adapter --ids 3 --type 'ZELVO 3 light'", 0, "Kavadap 3 V3.10\n"},
             Case{"--type 'QARN 90", 2, ""},
             Case{"--type \"QARN 90", 2, ""},
         }) {
        // Adapter cases ask ID 3, the only ID in their --ids. The answer carries the --type text
        // unchanged, and that line is appended to the expected output.
        const bool adapter = c.sim.find("--adapter") != std::string::npos;
        const auto r = RunCli("send --port sim --sim " + Quote(c.sim) + (adapter ? " 'GET_TYPE ID=3'" : " 'GET_TYPE ID=0'"));
        EXPECT_EQ(r.exitCode, c.exitCode) << c.sim << ": " << r.err;
        EXPECT_EQ(r.out, c.out + (adapter ? "GET_TYPE ZELVO 3 light ID=3\n" : "")) << c.sim;
        // An "unmatched" message must appear exactly in the cases that exit with 2, and in no
        // other case.
        EXPECT_EQ(r.err.find("unmatched") != std::string::npos, c.exitCode == 2) << r.err;
    }
}

// No --sim is given here, so the simulator runs with defaults and answers as QARN 24 V1.23.
TEST(CliSend, FindsTheSimulatorBesideItselfOrOnThePath)
{
    // kamdex-cli installed in a folder of its own, kamdex-devsim elsewhere.
    TTempDir dir;
    const std::filesystem::path bin = dir.Path() / "bin";
    std::filesystem::create_directories(bin);
    std::error_code linked;
    // If the hard link fails, the binary is copied instead. Either way, bin holds kamdex-cli
    // without kamdex-devsim beside it.
    std::filesystem::create_hard_link(KAMDEX_CLI, bin / "kamdex-cli", linked);
    if (linked)
        std::filesystem::copy_file(KAMDEX_CLI, bin / "kamdex-cli");
    const std::string tool = Quote((bin / "kamdex-cli").string()) + " send --port sim 'GET_TYPE ID=0'";
    const std::string devsimFolder = std::filesystem::path(KAMDEX_CLI).parent_path().string();

    // The first PATH entry is a folder that does not exist, so the simulator can only be found in
    // the build folder after it.
    const auto onPath = RunCommand("PATH=" + Quote(dir.File("empty") + ":" + devsimFolder) + " " + tool);
    EXPECT_EQ(onPath.exitCode, 0) << onPath.err;
    EXPECT_EQ(onPath.out, "QARN 24 V1.23\nGET_TYPE QARN 24 ID=0\n");

    const auto nowhere = RunCommand("PATH=" + Quote(dir.File("empty")) + " " + tool);
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_TRUE(nowhere.out.empty()) << nowhere.out;
    // The message names the folder of the copied program (bin), not the build folder.
    EXPECT_NE(nowhere.err.find("kamdex-devsim is neither beside this program (" + bin.string() + ") nor on the PATH"),
              std::string::npos)
        << nowhere.err;
}

TEST(CliSend, RefusesWrongCallsAndCommandTexts)
{
    // Exit 2 here means the call line itself is refused: no command text is given, or the port
    // name is unknown. An ID outside 0..15 is only rejected when the command text is read, and
    // that gives exit 1.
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
    // The variable is removed right after the run, so no later test in this process sees it,
    // whatever the check below finds.
    unsetenv("KAMDEX_COM7");
    EXPECT_NE(set.out.find("COM 7: /dev/pts/77\n"), std::string::npos) << set.out;
}

} // namespace
} // namespace kamdex::test
