/*
 * Runs the camtext verb and compares its exit code and its report. In the report, text is the cam
 * list in sorted order, followed by the hint, error, errors and position lines. Wrong calls must
 * end with exit code 2 and the verb's usage line.
 */
#include "support/run_cli.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::Quote;
using test::RunCli;

struct CamTextCliCase {
    std::string arguments;
    int exitCode;
    std::string out;
};

TEST(CliCamText, PrintsTheListAndTheReport)
{
    // Parse failures exit 1 but still print the whole report. With --max 360 the word full becomes
    // two half-turn cams. A value above the maximum sets error but leaves the errors count at 0.
    for (const auto& c : std::vector<CamTextCliCase>{
             {Quote("30-40;10-20"), 0, "text: 10-20;30-40;\nhint: \nerror: \nerrors: 0\nposition: 0\n"},
             {Quote("100-"), 1, "text: \nhint: OFF Point\nerror: \nerrors: 1\nposition: 5\n"},
             {"--max 360 " + Quote("10-400"), 1, "text: 10-400;\nhint: \nerror: Off > maximum\nerrors: 0\nposition: 0\n"},
             {"--max 360 " + Quote("full"), 0, "text: 0-180;180-0;\nhint: \nerror: \nerrors: 0\nposition: 0\n"},
             {"--no-angle-time " + Quote("5#250"), 1,
              "text: \nhint: \nerror: Angle Time Cams not allowed\nerrors: 0\nposition: 0\n"},
             {Quote("10-20)"), 1,
              "text: 10-20;\nhint: \nerror: ) found, but  \"Eingabeende\",  \";\",  expected\nerrors: 1\nposition: 6\n"},
         }) {
        const auto r = RunCli("camtext " + c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << r.err;
        EXPECT_EQ(r.out, c.out) << c.arguments;
    }
}

TEST(CliCamText, WrongCallsAreUsageErrors)
{
    // The calls are: no cam text, a negative, non-numeric or too large maximum, and two cam texts
    // where one is taken.
    for (const std::string arguments : {"", "--max -1 1-2", "--max x 1-2", "--max 4294967296 1-2", "1-2 3-4"}) {
        const auto r = RunCli("camtext " + arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments;
        EXPECT_NE(r.err.find("Usage: kamdex-cli camtext"), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace kamdex
