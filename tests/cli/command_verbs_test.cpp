/*
 * Exercises the parse verb, which turns a command line into a framed record and its telegram, and
 * the describe verb, which turns a received record back into a command line. A parse error exits 1
 * with the parser message on stderr. Describe input that is no record exits 2 with empty stdout,
 * while a length byte rejected by the record decoder exits 1 with its message.
 */
#include "support/run_cli.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::RunCli;

TEST(CliParse, PrintsTheRecordAndTheTelegram)
{
    struct Case { const char* args; const char* out; };
    for (const auto& c : {
             // The telegram line always appears inside the record line, with frame bytes added
             // before and after it.
             Case{"parse 'GET_TYPE ID=0'", "50 05 0B 02 01 06 05 5E\ntelegram: 0B 02 01 06 05\n"},
             // Without ID the record goes to address 80, with the addressed flag clear.
             Case{"parse GET_TYPE", "50 05 0B 02 00 06 04 5E\ntelegram: 0B 02 00 06 04\n"},
             Case{"parse RAW ID=0 21 00 5B 00 00 12 34",
                  "50 0B 0B 08 01 21 00 5B 00 00 12 34 55 50\n"
                  "telegram: 0B 08 01 21 00 5B 00 00 12 34 55\n"},
         }) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST(CliParse, AFailurePrintsTheParserMessage)
{
    const auto r = RunCli("parse GET_TYPE ID=16");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err, "kamdex-cli parse: ID in range 0..15 expected\n");

    EXPECT_EQ(RunCli("parse").exitCode, 2);
}

TEST(CliDescribe, PrintsTheLineOfAReceivedRecord)
{
    struct Case { const char* args; const char* out; };
    for (const auto& c : {
             // Describe accepts separate byte words, one quoted word, or digits run together in
             // either letter case. A trailing checksum byte gives the same line.
             Case{"describe 53 07 0B 04 00 08 04 D2 DA", "GET_POSITION 1234 ID=3\n"},
             Case{"describe '53 07 0B 04 00 08 04 D2 DA 5F'", "GET_POSITION 1234 ID=3\n"},   // checksum
             Case{"describe 5307 0b04000804d2da", "GET_POSITION 1234 ID=3\n"},
             Case{"describe 01 00 01", "Acknowledge\n"},
         }) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST(CliDescribe, RefusesWhatIsNoRecord)
{
    for (const char* args : {"describe", "describe 50", "describe 50 03 0B", "describe 50 01 0B 00 00",
                             "describe 5 01 0B", "describe 50 01 XY"}) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args;
    }
    // This length byte gets past the argument checks and is refused by the record decoder itself,
    // so the exit code is 1 with its message rather than 2.
    const auto tooLong = RunCli("describe 50 0F 0B");
    EXPECT_EQ(tooLong.exitCode, 1);
    EXPECT_EQ(tooLong.err, "kamdex-cli describe: KavnetDaten: KavRec Length Byte wrong\n");
}

} // namespace
} // namespace kamdex
