/*
 * Builds the application frame: a multiple-document area of program windows, a table of named
 * actions, and menus, a toolbar and a four-panel status bar made from that table. MakeAction
 * creates each action and Action finds it by name, so the menus, the toolbar and the Install
 * families reach an action without holding its pointer. An action made without a run starts
 * disabled, and SetActionRun only connects a run, so enabling it is left to the family that
 * installs it. Every triggered run goes through Guard, which turns a std::exception into an error
 * message. UpdateActions sets enablement from the child windows and then runs the families' rules;
 * ChildActivated swaps in the active program window's editor and view menus.
 */
#include "ui/main_window.h"
#include "ui/info_dialogs.h"

#include "base/error.h"
#include "comm_ui/device_link.h"
#include "base/user_interaction.h"
#include "document/document.h"
#include "ui/program_window.h"
#include "platform/qt_text.h"
#include "ui/texts.h"
#include "ui/zoom_steps.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace kamdex::ui {

namespace {

// The toolbar groups in toolbar order with the mask of each.
constexpr std::array<uint8_t, 5> kGroupMasks = {8, 4, 2, 1, 16};
// Indexes both toolbarGroups_ and kGroupMasks, so the bit of a group is not its position:
// kGroupZoom is index 1 with mask 4, and kGroupPort is index 4 with mask 16.
enum Group { kGroupFile = 0, kGroupZoom = 1, kGroupTransfer = 2, kGroupWindow = 3, kGroupPort = 4 };

} // namespace

std::string VersionString()
{
    return std::string(kProductName) + " V" + KAMDEX_VERSION;
}

// The settings pages come from their factories, and the link is built over a port map of the
// system's serial ports.
TSteuerung::TSteuerung(TMainWindowServices services, std::vector<std::string> commandLinePaths, QWidget* parent)
    : QMainWindow(parent),
      ui_(services.ui),
      files_(services.files),
      store_(services.store),
      commandLinePaths_(std::move(commandLinePaths)),
      userInterfacePage_(UserInterfacePage()),
      colourPage_(ColourPage()),
      portPage_(PortPage()),
      link_(std::make_unique<comm_ui::TDeviceLink>(services.ui, TPortMap(SystemSerialPorts())))
{
    setWindowTitle(Q(VersionString() + "  "));
    setAcceptDrops(true);
    mdi_ = new QMdiArea(this);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setAccessibleName("Dokumente");
    setCentralWidget(mdi_);
    // Each change of active child swaps the editor and view menus and refreshes the actions.
    connect(mdi_, &QMdiArea::subWindowActivated, this, &TSteuerung::ChildActivated);
    // BuildActions must come first: the later steps look actions up by name, and Action throws for
    // a name not yet in the table.
    BuildActions();
    BuildMenus();
    BuildToolbar();
    BuildStatusBar();
    // The families run after the toolbar exists, because the device family adds the port selector
    // to toolbar_ and to the port group.
    InstallDeviceActions();
    InstallNetObserver();
    InstallOnlineActions();
    InstallTerminal();
    InstallCompareActions();
    InstallOptionsActions();
    InstallPrintActions();
    // Hidden from the start: the two device erasures and the error log.
    Action("actClearAll")->setVisible(false);
    Action("actResetDevice")->setVisible(false);
    // Runs last: it uses windowMenu_ and zoomButton_ and runs the rules that the Install calls
    // registered.
    UpdateActions();
}

TSteuerung::~TSteuerung()
{
    // The area's children go after this window's own parts; their last signals find no one.
    disconnect(mdi_, nullptr, this, nullptr);
    for (TBasisNSWForm* form : ProgramWindows())
        disconnect(form, nullptr, this, nullptr);
    // Device windows talk to the link until they go: they go first, then the link stops.
    link_->Shutdown();
    for (QMdiSubWindow* window : mdi_->subWindowList())
        delete window;
    // Direct children that are top-level windows, parented to the frame but shown on their own,
    // are deleted here while the frame's members still exist.
    for (QWidget* window : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (window->isWindow())
            delete window;
}

// The object name is set to the table name. A duplicate name adds a second entry, but Action only
// ever returns the first. The run is moved into the lambda and called through Guard on each
// trigger.
QAction* TSteuerung::MakeAction(std::string_view name, std::string_view caption, std::function<void()> run)
{
    auto* action = new QAction(Q(caption), this);
    action->setObjectName(Q(name));
    if (run)
        connect(action, &QAction::triggered, this, [this, run = std::move(run)] { Guard(run); });
    else
        action->setEnabled(false);
    actions_.emplace_back(std::string(name), action);
    return action;
}

// Only adds a connection and leaves the enabled state alone; a second call adds a second run
// instead of replacing the first.
void TSteuerung::SetActionRun(std::string_view name, std::function<void()> run)
{
    connect(Action(name), &QAction::triggered, this, [this, run = std::move(run)] { Guard(run); });
}

// A linear search in creation order. An unknown name throws KamdexError, so a misspelt name fails
// while the window is being built.
QAction* TSteuerung::Action(std::string_view name) const
{
    for (const auto& [n, a] : actions_)
        if (n == name)
            return a;
    throw KamdexError("no action " + std::string(name));
}

// Only std::exception is caught; the message shown is its what() text as an error.
void TSteuerung::Guard(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        ui_.Message(e.what(), MessageKind::Error);
    }
}

void TSteuerung::BuildActions()
{
    // Actions without a run wait for the windows of the device, print and options dialogs; they
    // appear with their captions and stay disabled.
    MakeAction("actFileNew", kActFileNew, [this] { NewAction(); });
    MakeAction("actFileOpen", kActFileOpen, [this] { OpenAction(); })->setShortcut(QKeySequence("Ctrl+O"));
    MakeAction("actFileSave", kActFileSave, [this] {
        if (auto* form = ActiveProgramWindow())
            SaveWindow(form);
    })->setShortcut(QKeySequence::Save);
    MakeAction("actFileSaveAs", kActFileSaveAs, [this] {
        if (auto* form = ActiveProgramWindow())
            SaveWindowAs(form);
    });
    MakeAction("actFileSaveAll", kActFileSaveAll, [this] { SaveAll(); });
    MakeAction("actFileClose", kActFileClose, [this] { CloseActive(); });
    MakeAction("actUpload", kActUpload, nullptr)->setShortcut(QKeySequence("Ctrl+U"));
    MakeAction("actDownload", kActDownload, nullptr)->setShortcut(QKeySequence("Ctrl+D"));
    MakeAction("actTerminal", kActTerminal, nullptr)->setShortcut(QKeySequence("Ctrl+E"));
    MakeAction("actTransferToFile", kActTransferToFile, nullptr);
    MakeAction("actTransferFromFile", kActTransferFromFile, nullptr);
    MakeAction("actImport", kActImport, [this] { ImportAction(); });
    MakeAction("actExport", kActExport, [this] { ExportAction(); });
    MakeAction("actPrinterOptions", kActPrinterOptions, nullptr);
    MakeAction("actPrintPreview", kActPrintPreview, nullptr);
    MakeAction("actExportPdf", kActExportPdf, nullptr);
    MakeAction("actExit", kActExit, [this] { close(); });
    MakeAction("actOptions", kActOptions, nullptr);
    MakeAction("actNetObserver", kActNetObserver, nullptr);
    MakeAction("actErrorLog", kActErrorLog, nullptr);
    MakeAction("actDataCompare", kActDataCompare, nullptr);
    MakeAction("actDataTransfer", kActDataTransfer, nullptr);
    MakeAction("actS7Tool", kActS7Tool, nullptr);
    // Ctrl+O opens a file; the on-line view gets no shortcut.
    MakeAction("actOnline", kActOnline, nullptr);
    MakeAction("actZeroShift", kActZeroShift, nullptr);
    MakeAction("actProfiles", kActProfiles, nullptr);
    MakeAction("actClearAll", kActClearAll, nullptr);
    MakeAction("actResetDevice", kActResetDevice, nullptr);
    MakeAction("actOverlap", kActOverlap, [this] { mdi_->cascadeSubWindows(); });
    // Splits the viewport into n side-by-side columns; with n = 3 and width 900, the windows start
    // at x 0, 300 and 600 and are 300 wide. Integer division can leave a few pixels free at the
    // right edge.
    MakeAction("actTileHorizontal", kActTileHorizontal, [this] {
        const auto windows = mdi_->subWindowList();
        const int n = static_cast<int>(windows.size());
        const QRect area = mdi_->viewport()->rect();
        for (int i = 0; i < n; ++i)
            windows[i]->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
    });
    MakeAction("actTileVertical", kActTileVertical, [this] {
        const auto windows = mdi_->subWindowList();
        const int n = static_cast<int>(windows.size());
        const QRect area = mdi_->viewport()->rect();
        for (int i = 0; i < n; ++i)
            windows[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
    });
    // Lines the minimized windows up from left to right along the viewport's bottom edge, each
    // placed after the width of the one before.
    MakeAction("actArrangeIcons", kActArrangeIcons, [this] {
        int x = 0;
        for (QMdiSubWindow* w : mdi_->subWindowList())
            if (w->isMinimized()) {
                w->move(x, mdi_->viewport()->height() - w->height());
                x += w->width();
            }
    });
    // Steps from the stored zoom_, and only while a program window is active; SetZoomValue passes
    // the new value on to that window.
    MakeAction("actZoomIn", kActZoomIn, [this] {
        if (ActiveProgramWindow())
            SetZoomValue(ZoomIn(zoom_));
    });
    MakeAction("actZoomOut", kActZoomOut, [this] {
        if (ActiveProgramWindow())
            SetZoomValue(ZoomOut(zoom_));
    });
    MakeAction("actErrorList", kActErrorList, [this] { ShowErrorList(this); });
    MakeAction("actOverview", kActOverview, nullptr);
    MakeAction("actAboutBox", kActAboutBox, [this] { ShowAboutBox(this); });
    // The three fixed port actions get no run here; the device family connects them and enables
    // them.
    for (const auto& [name, caption] : {std::pair{"actPortCom1", kActPortCom1}, std::pair{"actPortCom2", kActPortCom2},
                                        std::pair{"actPortCom3", kActPortCom3}})
        MakeAction(name, caption, nullptr);
}

void TSteuerung::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(Q(kMenuFile));
    for (const char* name : {"actFileNew", "actFileOpen"})
        file->addAction(Action(name));
    // The recent-files submenu sits between Open and Save; RebuildRecentMenu fills it.
    recentMenu_ = file->addMenu(Q(kMenuRecent));
    for (const char* name : {"actFileSave", "actFileSaveAs", "actFileSaveAll", "actFileClose"})
        file->addAction(Action(name));
    file->addSeparator();
    for (const char* name : {"actUpload", "actDownload", "actTerminal"})
        file->addAction(Action(name));
    QMenu* transfer = file->addMenu(Q(kMenuTransfer));
    transfer->addAction(Action("actTransferToFile"));
    transfer->addAction(Action("actTransferFromFile"));
    file->addSeparator();
    file->addAction(Action("actImport"));
    file->addAction(Action("actExport"));
    file->addSeparator();
    file->addAction(Action("actPrinterOptions"));
    file->addAction(Action("actPrintPreview"));
    file->addAction(Action("actExportPdf"));
    file->addSeparator();
    file->addAction(Action("actExit"));

    // The active program window's menus sit here while it is active.
    editorMenuAction_ = menuBar()->addAction(Q(kMenuEditor));
    viewMenuAction_ = menuBar()->addAction(Q(kMenuView));
    editorMenuAction_->setVisible(false);
    viewMenuAction_->setVisible(false);

    QMenu* extras = menuBar()->addMenu(Q(kMenuExtras));
    for (const char* name : {"actOptions", "actNetObserver", "actErrorLog", "actDataCompare", "actDataTransfer", "actS7Tool"})
        extras->addAction(Action(name));
    // The error log entry is in the menu but hidden, like the two erasures hidden in the
    // constructor.
    Action("actErrorLog")->setVisible(false);
    QMenu* online = menuBar()->addMenu(Q(kMenuOnline));
    for (const char* name : {"actOnline", "actZeroShift", "actProfiles", "actClearAll", "actResetDevice"})
        online->addAction(Action(name));
    windowMenu_ = menuBar()->addMenu(Q(kMenuWindow));
    for (const char* name : {"actOverlap", "actTileHorizontal", "actTileVertical", "actArrangeIcons"})
        windowMenu_->addAction(Action(name));
    QMenu* help = menuBar()->addMenu(Q(kMenuHelp));
    for (const char* name : {"actErrorList", "actOverview", "actAboutBox"})
        help->addAction(Action(name));
    // recentFiles_ is still empty here, so the submenu starts disabled.
    RebuildRecentMenu();
}

void TSteuerung::BuildToolbar()
{
    toolbar_ = addToolBar("Werkzeugleiste");
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [this](int group, const char* name) {
        // The toolbar hides its groups without hiding the menu entries of the same actions.
        QAction* source = Action(name);
        auto* proxy = new QAction(source->text(), toolbar_);
        proxy->setEnabled(source->isEnabled());
        connect(proxy, &QAction::triggered, source, &QAction::trigger);
        // Only the enabled state follows the source; the proxy takes the caption once, when it is
        // made.
        connect(source, &QAction::changed, proxy, [source, proxy] { proxy->setEnabled(source->isEnabled()); });
        toolbar_->addAction(proxy);
        // Recording each proxy under its group lets NotifyToolbarChanged show or hide the whole
        // group.
        toolbarGroups_[static_cast<size_t>(group)].push_back(proxy);
    };
    // A separator belongs to the group before it, so hiding a group also hides the separator after
    // it.
    const auto separator = [this](int group) { toolbarGroups_[static_cast<size_t>(group)].push_back(toolbar_->addSeparator()); };

    for (const char* name : {"actFileOpen", "actFileSave", "actPrintPreview", "actFileClose"})
        add(kGroupFile, name);
    separator(kGroupFile);
    add(kGroupZoom, "actZoomIn");
    add(kGroupZoom, "actZoomOut");
    zoomButton_ = new QToolButton(toolbar_);
    zoomButton_->setText(QString::number(zoom_));
    zoomButton_->setAccessibleName("Zoom");
    zoomButton_->setPopupMode(QToolButton::InstantPopup);
    auto* zoomMenu = new QMenu(zoomButton_);
    // Each choice sets the zoom only while a program window is active; otherwise the menu does
    // nothing.
    for (const int value : kZoomChoices)
        zoomMenu->addAction(QString::number(value), this, [this, value] {
            if (ActiveProgramWindow())
                SetZoomValue(value);
        });
    zoomButton_->setMenu(zoomMenu);
    // addWidget returns the action that stands for the button, so the button is shown and hidden
    // with the zoom group.
    toolbarGroups_[kGroupZoom].push_back(toolbar_->addWidget(zoomButton_));
    separator(kGroupZoom);
    for (const char* name : {"actOnline", "actTerminal", "actUpload", "actDownload"})
        add(kGroupTransfer, name);
    separator(kGroupTransfer);
    for (const char* name : {"actOverlap", "actTileHorizontal", "actTileVertical", "actArrangeIcons"})
        add(kGroupWindow, name);
    separator(kGroupWindow);
    // The port group has no closing separator; the device family later appends the port selector
    // to this group.
    for (const char* name : {"actPortCom1", "actPortCom2", "actPortCom3"})
        add(kGroupPort, name);
}

void TSteuerung::BuildStatusBar()
{
    // Panel 2 is at least 200 wide and takes all spare width (stretch 1); the other panels are at
    // least 80 wide and do not stretch.
    for (size_t i = 0; i < status_.size(); ++i) {
        status_[i] = new QLabel(Q(kMainStatusDesign[i]), this);
        status_[i]->setMinimumWidth(i == 2 ? 200 : 80);
        statusBar()->addPermanentWidget(status_[i], i == 2 ? 1 : 0);
    }
}

// Judges each group by the visibility of its first member; an empty group counts as hidden. With
// only the zoom and port groups shown the result is 4 | 16 = 20.
uint8_t TSteuerung::VisibleToolbarGroups() const
{
    uint8_t groups = 0;
    for (size_t g = 0; g < toolbarGroups_.size(); ++g)
        if (!toolbarGroups_[g].empty() && toolbarGroups_[g].front()->isVisible())
            groups |= kGroupMasks[g];
    return groups;
}

void TSteuerung::NotifyToolbarChanged()
{
    // The mask comes from the user-interface settings page. With 12, the file group (8) and the
    // zoom group (4) are shown and the rest are hidden; with 0 the whole toolbar goes.
    const uint8_t groups = ToolbarGroups(userInterfacePage_);
    for (size_t g = 0; g < toolbarGroups_.size(); ++g)
        for (QAction* a : toolbarGroups_[g])
            a->setVisible((groups & kGroupMasks[g]) != 0);
    toolbar_->setVisible(groups != 0);
}

void TSteuerung::NotifyActionsChanged()
{
    UpdateActions();
}

// Only records and shows the value. Unlike SetZoomValue, it does not pass the zoom back to a
// window.
void TSteuerung::NotifyZoomChanged(int zoom)
{
    zoom_ = zoom;
    zoomButton_->setText(QString::number(zoom_));
}

void TSteuerung::NotifyColoursChanged()
{
    for (TBasisNSWForm* form : ProgramWindows())
        form->ApplyColours();
}

// zoom_ and the button change even when no program window is active.
void TSteuerung::SetZoomValue(int32_t zoom)
{
    zoom_ = zoom;
    zoomButton_->setText(QString::number(zoom_));
    if (TBasisNSWForm* form = ActiveProgramWindow())
        form->SetZoom(zoom_);
}

// Children that are not program windows fail the qobject_cast and are left out.
std::vector<TBasisNSWForm*> TSteuerung::ProgramWindows() const
{
    std::vector<TBasisNSWForm*> forms;
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (auto* form = qobject_cast<TBasisNSWForm*>(w->widget()))
            forms.push_back(form);
    return forms;
}

TBasisNSWForm* TSteuerung::ActiveProgramWindow() const
{
    // The active child, or while the frame itself is not active (a message box is up) the one
    // that was active last.
    QMdiSubWindow* w = mdi_->activeSubWindow() ? mdi_->activeSubWindow() : mdi_->currentSubWindow();
    return w ? qobject_cast<TBasisNSWForm*>(w->widget()) : nullptr;
}

// Null when the form is no longer in the area, for example after its window has closed.
QMdiSubWindow* TSteuerung::SubWindowOf(const TBasisNSWForm* form) const
{
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (w->widget() == form)
            return w;
    return nullptr;
}

void TSteuerung::UpdateActions()
{
    // programs counts program windows only; children counts every sub window, device windows
    // included.
    const auto forms = ProgramWindows();
    const int programs = static_cast<int>(forms.size());
    const int children = static_cast<int>(mdi_->subWindowList().size());
    // A window counts as unsaved when it has no file yet or its document is modified.
    const int unsaved = static_cast<int>(std::count_if(forms.begin(), forms.end(), [](TBasisNSWForm* f) {
        return !f->Document().HasFile() || f->Document().Modified();
    }));
    windowTitles_.clear();
    for (TBasisNSWForm* f : forms)
        windowTitles_.push_back(f->Caption());

    // Saving, import and export need the active child to be a program window; with another kind of
    // child active they are disabled.
    const bool programActive = ActiveProgramWindow() != nullptr;
    for (const char* name : {"actFileSave", "actFileSaveAs", "actExport", "actImport"})
        Action(name)->setEnabled(programActive);
    // One unsaved window is enough to save all.
    Action("actFileSaveAll")->setEnabled(unsaved >= 1);
    Action("actFileClose")->setEnabled(children > 0);
    windowMenu_->menuAction()->setVisible(children > 0);
    for (const char* name : {"actZoomIn", "actZoomOut"})
        Action(name)->setEnabled(programs > 0);
    zoomButton_->setEnabled(programs > 0);
    // Arranging needs at least two children.
    for (const char* name : {"actOverlap", "actTileHorizontal", "actTileVertical", "actArrangeIcons"})
        Action(name)->setEnabled(children > 1);
    // The rules run last, so a family can override the enablement set above.
    for (const auto& rule : actionRules_)
        rule();
}

void TSteuerung::PortStatusChanged(int port, int linkMode, const std::string& deviceText)
{
    // Port 0 is shown as offline, 1 to 64 as "COM n", and anything else as unknown. With port 3
    // and link mode 5, the panels read "COM 3" and the text of kLinkModes[0], the fallback for a
    // mode outside 0 to 2.
    QString portName = Q(kPortUnknown);
    if (port == 0)
        portName = Q(kPortOffline);
    else if (port >= 1 && port <= 64)
        portName = QString("COM %1").arg(port);
    status_[0]->setText(portName);
    status_[1]->setText(Q(linkMode >= 0 && linkMode < 3 ? kLinkModes[static_cast<size_t>(linkMode)] : kLinkModes[0]));
    status_[2]->setText(Q(deviceText));
}

void TSteuerung::ChildActivated(QMdiSubWindow* window)
{
    // window is null when no child is active; both menu entries are then hidden.
    auto* form = window ? qobject_cast<TBasisNSWForm*>(window->widget()) : nullptr;
    editorMenuAction_->setMenu(form ? form->EditorMenu() : nullptr);
    viewMenuAction_->setMenu(form ? form->ViewMenu() : nullptr);
    editorMenuAction_->setVisible(form != nullptr);
    viewMenuAction_->setVisible(form != nullptr);
    // The form is told first, so UpdateActions sees the new active window's state.
    if (form)
        form->Activated();
    UpdateActions();
}

} // namespace kamdex::ui
