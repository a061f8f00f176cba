/*
 * Builds the program window's actions, page stack, top panel and status bar, binds them to the
 * owned document, and keeps them in step with the document's change notifications. The constructor
 * runs the build steps before Bind and connects to the document last, so no change is handled
 * before the widgets exist. Bind lays the window out for the current filter and runs again on
 * every Filter change; other data changes are collapsed into one deferred RefreshViews. Saving,
 * zoom, colours, closing and the plausibility check go through the document, then update the
 * status panels and tell the main window through the Notify signals.
 */
#include "ui/program_window.h"

#include "base/format.h"
#include "document/document.h"
#include "document/document_kind.h"
#include "ui/analog_grid.h"
#include "ui/analog_page.h"
#include "ui/cam_grid.h"
#include "ui/cam_page.h"
#include "ui/colour_table.h"
#include "ui/comment_page.h"
#include "ui/config_page.h"
#include "ui/config_wizard.h"
#include "ui/copy_dialog_actions.h"
#include "ui/logic_page.h"
#include "ui/program_panel.h"
#include "platform/qt_text.h"
#include "ui/texts.h"
#include "ui/tracks_page.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace kamdex::ui {

namespace {

// What a pending refresh has to redo.
enum Refresh : int { kRefreshConfig = 1, kRefreshComment = 2, kRefreshMemory = 4, kRefreshTracks = 8 };

// The action is parented to `owner`, so Qt deletes it with that widget; it starts enabled unless
// the caller passes false.
QAction* NewAction(QWidget* owner, std::string_view caption, bool enabled = true)
{
    auto* action = new QAction(Q(caption), owner);
    action->setEnabled(enabled);
    return action;
}

// A newline goes only between lines, never at the start or end: {"a", "b"} gives "a\nb", and an
// empty vector gives an empty string.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

// Order matters: BuildLayout creates the cam page that BuildEditingMenus hands to the copy
// actions, and Bind uses those copy actions, so Bind has to come after both.
TBasisNSWForm::TBasisNSWForm(std::unique_ptr<TDocument> document, const TColourTable& colours, QWidget* parent)
    : QWidget(parent), document_(std::move(document)), colours_(colours)
{
    // An accepted close destroys the window, and with it the document it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Q(kProgramWindowDesignCaption));
    BuildActions();
    BuildLayout();
    BuildEditingMenus();
    Bind();
    document_->OnChanged.Connect([this](TDocumentChange change) { DocumentChanged(static_cast<int>(change)); });
}

TBasisNSWForm::~TBasisNSWForm()
{
    // The module view is shared between windows; this clears its Owner and callback, but only if
    // this window still holds it.
    ReleaseModuleView();
}

QString TBasisNSWForm::Caption() const
{
    return Q(document_->Caption());
}

void TBasisNSWForm::BuildActions()
{
    actGraphic_ = NewAction(this, kActShowGraphic);
    actConfig_ = NewAction(this, kActShowConfig);
    actComment_ = NewAction(this, kActShowComment);
    // The logic and analog actions stay disabled until Bind finds a model that has logic inputs or
    // analog outputs.
    actLogic_ = NewAction(this, kActShowLogic, false);
    actAnalog_ = NewAction(this, kActShowAnalog, false);
    connect(actGraphic_, &QAction::triggered, this, [this] { ShowPage(Page::Cams); });
    connect(actConfig_, &QAction::triggered, this, [this] { ShowPage(Page::Config); });
    connect(actComment_, &QAction::triggered, this, [this] { ShowPage(Page::Comment); });

    actUndo_ = NewAction(this, kActUndo, false);
    actUndo_->setShortcut(QKeySequence::Undo);
    actRedo_ = NewAction(this, kActRedo, false);
    // Both usual redo keys on every desktop: the platform's own list lacks Ctrl+Y on some and
    // Ctrl+Shift+Z on others.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    // Appends each of the two usual redo keys that the platform list is missing, so neither key is
    // added twice.
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        if (!redoKeys.contains(key))
            redoKeys.append(key);
    actRedo_->setShortcuts(redoKeys);
    for (QAction* a : {actUndo_, actRedo_}) {
        // The keys act only while focus is inside this window, so several open program windows do
        // not compete for the same shortcut.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    connect(actUndo_, &QAction::triggered, this, [this] { document_->Undo(); });
    connect(actRedo_, &QAction::triggered, this, [this] { document_->Redo(); });

    // Hidden and disabled until Bind finds a model with a configuration wizard.
    actConfigureDevice_ = NewAction(this, kActConfigureDevice, false);
    actConfigureDevice_->setVisible(false);
    connect(actConfigureDevice_, &QAction::triggered, this, &TBasisNSWForm::ConfigureDevice);
    actCheckPlausibility_ = NewAction(this, kActCheckPlausibility);
    connect(actCheckPlausibility_, &QAction::triggered, this, &TBasisNSWForm::CheckPlausibility);
    actDeleteDevice_ = NewAction(this, kActDelete);
    connect(actDeleteDevice_, &QAction::triggered, this, &TBasisNSWForm::ClearDevice);
    actIncrementalTracks_ = NewAction(this, kActIncrementalTracks);
    connect(actIncrementalTracks_, &QAction::triggered, this, [this] { ShowPage(Page::Tracks); });

    editorMenu_ = new QMenu(Q(kMenuEditor), this);
    editorMenu_->addAction(actUndo_);
    editorMenu_->addAction(actRedo_);
    editorMenu_->addSeparator();
    editorMenu_->addAction(actConfigureDevice_);
    editorMenu_->addAction(actCheckPlausibility_);
    editorMenu_->addMenu(Q(kMenuDevice))->addAction(actDeleteDevice_);
    viewMenu_ = new QMenu(Q(kMenuView), this);
    viewMenu_->addActions({actGraphic_, actComment_, actLogic_, actAnalog_, actConfig_});
}

void TBasisNSWForm::BuildLayout()
{
    panel_ = new TProgramPanel(this);
    pageBar_ = new QToolBar(this);
    pageBar_->setOrientation(Qt::Vertical);
    pageBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pageBar_->addActions({actGraphic_, actConfig_, actComment_, actLogic_, actAnalog_});

    // The unsupported page is added first, so it is the current page until Bind picks another one.
    pages_ = new QStackedWidget(this);
    unsupported_ = new QWidget(pages_);
    auto* unsupportedLayout = new QVBoxLayout(unsupported_);
    unsupportedLayout->addStretch();
    for (const auto text : {kCannotDisplay1, kCannotDisplay2}) {
        auto* label = new QLabel(Q(text), unsupported_);
        label->setAlignment(Qt::AlignCenter);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        unsupportedLayout->addWidget(label);
    }
    unsupportedLayout->addStretch();
    cams_ = new TCamPage(colours_, pages_);
    config_ = new TConfigPage(pages_);
    comment_ = new TCommentPage(pages_);
    tracks_ = new TTracksPage(pages_);
    pages_->addWidget(unsupported_);
    pages_->addWidget(cams_);
    pages_->addWidget(config_);
    pages_->addWidget(comment_);
    pages_->addWidget(tracks_);
    // Both of these connect to panel_ signals, so they have to run after the panel is created.
    BuildAnalogPage();
    BuildLogicPage();

    auto* statusBar = new QWidget(this);
    auto* statusLayout = new QHBoxLayout(statusBar);
    statusLayout->setContentsMargins(2, 1, 2, 1);
    // Four status panels: 0 shows the filter's info line, 1 the bytes saved, 2 the modified state
    // and 3 hints and status text. Only the last one stretches with the window.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(statusBar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        status_.push_back(label);
        statusLayout->addWidget(label, i == 3 ? 1 : 0);
    }

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(pageBar_);
    middle->addWidget(pages_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel_);
    layout->addLayout(middle, 1);
    layout->addWidget(statusBar);

    connect(config_, &TConfigPage::Hint, status_[3], &QLabel::setText);
    connect(config_->WizardButton(), &QPushButton::clicked, actConfigureDevice_, &QAction::trigger);
    connect(panel_, &TProgramPanel::Hint, status_[3], &QLabel::setText);
    connect(panel_, &TProgramPanel::LanguageChanged, this, [this] {
        comment_->Reload();
        cams_->Refresh();
    });
    // A program change refreshes memory, the cam page and the analog page; the logic page is
    // refilled by its own connection from BuildLogicPage.
    connect(panel_, &TProgramPanel::ProgramChanged, this, [this] {
        panel_->UpdateMemory();
        cams_->Refresh();
        analog_->Reload();
    });
    connect(panel_, &TProgramPanel::AxisChanged, cams_, &TCamPage::SetAxis);
    connect(cams_, &TCamPage::StatusText, status_[3], &QLabel::setText);
    connect(cams_, &TCamPage::MemoryChanged, panel_, &TProgramPanel::UpdateMemory);
    // The cam page's zoom is stored here so Zoom() and Activated report it without asking the
    // page.
    connect(cams_, &TCamPage::ZoomChanged, this, [this](int zoom) {
        zoom_ = zoom;
        emit NotifyZoomChanged(zoom_);
    });
}

void TBasisNSWForm::Bind()
{
    // The filter is fetched again on every call because undo or redo can replace it.
    TQarnFilter& filter = document_->Filter();
    setWindowTitle(Caption());
    const bool displayable = IsDisplayableDevice(filter.GetDeviceIndex());
    actGraphic_->setEnabled(displayable);
    actConfig_->setEnabled(displayable);
    actComment_->setEnabled(displayable);
    // copyActions_ must already exist here, which is why BuildEditingMenus runs before Bind.
    copyActions_->SetEnabled(displayable);
    panel_->setVisible(displayable);
    // For a model the window cannot show, only the modified panel and the undo and redo actions
    // are updated; the pages are left unbound and the unsupported page is shown.
    if (!displayable) {
        actIncrementalTracks_->setEnabled(false);
        pages_->setCurrentWidget(unsupported_);
        UpdateModifiedPanel();
        UpdateEditActions();
        return;
    }
    status_[0]->setText(Q(filter.InfoLine()) + "::");
    const TDocumentKind kind = KindOf(filter);
    panel_->SetDocument(document_.get(), kind.multiModuleIo());
    panel_->ApplyColours(colours_);
    config_->SetDocument(document_.get());
    comment_->SetDocument(document_.get());
    tracks_->SetDocument(document_.get());
    cams_->SetDocument(document_.get());
    BindAnalogPage();
    actIncrementalTracks_->setEnabled(filter.HasIncrementalTracks());
    actConfigureDevice_->setVisible(HasConfigWizard());
    actConfigureDevice_->setEnabled(HasConfigWizard());
    config_->WizardButton()->setEnabled(HasConfigWizard());
    BindLogicPage();
    // The first binding always opens the cam page. Later bindings keep the current page unless it
    // is the unsupported page or a page the new filter no longer offers.
    if (!bound_ || CurrentPage() == Page::Unsupported
        || (CurrentPage() == Page::Tracks && !filter.HasIncrementalTracks())
        || (CurrentPage() == Page::Analog && !actAnalog_->isEnabled())
        || (CurrentPage() == Page::Logic && !filter.HasLogic()))
        ShowPage(Page::Cams);
    bound_ = true;
    UpdateModuleView();
    UpdateModifiedPanel();
    UpdateEditActions();
}

TBasisNSWForm::Page TBasisNSWForm::CurrentPage() const
{
    // Any other widget, including the unsupported page, counts as Unsupported.
    QWidget* w = pages_->currentWidget();
    if (w == cams_)
        return Page::Cams;
    if (w == config_)
        return Page::Config;
    if (w == comment_)
        return Page::Comment;
    if (w == tracks_)
        return Page::Tracks;
    if (w == analog_)
        return Page::Analog;
    if (w == logic_)
        return Page::Logic;
    return Page::Unsupported;
}

QAction* TBasisNSWForm::PageAction(Page page) const
{
    switch (page) {
    case Page::Cams: return actGraphic_;
    case Page::Config: return actConfig_;
    case Page::Comment: return actComment_;
    case Page::Tracks: return actIncrementalTracks_;
    case Page::Analog: return actAnalog_;
    case Page::Logic: return actLogic_;
    case Page::Unsupported: return nullptr;
    }
    // Reached only with a value outside the enumerators, which the switch does not cover.
    return nullptr;
}

void TBasisNSWForm::ShowPage(Page page)
{
    // Each page is reloaded from the document before it is shown, and focus moves to its main
    // control.
    switch (page) {
    case Page::Cams:
        cams_->Refresh();
        pages_->setCurrentWidget(cams_);
        cams_->Grid()->setFocus();
        break;
    case Page::Config:
        // On multi-module models the configuration and logic pages always open on module 0; the
        // module view then lets the user pick another module.
        if (KindOf(document_->Filter()).multiModuleIo())
            document_->Filter().SelectModule(0);
        config_->Fill();
        pages_->setCurrentWidget(config_);
        config_->Table()->setFocus();
        break;
    case Page::Comment:
        comment_->Reload();
        pages_->setCurrentWidget(comment_);
        comment_->Editor()->setFocus();
        break;
    case Page::Tracks:
        tracks_->Reload();
        pages_->setCurrentWidget(tracks_);
        break;
    case Page::Analog:
        analog_->Reload();
        pages_->setCurrentWidget(analog_);
        analog_->Grid()->setFocus();
        break;
    case Page::Logic:
        if (KindOf(document_->Filter()).multiModuleIo())
            document_->Filter().SelectModule(0);
        logic_->Fill();
        pages_->setCurrentWidget(logic_);
        break;
    case Page::Unsupported:
        pages_->setCurrentWidget(unsupported_);
        break;
    }
    // Runs after every page switch because whether the module view is shown depends on the current
    // page.
    UpdateModuleView();
}

void TBasisNSWForm::DocumentChanged(int change)
{
    // The change arrives as an int from the constructor's callback and is cast back here.
    switch (static_cast<TDocumentChange>(change)) {
    case TDocumentChange::Filter:
        // A Filter change can mean a different model, so the whole window is bound again.
        Bind();
        emit NotifyActionsChanged();
        return;
    case TDocumentChange::Modified:
        UpdateModifiedPanel();
        UpdateEditActions();
        emit NotifyActionsChanged();
        return;
    case TDocumentChange::Comment:
        comment_->Reload();
        UpdateEditActions();
        return;
    case TDocumentChange::Configuration:
    case TDocumentChange::RecordCount:
    case TDocumentChange::Usage:
    case TDocumentChange::Data:
        UpdateEditActions();
        // Views are rebuilt after the current event: an editor may still be closing.
        if (!refreshQueued_) {
            // Further changes in the same event find the flag already set, so a burst of edits
            // triggers only one RefreshViews.
            refreshQueued_ = true;
            QTimer::singleShot(0, this, &TBasisNSWForm::RefreshViews);
        }
        return;
    }
}

void TBasisNSWForm::RefreshViews()
{
    // The flag is cleared first, so a change made during the refresh queues another refresh.
    refreshQueued_ = false;
    // Pages of a model the window cannot show were never bound, so there is nothing to refresh.
    if (!IsDisplayableDevice(document_->Filter().GetDeviceIndex()))
        return;
    status_[0]->setText(Q(document_->Filter().InfoLine()) + "::");
    panel_->UpdateMemory();
    panel_->UpdateProgramColour();
    cams_->Refresh();
    // The configuration, tracks and logic pages are refilled only while they are shown; ShowPage
    // reloads them when they are opened later.
    if (CurrentPage() == Page::Config)
        config_->Fill();
    if (CurrentPage() == Page::Tracks)
        tracks_->Reload();
    // Re-reads the analog output count, and can switch back to the cam page if the model lost its
    // analog outputs.
    BindAnalogPage();
    // A configuration change can give the model logic inputs or take them away.
    actLogic_->setEnabled(document_->Filter().HasLogic());
    if (CurrentPage() == Page::Logic)
        logic_->Fill();
}

void TBasisNSWForm::UpdateModifiedPanel()
{
    status_[2]->setText(Q(document_->Modified() ? kModified : kUnmodified));
}

void TBasisNSWForm::UpdateEditActions()
{
    actUndo_->setEnabled(document_->CanUndo());
    actRedo_->setEnabled(document_->CanRedo());
}

bool TBasisNSWForm::Save()
{
    // Saved runs only on success; an exception thrown by the document's save passes through
    // unchanged.
    if (!document_->Save())
        return false;
    Saved();
    return true;
}

bool TBasisNSWForm::SaveAs(const std::string& path)
{
    if (!document_->SaveAs(path))
        return false;
    Saved();
    return true;
}

void TBasisNSWForm::Saved()
{
    setWindowTitle(Caption());
    const TEEROM* image = document_->Filter().Image();
    // Shows the size of module 0 of the saved image, or 0 if there is no image.
    status_[1]->setText(Q(Sprintf(kBytesSaved, image ? image->Module(0).Size : 0)));
    // After a successful save a pending cancellation no longer applies.
    CloseCancelled = false;
    UpdateModifiedPanel();
    emit NotifyActionsChanged();
}

void TBasisNSWForm::SetZoom(int zoom)
{
    cams_->SetZoom(zoom);
    // The value is read back from the cam page instead of storing the argument, so zoom_ and the
    // signal report what the page actually uses.
    zoom_ = cams_->Zoom();
    emit NotifyZoomChanged(zoom_);
}

void TBasisNSWForm::ApplyColours()
{
    QPalette p = comment_->Editor()->palette();
    p.setColor(QPalette::Base, colours_.Colour(TColourTable::CommentBackground));
    p.setColor(QPalette::Text, colours_.Colour(TColourTable::Font));
    comment_->Editor()->setPalette(p);
    panel_->ApplyColours(colours_);
}

void TBasisNSWForm::Activated()
{
    ApplyColours();
    UpdateModuleView();
    emit NotifyActionsChanged();
    emit NotifyZoomChanged(zoom_);
}

void TBasisNSWForm::closeEvent(QCloseEvent* event)
{
    // The window closes without asking only if the main window confirmed the close, or if the
    // document has a file and is unmodified. A document without a file always asks, even when
    // unchanged.
    if (CloseConfirmed || (document_->HasFile() && !document_->Modified())) {
        ReleaseModuleView();
        event->accept();
        return;
    }
    // The close is refused and the main window is asked to decide through NotifyCloseRequest.
    event->ignore();
    emit NotifyCloseRequest();
}

void TBasisNSWForm::CheckPlausibility()
{
    std::vector<std::string> report;
    // The check runs as a Configuration edit of the document, so anything it changes goes through
    // the document's edit path and triggers a refresh.
    document_->Edit(TDocumentChange::Configuration, [&](TQarnFilter& f) { f.CheckPlausibility(report); });
    auto& ui = document_->Filter().UserInteraction();
    if (report.empty())
        ui.Message(std::string(kNoFindings), MessageKind::Information);
    else
        ui.Message(JoinLines(report), MessageKind::Warning);
}

void TBasisNSWForm::ClearDevice()
{
    document_->ClearDevice();
}

} // namespace kamdex::ui
