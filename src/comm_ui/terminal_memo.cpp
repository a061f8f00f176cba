#include "comm_ui/terminal_memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace kamdex::comm_ui {

TMyMemo::TMyMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setReadOnly(true);
    setAcceptDrops(false);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Read-only hides the caret; the device's writing position is worth seeing.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setCursorWidth(2);
}

void TMyMemo::Apply(const std::vector<TTerminalEdit>& edits, size_t caret)
{
    QTextCursor cursor(document());
    for (const auto& e : edits) {
        cursor.setPosition(static_cast<int>(e.position));
        cursor.setPosition(static_cast<int>(e.position + e.removed), QTextCursor::KeepAnchor);
        cursor.insertText(QString::fromLatin1(e.inserted.data(), static_cast<qsizetype>(e.inserted.size())));
    }
    caret_ = static_cast<int>(caret);
    // Text that arrives a character at a time moves the view once, when the burst is shown.
    if (!followPending_) {
        followPending_ = true;
        QMetaObject::invokeMethod(this, &TMyMemo::FollowCaret, Qt::QueuedConnection);
    }
}

void TMyMemo::FollowCaret()
{
    followPending_ = false;
    QTextCursor shown = textCursor();
    if (!shown.hasSelection()) {
        // The user's own selection (to copy a part) stays; otherwise the caret follows the device.
        shown.setPosition(std::min(caret_, document()->characterCount() - 1));
        setTextCursor(shown);
    }
    ensureCursorVisible();
}

void TMyMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        emit SaveRequested();
        return;
    }
    if (event->key() == Qt::Key_F3) {
        emit ClearRequested();
        return;
    }
    const QString text = event->text();
    if (text.isEmpty()) {
        // Keys without a character (arrows, pages) scroll and select as in any text.
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // A key goes to the device as one byte; a character the line cannot carry is not sent.
    const char32_t code = text.at(0).unicode();
    if (code <= 0xFF)
        emit OnChar(static_cast<uint8_t>(code));
    event->accept();
}

void TMyMemo::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed characters are typed keys too.
    for (const QChar c : event->commitString())
        if (c.unicode() <= 0xFF)
            emit OnChar(static_cast<uint8_t>(c.unicode()));
    event->accept();
}

} // namespace kamdex::comm_ui
