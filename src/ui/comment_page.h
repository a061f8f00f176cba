#pragma once
#include <QWidget>

class QPlainTextEdit;

namespace kamdex {
class TDocument;
}

namespace kamdex::ui {

// The comment of the document's current comment language; every change is stored at once.
class TCommentPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 65000;

    explicit TCommentPage(QWidget* parent = nullptr);
    void SetDocument(TDocument* document);
    // Shows the comment the document holds now.
    void Reload();
    QPlainTextEdit* Editor() const { return edit_; }

private:
    void Changed();

    TDocument* document_ = nullptr;
    QPlainTextEdit* edit_;
    bool loading_ = false;
};

} // namespace kamdex::ui
