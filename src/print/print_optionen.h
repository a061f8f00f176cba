#pragma once
#include "print/print_options_store.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace kamdex::print {

// The print options dialog: the three styles with their option bits, header and borders. OK and
// Apply take the choice and hand it to `store` (which writes the settings); Cancel and Esc give
// back what was there when the dialog opened and write nothing.
class TPrintOptionen : public QDialog {
    Q_OBJECT
public:
    using TStore = std::function<void(const TPrintOptionsState&)>;
    TPrintOptionen(const TPrintOptionsState& state, TStore store, QWidget* parent = nullptr);

    const TPrintOptionsState& State() const { return state_; }
    void SetState(const TPrintOptionsState& state);

    // The tree entry of option bit `bit`.
    QTreeWidgetItem* EntryOfBit(int bit) const;
    QTreeWidget* Tree() const { return tree_; }

    void done(int result) override;

signals:
    // OK or Apply took a new state.
    void Applied();

private:
    void BuildTree();
    void ShowStyle();
    void ToggleEntry(QTreeWidgetItem* item);
    void TakeFields();
    void Apply();

    TPrintOptionsState state_;
    TPrintOptionsState opened_;
    TStore store_;
    bool showing_ = false;
    QComboBox* style_ = nullptr;
    QLineEdit* header_ = nullptr;
    QComboBox* position_ = nullptr;
    QSpinBox* left_ = nullptr;
    QSpinBox* top_ = nullptr;
    QSpinBox* right_ = nullptr;
    QSpinBox* bottom_ = nullptr;
    QTreeWidget* tree_ = nullptr;
};

} // namespace kamdex::print
