#include "comm/terminal_text.h"

#include "base/format.h"

namespace kamdex {

namespace {

constexpr unsigned char kBell = 7;
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kEscape = 27;
constexpr std::string_view kEscapeShown = "<ESC>";

} // namespace

bool IsShownCharacter(unsigned char c)
{
    return c == kBackspace || c == kLineFeed || c == kCarriageReturn || c == kEscape || (c >= 32 && c <= 126) ||
           c == 228 || c == 246 || c == 252;
}

TTerminalChange TTerminalText::AddText(std::string_view received)
{
    // Every character goes through the same rule, whether it came alone or with others: a text
    // the device sent in one record reads exactly as the same text sent a character at a time.
    TTerminalChange change;
    for (const char ch : received) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == kBackspace) {
            // At the start of the text there is nothing before the caret to take back.
            if (caret_ > 0) {
                --caret_;
                ++selected_;
            }
        } else if (c == kLineFeed || c == kCarriageReturn) {
            caret_ += selected_;
            selected_ = 0;
            Put("\n", change);
        } else if (c == kEscape) {
            Put(kEscapeShown, change);
        } else if (IsShownCharacter(c)) {
            Put(std::string_view(&ch, 1), change);
        } else if (c == kBell) {
            ++change.beeps;
        } else {
            Put(Sprintf("0x%02X", static_cast<unsigned>(c)), change);
        }
    }
    return change;
}

void TTerminalText::Put(std::string_view shown, TTerminalChange& change)
{
    text_.replace(caret_, selected_, shown);
    // Characters that follow each other on the line make one edit, so a long text is one insert.
    auto& edits = change.edits;
    if (selected_ == 0 && !edits.empty() && edits.back().position + edits.back().inserted.size() == caret_)
        edits.back().inserted += shown;
    else
        edits.push_back({caret_, selected_, std::string(shown)});
    caret_ += shown.size();
    selected_ = 0;
}

void TTerminalText::Clear()
{
    text_.clear();
    caret_ = 0;
    selected_ = 0;
}

std::string TTerminalText::FileText() const
{
    // A line break at the very end closes the last line; it opens no empty one.
    std::string file;
    size_t start = 0;
    while (start < text_.size()) {
        size_t end = text_.find('\n', start);
        if (end == std::string::npos)
            end = text_.size();
        file.append(text_, start, end - start);
        file += "\r\n";
        start = end + 1;
    }
    return file;
}

} // namespace kamdex
