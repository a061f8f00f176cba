#pragma once
#include "document/logic_view.h"

#include <QWidget>

#include <array>
#include <vector>

class QButtonGroup;
class QFrame;
class QLineEdit;
class QListWidget;

namespace kamdex::ui {

// The logic page's record list: one line of text per record; the selected line is drawn token by
// token, the token under the mouse in bold, and a click on a token opens its editor just below it
// (a choice list, the operand panel or the delay field). A change is handed out as the changed
// record; the list itself changes no model.
class TLogicListBox : public QWidget {
    Q_OBJECT
public:
    explicit TLogicListBox(QWidget* parent = nullptr);

    // The records and the view they are shown in; the first line becomes the selected one.
    void SetLines(std::vector<TLogicRecord> records, const TLogicView& view);
    int Count() const { return static_cast<int>(records_.size()); }
    int Selected() const { return selected_; }
    void Select(int line);
    // The record of the selected line; null without one.
    const TLogicRecord* SelectedRecord() const;
    QString LineText(int line) const;
    int LineHeight() const;
    // Where token `token` (0..10) of the selected line starts and ends; empty before the first paint.
    std::pair<int, int> TokenExtent(int token) const;
    int HoveredToken() const { return hovered_; }

    QListWidget* ChoiceList() const { return choices_; }
    QFrame* OperandPanel() const { return operandPanel_; }
    QListWidget* OperandList() const { return operandList_; }
    QLineEdit* DelayField() const { return delay_; }
    void HideEditors();
    // Opens the editor of token `token` of the selected line below it, as a click on it does.
    void OpenEditor(int token);

    QSize sizeHint() const override;

signals:
    void RecordChanged(const kamdex::TLogicRecord& record);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildEditors();
    int TokenAt(int x) const;
    void ShowOperands(int type);
    void ApplyChoice(int entry);
    void ApplyOperand(int entry);
    void ApplyDelay();
    void Change(const TLogicRecord& record);

    std::vector<TLogicRecord> records_;
    TLogicView view_;
    int selected_ = -1;
    int hovered_ = -1;                      // token under the mouse, -1 for none
    int editedToken_ = -1;
    std::array<std::pair<int, int>, TLogicRecord::kTokenCount> extents_{};
    QListWidget* choices_ = nullptr;
    QLineEdit* delay_ = nullptr;
    QFrame* operandPanel_ = nullptr;
    QButtonGroup* operandTypes_ = nullptr;
    QListWidget* operandList_ = nullptr;
};

// Moves a popup so that it lies within the available geometry of the screen at `wanted`.
void PlaceOnScreen(QWidget* popup, QPoint wanted);

} // namespace kamdex::ui
