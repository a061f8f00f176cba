#pragma once
#include "image/config_params.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace kamdex {
class TDocument;
}

namespace kamdex::ui {

class TColourTable;

// The configuration page: the parameters the five boxes choose, caption and value, in the model's
// display order. A value commits on Enter or when its cell loses focus and Escape restores it; a
// pick list is a drop-down. A refused value keeps the old one; the range message goes to the
// window's hint panel.
class TConfigPage : public QWidget {
    Q_OBJECT
public:
    explicit TConfigPage(QWidget* parent = nullptr);

    void SetDocument(TDocument* document);
    // Lists the parameters anew, keeping the current row.
    void Fill();

    QTableWidget* Table() const { return table_; }
    QCheckBox* Box(int index) const { return boxes_.at(static_cast<size_t>(index)); }
    QPushButton* WizardButton() const { return wizard_; }
    // The parameter of a row; -1 outside the list.
    int ParameterOfRow(int row) const;

    // Called by the value editors.
    TConfigParamProps PropsOfRow(int row) const;
    bool EditsAsPickList(int row) const;
    void Commit(int row, const QString& text);

signals:
    void Hint(const QString& text);

private:
    TParamPageFilter Boxes() const;
    void RowSelected(int row);

    TDocument* document_ = nullptr;
    QTableWidget* table_;
    std::vector<QCheckBox*> boxes_;     // variable, wizard, fixed, software, hardware
    QPushButton* wizard_;
    std::vector<int> rows_;
    bool filling_ = false;
};

} // namespace kamdex::ui
