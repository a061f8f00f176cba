#pragma once
#include "document/logic_view.h"

#include <QWidget>

class QAction;

namespace kamdex {
class TDocument;
}

namespace kamdex::ui {

class TLogicEditor;
class TLogicListBox;

// The logic page of the program window: the logic records of the selected program and module,
// edited in place, with a context menu that adds and deletes records and combinations. The
// numbering the texts follow is the page's own, made from its document.
class TLogicPage : public QWidget {
    Q_OBJECT
public:
    explicit TLogicPage(QWidget* parent = nullptr);
    void SetDocument(TDocument* document);
    // Lists the records again; keeps the selected line where it can.
    void Fill();

    TLogicListBox* List() const { return list_; }
    TLogicEditor* Editor() const { return editor_; }
    const TLogicView& View() const { return view_; }
    QAction* NewRecordAction() const { return actNew_; }
    QAction* DeleteRecordAction() const { return actDelete_; }
    QAction* AppendCombinationAction() const { return actAppend_; }
    QAction* RemoveCombinationAction() const { return actRemove_; }

signals:
    // The list was filled again or a record changed: the memory display and the program field's
    // colour are brought up to date.
    void MemoryChanged();

private:
    void NewRecord();
    void DeleteRecord();
    void ChangeCombination(bool append);
    // The selected record, telling the user when there is none; null also for an empty list.
    const TLogicRecord* RecordToChange();

    TDocument* document_ = nullptr;
    TLogicView view_;
    TLogicListBox* list_;
    TLogicEditor* editor_;
    QAction* actNew_;
    QAction* actDelete_;
    QAction* actAppend_;
    QAction* actRemove_;
};

} // namespace kamdex::ui
