#pragma once
#include "model/logic_record.h"

namespace kamdex {

class IUserInteraction;
class TDocument;

// The logic page's changes of a document. Each that changes something is one undo step and marks
// the document modified; records are found by their key, so a record the list shows that has been
// replaced since changes nothing.

// Puts `changed` in place of the record with its key; nothing when it equals that record.
bool ReplaceLogicRecord(TDocument& document, const TLogicRecord& changed);
// Adds the record unless one with its key exists.
bool AddLogicRecord(TDocument& document, const TLogicRecord& record);
bool RemoveLogicRecord(TDocument& document, const TLogicRecord& record);
// Appends (or removes) a combination of the record; with none left to append (or remove) the
// user is told and nothing changes.
bool ChangeCombination(TDocument& document, const TLogicRecord& record, bool append, IUserInteraction& ui);

} // namespace kamdex
