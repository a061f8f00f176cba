/*
 * Opens the terminal against a simulator attached with no options, types "status" and a carriage
 * return, and shoots the main window. It then shoots a popup menu built from the memo's actions.
 * The waits follow the memo text: first the prompt "> " after the greeting, then the echo followed
 * by a new prompt. The link goes back to offline at the end whether or not a terminal window was
 * found.
 */
#include "app/tour.h"

#include "comm_ui/device_link.h"
#include "comm_ui/terminal_fenster.h"
#include "comm_ui/terminal_memo.h"
#include "ui/main_window.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <string_view>

namespace kamdex::app {

namespace {

// Returns the first MDI sub-window whose widget is a terminal window, or null when there is none.
comm_ui::TTerminalFenster* OpenTerminal(ui::TSteuerung& window)
{
    for (QMdiSubWindow* w : window.MdiArea()->subWindowList())
        if (auto* terminal = qobject_cast<comm_ui::TTerminalFenster*>(w->widget()))
            return terminal;
    return nullptr;
}

} // namespace

void TourTerminal(TTour& tour)
{
    ui::TSteuerung& window = tour.Window();
    // A simulated controller attached directly answers the terminal request with its greeting and
    // echoes what is typed.
    try {
        window.Link().SelectSimulator({});
    } catch (const std::exception&) {
        // When the simulator cannot be selected, the tour ends before any window has been opened.
        return;
    }
    // The terminal action is triggered only once it is enabled.
    tour.WaitFor([&] { return window.Action("actTerminal")->isEnabled(); });
    window.Action("actTerminal")->trigger();
    tour.WaitFor([&] { return OpenTerminal(window) && OpenTerminal(window)->Memo()->toPlainText().endsWith("> "); });
    if (comm_ui::TTerminalFenster* terminal = OpenTerminal(window)) {
        for (const char key : std::string_view("status\r"))
            terminal->SendKey(terminal->Address(), static_cast<uint8_t>(key));
        tour.WaitFor([&] { return terminal->Memo()->toPlainText().endsWith("status\n\n> "); });
        QMdiSubWindow* sub = window.MdiArea()->subWindowList().front();
        // The first sub-window is given a fixed size and place so that the picture does not depend
        // on earlier layout.
        sub->resize(560, 300);
        sub->move(20, 20);
        Settle();
        tour.Shoot(&window, "terminal-device");

        QMenu popup;
        popup.addActions(terminal->Memo()->actions());
        popup.popup(terminal->Memo()->mapToGlobal(QPoint(120, 80)));
        Settle();
        tour.ShootWithPopup(&window, &popup, "terminal-popup");
        popup.close();
        sub->close();
        Settle();
    }
    // Runs after the block, so the link goes offline also when no terminal was found.
    window.Link().SelectPort(comm_ui::kOffline);
    Settle();
}

} // namespace kamdex::app
