#pragma once
#include <QWidget>

class QAction;
class QLabel;

namespace kamdex {
class TDocument;
}

namespace kamdex::ui {

class TAnaOut;
class TAnalogGrid;

// The analog page of the program window: the table of the selected analog output over a small
// view of each analog output and a large view of the selected one. Each small view shows its own
// output's points; a click on one only selects that output for editing. The model is written
// only when an edit changed the points, one undo step each.
class TAnalogPage : public QWidget {
    Q_OBJECT
public:
    explicit TAnalogPage(QWidget* parent = nullptr);

    // Binds a document, again after undo or redo replaced its filter.
    void SetDocument(TDocument* document);
    // Everything from the model, analog output 1 selected (a program was selected, the page shown).
    void Reload();
    // Everything from the model, the selected output kept (the model changed).
    void Refresh();
    void Select(int output);
    int SelectedOutput() const { return selected_; }

    TAnalogGrid* Grid() const { return grid_; }
    TAnaOut* View(int output) const;     // 1, 2: the small views; 3: the large view
    QLabel* Header() const { return header_; }
    QAction* DeleteAction() const { return actDelete_; }
    QAction* SortAction() const { return actSort_; }
    QAction* BaseLinesAction() const { return actBaseLines_; }

signals:
    void StatusText(const QString& text);

private:
    void Store();
    void Report(bool outOfRange);

    TDocument* document_ = nullptr;
    int selected_ = 1;
    QLabel* header_;
    TAnalogGrid* grid_;
    TAnaOut* small1_;
    TAnaOut* small2_;
    TAnaOut* large_;
    QAction* actDelete_;
    QAction* actSort_;
    QAction* actBaseLines_;
};

} // namespace kamdex::ui
