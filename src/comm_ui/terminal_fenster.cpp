/*
 * The terminal window, where TTerminalText holds the received text and works out the edits that
 * TMyMemo applies. Typed keys never enter the text; they leave through SendKey, and the device's
 * echo comes back through AddText. Save and Clear run from the context menu and from F2/F3 in the
 * memo. The font action changes the shared TTerminalFont, which calls ApplyFont on every joined
 * window. Save and ChangeFont use ChooseSaveFile and ChooseFont when these are set, and the
 * desktop dialogs otherwise.
 */
#include "comm_ui/terminal_fenster.h"

#include "base/error.h"
#include "base/file_io.h"
#include "base/format.h"
#include "base/user_interaction.h"
#include "comm_ui/terminal_caption.h"
#include "comm_ui/terminal_font.h"
#include "comm_ui/terminal_memo.h"
#include "comm_ui/texts.h"
#include "image/texts.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QFileDialog>
#include <QFontDialog>
#include <QVBoxLayout>

namespace kamdex::comm_ui {

TTerminalFenster::TTerminalFenster(IUserInteraction& ui, QWidget* parent) : QWidget(parent), ui_(ui)
{
    memo_ = new TMyMemo(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo_);
    // Focusing the window hands keyboard focus to the memo, where keys are caught.
    setFocusProxy(memo_);

    save_ = new QAction(Q(kTerminalSave), this);
    clear_ = new QAction(Q(kTerminalClear), this);
    font_ = new QAction(Q(kTerminalFont), this);
    // The right-click menu of the memo lists exactly the actions added to it.
    memo_->setContextMenuPolicy(Qt::ActionsContextMenu);
    memo_->addActions({save_, clear_, font_});
    connect(save_, &QAction::triggered, this, &TTerminalFenster::Save);
    connect(clear_, &QAction::triggered, this, &TTerminalFenster::Clear);
    connect(font_, &QAction::triggered, this, &TTerminalFenster::ChangeFont);
    connect(memo_, &TMyMemo::SaveRequested, this, &TTerminalFenster::Save);
    connect(memo_, &TMyMemo::ClearRequested, this, &TTerminalFenster::Clear);
    connect(memo_, &TMyMemo::OnChar, this, &TTerminalFenster::KeyTyped);

    // Gives a new window the caption of address 0 until a caller sets another address.
    SetAddress(0);
    // Join applies the shared font at once. The destructor's Leave keeps later font changes from
    // reaching a destroyed window.
    TTerminalFont::Instance().Join(this);
    resize(480, 300);
}

TTerminalFenster::~TTerminalFenster()
{
    TTerminalFont::Instance().Leave(this);
}

void TTerminalFenster::SetAddress(uint8_t address)
{
    address_ = address;
    setWindowTitle(Q(TerminalCaption(address)));
}

void TTerminalFenster::AddText(std::string_view received)
{
    // The text model reports the edits to show and the number of bells received. The memo gets the
    // edits together with the new caret position.
    const TTerminalChange change = text_.AddText(received);
    memo_->Apply(change.edits, text_.Caret());
    // One beep for each bell counted in this chunk.
    for (int i = 0; i < change.beeps; ++i)
        ui_.Beep();
}

void TTerminalFenster::KeyTyped(uint8_t key)
{
    // Nothing is shown here: the device echoes what it takes.
    lastKey_ = key;
    // Without SendKey the key is only recorded in lastKey_.
    if (SendKey)
        SendKey(address_, key);
}

void TTerminalFenster::Save()
{
    std::optional<std::string> path;
    if (ChooseSaveFile) {
        // When ChooseSaveFile is set, it decides alone, and returning no value cancels the save.
        path = ChooseSaveFile();
    } else {
        const QString chosen = QFileDialog::getSaveFileName(this, Q(kTerminalSave), {}, Q(kTerminalFileFilter));
        // An empty name from the dialog means the user cancelled.
        if (!chosen.isEmpty())
            path = S(chosen);
    }
    if (!path)
        return;
    try {
        // A KamdexError becomes an error message naming the path. Other exceptions pass on to the
        // caller.
        WriteFileAtomically(*path, text_.FileText());
    } catch (const KamdexError& e) {
        ui_.Message(Sprintf(kErrorWhileSaving, *path) + "\n" + e.what(), MessageKind::Error);
    }
}

void TTerminalFenster::Clear()
{
    // Both are cleared so they stay in step, because later edits from text_ carry positions
    // counted from an empty text.
    text_.Clear();
    memo_->clear();
}

void TTerminalFenster::ChangeFont()
{
    std::optional<QFont> chosen;
    if (ChooseFont) {
        // A value from ChooseFont means a font was chosen; an empty result leaves the font as it
        // is.
        chosen = ChooseFont(TTerminalFont::Instance().Font());
    } else {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, TTerminalFont::Instance().Font(), this);
        if (ok)
            chosen = font;
    }
    if (chosen)
        TTerminalFont::Instance().SetFont(*chosen);
}

void TTerminalFenster::ApplyFont(const QFont& font)
{
    memo_->setFont(font);
}

} // namespace kamdex::comm_ui
