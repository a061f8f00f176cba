/*
 * Chooses, row by row, between a fixed pick-list combo box and the default editor, asking the
 * config page which the row uses and for its choices. Edited text is compared with the model's
 * edit value and handed to the page's Commit only when it differs, so closing an unchanged editor
 * commits nothing.
 */
#include "ui/param_delegate.h"

#include "ui/config_page.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QLineEdit>

namespace kamdex::ui {

QWidget* TParamDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!page_.EditsAsPickList(index.row()))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    for (const std::string& choice : page_.PropsOfRow(index.row()).Choices)
        combo->addItem(Q(choice));
    // The combo box takes its accessible name from column 0 of the same row.
    combo->setAccessibleName(index.sibling(index.row(), 0).data().toString());
    return combo;
}

void TParamDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        const int at = combo->findText(text);
        if (at >= 0)
            combo->setCurrentIndex(at);
        else {
            // A value outside the list (a device's own) stays what it is until another is picked.
            combo->insertItem(0, text);
            combo->setCurrentIndex(0);
        }
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

// The model argument goes unused; the value is stored through the page's Commit instead.
void TParamDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        text = line->text();
    if (text != index.data(Qt::EditRole).toString())
        page_.Commit(index.row(), text);
}

} // namespace kamdex::ui
