#pragma once
#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace kamdex {
class TQarnBasisFilter;
class TWizardSteps;
}

namespace kamdex::ui {

// The window of a configuration wizard: one step at a time on a number, choice, grid or end page,
// with Back, Next, OK, Help and Abbrechen. Which step comes next and which answers are valid is
// the steps' business; the window shows them and hands the user's input over as it is typed.
class TConfigWizardDialog : public QDialog {
    Q_OBJECT
public:
    explicit TConfigWizardDialog(QWidget* parent = nullptr);
    ~TConfigWizardDialog() override;

    // Shows the steps modally; when the user confirms with OK, applies them to the filter and
    // answers true. Abbrechen, Escape and closing the window change nothing.
    bool Run(std::unique_ptr<TWizardSteps> steps, TQarnBasisFilter& filter);

    const TWizardSteps* Steps() const { return steps_.get(); }
    QLabel* Title() const { return title_; }
    QLabel* Prompt() const { return prompt_; }
    QLineEdit* NumberField() const { return number_; }
    QLabel* RangeLabel() const { return range_; }
    QComboBox* ChoiceField() const { return choice_; }
    QTableWidget* Grid() const { return grid_; }
    QLabel* GridError() const { return gridError_; }
    QPushButton* BackButton() const { return back_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* HelpButton() const { return help_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    void ShowStep();
    void FillGrid();
    void UpdateButtons();
    void LineEdited(int line, const QString& text);

    std::unique_ptr<TWizardSteps> steps_;
    QLabel* title_;
    QLabel* prompt_;
    QStackedWidget* pages_;
    QWidget* numberPage_;
    QLineEdit* number_;
    QLabel* range_;
    QComboBox* choice_;
    QWidget* gridPage_;
    QTableWidget* grid_;
    QLabel* gridError_;
    QLabel* endPrompt_;
    QPushButton* help_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace kamdex::ui
