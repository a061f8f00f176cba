#pragma once
#include "ui/window_entry.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace kamdex::ui {

// Compares the documents of two program windows and shows the list of their differences. Both
// lists can be typed in; a typed caption names the first window that carries it.
class TCompareDialog : public QDialog {
    Q_OBJECT
public:
    TCompareDialog(std::vector<TWindowEntry> windows, QWidget* parent = nullptr);

    QComboBox* FirstList() const { return first_; }
    QComboBox* SecondList() const { return second_; }
    QPushButton* StartButton() const { return start_; }
    QPlainTextEdit* LogView() const { return log_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The window a list names: the entry picked, else the first whose caption is the text typed.
    const TWindowEntry* Chosen(const QComboBox* list) const;
    void ApplyStartRule();
    void Start();

    std::vector<TWindowEntry> windows_;
    QComboBox* first_;
    QComboBox* second_;
    QPushButton* start_;
    QPlainTextEdit* log_;
};

} // namespace kamdex::ui
