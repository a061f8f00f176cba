#pragma once
#include "ui/colour_table.h"
#include "ui/settings_pages.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace kamdex {
class IUserInteraction;
class TDocument;
class TSettingsStore;
}

namespace kamdex::comm_ui {
class TDeviceLink;
}

namespace kamdex::ui {

class IFileDialogs;
class TBasisNSWForm;

// What the main window talks to: the user, the file dialogs and the per-user settings store.
struct TMainWindowServices {
    IUserInteraction& ui;
    IFileDialogs& files;
    TSettingsStore& store;
};

// The application's frame: program windows in a multiple-document area, the menus, the toolbar
// and the status bar. It opens, saves and closes documents and keeps the window position and the
// open documents from one run to the next.
class TSteuerung : public QMainWindow {
    Q_OBJECT
public:
    TSteuerung(TMainWindowServices services, std::vector<std::string> commandLinePaths = {}, QWidget* parent = nullptr);
    ~TSteuerung() override;

    // Opens a document file in a new program window (a module file opens its document); raises "File %s not found" or
    // "File %s already open" or the reason the document cannot be opened.
    void OpenDocument(const std::string& requested);
    // A program window for a document that has no file yet (a new document, an upload).
    TBasisNSWForm* AddProgramWindow(std::unique_ptr<TDocument> document);

    // Program windows in window order.
    std::vector<TBasisNSWForm*> ProgramWindows() const;
    TBasisNSWForm* ActiveProgramWindow() const;
    QMdiArea* MdiArea() const { return mdi_; }
    // The program's one serial link, which every device window uses.
    comm_ui::TDeviceLink& Link() const { return *link_; }

    void UpdateActions();
    void PortStatusChanged(int port, int linkMode, const std::string& deviceText);
    int32_t ZoomValue() const { return zoom_; }
    void SetZoomValue(int32_t zoom);
    const std::vector<QString>& WindowTitles() const { return windowTitles_; }
    const TColourTable& Colours() const { return colours_; }
    uint8_t VisibleToolbarGroups() const;
    QLabel* StatusPanel(int index) const { return status_.at(static_cast<size_t>(index)); }
    // The first activation has read the settings and reopened the documents.
    bool FirstActivationDone() const { return started_; }

    // The actions by their names in the action table, for the menus, the tests and the tour.
    QAction* Action(std::string_view name) const;
    QMenu* WindowMenu() const { return windowMenu_; }
    QToolButton* ZoomButton() const { return zoomButton_; }

    // Runs the close protocol for a program window: asks about saving when it has no file or is
    // modified; true when the window closed.
    bool CloseProgramWindow(TBasisNSWForm* form);

public slots:
    void NotifyActionsChanged();
    void NotifyZoomChanged(int zoom);
    void NotifyToolbarChanged();
    void NotifyColoursChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class TSaveResult { Saved, Cancelled, Failed };

    void BuildActions();
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBar();
    QAction* MakeAction(std::string_view name, std::string_view caption, std::function<void()> run);
    // Connects a named action of the table to what it runs, through Guard.
    void SetActionRun(std::string_view name, std::function<void()> run);
    // A family's enable rules, run at the end of every UpdateActions.
    void AddActionRule(std::function<void()> rule) { actionRules_.push_back(std::move(rule)); }
    // Each family of actions wires itself, in a file of its own.
    void InstallDeviceActions();      // main_window_devices.cpp
    void InstallNetObserver();        // main_window_net_observer.cpp
    void InstallOnlineActions();      // main_window_online.cpp
    void InstallTerminal();           // main_window_terminal.cpp
    void InstallCompareActions();     // main_window_compare.cpp
    void InstallOptionsActions();     // main_window_options.cpp
    void InstallPrintActions();       // main_window_print.cpp
    // Runs an action; a failure is shown with its text and the state before the action stays.
    void Guard(const std::function<void()>& action);

    // Documents.
    void OpenAction();
    void NewAction();
    void OpenRecent(const std::string& path);
    void AddRecent(const std::string& path);
    void RebuildRecentMenu();
    TSaveResult SaveWindow(TBasisNSWForm* form);
    TSaveResult SaveWindowAs(TBasisNSWForm* form);
    void SaveAll();
    void CloseActive();
    void ImportAction();
    void ExportAction();
    void ChildActivated(QMdiSubWindow* window);
    QMdiSubWindow* SubWindowOf(const TBasisNSWForm* form) const;

    // Session.
    void FirstActivation();
    void ReadPages();
    void ReadColours();
    void RestoreBounds();
    void ReopenDocuments();
    // Asks about every unsaved window and writes the settings; false when the exit was cancelled.
    bool ExitQuestions();
    void WriteSession();

    IUserInteraction& ui_;
    IFileDialogs& files_;
    TSettingsStore& store_;
    std::vector<std::string> commandLinePaths_;

    TColourTable colours_;
    TSettingsPage userInterfacePage_;
    TSettingsPage colourPage_;
    TSettingsPage portPage_;

    std::unique_ptr<comm_ui::TDeviceLink> link_;
    QMdiArea* mdi_ = nullptr;
    std::array<QLabel*, 4> status_{};
    std::vector<std::pair<std::string, QAction*>> actions_;
    std::vector<std::function<void()>> actionRules_;
    QToolBar* toolbar_ = nullptr;
    std::array<std::vector<QAction*>, 5> toolbarGroups_;
    QToolButton* zoomButton_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* editorMenuAction_ = nullptr;
    QAction* viewMenuAction_ = nullptr;
    QMenu* editorMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;

    std::vector<QString> windowTitles_;
    std::vector<std::string> openFiles_;
    std::vector<std::string> recentFiles_;
    int32_t zoom_ = 100;
    bool busy_ = false;
    bool firstActivation_ = true;
    bool started_ = false;
    bool exiting_ = false;
    int newDocuments_ = 0;
};

// The product name, " V" and the version.
std::string VersionString();

} // namespace kamdex::ui
