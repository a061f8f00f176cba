/*
 * Shows the document's comment in a non-wrapping plain-text editor and writes every edit straight
 * back to the document. The loading_ flag stops text that the page sets itself from being stored
 * again through the textChanged handler.
 */
#include "ui/comment_page.h"

#include "document/document.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kamdex::ui {

TCommentPage::TCommentPage(QWidget* parent) : QWidget(parent)
{
    edit_ = new QPlainTextEdit(this);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit_->setAccessibleName(Q(kActShowComment).remove('&'));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);
    connect(edit_, &QPlainTextEdit::textChanged, this, &TCommentPage::Changed);
}

void TCommentPage::SetDocument(TDocument* document)
{
    document_ = document;
    Reload();
}

void TCommentPage::Reload()
{
    if (!document_)
        return;
    const QString text = Q(document_->Filter().GetComment());
    // An unchanged text is not set again, because setPlainText would reset the cursor and the undo
    // history.
    if (text == edit_->toPlainText())
        return;
    loading_ = true;
    edit_->setPlainText(text);
    loading_ = false;
}

void TCommentPage::Changed()
{
    if (loading_ || !document_)
        return;
    QString text = edit_->toPlainText();
    // Text longer than kMaxLength is cut and put back with the cursor at the end, so the document
    // never receives more than the limit.
    if (text.size() > kMaxLength) {
        text.truncate(kMaxLength);
        loading_ = true;
        edit_->setPlainText(text);
        edit_->moveCursor(QTextCursor::End);
        loading_ = false;
    }
    document_->SetComment(S(text));
}

} // namespace kamdex::ui
