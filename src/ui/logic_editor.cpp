/*
 * A modal list dialog that shows the entries set by the caller and reports the selected row. OK
 * closes it only once a row is selected.
 */
#include "ui/logic_editor.h"

#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kamdex::ui {

TLogicEditor::TLogicEditor(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Q(kLogicEditorCaption));
    resize(229, 260);
    list_ = new QListWidget(this);
    list_->setObjectName("ListBox1");
    // Entries run down a column and wrap into further columns, which are laid out again whenever
    // the dialog is resized.
    list_->setFlow(QListView::TopToBottom);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    auto* ok = new QPushButton(Q(kLogicEditorOk), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(Q(kLogicEditorCancel), this);
    // OK without a chosen entry keeps the dialog open.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Chosen() >= 0)
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}

void TLogicEditor::SetEntries(const std::vector<std::string>& entries)
{
    list_->clear();
    for (const auto& entry : entries)
        list_->addItem(Q(entry));
    // Nothing starts selected, so OK does nothing until the user picks an entry.
    list_->setCurrentRow(-1);
    list_->clearSelection();
}

int TLogicEditor::Chosen() const
{
    const auto selected = list_->selectedItems();
    // The selection counts, not the current row: a current row that is not selected gives -1.
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}

} // namespace kamdex::ui
