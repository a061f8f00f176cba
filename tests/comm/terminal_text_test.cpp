/*
 * Tests TTerminalText, which turns received characters into the shown text. Each AddText reports
 * its change as edits plus a beep count. An edit is a position, a count of removed characters and
 * the inserted text. The main test feeds each case whole, one character at a time, and split into
 * two parts at every place. It checks that the kept text and a view rebuilt from the edits come
 * out the same. Further tests check append-only growth, Clear, and the file form with CRLF line
 * ends.
 */
#include "comm/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kamdex {
namespace {

struct TextCase {
    const char* name;
    std::string received;
    std::string shown;      // line breaks as '\n'
    int beeps;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Applies the edits to the text a view showed before, as a view does.
std::string Apply(std::string view, const TTerminalChange& change)
{
    for (const auto& e : change.edits) {
        // Every edit must lie inside the view as it stands after the edits before it; edits are
        // applied in order.
        EXPECT_LE(e.position + e.removed, view.size());
        view.replace(e.position, e.removed, e.inserted);
    }
    return view;
}

class TerminalCharacters : public ::testing::TestWithParam<TextCase> {};

TEST_P(TerminalCharacters, ShowTheSameTextHoweverTheRecordsSplitIt)
{
    const auto& c = GetParam();
    TTerminalText whole;
    const TTerminalChange change = whole.AddText(c.received);
    EXPECT_EQ(whole.Text(), c.shown);
    EXPECT_EQ(change.beeps, c.beeps);
    // Applying the change to an empty view must rebuild the whole text.
    EXPECT_EQ(Apply("", change), whole.Text());

    // The same bytes a character at a time, and in two records split at every place.
    TTerminalText single;
    std::string view;
    int beeps = 0;
    for (const char ch : c.received) {
        const TTerminalChange step = single.AddText(std::string(1, ch));
        view = Apply(view, step);
        beeps += step.beeps;
    }
    EXPECT_EQ(single.Text(), c.shown);
    EXPECT_EQ(view, c.shown);
    EXPECT_EQ(beeps, c.beeps);
    // Splits at every place from 1 to size minus 1, so each pair of neighbouring bytes is also cut
    // apart once.
    for (size_t cut = 1; cut < c.received.size(); ++cut) {
        TTerminalText two;
        const std::string first = Apply("", two.AddText(c.received.substr(0, cut)));
        EXPECT_EQ(Apply(first, two.AddText(c.received.substr(cut))), c.shown) << "cut at " << cut;
    }
}

// Backspaces select characters rather than delete them; the next printable character, ESC or hex
// code replaces the selection, and a line break keeps it. CR shows as a line break, and BEL beeps
// without showing. Other control and non-umlaut codes show as 0x plus two uppercase hex digits.
INSTANTIATE_TEST_SUITE_P(Rule, TerminalCharacters, ::testing::Values(
    TextCase{"PlainText", "Hello, world", "Hello, world", 0},
    TextCase{"CrLfGivesTwoLineBreaks", "AB\r\nC", "AB\n\nC", 0},
    TextCase{"BackspacesSelectWhatFollowsOverwrites", "abc\b\bXY", "aXY", 0},
    TextCase{"OneCharacterReplacesTheWholeSelection", "abc\b\bX", "aX", 0},
    TextCase{"BackspaceAtTheStartTakesNothing", "\b\bX", "X", 0},
    TextCase{"BackspacesStopAtTheStart", "ab\b\b\bX", "X", 0},
    TextCase{"LineBreakKeepsTheSelectedText", "ab\b\rc", "ab\nc", 0},
    TextCase{"EscapeIsNamed", "a\x1b" "b", "a<ESC>b", 0},
    TextCase{"EscapeOverwritesTheSelection", "abc\b\x1b", "ab<ESC>", 0},
    TextCase{"UmlautsAreShown", "\xE4\xF6\xFC", "\xE4\xF6\xFC", 0},
    TextCase{"OtherCodesInHex", std::string("\x01\x09\x7F\xE9\x00", 5), "0x010x090x7F0xE90x00", 0},
    TextCase{"BellBeepsAndShowsNothing", "a\x07\x07" "b", "ab", 2},
    TextCase{"HexOverwritesTheSelection", "ab\b\x01", "a0x01", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalText, ALongTextGrowsByAppendingAtTheEnd)
{
    TTerminalText text;
    const TTerminalChange first = text.AddText(std::string(5000, 'x') + "\r");
    ASSERT_EQ(first.edits.size(), 1u);
    // The first change inserts the whole 5001-character text at position 0.
    EXPECT_EQ(first.edits[0], (TTerminalEdit{0, 0, std::string(5000, 'x') + "\n"}));
    for (size_t i = 0; i < 20000; ++i) {
        const size_t before = text.Text().size();
        const TTerminalChange step = text.AddText("y");
        ASSERT_EQ(step.edits.size(), 1u);
        // Each later character is one insertion at the old end, so the view never rewrites earlier
        // text.
        ASSERT_EQ(step.edits[0], (TTerminalEdit{before, 0, "y"}));
    }
    // 5001 characters plus 20000 appended ones.
    EXPECT_EQ(text.Text().size(), 25001u);
}

TEST(TerminalText, ClearForgetsTextAndSelection)
{
    TTerminalText text;
    text.AddText("abc\b\b");
    text.Clear();
    EXPECT_EQ(text.Text(), "");
    // After Clear no selection is left, so the backspace takes nothing and Z is inserted at 0.
    const TTerminalChange change = text.AddText("\bZ");
    EXPECT_EQ(text.Text(), "Z");
    EXPECT_EQ(change.edits, (std::vector<TTerminalEdit>{{0, 0, "Z"}}));
}

TEST(TerminalText, FileTextEndsEveryLineWithCrLf)
{
    // Every line, the last one included, ends with CRLF; empty input gives an empty file, and CRLF
    // counts as two line breaks.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"a", "a\r\n"}, {"a\rb", "a\r\nb\r\n"}, {"a\r\nb", "a\r\n\r\nb\r\n"}, {"a\r", "a\r\n"}, {"\r\r", "\r\n\r\n"}};
    for (const auto& [received, file] : cases) {
        TTerminalText text;
        text.AddText(received);
        EXPECT_EQ(text.FileText(), file) << received;
    }
}

} // namespace
} // namespace kamdex
