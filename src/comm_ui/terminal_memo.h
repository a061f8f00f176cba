#pragma once
#include "comm/terminal_text.h"

#include <QPlainTextEdit>

#include <cstdint>
#include <vector>

namespace kamdex::comm_ui {

// The terminal's text area: shows what the device wrote and never what the user types. A typed
// key is reported instead, for the device to echo it; F2 and F3 ask to save and to clear.
class TMyMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMyMemo(QWidget* parent = nullptr);

    // Applies the edits of the terminal text and keeps its caret in view.
    void Apply(const std::vector<TTerminalEdit>& edits, size_t caret);

signals:
    void OnChar(uint8_t key);
    void SaveRequested();
    void ClearRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void FollowCaret();

    int caret_ = 0;                 // where the device writes next
    bool followPending_ = false;
};

} // namespace kamdex::comm_ui
