#pragma once
#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

namespace kamdex::ui {

// The dialog that picks the target of a new logic record: the targets, then the marks.
class TLogicEditor : public QDialog {
    Q_OBJECT
public:
    explicit TLogicEditor(QWidget* parent = nullptr);
    void SetEntries(const std::vector<std::string>& entries);
    // The chosen entry, -1 for none.
    int Chosen() const;
    QListWidget* List() const { return list_; }

private:
    QListWidget* list_;
};

} // namespace kamdex::ui
