#pragma once
#include <QStyledItemDelegate>

namespace kamdex::ui {

class TConfigPage;

// The value editor of the configuration page: a non-editable drop-down for a pick list, a line
// edit otherwise. Its committed text goes to the page, which stores it through the document.
class TParamDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TParamDelegate(TConfigPage& page, QObject* parent) : QStyledItemDelegate(parent), page_(page) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    TConfigPage& page_;
};

} // namespace kamdex::ui
