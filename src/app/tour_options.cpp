/*
 * Shoots the options dialog on each of its pages and with its colour picker open, then the S7 tool
 * dialog empty and with both fields filled. Each dialog is opened through its main-window action
 * and given time to settle. It is then shot and rejected, so none of its settings are accepted.
 */
#include "app/tour.h"

#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/options_dialog_colours.h"
#include "ui/s7_tool.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace kamdex::app {

namespace {

void ShootSettings(TTour& tour)
{
    ui::TSteuerung& window = tour.Window();
    window.Action("actOptions")->trigger();
    Settle();
    auto* dialog = window.findChild<ui::TOptions*>();
    if (!dialog)
        return;
    dialog->resize(620, 360);
    // The picture names are indexed by page: 0 user interface, 1 colours, 2 ports.
    const char* pictures[] = {"options-user-interface", "options-colours", "options-ports"};
    for (int page = 0; page < dialog->Pages()->count(); ++page) {
        dialog->Pages()->setCurrentIndex(page);
        if (page == 1)
            dialog->ColourPage()->ColourList()->setCurrentRow(6);
        Settle();
        tour.Shoot(dialog, pictures[page]);
    }
    dialog->Pages()->setCurrentIndex(1);
    QComboBox* picker = dialog->ColourPage()->Picker();
    picker->showPopup();
    Settle();
    // The open list of the combo box is a separate top-level window, so it is passed beside the
    // dialog to be shot with it.
    tour.ShootWithPopup(dialog, picker->view()->window(), "options-colour-picker");
    picker->hidePopup();
    dialog->reject();
    Settle();
}

void ShootS7Tool(TTour& tour)
{
    ui::TSteuerung& window = tour.Window();
    // A QARN 24 document is made and opened; its path is also the file typed into Edit1.
    const std::string document = tour.MakeDocument("QARN 24", "S7-Linie.kdx");
    // Without an open document, nothing of the tool is shot.
    if (!tour.Open(document))
        return;
    window.Action("actS7Tool")->trigger();
    Settle();
    if (auto* dialog = window.findChild<ui::TS7ToolDlg*>()) {
        tour.Shoot(dialog, "s7-tool");
        // Any existing file stands in for the generator, to show the dialog ready to run.
        dialog->findChild<QLineEdit*>("Edit1")->setText(QString::fromStdString(document));
        dialog->findChild<QLineEdit*>("Edit2")->setText("DB1.AWL");
        Settle();
        tour.Shoot(dialog, "s7-tool-ready");
        dialog->reject();
        Settle();
    }
    // Closes the document opened above.
    tour.CloseAll();
}

} // namespace

void TourOptions(TTour& tour)
{
    ShootSettings(tour);
    ShootS7Tool(tour);
}

} // namespace kamdex::app
