/*
 * Opens, creates, saves and closes documents in program windows, and keeps the recent-file list.
 * OpenDocument and NewAction both end in AddProgramWindow, which wraps the form in a sub window
 * that deletes itself on close and connects the form's notifications as queued connections. Saving
 * goes through SaveWindow, which hands documents without a file to SaveWindowAs and reports
 * failures as a message plus a TSaveResult. CloseProgramWindow uses that result to decide whether
 * the window may close. CSV import writes a document and opens it; CSV export writes beside the
 * document's file.
 */
#include "base/error.h"
#include "base/file_io.h"
#include "base/format.h"
#include "base/user_interaction.h"
#include "devices/csv_export.h"
#include "devices/csv_import.h"
#include "devices/new_document.h"
#include "document/document.h"
#include "image/document_file.h"
#include "ui/file_dialogs.h"
#include "ui/main_window.h"
#include "ui/new_document_dialog.h"
#include "ui/program_window.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <algorithm>
#include <filesystem>

namespace kamdex::ui {

namespace {

// The recent list keeps at most eight paths; adding a ninth drops the oldest.
constexpr size_t kRecentLimit = 8;

// The path with its extension replaced.
std::string WithExtension(const std::string& path, std::string_view extension)
{
    // For example "dir/prog.abc" with ".CSV" gives "dir/prog.CSV"; a path with no extension gets
    // one.
    return std::filesystem::path(path).replace_extension(extension).string();
}

} // namespace

void TSteuerung::OpenDocument(const std::string& requested)
{
    // An empty path does nothing and raises no error.
    if (requested.empty())
        return;
    // A module file given on the command line, dropped or chosen opens its whole document.
    const std::string path = DocumentPathFor(requested);
    if (!FileExists(path))
        throw KamdexError(Sprintf(kFileNotFound, path));
    // Exact comparison: a path that differs in letter case is another file on this system.
    for (TBasisNSWForm* form : ProgramWindows())
        if (form->Document().FileName() == path)
            throw KamdexError(Sprintf(kFileAlreadyOpen, path));
    // The path joins the recent list only after the document has opened, so a failed open is not
    // listed.
    AddProgramWindow(TDocument::Open(path, ui_));
    AddRecent(path);
}

TBasisNSWForm* TSteuerung::AddProgramWindow(std::unique_ptr<TDocument> document)
{
    auto* form = new TBasisNSWForm(std::move(document), colours_);
    QMdiSubWindow* window = mdi_->addSubWindow(form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Three quarters of the area, but at least 640 by 400: an area of 1000 by 600 gives 750 by
    // 450, and one of 800 by 400 gives 640 by 400.
    window->resize(std::max(640, mdi_->width() * 3 / 4), std::max(400, mdi_->height() * 3 / 4));
    // Notifications are handled after the sender's current work, never re-entrantly.
    connect(form, &TBasisNSWForm::NotifyActionsChanged, this, &TSteuerung::NotifyActionsChanged, Qt::QueuedConnection);
    connect(form, &TBasisNSWForm::NotifyZoomChanged, this, &TSteuerung::NotifyZoomChanged, Qt::QueuedConnection);
    connect(form, &TBasisNSWForm::NotifyCloseRequest, this,
            [this, form] { Guard([this, form] { CloseProgramWindow(form); }); }, Qt::QueuedConnection);
    // Refreshes the actions once the form is gone, since its window has then left the counts.
    connect(form, &QObject::destroyed, this, &TSteuerung::NotifyActionsChanged, Qt::QueuedConnection);
    window->show();
    mdi_->setActiveSubWindow(window);
    UpdateActions();
    return form;
}

void TSteuerung::OpenAction()
{
    if (const auto path = files_.OpenFile(std::string(kOpenDialogTitle), std::string(kOpenFilter)))
        OpenDocument(*path);
}

void TSteuerung::NewAction()
{
    const auto choice = AskNewDocument(this);
    if (!choice)
        return;
    std::unique_ptr<TEEROM> image = NewDocumentImage(choice->deviceIndex, choice->options);
    // The counter is raised before use, so the first new document of a run gets number 1 and every
    // later one a new number.
    AddProgramWindow(TDocument::FromImage(std::move(image), Sprintf(kNewDocumentName, ++newDocuments_), ui_));
}

void TSteuerung::OpenRecent(const std::string& path)
{
    OpenDocument(path);
}

void TSteuerung::AddRecent(const std::string& path)
{
    // Any earlier copy of the path is removed before it goes to the front: with [b, a], adding a
    // gives [a, b].
    recentFiles_.erase(std::remove(recentFiles_.begin(), recentFiles_.end(), path), recentFiles_.end());
    recentFiles_.insert(recentFiles_.begin(), path);
    if (recentFiles_.size() > kRecentLimit)
        recentFiles_.resize(kRecentLimit);
    RebuildRecentMenu();
}

void TSteuerung::RebuildRecentMenu()
{
    recentMenu_->clear();
    for (const std::string& path : recentFiles_)
        recentMenu_->addAction(Q(path), this, [this, path] { Guard([this, path] { OpenRecent(path); }); });
    recentMenu_->setEnabled(!recentFiles_.empty());
}

TSteuerung::TSaveResult TSteuerung::SaveWindow(TBasisNSWForm* form)
{
    // A document without a file is asked for a name first, which the user may cancel.
    if (!form->Document().HasFile())
        return SaveWindowAs(form);
    try {
        return form->Save() ? TSaveResult::Saved : TSaveResult::Failed;
    } catch (const std::exception& e) {
        ui_.Message(e.what(), MessageKind::Error);
        return TSaveResult::Failed;
    }
}

TSteuerung::TSaveResult TSteuerung::SaveWindowAs(TBasisNSWForm* form)
{
    const std::filesystem::path current(form->Document().FileName());
    // Suggests the folder of the current file plus the window caption and the default extension.
    const std::string suggested = (current.parent_path() / (S(form->Caption()) + std::string(kDefaultExtension))).string();
    const auto chosen = files_.SaveFile(std::string(kSaveDialogTitle), std::string(kSaveFilter), suggested);
    if (!chosen)
        return TSaveResult::Cancelled;
    std::string path = *chosen;
    // The default extension is added only when the chosen name has none; a name that already has
    // an extension keeps it.
    if (std::filesystem::path(path).extension().empty())
        path += kDefaultExtension;
    try {
        if (!form->SaveAs(path))
            return TSaveResult::Failed;
    } catch (const std::exception& e) {
        ui_.Message(e.what(), MessageKind::Error);
        return TSaveResult::Failed;
    }
    // Only a successful save puts the path on the recent list.
    AddRecent(path);
    UpdateActions();
    return TSaveResult::Saved;
}

void TSteuerung::SaveAll()
{
    // Each window is saved in turn. A failure is reported for that window alone, and a window
    // without a file asks for a name, which may be cancelled.
    for (TBasisNSWForm* form : ProgramWindows())
        SaveWindow(form);
    UpdateActions();
}

void TSteuerung::CloseActive()
{
    // The same choice as ActiveProgramWindow; a child that is not a program window is closed
    // directly, without the save question.
    QMdiSubWindow* window = mdi_->activeSubWindow() ? mdi_->activeSubWindow() : mdi_->currentSubWindow();
    if (!window)
        return;
    if (auto* form = qobject_cast<TBasisNSWForm*>(window->widget()))
        CloseProgramWindow(form);
    else
        window->close();
}

bool TSteuerung::CloseProgramWindow(TBasisNSWForm* form)
{
    QMdiSubWindow* window = SubWindowOf(form);
    if (!window)
        return false;
    // The question is skipped once CloseConfirmed is set, and also when the document has a file
    // and is unmodified.
    if (!form->CloseConfirmed && (!form->Document().HasFile() || form->Document().Modified())) {
        for (;;) {
            const Answer answer = ui_.Confirm(Sprintf(kSaveQuestion, S(form->Caption())), Buttons::YesNoCancel);
            if (answer == Answer::No)
                break;
            // Cancel, or any answer other than Yes or No, keeps the window and marks the close as
            // cancelled.
            if (answer != Answer::Yes) {
                form->CloseCancelled = true;
                return false;
            }
            const TSaveResult saved = SaveWindow(form);
            if (saved == TSaveResult::Saved)
                break;
            if (saved == TSaveResult::Failed) {
                // A failed save is no reason to lose the document: the window stays.
                form->CloseCancelled = true;
                return false;
            }
            // The name was not given: the question comes again.
        }
    }
    // With CloseConfirmed set, a later call for the same form skips the question.
    form->CloseConfirmed = true;
    form->CloseCancelled = false;
    window->close();
    return true;
}

void TSteuerung::ImportAction()
{
    TBasisNSWForm* form = ActiveProgramWindow();
    if (!form)
        return;
    // The CSV file is chosen before anything is written.
    const auto csv = files_.OpenFile(std::string(kCsvDialogTitle), std::string(kCsvFilter));
    if (!csv)
        return;
    const TDocument& document = form->Document();
    // ImportCsv returns the path of the document it wrote, and that document then opens in a new
    // window.
    const std::string written = ImportCsv(document.Filter(), document.FileName(), *csv, ui_);
    OpenDocument(written);
}

void TSteuerung::ExportAction()
{
    TBasisNSWForm* form = ActiveProgramWindow();
    if (!form)
        return;
    // The CSV file goes beside the document's file, with its extension replaced.
    const std::string csv = WithExtension(form->Document().FileName(), ".CSV");
    // An existing file is overwritten only after a Yes; any other answer ends the export with no
    // message.
    if (FileExists(csv) && ui_.Confirm(Sprintf(kExportOverwrite, csv), Buttons::YesNo) != Answer::Yes)
        return;
    try {
        ExportCsv(csv, form->Document().Filter());
    } catch (const std::exception&) {
        ui_.Message(Sprintf(kExportFailed, csv), MessageKind::Error);
        return;
    }
    ui_.Message(Sprintf(kExportDone, csv), MessageKind::Information);
}

} // namespace kamdex::ui
