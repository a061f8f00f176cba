/*
 * Copies settings-page values to and from widgets found by object name under a page widget.
 * ShowControls and TakeControls walk the same control list and match each control's kind to a
 * widget type. A control whose widget is missing or of another type is skipped, so a page can
 * store settings it has no widget for. Text goes through line edits or combo boxes, check state
 * through any abstract button, and lists through list widgets item by item.
 */
#include "ui/options_dialog_controls.h"

#include "platform/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

namespace kamdex::ui {

namespace {

void ShowChecked(QAbstractButton& button, bool checked)
{
    // Exclusive radio buttons cannot all be cleared, yet a page read from an empty store has none
    // checked.
    const bool exclusive = button.autoExclusive();
    // Auto-exclusive is turned off for the change and then restored, so clearing the only checked
    // radio button takes effect.
    button.setAutoExclusive(false);
    button.setChecked(checked);
    button.setAutoExclusive(exclusive);
}

// An editable combo box just shows the text. A fixed one first gets the text as a new item if it
// lacks it, so the text can always be selected.
void ShowText(QWidget& widget, const std::string& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        edit->setText(Q(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        if (combo->isEditable()) {
            combo->setEditText(Q(text));
            return;
        }
        if (combo->findText(Q(text)) < 0)
            combo->addItem(Q(text));
        combo->setCurrentIndex(combo->findText(Q(text)));
    }
}

// Widgets of any other type give an empty string.
std::string TextOf(const QWidget& widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return S(edit->text());
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return S(combo->currentText());
    return {};
}

} // namespace

void ShowControls(QWidget& pageWidget, const TSettingsPage& page)
{
    for (const auto& control : page.Controls()) {
        auto* widget = pageWidget.findChild<QWidget*>(Q(control.name));
        if (!widget)
            continue;
        // Signals are blocked while filling, so handlers connected to the widget do not run on
        // values that are only being shown.
        const QSignalBlocker quiet(widget);
        switch (control.kind) {
        case TSettingsPage::Kind::Text:
            ShowText(*widget, control.text);
            break;
        case TSettingsPage::Kind::Check:
        case TSettingsPage::Kind::Radio:
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                ShowChecked(*button, control.checked);
            break;
        case TSettingsPage::Kind::List:
            if (auto* list = qobject_cast<QListWidget*>(widget)) {
                // The stored items replace the list's contents.
                list->clear();
                for (const std::string& item : control.items)
                    list->addItem(Q(item));
            }
            break;
        }
    }
}

void TakeControls(const QWidget& pageWidget, TSettingsPage& page)
{
    for (const auto& stored : page.Controls()) {
        const auto* widget = pageWidget.findChild<const QWidget*>(Q(stored.name));
        if (!widget)
            continue;
        // The loop's element is read-only; Control returns the writable entry with the same name.
        TSettingsPage::TControl& control = page.Control(stored.name);
        switch (control.kind) {
        case TSettingsPage::Kind::Text:
            control.text = TextOf(*widget);
            break;
        case TSettingsPage::Kind::Check:
        case TSettingsPage::Kind::Radio:
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                control.checked = button->isChecked();
            break;
        case TSettingsPage::Kind::List:
            if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
                control.items.clear();
                for (int i = 0; i < list->count(); ++i)
                    control.items.push_back(S(list->item(i)->text()));
            }
            break;
        }
    }
}

} // namespace kamdex::ui
