#pragma once
#include <QFont>

#include <vector>

namespace kamdex::comm_ui {

class TTerminalFenster;

// The one font of all terminal windows: a font chosen in one window applies to every open one.
class TTerminalFont {
public:
    static TTerminalFont& Instance();

    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font);

    void Join(TTerminalFenster* window);
    void Leave(TTerminalFenster* window);
    const std::vector<TTerminalFenster*>& Windows() const { return windows_; }

private:
    TTerminalFont();

    QFont font_;
    std::vector<TTerminalFenster*> windows_;
};

} // namespace kamdex::comm_ui
