#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kamdex {

// One change of the shown text: at `position`, `removed` characters give way to `inserted`.
// Positions count characters; a line break is one character.
struct TTerminalEdit {
    size_t position = 0;
    size_t removed = 0;
    std::string inserted;   // ISO-8859-1, line breaks as '\n'

    bool operator==(const TTerminalEdit&) const = default;
};

// What one piece of received text did: the edits to apply in order, and how often to beep.
struct TTerminalChange {
    std::vector<TTerminalEdit> edits;
    int beeps = 0;
};

// The text a terminal shows, and where the device writes into it: a caret, and a selection after
// the caret that backspaces grow so that what follows overwrites it. Received characters are
// ISO-8859-1 bytes. How the device's text was split into records never changes the result.
class TTerminalText {
public:
    TTerminalChange AddText(std::string_view received);
    void Clear();

    // ISO-8859-1 with '\n' between lines.
    const std::string& Text() const { return text_; }
    size_t Caret() const { return caret_; }
    size_t Selected() const { return selected_; }
    // The text as a text file holds it: every line ends with CR LF.
    std::string FileText() const;

private:
    // Replaces the selection with `shown` and ends the selection.
    void Put(std::string_view shown, TTerminalChange& change);

    std::string text_;
    size_t caret_ = 0;
    size_t selected_ = 0;
};

// Whether the terminal shows a received character as it is: BS, LF, CR, ESC, 32..126, ä, ö, ü.
bool IsShownCharacter(unsigned char c);

} // namespace kamdex
