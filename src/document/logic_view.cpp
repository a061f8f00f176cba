/*
 * Derives the logic editor's numbering for the selected module from the model's family, and builds
 * the lists and records the editor works with. LogicViewOf fills a TLogicView once, with the
 * module's place, the record geometry and, for I/O-mapped models, the pin-based first target and
 * the display offsets. ListedLogicRecords, OperandChoices and NewRecordChoices read that view to
 * find records and make labels. ApplyOperandChoice and NewLogicRecord turn a chosen list entry
 * back into record numbers. The token functions map a listed line's token numbers to choice lists
 * and record fields.
 */
#include "document/logic_view.h"

#include "base/format.h"
#include "devices/qarn2000_filter.h"
#include "document/document_kind.h"
#include "document/texts.h"
#include "image/qarn_filter.h"

#include <cstdlib>

namespace kamdex {

namespace {

// "Max I/O's": the pins of the device; the targets are its last `GetOutputs` pins.
constexpr int kParamIoCount = 85;
// "Bus operation mode": available only where a field bus is fitted.
constexpr int kParamBusMode = 91;

// Tokens of a listed line: 0 is the target, 3, 5 and 7 are operators, 2, 4, 6 and 8 are operands,
// 9 is the trigger and 10 the delay.
constexpr int kTargetToken = 0;
constexpr int kTriggerToken = 9;
constexpr int kDelayToken = 10;

bool IsOperatorToken(int token) { return token == 3 || token == 5 || token == 7; }
bool IsOperandToken(int token) { return token == 2 || token == 4 || token == 6 || token == 8; }

} // namespace

TLogicView LogicViewOf(TQarnFilter& filter)
{
    TLogicView v;
    const TDocumentKind kind = KindOf(filter);
    v.module = filter.CurrentModule();
    v.singleModuleIo = kind.singleModuleIo;
    v.modular = dynamic_cast<const TQarn200Filter*>(&filter) != nullptr;
    v.modulePrefix = kind.multiModuleIo();
    // For this kind, the marks of every module below the selected one are summed, and the first
    // row is taken from the module's table entry when the index lies within the table.
    if (const auto* modules = dynamic_cast<const TQarn2000Filter*>(&filter)) {
        const auto& table = modules->Modules();
        for (int k = 0; k < v.module && k < static_cast<int>(table.size()); ++k)
            v.marksBelow += table[static_cast<size_t>(k)].marks;
        if (v.module < static_cast<int>(table.size()))
            v.firstRow = table[static_cast<size_t>(v.module)].firstRow;
    }
    const TLogicGeometry geometry = filter.LogicRecordGeometry();
    v.inputs = geometry.module[0];
    v.targets = geometry.module[1];
    v.marks = geometry.module[2];
    v.shifts = geometry.module[3];
    v.recordSize = geometry.recordSize;

    TLogicDisplayContext& c = v.context;
    c.MarkBase = 1;
    // A model that is not I/O-mapped keeps mode Plain, MarkBase 1 and the first target and first
    // mark as they are.
    if (!kind.ioMapped)
        return v;
    // Non-numeric text makes atoi yield 0.
    const int ioCount = std::atoi(filter.GetParamText(kParamIoCount).c_str());
    // For example, 40 pins with 16 outputs put the targets on pins 25..40.
    const int lastPinsStart = ioCount - filter.GetOutputs() + 1;
    if (v.singleModuleIo) {
        v.mode = TLogicDisplayMode::SingleModuleIo;
        c.IoDisplay = true;
        c.FieldbusStart = ioCount;
        v.firstTarget = lastPinsStart;
        // In that example both offsets become 24, so target and cam numbers read as pin numbers.
        c.NumberOffset = c.CamOffset = v.firstTarget - 1;
    } else if (v.modular) {
        c.IoDisplay = true;
        c.FieldbusStart = ioCount;
        v.mode = filter.GetParamProps(kParamBusMode).Available ? TLogicDisplayMode::ModularFieldbus
                                                              : TLogicDisplayMode::ModularNoFieldbus;
        // Module 0 takes its targets from the last pins; any other module numbers from its first
        // row.
        if (v.module == 0) {
            v.firstTarget = lastPinsStart;
            c.NumberOffset = 1;
        } else {
            v.firstTarget = v.firstRow;
            c.NumberOffset = c.CamOffset = v.firstRow;
        }
    } else {
        // A multi-module model numbers its marks on after the marks of the modules below.
        v.firstMark = 1 + v.marksBelow;
        v.firstTarget = v.firstRow;
        c.NumberOffset = v.firstRow;
        c.MarkBase = v.firstMark;
    }
    return v;
}

std::vector<TLogicRecord> ListedLogicRecords(TQarnFilter& filter, const TLogicView& view)
{
    std::vector<TLogicRecord> listed;
    const int program = filter.CurrentProgram();
    // This is the same target base that NewLogicRecord gives new output records.
    const int firstOutput = view.modular && view.module == 0 ? view.firstTarget : view.firstRow;
    for (int k = 0; k < view.targets; ++k) {
        const int output = firstOutput + k;
        const TLogicRecord* r = filter.FindLogicRecord(program, output, view.module, kLogicTargetOutput);
        // A target record that only passes its cam through is left out.
        if (r && !r->IsTrivial(output))
            listed.push_back(*r);
    }
    // The mark after the last one counts as well: records for it are shown when a model holds one.
    for (int k = 0; k <= view.marks; ++k)
        if (const TLogicRecord* r = filter.FindLogicRecord(program, view.firstMark + k, view.module, kLogicTargetMarker))
            listed.push_back(*r);
    return listed;
}

namespace {

struct TOperandNumbering {
    int first = 0, offset = 0, count = 0, capacity = 0;
};

// The offset and first number shift operand labels onto pin numbers. For example, a first target
// of 25 gives offset 25 and first 24. For module 0 of the modular kind, first falls to 0 and
// offset to 24. Without field bus only half of the inputs are listed; with field bus only the
// first half keep I/O labels.
TOperandNumbering NumberingOf(const TLogicView& view, const TLogicRecord& record)
{
    TOperandNumbering n;
    const int t = view.firstTarget;
    if (t > 1) {
        n.offset = t;
        n.first = t - 1;
    }
    n.count = n.capacity = view.inputs;
    if (view.mode == TLogicDisplayMode::ModularNoFieldbus)
        n.count = view.inputs / 2;
    const bool modular = view.mode == TLogicDisplayMode::ModularNoFieldbus || view.mode == TLogicDisplayMode::ModularFieldbus;
    if (modular && record.Module == 0) {
        n.first = 0;
        if (n.offset > 0)
            --n.offset;
    }
    if (view.mode == TLogicDisplayMode::ModularFieldbus)
        n.capacity = view.inputs / 2;
    return n;
}

} // namespace

std::vector<std::string> OperandChoices(const TLogicView& view, const TLogicRecord& record, int type)
{
    std::vector<std::string> list;
    const bool prefix = record.ModulePrefix;
    const int64_t m = record.Module;
    const TOperandNumbering n = NumberingOf(view, record);
    switch (type) {
    case kOperandInput:
        if (!prefix) {
            for (int i = 1; i <= view.inputs; ++i)
                list.push_back(Sprintf("E%d", i));
        } else {
            // Example: field-bus mode, 16 inputs, module 0. Entries 1..8 read M0.I/O1..8, and
            // entries 9..16 read M0.PB-I/O1..8.
            for (int i = 1; i <= n.count; ++i)
                list.push_back(i <= n.capacity ? Sprintf("M%d.I/O%d", m, int64_t{i} + n.first)
                                               : Sprintf("M%d.PB-I/O%d", m, int64_t{i} - n.capacity));
        }
        break;
    case kOperandMarker:
        if (!prefix) {
            for (int i = 1; i <= view.marks; ++i)
                list.push_back(Sprintf("M%d", i));
        } else {
            // Prefixed mark labels start at MarkBase, which is the first mark in the multi-module
            // branch and 1 otherwise.
            for (int i = view.context.MarkBase; i < view.context.MarkBase + view.marks; ++i)
                list.push_back(Sprintf("M%d.M%d", m, i));
        }
        break;
    case kOperandS:
        for (int i = 1; i <= view.shifts; ++i)
            list.push_back(prefix ? Sprintf("M%d.S%d", m, i) : Sprintf("S%d", i));
        break;
    case kOperandCam:
        // With the module prefix, module 0's cam labels are shifted by the offset as well.
        for (int i = n.first + 1; i <= n.first + view.targets; ++i) {
            if (!prefix)
                list.push_back(Sprintf("N%d", i));
            else
                list.push_back(Sprintf("M%d.N%d", m, record.Module == 0 ? int64_t{i} + n.offset : int64_t{i}));
        }
        break;
    default:
        break;
    }
    return list;
}

void ApplyOperandChoice(const TLogicView& view, TLogicRecord& record, int slot, int type, int entry)
{
    if (slot < 0 || slot >= TLogicRecord::kOperandCount)
        return;
    int index = entry;
    // The reverse of the label shift: for module 0 outside mode Plain, a cam entry is moved onto
    // the target numbering.
    if (type == kOperandCam && view.mode != TLogicDisplayMode::Plain && record.Module == 0)
        index += view.firstTarget - 1;
    TLogicOperand& o = record.Operands[static_cast<size_t>(slot)];
    // The I/O operand type is stored as an input operand.
    o.Type = static_cast<uint8_t>(type == kOperandIo ? kOperandInput : type);
    // With the module prefix the number is the shifted index itself; without it, the list position
    // counted from 1.
    o.Number = record.ModulePrefix ? index : index + 1;
}

TLogicTargetChoices NewRecordChoices(const TLogicView& view)
{
    TLogicTargetChoices c;
    // A prefixed module without logic inputs gets the refusal text and no entries.
    if (view.inputs == 0 && view.modulePrefix) {
        c.refusal = kNoLogicForModule;
        return c;
    }
    const int64_t m = view.module;
    for (int64_t n = view.firstTarget; n < view.firstTarget + view.targets; ++n) {
        if (view.modulePrefix)
            c.entries.push_back(Sprintf("M%d.I/O%d", m, n));
        else if (view.mode != TLogicDisplayMode::Plain)
            c.entries.push_back(Sprintf("I/O%d", n));
        else
            c.entries.push_back(Sprintf("A%d", n));
    }
    // Entries from targetCount on are marks; NewLogicRecord splits on the same count.
    c.targetCount = static_cast<int>(c.entries.size());
    for (int64_t n = view.firstMark; n < view.firstMark + view.marks; ++n)
        c.entries.push_back(view.modulePrefix ? Sprintf("M%d.M%d", m, n) : Sprintf("M%d", n));
    return c;
}

TLogicRecord NewLogicRecord(const TLogicView& view, int program, int entry)
{
    const int targets = view.targets;
    TLogicRecord r = TLogicRecord::Create(view.recordSize);
    r.Module = static_cast<uint8_t>(view.module);
    r.Kind = entry < targets ? kLogicTargetOutput : kLogicTargetMarker;
    r.Program = static_cast<uint16_t>(program);
    const int index = entry < targets ? entry : entry - targets;
    int base = view.modular && view.module == 0 ? view.firstTarget : view.firstRow;
    // Mark records are based at 1 for single-module I/O and the modular kind, and after the marks
    // below otherwise.
    if (r.Kind == kLogicTargetMarker)
        base = view.singleModuleIo || view.modular ? 1 : 1 + view.marksBelow;
    r.Base = base;
    r.Operands[0].Type = kOperandMarker;
    // The first operand starts as a mark operand that names the record's own number, or 0 with the
    // module prefix.
    r.Operands[0].Number = view.modulePrefix ? 0 : index + base;
    // For example, target entry 2 with base 25 gives number 27.
    r.Number = static_cast<uint16_t>(index + base);
    r.ModulePrefix = view.modulePrefix;
    r.Negated = false;
    return r;
}

TLogicTokenEditor EditorOfToken(int token)
{
    if (token == kTargetToken || IsOperatorToken(token) || token == kTriggerToken)
        return TLogicTokenEditor::Choice;
    if (IsOperandToken(token))
        return TLogicTokenEditor::Operand;
    if (token == kDelayToken)
        return TLogicTokenEditor::Delay;
    return TLogicTokenEditor::None;
}

std::vector<std::string> TokenChoices(int token)
{
    if (token == kTargetToken)
        return {std::string(kLogicTargetNormal), std::string(kLogicTargetInverted)};
    if (IsOperatorToken(token)) {
        std::vector<std::string> ops;
        for (int code = kOperatorAnd; code <= kOperatorOrNot; ++code)
            ops.emplace_back(OperatorText(code));
        return ops;
    }
    if (token == kTriggerToken)
        return {std::string(TriggerName(kTriggerRisingEdge)), std::string(TriggerName(kTriggerFallingEdge))};
    return {};
}

int CurrentTokenChoice(const TLogicRecord& record, int token)
{
    if (token == kTargetToken)
        return record.Negated ? 1 : 0;
    // Operator tokens 3, 5 and 7 map to operator slots 0, 1 and 2. Operator codes are stored from
    // 1, so the list entry is the code minus 1, and ApplyTokenChoice adds 1 back.
    if (IsOperatorToken(token))
        return record.Operators[static_cast<size_t>((token - 3) / 2)] - 1;
    return -1;
}

void ApplyTokenChoice(TLogicRecord& record, int token, int entry)
{
    if (token == kTargetToken)
        record.Negated = entry == 1;
    else if (IsOperatorToken(token))
        record.Operators[static_cast<size_t>((token - 3) / 2)] = static_cast<uint8_t>(entry + 1);
    else if (token == kTriggerToken)
        record.Trigger = entry == 0 ? kTriggerRisingEdge : kTriggerFallingEdge;
}

bool ApplyDelayText(TLogicRecord& record, const std::string& text)
{
    // Only plain digits are accepted: no sign, space or empty text. Five digits at most keeps the
    // value within long before the 65535 check turns away 65536..99999.
    if (text.empty() || text.size() > 5)
        return false;
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value > 65535)
        return false;
    record.Delay = static_cast<uint16_t>(value);
    return true;
}

} // namespace kamdex
