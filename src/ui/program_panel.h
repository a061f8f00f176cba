#pragma once
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QToolButton;

namespace kamdex {
class TDocument;
}

namespace kamdex::ui {

class TColourTable;
class TQuickSelect;

// The program window's top panel: program and axis selection, the memory display and the comment
// language. Choosing a program or axis moves the document's current program or axis; it is no edit.
class TProgramPanel : public QWidget {
    Q_OBJECT
public:
    explicit TProgramPanel(QWidget* parent = nullptr);

    void SetDocument(TDocument* document, bool multiModuleIo);
    void ApplyColours(const TColourTable& colours);
    // Recomputes the used and available records and colours the program field by whether the
    // program is used.
    void UpdateMemory();
    void UpdateProgramColour();

    QLineEdit* ProgramField() const { return program_; }
    QToolButton* ProgramUp() const { return up_; }
    QToolButton* ProgramDown() const { return down_; }
    QSpinBox* AxisField() const { return axis_; }
    QLabel* AxisLabel() const { return axisLabel_; }
    QProgressBar* Gauge() const { return gauge_; }
    QLabel* UsageLabel() const { return usage_; }
    QComboBox* LanguageList() const { return language_; }
    QToolButton* QuickSelectButton() const { return quickSelect_; }
    TQuickSelect* QuickSelect() const { return quick_; }
    // Shows the quick select below the program field with the used programs marked, or hides it.
    void ToggleQuickSelect();

signals:
    void ProgramChanged();
    void AxisChanged(int axis);
    void LanguageChanged();
    void Hint(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ProgramTextChanged();
    void StepProgram(int delta);

    TDocument* document_ = nullptr;
    const TColourTable* colours_ = nullptr;
    bool multiModuleIo_ = false;
    QLineEdit* program_;
    QToolButton* up_;
    QToolButton* down_;
    QToolButton* quickSelect_;
    QLabel* axisLabel_;
    QSpinBox* axis_;
    QProgressBar* gauge_;
    QLabel* usage_;
    QComboBox* language_;
    TQuickSelect* quick_;
    bool updating_ = false;
};

} // namespace kamdex::ui
