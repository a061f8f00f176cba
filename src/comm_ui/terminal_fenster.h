#pragma once
#include "comm/terminal_text.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QAction;
class QFont;

namespace kamdex {
class IUserInteraction;
}

namespace kamdex::comm_ui {

class TMyMemo;

// A terminal: shows the text one link address prints and sends what the user types back to that
// address, one key per record.
class TTerminalFenster : public QWidget {
    Q_OBJECT
public:
    explicit TTerminalFenster(IUserInteraction& ui, QWidget* parent = nullptr);
    ~TTerminalFenster() override;

    // Stores the address and names the window after it.
    void SetAddress(uint8_t address);
    uint8_t Address() const { return address_; }
    // Shows received characters (ISO-8859-1 bytes).
    void AddText(std::string_view received);
    uint8_t LastKey() const { return lastKey_; }

    // Sends a typed key to the window's address.
    std::function<void(uint8_t address, uint8_t key)> SendKey;
    // The file to save to; none when cancelled. Without it the desktop's file dialog asks.
    std::function<std::optional<std::string>()> ChooseSaveFile;
    // A font the user chose starting from the given one; none when cancelled. Without it the
    // desktop's font dialog asks.
    std::function<std::optional<QFont>(const QFont&)> ChooseFont;

    void Save();
    void Clear();
    void ChangeFont();
    void ApplyFont(const QFont& font);

    TMyMemo* Memo() const { return memo_; }
    const TTerminalText& Text() const { return text_; }
    QAction* SaveAction() const { return save_; }
    QAction* ClearAction() const { return clear_; }
    QAction* FontAction() const { return font_; }

private:
    void KeyTyped(uint8_t key);

    IUserInteraction& ui_;
    uint8_t address_ = 0;
    uint8_t lastKey_ = 0;
    TTerminalText text_;
    TMyMemo* memo_ = nullptr;
    QAction* save_ = nullptr;
    QAction* clear_ = nullptr;
    QAction* font_ = nullptr;
};

} // namespace kamdex::comm_ui
