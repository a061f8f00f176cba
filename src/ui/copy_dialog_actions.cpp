/*
 * Creates the menu actions for program, output and cam operations and runs them against the
 * document. Copy and move go through the shared TCopyDialog, the cam operations through
 * TCamOperationDlg, while delete and full cam edit the model directly. Each operation ends in a
 * single document_.Edit call with TDocumentChange::Data, and the model change is made inside its
 * lambda. AddTo puts the same QAction objects into the three menus and the cam grid, so SetEnabled
 * switches them in both places. After an output transfer, ShowOutput selects the target row once
 * the views have been rebuilt.
 */
#include "ui/copy_dialog_actions.h"

#include "document/document.h"
#include "document/program_edits.h"
#include "ui/cam_grid.h"
#include "ui/cam_grid_model.h"
#include "ui/cam_operation_dlg.h"
#include "ui/cam_page.h"
#include "ui/copy_dialog.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace kamdex::ui {

TCopyDialogActions::TCopyDialogActions(TDocument& document, TCamPage& cams, QWidget* window)
    : QObject(window), document_(document), cams_(cams)
{
    // Both dialogs are parented to the window rather than to this object, so Qt deletes them with
    // the window.
    copy_ = new TCopyDialog(document_.Filter().UserInteraction(), window);
    camDialog_ = new TCamOperationDlg(document_.Filter().UserInteraction(), window);
    auto copyProgram = [this] { CopyProgram(false); };
    auto moveProgram = [this] { CopyProgram(true); };
    auto copyOutput = [this] { CopyOutput(false); };
    auto moveOutput = [this] { CopyOutput(true); };
    // A generic lambda, because every run callable is a lambda of its own type; each action is
    // parented to the window.
    const auto add = [this, window](std::vector<QAction*>& list, std::string_view caption, auto run) {
        auto* action = new QAction(Q(caption), window);
        connect(action, &QAction::triggered, this, run);
        list.push_back(action);
    };
    add(programActions_, kActCopy, copyProgram);
    add(programActions_, kActMove, moveProgram);
    add(programActions_, kActDelete, [this] { DeleteProgram(); });
    add(outputActions_, kActCopy, copyOutput);
    add(outputActions_, kActMove, moveOutput);
    add(outputActions_, kActDelete, [this] { DeleteOutput(); });
    add(camActions_, kActNewCam, [this] { RunCamOperation(TCamOperation::New); });
    add(camActions_, kActMove, [this] { RunCamOperation(TCamOperation::Move); });
    add(camActions_, kActDelete, [this] { RunCamOperation(TCamOperation::Delete); });
    add(camActions_, kActFullCam, [this] { FullCam(); });
    add(camActions_, kActPeriodicalCams, [this] { RunCamOperation(TCamOperation::Periodic); });
}

TCopyDialogActions::~TCopyDialogActions() = default;

void TCopyDialogActions::AddTo(QMenu* program, QMenu* output, QMenu* cams)
{
    // addActions takes a list, which is built here from the vector's range.
    program->addActions({programActions_.begin(), programActions_.end()});
    output->addActions({outputActions_.begin(), outputActions_.end()});
    cams->addActions({camActions_.begin(), camActions_.end()});
    // The grid's context menu offers the operations on the output under the mouse's selection.
    QWidget* grid = cams_.Grid();
    // The separator belongs to the grid and is added before the output and cam actions, so it
    // divides them from any actions the grid already had.
    auto* separator = new QAction(grid);
    separator->setSeparator(true);
    grid->addAction(separator);
    grid->addActions({outputActions_.begin(), outputActions_.end()});
    grid->addActions({camActions_.begin(), camActions_.end()});
}

void TCopyDialogActions::SetEnabled(bool enabled)
{
    for (const auto* list : {&programActions_, &outputActions_, &camActions_})
        for (QAction* action : *list)
            action->setEnabled(enabled);
}

void TCopyDialogActions::CopyProgram(bool move)
{
    TQarnFilter& f = document_.Filter();
    copy_->SetMode(move ? TCopyMode::ProgramMove : TCopyMode::ProgramCopy);
    // Programs are counted from 0: with 8 programs the limits are 0 to 7.
    copy_->SetProgramLimits(0, f.ProgramCount() - 1);
    TCopyNumbers& n = copy_->Numbers();
    // Source and target both start at the current program, which Prepare then shows in the fields.
    n.fromProgram = n.toProgram = f.CurrentProgram();
    if (!copy_->Run())
        return;
    // The numbers are copied before the edit, so the lambda works on fixed values rather than the
    // dialog's live struct.
    const TCopyNumbers chosen = n;
    document_.Edit(TDocumentChange::Data, [&](TQarnFilter& model) {
        TransferProgram(model, chosen.fromProgram, chosen.toProgram, chosen.withDeadTimes, move);
    });
}

void TCopyDialogActions::DeleteProgram()
{
    // The qualified name reaches the namespace function, which the member DeleteProgram would
    // otherwise hide inside this member function.
    document_.Edit(TDocumentChange::Data,
                   [](TQarnFilter& model) { kamdex::DeleteProgram(model, model.CurrentProgram()); });
}

void TCopyDialogActions::CopyOutput(bool move)
{
    TQarnFilter& f = document_.Filter();
    copy_->SetMode(move ? TCopyMode::OutputMove : TCopyMode::OutputCopy);
    copy_->SetProgramLimits(0, f.ProgramCount() - 1);
    // Outputs are counted from 1, unlike programs: with 12 outputs the limits are 1 to 12.
    copy_->SetOutputLimits(1, f.GetOutputCount());
    TCopyNumbers& n = copy_->Numbers();
    n.fromProgram = f.CurrentProgram();
    n.fromOutput = f.CurrentOutput();
    // A copy goes to the current output unless another is typed; a move to the output moved to last.
    if (move)
        n.toProgram = f.CurrentProgram();
    else
        n.toOutput = f.CurrentOutput();
    if (!copy_->Run())
        return;
    const TCopyNumbers chosen = n;
    // Set inside the edit by TransferOutput; only a transfer that reports success moves the grid
    // to the target output.
    bool done = false;
    document_.Edit(TDocumentChange::Data,
                   [&](TQarnFilter& model) { done = TransferOutput(model, chosen, move); });
    if (done)
        ShowOutput(chosen.toOutput);
}

void TCopyDialogActions::DeleteOutput()
{
    document_.Edit(TDocumentChange::Data, [](TQarnFilter& model) { kamdex::DeleteOutput(model); });
}

void TCopyDialogActions::FullCam()
{
    document_.Edit(TDocumentChange::Data, [](TQarnFilter& model) { SetFullCam(model); });
}

void TCopyDialogActions::RunCamOperation(TCamOperation page)
{
    // The dialog is reloaded from the model on each use; WorkingList is read inside the edit,
    // after the dialog has returned true.
    camDialog_->Load(document_.Filter().CamOperationInput());
    if (!camDialog_->Run(page))
        return;
    document_.Edit(TDocumentChange::Data,
                   [this](TQarnFilter& model) { model.ApplyCamOperation(camDialog_->WorkingList()); });
}

void TCopyDialogActions::ShowOutput(int output)
{
    // After the views were rebuilt for the change: the target's row may lie outside the grid's view.
    QPointer<TCamPage> page(&cams_);
    // The zero-delay timer runs after the current call has returned. The QPointer makes the
    // callback do nothing if the page was deleted in the meantime.
    QTimer::singleShot(0, this, [page, output] {
        if (!page)
            return;
        TCamGridModel& model = *page->GridModel();
        // A linear search that stops at the first row showing the output; if no row matches, the
        // selection is left as it is.
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.OutputOfRow(row) == output) {
                const QModelIndex index = model.index(row, 0);
                page->Grid()->setCurrentIndex(index);
                page->Grid()->scrollTo(index);
                return;
            }
    });
}

} // namespace kamdex::ui
