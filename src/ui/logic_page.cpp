/*
 * Shows the document's logic records in a scrolled TLogicListBox and offers new, delete, append
 * and remove from its context menu. Each command goes to the document through the logic-edit
 * functions, and the list is then refilled from the filter with a freshly computed view. A record
 * changed in the list replaces its document record. MemoryChanged is emitted after each fill that
 * finds logic and after each replacement the document accepts.
 */
#include "ui/logic_page.h"

#include "document/document.h"
#include "document/logic_edits.h"
#include "ui/logic_editor.h"
#include "ui/logic_list.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QAction>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kamdex::ui {

TLogicPage::TLogicPage(QWidget* parent) : QWidget(parent)
{
    list_ = new TLogicListBox(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list_);
    // The list stretches to the scroll area's width, and its sizeHint sets how tall it scrolls.
    scroll->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    editor_ = new TLogicEditor(this);

    actNew_ = new QAction(Q(kActNewLogicRecord), this);
    actDelete_ = new QAction(Q(kActDeleteLogicRecord), this);
    actAppend_ = new QAction(Q(kActAppendLogicFunction), this);
    actRemove_ = new QAction(Q(kActRemoveLogicFunction), this);
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    list_->addActions({actNew_, actDelete_, actAppend_, actRemove_});
    connect(actNew_, &QAction::triggered, this, &TLogicPage::NewRecord);
    connect(actDelete_, &QAction::triggered, this, &TLogicPage::DeleteRecord);
    connect(actAppend_, &QAction::triggered, this, [this] { ChangeCombination(true); });
    connect(actRemove_, &QAction::triggered, this, [this] { ChangeCombination(false); });
    connect(list_, &TLogicListBox::RecordChanged, this, [this](const TLogicRecord& record) {
        // MemoryChanged is sent only when the document took the replacement.
        if (document_ && ReplaceLogicRecord(*document_, record))
            emit MemoryChanged();
    });
}

void TLogicPage::SetDocument(TDocument* document)
{
    document_ = document;
    Fill();
}

void TLogicPage::Fill()
{
    // Without a document, or with no logic, the list is emptied and no MemoryChanged is sent.
    if (!document_ || !document_->Filter().HasLogic()) {
        list_->SetLines({}, TLogicView{});
        return;
    }
    TQarnFilter& filter = document_->Filter();
    view_ = LogicViewOf(filter);
    list_->SetLines(ListedLogicRecords(filter, view_), view_);
    emit MemoryChanged();
}

void TLogicPage::NewRecord()
{
    if (!document_)
        return;
    TQarnFilter& filter = document_->Filter();
    view_ = LogicViewOf(filter);
    const TLogicTargetChoices choices = NewRecordChoices(view_);
    // The refusal is shown even when entries remain; with no entries the command ends here.
    if (!choices.refusal.empty())
        filter.UserInteraction().Message(std::string(choices.refusal));
    if (choices.entries.empty())
        return;
    editor_->SetEntries(choices.entries);
    // The chosen index refers to the entries just set, so it is passed straight to NewLogicRecord.
    if (editor_->exec() != QDialog::Accepted || editor_->Chosen() < 0)
        return;
    AddLogicRecord(*document_, NewLogicRecord(view_, filter.CurrentProgram(), editor_->Chosen()));
    // Refilling lists the new record together with the rest.
    Fill();
}

const TLogicRecord* TLogicPage::RecordToChange()
{
    // An empty list gives null without a message, while lines without a selection give a warning.
    // A non-null result also means that document_ is set.
    if (!document_ || list_->Count() == 0)
        return nullptr;
    const TLogicRecord* record = list_->SelectedRecord();
    if (!record)
        document_->Filter().UserInteraction().Message(std::string(kNoLogicRecordChosen), MessageKind::Warning);
    return record;
}

// Deleting asks nothing: the deletion is one undo step like every other edit, so a record deleted
// by mistake comes back with undo.
void TLogicPage::DeleteRecord()
{
    const TLogicRecord* record = RecordToChange();
    if (!record)
        return;
    // The record is copied out of the list's storage before the document changes and Fill replaces
    // that storage.
    const TLogicRecord doomed = *record;
    if (!RemoveLogicRecord(*document_, doomed))
        document_->Filter().UserInteraction().Message(std::string(kLogicRecordNotDeletable), MessageKind::Warning);
    Fill();
}

void TLogicPage::ChangeCombination(bool append)
{
    const TLogicRecord* record = RecordToChange();
    if (!record)
        return;
    const TLogicRecord current = *record;
    // Qualified so that the free function is called, not this member of the same name.
    kamdex::ChangeCombination(*document_, current, append, document_->Filter().UserInteraction());
    Fill();
}

} // namespace kamdex::ui
