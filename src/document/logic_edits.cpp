/*
 * Turns the logic page's changes into document edits. Each function first looks up the stored
 * record by program, number, module and kind, and returns false without editing when the lookup
 * rules the change out.
 */
#include "document/logic_edits.h"

#include "document/document.h"

namespace kamdex {

namespace {

const TLogicRecord* Stored(TDocument& document, const TLogicRecord& record)
{
    return document.Filter().FindLogicRecord(record.Program, record.Number, record.Module, record.Kind);
}

} // namespace

bool ReplaceLogicRecord(TDocument& document, const TLogicRecord& changed)
{
    const TLogicRecord* stored = Stored(document, changed);
    if (!stored || *stored == changed)
        return false;
    // The edit runs only when the key is found and the record really differs, so a change that
    // alters nothing adds no undo step.
    document.Edit(TDocumentChange::Data, [&](TQarnFilter& f) { f.ReplaceLogicRecord(changed); });
    return true;
}

bool AddLogicRecord(TDocument& document, const TLogicRecord& record)
{
    if (Stored(document, record))
        return false;
    bool added = false;
    // The result is the filter's own answer, so an add that passes the key check can still be
    // refused inside the edit.
    document.Edit(TDocumentChange::Data, [&](TQarnFilter& f) { added = f.AddLogicRecord(record); });
    return added;
}

bool RemoveLogicRecord(TDocument& document, const TLogicRecord& record)
{
    if (!Stored(document, record))
        return false;
    document.Edit(TDocumentChange::Data, [&](TQarnFilter& f) { f.RemoveLogicRecord(record); });
    return true;
}

bool ChangeCombination(TDocument& document, const TLogicRecord& record, bool append, IUserInteraction& ui)
{
    const TLogicRecord* stored = Stored(document, record);
    if (!stored)
        return false;
    // The combination is changed on a copy, so the stored record stays as it is when appending or
    // removing fails. ReplaceLogicRecord then looks the record up again and edits only when the
    // copy differs.
    TLogicRecord changed = *stored;
    if (!(append ? changed.AppendCombination(ui) : changed.RemoveCombination(ui)))
        return false;
    return ReplaceLogicRecord(document, changed);
}

} // namespace kamdex
