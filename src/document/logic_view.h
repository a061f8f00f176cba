#pragma once
#include "model/logic_record.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kamdex {

class TQarnFilter;

// How a model's I/O numbering shows in the logic editor's texts and lists.
enum class TLogicDisplayMode : uint16_t {
    Plain = 0,
    SingleModuleIo = 1,         // one module, targets and inputs are pins
    ModularNoFieldbus = 2,      // the QARN 200 kind without field bus
    ModularFieldbus = 4,        // the QARN 200 kind with field bus
};

// What the logic page shows for the selected module of one document: the numbering the record
// texts follow (kept with the document's page, never shared between documents), where targets and
// marks start and how many there are.
struct TLogicView {
    TLogicDisplayMode mode = TLogicDisplayMode::Plain;
    bool modulePrefix = false;      // new records and the operand lists carry "M<module>."
    int module = 0;
    int firstRow = 1;               // the module's first row
    int firstTarget = 1;
    int firstMark = 1;
    int marksBelow = 0;             // marks of the modules below this one
    bool singleModuleIo = false;
    bool modular = false;           // the QARN 200 kind
    TLogicDisplayContext context;
    // Logic inputs, targets, marks, shift signals of the module, and the record size.
    int inputs = 0, targets = 0, marks = 0, shifts = 0, recordSize = 0;
};

// The view of the filter's selected module.
TLogicView LogicViewOf(TQarnFilter& filter);

// The records the page lists for the selected program and module: the target records (those that
// only pass their cam through left out), then the mark records first mark .. first mark + marks.
// Keeps the filter's selection.
std::vector<TLogicRecord> ListedLogicRecords(TQarnFilter& filter, const TLogicView& view);

// The operand panel's list for an operand type (kOperandInput, kOperandMarker, kOperandS,
// kOperandCam) of a record.
std::vector<std::string> OperandChoices(const TLogicView& view, const TLogicRecord& record, int type);
// Sets operand `slot` (0..3) to entry `entry` of the operand list of `type`.
void ApplyOperandChoice(const TLogicView& view, TLogicRecord& record, int slot, int type, int entry);

// The new-record dialog's list: the targets, then the marks. A module of a model with modules
// that has no logic inputs takes no records: then the list is empty and `refusal` is the message
// to show instead.
struct TLogicTargetChoices {
    std::vector<std::string> entries;
    int targetCount = 0;
    std::string_view refusal;
};
TLogicTargetChoices NewRecordChoices(const TLogicView& view);
// The record the dialog's entry `entry` stands for, in the selected program.
TLogicRecord NewLogicRecord(const TLogicView& view, int program, int entry);

// The token editors of a listed line. Token numbers count from 0 (target) to 10 (delay).
enum class TLogicTokenEditor { None, Choice, Operand, Delay };
TLogicTokenEditor EditorOfToken(int token);
// The choice list of a choice token and the entry that is current (-1 for none).
std::vector<std::string> TokenChoices(int token);
int CurrentTokenChoice(const TLogicRecord& record, int token);
void ApplyTokenChoice(TLogicRecord& record, int token, int entry);
// Stores a typed delay; false (nothing changed) when the text is no number of 0..65535.
bool ApplyDelayText(TLogicRecord& record, const std::string& text);

} // namespace kamdex
