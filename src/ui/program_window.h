#pragma once
#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolBar;

namespace kamdex {
class TDocument;
}

namespace kamdex::ui {

class TAnalogPage;
class TCamPage;
class TColourTable;
class TCommentPage;
class TConfigPage;
class TCopyDialogActions;
class TLogicPage;
class TGuiConfigWizard;
class TProgramPanel;
class TTracksPage;

// A program window: one document on pages that replace each other (the cam page, configuration,
// comment, incremental tracks, or the page of a model it cannot show), with the top panel, the page
// buttons and four status panels. It exists only with a document that opened.
class TBasisNSWForm : public QWidget {
    Q_OBJECT
public:
    enum class Page { Unsupported, Cams, Config, Comment, Tracks, Analog, Logic };

    TBasisNSWForm(std::unique_ptr<TDocument> document, const TColourTable& colours, QWidget* parent = nullptr);
    ~TBasisNSWForm() override;

    TDocument& Document() { return *document_; }
    const TDocument& Document() const { return *document_; }
    QString Caption() const;

    // Close protocol flags of the main window.
    bool CloseConfirmed = false;
    bool CloseCancelled = false;

    // Writes the document to its file, or to `path` (taking that name only on success). False
    // when the model could not be turned into an image; a write failure raises.
    bool Save();
    bool SaveAs(const std::string& path);

    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    void ApplyColours();
    // The main window tells the window it became the active one.
    void Activated();

    // The window's menus, shown in the main window's menu bar while the window is active.
    QMenu* EditorMenu() const { return editorMenu_; }
    QMenu* ViewMenu() const { return viewMenu_; }

    Page CurrentPage() const;
    void ShowPage(Page page);
    TCamPage* CamPage() const { return cams_; }
    TConfigPage* ConfigPage() const { return config_; }
    TCommentPage* CommentPage() const { return comment_; }
    TTracksPage* TracksPage() const { return tracks_; }
    TAnalogPage* AnalogPage() const { return analog_; }
    TCopyDialogActions* CopyActions() const { return copyActions_; }
    TLogicPage* LogicPage() const { return logic_; }
    TProgramPanel* Panel() const { return panel_; }
    QLabel* StatusPanel(int index) const { return status_.at(static_cast<size_t>(index)); }
    QAction* PageAction(Page page) const;
    QAction* GraphicAction() const { return actGraphic_; }
    QAction* UndoAction() const { return actUndo_; }
    QAction* RedoAction() const { return actRedo_; }

signals:
    void NotifyActionsChanged();
    void NotifyZoomChanged(int zoom);
    void NotifyCloseRequest();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildActions();
    void BuildLayout();
    void BuildEditingMenus();
    // Lays the window out for its document's filter: again whenever undo or redo replaced it.
    void Bind();
    void DocumentChanged(int change);
    void RefreshViews();
    // After a save: caption, saved length and flags.
    void Saved();
    void UpdateModifiedPanel();
    void UpdateEditActions();
    void CheckPlausibility();
    void ClearDevice();
    // The analog page: built with the others, bound for models with analog outputs.
    void BuildAnalogPage();
    void BindAnalogPage();
    // The logic page: built, bound and shown in these.
    void BuildLogicPage();
    void BindLogicPage();
    // The configuration wizard of the model, one undo step when confirmed.
    void ConfigureDevice();
    bool HasConfigWizard() const;
    // The module view shows the modules of the active multi-module document while its
    // configuration or logic page is shown, and is hidden otherwise.
    void UpdateModuleView();
    void ReleaseModuleView();
    void ModulePicked(int module);

    std::unique_ptr<TDocument> document_;
    const TColourTable& colours_;
    int zoom_ = 100;
    bool refreshQueued_ = false;
    bool bound_ = false;        // laid out once: later bindings (undo, redo) keep the page

    TProgramPanel* panel_ = nullptr;
    QToolBar* pageBar_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* unsupported_ = nullptr;
    TCamPage* cams_ = nullptr;
    TConfigPage* config_ = nullptr;
    TCommentPage* comment_ = nullptr;
    TTracksPage* tracks_ = nullptr;
    TAnalogPage* analog_ = nullptr;
    TCopyDialogActions* copyActions_ = nullptr;
    TLogicPage* logic_ = nullptr;
    std::vector<QLabel*> status_;
    std::unique_ptr<TGuiConfigWizard> wizard_;

    QMenu* editorMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QAction* actGraphic_ = nullptr;
    QAction* actConfig_ = nullptr;
    QAction* actComment_ = nullptr;
    QAction* actLogic_ = nullptr;
    QAction* actAnalog_ = nullptr;
    QAction* actConfigureDevice_ = nullptr;
    QAction* actCheckPlausibility_ = nullptr;
    QAction* actDeleteDevice_ = nullptr;
    QAction* actIncrementalTracks_ = nullptr;
    QAction* actUndo_ = nullptr;
    QAction* actRedo_ = nullptr;
};

} // namespace kamdex::ui
