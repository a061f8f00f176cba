/*
 * Runs the logic verb of the command-line tool. Valid logic text is echoed in its display form
 * with exit code 0. A parse failure prints only the parser's message on stderr with exit code 1.
 */
#include "support/run_cli.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::Quote;
using test::RunCli;

TEST(CliLogic, PrintsTheDisplayText)
{
    const auto r = RunCli("logic " + Quote("/A5 = E2 AND NOT M3, Steigend, 20"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "/A5  :  E2 AND / M3     Steigend 20ms \n");
}

TEST(CliLogic, ParseErrorsGoToStderr)
{
    for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
             {"A5 E2", "= expected"}, {"A5 = E2, Rising", "Trigger expected"}, {"A5 = E2, Beide, x", "Delay erwartet."}}) {
        const auto r = RunCli("logic " + Quote(text));
        EXPECT_EQ(r.exitCode, 1) << text;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err, "kamdex-cli logic: " + message + "\n");
    }
    // A call with no logic text at all is a usage error (2), not a parse error (1).
    EXPECT_EQ(RunCli("logic").exitCode, 2);
}

} // namespace
} // namespace kamdex
