/*
 * Converts a logic record to and from the seven SET_LOGIC/GET_LOGIC bytes. PackLogicRecord
 * compares the record's values with what the bytes can hold and throws rather than cutting them
 * down. It then writes each input byte before ORing the trigger and operator bits into the top
 * bits of those same bytes. UnpackLogicRecord reads that layout back through the tables below,
 * mapping bit patterns to operator, trigger and operand type codes.
 */
#include "comm/logic_bytes.h"

#include "base/error.h"
#include "comm/texts.h"
#include "model/texts.h"

namespace kamdex {

namespace {

// Operators in bits 5..7 of B2..B4, indexed by the record's operator code 0..4.
constexpr uint8_t kOperatorBits[] = {0x00, 0x40, 0x20, 0x80, 0x60};
// Input kind codes of B5, indexed by the record's operand type 0..4; "I/O" has none.
constexpr int kKindCodes[] = {-1, 1, 2, 0, 3};
// Operand types by the kind code of B5.
constexpr uint8_t kKindTypes[] = {kOperandCam, kOperandInput, kOperandMarker, kOperandS};
// B1's top bits for each trigger code, indexed by the record's Trigger once it has passed the
// range check.
constexpr uint8_t kTriggerBits[] = {0x00, 0x40, 0x80};

[[noreturn]] void Refuse(std::string_view text)
{
    throw KamdexError(std::string(text));
}

// Only the top three bits count, and 0xA0 and above read as no operator: 0x83 gives AND NOT, 0xA5
// gives none.
uint8_t OperatorFromBits(uint8_t b)
{
    if (b >= 0xA0)
        return kOperatorNone;
    switch (b & 0xE0) {
    case 0x40: return kOperatorAnd;
    case 0x20: return kOperatorOr;
    case 0x80: return kOperatorAndNot;
    case 0x60: return kOperatorOrNot;
    default: return kOperatorNone;
    }
}

uint8_t TriggerFromBits(uint8_t b)
{
    if (b >= 0x80 && b < 0xC0)
        return kTriggerBothEdges;
    if (b >= 0x40 && b < 0x80)
        return kTriggerFallingEdge;
    return kTriggerRisingEdge;
}

} // namespace

TLogicBytes PackLogicRecord(const TLogicRecord& record)
{
    if (record.Number > kLogicBytesMaxOutput)
        Refuse(kOutputExpected);
    if (record.Delay > kLogicBytesMaxDelay)
        Refuse(kLogicDelayExpected);
    if (record.Trigger > kTriggerBothEdges)
        Refuse(kLogicTriggerExpected);
    for (const uint8_t op : record.Operators)
        if (op > kOperatorOrNot)
            Refuse(kLogicOperatorExpected);

    TLogicBytes b{};
    // Example: output 5 with a marker target, inverted, gives 5 | 0x40 | 0x80 = 0xC5.
    b[0] = static_cast<uint8_t>(record.Number | (record.Kind != kLogicTargetOutput ? 0x40 : 0)
                                | (record.Negated ? 0x80 : 0));
    for (int k = 0; k < TLogicRecord::kOperandCount; ++k) {
        // Input 1 is always in use, a later one when the operator before it is set.
        if (k > 0 && record.Operators[k - 1] == kOperatorNone)
            continue;
        const TLogicOperand& operand = record.Operands[k];
        if (operand.Number > kLogicBytesMaxInput || operand.Type >= std::size(kKindCodes)
            || kKindCodes[operand.Type] < 0)
            Refuse(kNumberExpected);
        // Input 3 is sent as 2 and input 32 as 31; a skipped input keeps 0 here and kind code 0 in
        // B5.
        b[1 + k] = operand.Number > 0 ? static_cast<uint8_t>((operand.Number - 1) & 0x1F) : 0;
        b[5] |= static_cast<uint8_t>(kKindCodes[operand.Type] << (2 * k));
    }
    // The trigger and operator bits are ORed in after the loop, because the loop assigns B1..B4
    // outright and would wipe bits set earlier.
    b[1] |= kTriggerBits[record.Trigger];
    for (int k = 0; k < TLogicRecord::kOperatorCount; ++k)
        b[2 + k] |= kOperatorBits[record.Operators[k]];
    b[6] = static_cast<uint8_t>(record.Delay);
    return b;
}

TLogicRecord UnpackLogicRecord(std::span<const uint8_t, 7> b)
{
    TLogicRecord r = TLogicRecord::Create(kLogicBytesMaxOutput);
    r.Number = b[0] & 0x1F;
    r.Negated = (b[0] & 0x80) != 0;
    r.Kind = (b[0] & 0x40) != 0 ? kLogicTargetMarker : kLogicTargetOutput;
    for (int k = 0; k < TLogicRecord::kOperandCount; ++k) {
        // The +1 undoes the packing's −1, so a byte of 0, which packing also writes for an unused
        // input, reads as input 1.
        r.Operands[k].Number = (b[1 + k] & 0x1F) + 1;
        r.Operands[k].Type = kKindTypes[(b[5] >> (2 * k)) & 0x03];
    }
    r.Trigger = TriggerFromBits(b[1]);
    for (int k = 0; k < TLogicRecord::kOperatorCount; ++k)
        r.Operators[k] = OperatorFromBits(b[2 + k]);
    r.Delay = b[6];
    return r;
}

} // namespace kamdex
