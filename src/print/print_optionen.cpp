/*
 * A dialog that edits the print options on a working copy (state_) and keeps the state it opened
 * with (opened_). ShowStyle fills the widgets from the selected style, and TakeFields carries the
 * edits back before a style switch and on Apply. The option tree carries each entry's bit index; a
 * double-click flips that bit in an editable style. done applies on OK and returns to opened_
 * otherwise, while showing_ keeps widget updates made by ShowStyle from being taken as user edits.
 */
#include "print/print_optionen.h"

#include "platform/qt_text.h"
#include "print/texts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kamdex::print {

namespace {

// A role of its own keeps each entry's bit index apart from its text.
constexpr int kBitRole = Qt::UserRole + 1;

// The option tree: each entry with its bit and the entries under it.
struct TOptionEntry {
    const char* text;
    int bit;
    std::vector<TOptionEntry> children;
};

// Built once. Every bit index from 0 to 31 appears in exactly one entry, so EntryOfBit finds a
// single entry for each bit.
const std::vector<TOptionEntry>& OptionTree()
{
    static const std::vector<TOptionEntry> tree = {
        {"Header", 0, {{"First page only", 8, {}}}},
        {"Configuration", 1, {{"Software", 9, {}}, {"Hardware", 10, {}}, {"Comment", 11, {}}}},
        {"Output table", 2, {{"Numbers", 12, {}}, {"Dead Times", 13, {}}, {"Names", 14, {}}, {"Turn directions", 30, {}}}},
        {"Programs",
         3,
         {{"Text part", 4, {{"Numbers", 19, {}}, {"Names", 20, {}}, {"Dead Times", 21, {}}, {"Cams", 22, {}}, {"Graphics", 23, {}}}},
          {"Graphics", 5, {{"Numbers", 24, {}}, {"Names", 25, {}}, {"Dead Times", 26, {}}, {"Graphics", 27, {}}}},
          {"Logic table", 6, {{"Outputs", 28, {}}, {"Marks", 29, {}}}},
          {"analog table", 7, {{"Analog table", 31, {}}}},
          {"Used programs only", 15, {}},
          {"Used outputs only", 16, {}},
          {"Every program on new page", 17, {}},
          {"Automatic page breaks", 18, {}}}},
    };
    return tree;
}

void AddEntries(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<TOptionEntry>& entries)
{
    for (const TOptionEntry& entry : entries) {
        // Entries without a parent become top-level items of the tree; children are added
        // recursively.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, QString::fromUtf8(entry.text));
        item->setData(0, kBitRole, entry.bit);
        // The box shows the bit; only a double-click changes it, and only in an editable style.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        AddEntries(item, tree, entry.children);
    }
}

QSpinBox* BorderBox(int maximum, const QString& name)
{
    auto* box = new QSpinBox;
    box->setRange(0, 999);
    box->setAccessibleName(name);
    // A larger entry is set back to the bound rather than refused.
    QObject::connect(box, &QSpinBox::valueChanged, box, [box, maximum](int value) {
        if (value > maximum)
            box->setValue(maximum);
    });
    return box;
}

} // namespace

TPrintOptionen::TPrintOptionen(const TPrintOptionsState& state, TStore store, QWidget* parent)
    : QDialog(parent), state_(state), opened_(state), store_(std::move(store))
{
    setWindowTitle(Q(kOptionsCaption));
    style_ = new QComboBox;
    // The combo entries follow the order of the styles, so a combo index is a style index.
    for (const TPrintSettings& s : state_.styles)
        style_->addItem(Q(s.name));
    style_->setAccessibleName(Q(kStyleLabel));
    header_ = new QLineEdit;
    header_->setMaxLength(255);
    header_->setAccessibleName(Q(kHeaderLabel));
    position_ = new QComboBox;
    position_->addItems({Q(kPositionTop), Q(kPositionBottom)});
    position_->setAccessibleName(Q(kPositionLabel));
    left_ = BorderBox(TBorders::kMaxLeft, Q(kBorderLeft));
    top_ = BorderBox(TBorders::kMaxTopOrBottom, Q(kBorderTop));
    right_ = BorderBox(TBorders::kMaxRight, Q(kBorderRight));
    bottom_ = BorderBox(TBorders::kMaxTopOrBottom, Q(kBorderBottom));
    tree_ = new QTreeWidget;
    tree_->setHeaderHidden(true);
    tree_->setItemsExpandable(false);
    tree_->setRootIsDecorated(false);
    tree_->setAccessibleName(Q(kOptionsTree));
    BuildTree();

    auto* form = new QFormLayout;
    form->addRow(Q(kStyleLabel), style_);
    form->addRow(Q(kHeaderLabel), header_);
    form->addRow(Q(kPositionLabel), position_);
    auto* borders = new QGridLayout;
    int column = 0;
    for (auto [box, text] : {std::pair{left_, kBorderLeft}, {top_, kBorderTop}, {right_, kBorderRight},
                             {bottom_, kBorderBottom}}) {
        borders->addWidget(new QLabel(Q(text)), 0, column);
        borders->addWidget(box, 1, column++);
    }
    form->addRow(Q(kBordersLabel), borders);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(tree_, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &TPrintOptionen::Apply);
    connect(style_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The fields go into the style being left before selected moves on; otherwise they would
        // be stored in the new style. Index changes made by ShowStyle itself are ignored through
        // showing_.
        if (showing_ || index < 0)
            return;
        TakeFields();
        state_.selected = index;
        ShowStyle();
    });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ToggleEntry(item); });
    // Fills the widgets from the selected style before the dialog is shown.
    ShowStyle();
    resize(420, 640);
}

void TPrintOptionen::SetState(const TPrintOptionsState& state)
{
    state_ = state;
    // Both copies are replaced, so a later Cancel returns to this state.
    opened_ = state;
    ShowStyle();
}

void TPrintOptionen::BuildTree()
{
    AddEntries(nullptr, tree_, OptionTree());
    tree_->expandAll();
}

QTreeWidgetItem* TPrintOptionen::EntryOfBit(int bit) const
{
    // Pre-order walk; null when no entry holds `bit`.
    QTreeWidgetItemIterator it(tree_);
    for (; *it; ++it)
        if ((*it)->data(0, kBitRole).toInt() == bit)
            return *it;
    return nullptr;
}

void TPrintOptionen::ShowStyle()
{
    // Keeps setCurrentIndex below from running the combo's handler.
    showing_ = true;
    const TPrintSettings& style = state_.Selected();
    style_->setCurrentIndex(state_.selected);
    header_->setText(Q(style.header));
    position_->setCurrentIndex(style.headerPosition);
    // The header position can be edited only in the user style, the header and borders in every
    // style but the standard one. The borders are one set shared by all styles.
    position_->setEnabled(state_.selected == kUserStyle);
    const bool free = state_.selected != kStandardStyle;
    header_->setEnabled(free);
    for (QSpinBox* box : {left_, top_, right_, bottom_})
        box->setEnabled(free);
    left_->setValue(state_.borders.left);
    top_->setValue(state_.borders.top);
    right_->setValue(state_.borders.right);
    bottom_->setValue(state_.borders.bottom);
    QTreeWidgetItemIterator it(tree_);
    for (; *it; ++it) {
        // Each entry's box mirrors bit `bit` of the style's option mask.
        const int bit = (*it)->data(0, kBitRole).toInt();
        (*it)->setCheckState(0, style.Has(1u << bit) ? Qt::Checked : Qt::Unchecked);
    }
    showing_ = false;
}

void TPrintOptionen::ToggleEntry(QTreeWidgetItem* item)
{
    // The bit changes in state_ at once, and Cancel undoes it by going back to opened_. A style
    // that is not editable ignores the double-click.
    TPrintSettings& style = state_.styles[static_cast<size_t>(state_.selected)];
    if (!item || !style.editable)
        return;
    const int bit = item->data(0, kBitRole).toInt();
    style.options ^= 1u << bit;
    item->setCheckState(0, style.Has(1u << bit) ? Qt::Checked : Qt::Unchecked);
}

void TPrintOptionen::TakeFields()
{
    TPrintSettings& style = state_.styles[static_cast<size_t>(state_.selected)];
    // Only fields whose widgets ShowStyle enables are taken back, so a disabled field never
    // overwrites the style. The borders are bounded as they are taken.
    if (state_.selected != kStandardStyle)
        style.header = S(header_->text());
    if (state_.selected == kUserStyle)
        style.headerPosition = static_cast<uint8_t>(position_->currentIndex());
    state_.borders = TBorders{left_->value(), top_->value(), right_->value(), bottom_->value()}.Bounded();
}

void TPrintOptionen::Apply()
{
    // ShowStyle then shows the bounded borders. opened_ moves up, so a later Cancel returns to
    // what was applied. An empty store_ writes nothing.
    TakeFields();
    ShowStyle();
    opened_ = state_;
    if (store_)
        store_(state_);
    emit Applied();
}

void TPrintOptionen::done(int result)
{
    // OK, Cancel and Esc all reach this method, since accept and reject both end in done.
    if (result == QDialog::Accepted)
        Apply();
    else
        SetState(opened_);
    QDialog::done(result);
}

} // namespace kamdex::print
