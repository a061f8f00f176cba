#include "comm/answer_matching.h"
#include "comm/command_parser.h"
#include "hex_bytes.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::Record;

struct MatchCase {
    const char* received;
    bool answers;
};

TEST(AnswerMatching, ATelegramAnswersTheSameCommandFromTheSameDevice)
{
    auto sent = ParseCommand("GET_TYPE ID=3");
    sent.PrepareForSending();
    for (const auto& c : {
             MatchCase{"53 09 0B 06 00 06 18 31 32 33 29", true},    // adapter mode, to nobody
             MatchCase{"53 09 0B 06 53 06 18 31 32 33 7A", true},    // adapter mode, to the sender
             MatchCase{"00 09 0B 06 00 06 18 31 32 33 29", true},    // direct mode
             MatchCase{"53 09 0B 06 54 06 18 31 32 33 29", false},   // to another sender
             MatchCase{"54 09 0B 06 00 06 18 31 32 33 29", false},   // from another device
             MatchCase{"53 05 0B 02 00 07 05", false},               // another command
             MatchCase{"00 02 31 32", false},                        // text: no answer to a telegram
             MatchCase{"53 00", false},
         })
        EXPECT_EQ(IsAnswerTo(Record(c.received), sent), c.answers) << c.received;
}

TEST(AnswerMatching, TheSimpleUploadRequestIsAnsweredByTextOfHexDigitsOrALineEnd)
{
    const auto sent = Record("50 01 15");
    for (const auto& c : {
             MatchCase{"00 02 30 41", true},     // "0A"
             MatchCase{"00 01 66", true},        // "f"
             MatchCase{"00 01 0D", true},
             MatchCase{"00 01 0A", true},
             MatchCase{"50 02 39 39", true},
             MatchCase{"00 01 47", false},       // "G"
             MatchCase{"00 01 20", false},
             MatchCase{"51 01 30", false},       // another device
             MatchCase{"00 05 0B 02 00 15 17", false},
         })
        EXPECT_EQ(IsAnswerTo(Record(c.received), sent), c.answers) << c.received;

    // Another request that is no telegram waits for a telegram.
    EXPECT_FALSE(IsAnswerTo(Record("00 01 30"), Record("50 01 16")));
}

} // namespace
} // namespace kamdex
