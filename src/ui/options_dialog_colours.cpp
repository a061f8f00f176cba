/*
 * Colour settings page bound to a shared colour table. The list shows the table's entry names. The
 * picker lists named colours with swatches, each carrying its raw table entry as item data.
 * Selecting a name moves the picker to that entry's value, adding an unnamed value when needed.
 * Picking writes the value into the table row at once, and Apply only emits a signal so the
 * windows redraw.
 */
#include "ui/options_dialog_colours.h"

#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kamdex::ui {

namespace {

struct TNamedColour {
    const char* name;
    uint32_t entry;       // as the colour table keeps it: 0x00BBGGRR, or a system colour
};

// The desktop's standard and extended named colours, then its system colours.
constexpr TNamedColour kNamedColours[] = {
    {"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000}, {"Purple", 0x800080}, {"Teal", 0x808000}, {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF}, {"Lime", 0x00FF00}, {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000}, {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
    {"Money Green", 0xC0DCC0}, {"Sky Blue", 0xF0CAA6}, {"Cream", 0xF0FBFF}, {"Medium Gray", 0xA4A0A0},
    {"Window Background", 0x80000005}, {"Window Text", 0x80000008}, {"Button Face", 0x8000000F},
    {"Button Text", 0x80000012}, {"Highlight", 0x8000000D}, {"Highlight Text", 0x8000000E},
    {"Gray Text", 0x80000011}, {"Info Background", 0x80000018}, {"Info Text", 0x80000017},
    {"Application Workspace", 0x8000000C}, {"Menu", 0x80000004}, {"Menu Text", 0x80000007},
};

// The entry goes through a scratch table so a system-colour entry resolves the same way the real
// table resolves it; the result fills a 16x16 swatch.
QIcon Swatch(uint32_t entry)
{
    TColourTable one;
    one.SetEntry(0, entry);
    QPixmap pixmap(16, 16);
    pixmap.fill(one.Colour(0));
    return QIcon(pixmap);
}

} // namespace

Tcolors::Tcolors(TColourTable& colours, QWidget* parent)
    : QWidget(parent), colours_(colours), list_(new QListWidget(this)), picker_(new QComboBox(this))
{
    setObjectName("Color");
    setAccessibleName(Q(kColourPageCaption));
    list_->setObjectName("ColorList");
    list_->setAccessibleName(Q(kColourPageCaption));
    picker_->setObjectName("ColorBox");
    picker_->setAccessibleName(Q(kColourPageCaption));
    // The entry is stored as uint so that findData matches items by value.
    for (const auto& [name, entry] : kNamedColours)
        picker_->addItem(Swatch(entry), name, QVariant::fromValue<uint>(entry));
    auto* apply = new QPushButton(Q(kColourApply), this);
    apply->setObjectName("Apply");
    apply->setAccessibleName(Q(kColourApply));

    auto* side = new QVBoxLayout;
    side->addWidget(picker_);
    side->addWidget(apply);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(side);

    connect(list_, &QListWidget::currentRowChanged, this, &Tcolors::ShowSelectedColour);
    connect(picker_, &QComboBox::activated, this, &Tcolors::Picked);
    connect(apply, &QPushButton::clicked, this, &Tcolors::Applied);
}

// The name list is rebuilt each time the page is shown.
void Tcolors::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Refill();
}

void Tcolors::Refill()
{
    // The current row is saved because clear resets it to -1. Restoring it emits
    // currentRowChanged, which runs ShowSelectedColour; a saved -1 leaves nothing selected.
    const int row = list_->currentRow();
    list_->clear();
    for (const auto name : TColourTable::kNames)
        list_->addItem(Q(name));
    list_->setCurrentRow(row);
}

void Tcolors::ShowSelectedColour()
{
    const int row = list_->currentRow();
    // Rows outside the table, including -1 when no name is selected, are ignored.
    if (row < 0 || row >= TColourTable::kCount)
        return;
    picker_->setCurrentIndex(PickerIndexOf(colours_.Entry(row)));
}

// Finds the picker item whose data equals entry. An unknown entry is appended once, labelled with
// the colour's name as QColor gives it (such as "#rrggbb"), and later lookups find that item.
int Tcolors::PickerIndexOf(uint32_t entry)
{
    const int found = picker_->findData(QVariant::fromValue<uint>(entry));
    if (found >= 0)
        return found;
    // A colour of no name, as stored by an earlier choice, is offered by its value.
    TColourTable one;
    one.SetEntry(0, entry);
    picker_->addItem(Swatch(entry), one.Colour(0).name(), QVariant::fromValue<uint>(entry));
    return picker_->count() - 1;
}

// activated fires only when the user chooses an item, not on setCurrentIndex from
// ShowSelectedColour, so showing a colour never writes it back. Nothing happens when no name is
// selected or no item was chosen.
void Tcolors::Picked(int pickerIndex)
{
    const int row = list_->currentRow();
    if (row < 0 || row >= TColourTable::kCount || pickerIndex < 0)
        return;
    colours_.SetEntry(row, picker_->itemData(pickerIndex).toUInt());
}

} // namespace kamdex::ui
