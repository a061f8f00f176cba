#pragma once
#include "ui/settings_pages.h"

class QWidget;

namespace kamdex::ui {

// The stored controls of a settings page live as widgets named after them on the page's widget:
// a check box or radio button shows `checked`, a line edit or combo box `text`, a list widget
// `items`. Controls the page does not store (labels, buttons, pickers) are left alone.

// Puts the page's values into its widgets. Signals stay quiet; the caller recomputes what follows.
void ShowControls(QWidget& pageWidget, const TSettingsPage& page);
// Takes the widgets' values into the page.
void TakeControls(const QWidget& pageWidget, TSettingsPage& page);

} // namespace kamdex::ui
