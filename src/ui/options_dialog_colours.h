#pragma once
#include "ui/colour_table.h"

#include <QWidget>

class QComboBox;
class QListWidget;

namespace kamdex::ui {

// The colour settings page: the thirteen colour names, a picker of the desktop's named and system
// colours, and "Anwenden". A colour picked for the selected name goes into the table at once; the
// windows show it when the user applies it.
class Tcolors : public QWidget {
    Q_OBJECT
public:
    Tcolors(TColourTable& colours, QWidget* parent = nullptr);

    QListWidget* ColourList() const { return list_; }
    QComboBox* Picker() const { return picker_; }
    // Shows the picker's entry for the selected name again (after the table changed under it).
    void ShowSelectedColour();

signals:
    void Applied();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refill();
    void Picked(int pickerIndex);
    int PickerIndexOf(uint32_t entry);

    TColourTable& colours_;
    QListWidget* list_;
    QComboBox* picker_;
};

} // namespace kamdex::ui
