#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace kamdex {

class IUserInteraction;

// How record texts are shown for the module the logic editor has selected. One set of values for
// the whole program; all zero (false) at start.
struct TLogicDisplayContext {
    bool IoDisplay = false;     // a target output is written "I/O" instead of "A"
    int NumberOffset = 0;       // added to target numbers and cam operand numbers
    int CamOffset = 0;          // subtracted from cam operand numbers of records without module prefix
    int FieldbusStart = 0;      // "E" operands numbered from here on (with module prefix) are field-bus I/O
    int MarkBase = 0;           // added to "I/O", "M" and "S" operands of records with module prefix
};

// The process-wide display context read by TLogicRecord::GetText().
TLogicDisplayContext& LogicDisplayContext();

// Operand types, operators and triggers as stored in a record.
enum TLogicOperandType : uint8_t { kOperandIo = 0, kOperandInput = 1, kOperandMarker = 2,
                                   kOperandCam = 3, kOperandS = 4 };
enum TLogicOperator : uint8_t { kOperatorNone = 0, kOperatorAnd = 1, kOperatorOr = 2,
                                kOperatorAndNot = 3, kOperatorOrNot = 4 };
enum TLogicTrigger : uint8_t { kTriggerRisingEdge = 0, kTriggerFallingEdge = 1, kTriggerBothEdges = 2 };
enum TLogicKind : uint8_t { kLogicTargetOutput = 0, kLogicTargetMarker = 1 };

// The letter of an operand type ("I/O", "E", "M", "N", "S"; "?" for an unknown type) and the text of
// an operator ("", "AND", "OR", "AND /", "OR /").
std::string_view OperandLetter(int type);
std::string_view OperatorText(int op);

struct TLogicOperand {
    uint8_t Type = kOperandCam;
    int32_t Number = 0;

    bool operator==(const TLogicOperand&) const = default;
};

// One combination of signals that drives an output or marker, e.g. "A5 = E2 AND M3, Steigend, 20":
// up to four operands joined by three operators, an edge trigger and a delay in ms.
class TLogicRecord {
public:
    static constexpr int kOperandCount = 4;
    static constexpr int kOperatorCount = 3;

    uint8_t Kind = kLogicTargetOutput;      // 0: target is an output "A", 1: a marker "M"
    uint16_t Program = 0;
    uint16_t Number = 0;                    // number of the target output or marker
    uint8_t Module = 0;
    bool ModulePrefix = false;              // texts carry the "M<module>." prefix
    int32_t Base = 0;                       // first number of the module's range
    int32_t Size = 8;                       // highest number with trigger and delay
    bool Negated = false;                   // "/" in front of the target
    uint8_t Trigger = kTriggerRisingEdge;
    uint16_t Delay = 0;                     // ms
    std::array<TLogicOperand, kOperandCount> Operands{};
    std::array<uint8_t, kOperatorCount> Operators{};   // Operators[k] joins Operands[k] and [k + 1]

    TLogicRecord() = default;

    // A record with the initial values and the given Size (from the model's module geometry).
    static TLogicRecord Create(int32_t size);
    // Parses "[/]A5 = E2 AND NOT M3 [, Steigend [, 20]]". Raises KamdexError with the text to show
    // when the text is not a record; the fields the text does not name keep their initial values.
    static TLogicRecord CreateFromText(std::string_view text);

    // The display text under the process-wide display context, or under the given one.
    std::string GetText() const;
    std::string GetText(const TLogicDisplayContext& context) const;
    // The eleven items the text is made of: target, " : ", operand 1, operator 1, operand 2,
    // operator 2, operand 3, operator 3, operand 4, trigger, delay. Items that do not show are
    // empty; the text is each item followed by one blank.
    static constexpr int kTokenCount = 11;
    std::array<std::string, kTokenCount> GetTokens(const TLogicDisplayContext& context) const;

    // An output record that only passes the output's own cam signal through; such records are
    // neither shown nor written to a device.
    bool IsTrivial(int output) const;

    // The model keeps at most one record per (Program, Number, Module, Kind).
    std::tuple<uint16_t, uint16_t, uint8_t, uint8_t> Key() const { return {Program, Number, Module, Kind}; }
    bool SameKey(const TLogicRecord& other) const { return Key() == other.Key(); }

    // The logic editor's "add combination": sets the first unset operator to AND. With all three
    // set, tells the user and changes nothing. Answers whether the record changed.
    bool AppendCombination(IUserInteraction& ui);
    // "Remove combination": clears the last set operator; with none set, tells the user.
    bool RemoveCombination(IUserInteraction& ui);
    int OperatorsInUse() const;

    // Records are equal when they say the same: Base only tells where the editor counted from
    // when it made the record; no image keeps it and nothing reads it.
    bool operator==(const TLogicRecord& other) const;
};

// Display names of the three triggers, empty for a value outside 0..2.
std::string_view TriggerName(int trigger);

} // namespace kamdex
