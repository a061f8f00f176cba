/*
 * A single process-wide object holds the terminal font and the windows that joined it. SetFont
 * stores the new font and pushes it to each joined window. Join also applies the font to the
 * window that joins.
 */
#include "comm_ui/terminal_font.h"

#include "comm_ui/terminal_fenster.h"

#include <algorithm>

namespace kamdex::comm_ui {

TTerminalFont& TTerminalFont::Instance()
{
    // A function-local static, created on the first call and shared by every terminal window.
    static TTerminalFont instance;
    return instance;
}

TTerminalFont::TTerminalFont() : font_("FIXEDSYS")
{
    // Where the terminal font of the system is missing, another fixed-pitch font stands in.
    font_.setStyleHint(QFont::TypeWriter);
    font_.setFixedPitch(true);
}

void TTerminalFont::SetFont(const QFont& font)
{
    font_ = font;
    for (TTerminalFenster* window : windows_)
        window->ApplyFont(font_);
}

void TTerminalFont::Join(TTerminalFenster* window)
{
    // Joining twice adds no second entry, but the font is still applied.
    if (std::find(windows_.begin(), windows_.end(), window) == windows_.end())
        windows_.push_back(window);
    window->ApplyFont(font_);
}

void TTerminalFont::Leave(TTerminalFenster* window)
{
    // Leaving a window that never joined changes nothing.
    std::erase(windows_, window);
}

} // namespace kamdex::comm_ui
