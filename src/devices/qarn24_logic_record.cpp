/*
 * Converts a logic record of the model to and from the eight bytes of a family record and checks
 * beforehand whether it fits. Byte 0 holds the program, byte 1 the logic mark, negation, target
 * kind and target number, byte 2 the trigger and the first operand, the next bytes one operator
 * and operand each, byte 6 the delay and byte 7 two kind bits per operand. FitsQarn24LogicRecord
 * is meant to be called before PackQarn24LogicRecord, because packing masks every field to its bit
 * width without checking it.
 */
#include "devices/qarn24_logic_record.h"

namespace kamdex {

namespace {

// Bit 7 of byte 1 is the bit the record selection tests to tell a logic record.
constexpr uint8_t kLogicMarker = 0x80;
constexpr uint8_t kNegated = 0x20;
constexpr uint8_t kMarkTarget = 0x10;
constexpr uint8_t kProgramBits = 0x3F;
// The target is stored as number - 1 in four bits, so targets 1..16 become 0..15.
constexpr uint8_t kTargetBits = 0x0F;
constexpr uint8_t kOperandBits = 0x1F;
constexpr int kOperatorShift = 5;
constexpr int kTriggerShift = 6;
// Each limit is the largest value its bit field keeps: six program bits, 4-bit target + 1, 5-bit
// operand + 1, a whole delay byte and the two trigger bits.
constexpr int kLargestProgram = 63;
constexpr int kLargestTarget = 16;
constexpr int kLargestOperand = 32;
constexpr int kLargestDelay = 255;
constexpr int kLargestTrigger = 3;

// Operator codes of the record, by the operator of the model.
uint8_t OperatorCode(uint8_t op)
{
    switch (op) {
    case kOperatorOr: return 1;
    case kOperatorAnd: return 2;
    case kOperatorOrNot: return 3;
    case kOperatorAndNot: return 4;
    default: return 0;
    }
}

uint8_t OperatorOfCode(uint8_t code)
{
    switch (code) {
    case 1: return kOperatorOr;
    case 2: return kOperatorAnd;
    case 3: return kOperatorOrNot;
    case 4: return kOperatorAndNot;
    default: return kOperatorNone;   // codes 5..7 read as none
    }
}

uint8_t KindCode(uint8_t type)
{
    switch (type) {
    case kOperandInput: return 1;
    case kOperandMarker: return 2;
    case kOperandS: return 3;
    default: return 0;              // "N", and "I/O" which the record cannot keep
    }
}

uint8_t TypeOfKindCode(int code)
{
    // Only the low two bits count, so the caller may pass byte 7 shifted right by two bits per
    // operand; code 0 always reads back as a cam operand.
    static constexpr uint8_t kTypes[] = {kOperandCam, kOperandInput, kOperandMarker, kOperandS};
    return kTypes[code & 3];
}

uint8_t OperandBits(int32_t number)
{
    // Operand n is stored as n - 1 in five bits, e.g. 32 as 31; a number of 0 or less is stored as
    // 0 and reads back as 1.
    return number > 0 ? static_cast<uint8_t>((number - 1) & kOperandBits) : 0;
}

// Operand 1 is always in use; operand k + 1 while the operator in front of it is set.
bool OperandInUse(const TLogicRecord& record, int operand)
{
    return operand == 0 || record.Operators[static_cast<size_t>(operand - 1)] != kOperatorNone;
}

} // namespace

// Only the operands in use are range-checked, so an unused operand may hold any number without
// rejecting the record.
bool FitsQarn24LogicRecord(const TLogicRecord& record)
{
    if (record.Program > kLargestProgram || record.Number < 1 || record.Number > kLargestTarget
        || record.Delay > kLargestDelay || record.Trigger > kLargestTrigger)
        return false;
    for (const uint8_t op : record.Operators)
        if (op > kOperatorOrNot)
            return false;
    for (int k = 0; k < TLogicRecord::kOperandCount; ++k)
        if (OperandInUse(record, k) && record.Operands[static_cast<size_t>(k)].Number > kLargestOperand)
            return false;
    return true;
}

TQarn24LogicBytes PackQarn24LogicRecord(const TLogicRecord& record)
{
    TQarn24LogicBytes bytes{};
    bytes[0] = static_cast<uint8_t>(record.Program & kProgramBits);
    // Example: a negated marker target 5 gives 0x80 | 0x20 | 0x10 | 4 = 0xB4.
    bytes[1] = static_cast<uint8_t>(kLogicMarker | (record.Negated ? kNegated : 0)
                                    | (record.Kind == kLogicTargetMarker ? kMarkTarget : 0)
                                    | ((record.Number - 1) & kTargetBits));
    // Example: trigger 2 with operand 1 numbered 7 gives 2 << 6 | 6 = 0x86.
    bytes[2] = static_cast<uint8_t>((record.Trigger << kTriggerShift) | OperandBits(record.Operands[0].Number));
    for (size_t k = 1; k < TLogicRecord::kOperandCount; ++k)
        bytes[2 + k] = static_cast<uint8_t>((OperatorCode(record.Operators[k - 1]) << kOperatorShift)
                                            | OperandBits(record.Operands[k].Number));
    bytes[6] = static_cast<uint8_t>(record.Delay);
    // Operand k takes bits 2k and 2k + 1 of byte 7.
    for (size_t k = 0; k < TLogicRecord::kOperandCount; ++k)
        bytes[7] = static_cast<uint8_t>(bytes[7] | KindCode(record.Operands[k].Type) << (2 * k));
    return bytes;
}

// An operand that follows no operator is read as cam 0 whatever its bits hold, and size only goes
// to TLogicRecord::Create.
TLogicRecord UnpackQarn24LogicRecord(const TQarn24LogicBytes& bytes, int32_t size)
{
    TLogicRecord record = TLogicRecord::Create(size);
    record.Program = bytes[0] & kProgramBits;
    record.Number = static_cast<uint16_t>((bytes[1] & kTargetBits) + 1);
    record.Kind = (bytes[1] & kMarkTarget) ? kLogicTargetMarker : kLogicTargetOutput;
    record.Negated = (bytes[1] & kNegated) != 0;
    record.Trigger = static_cast<uint8_t>(bytes[2] >> kTriggerShift);
    record.Operands[0] = {TypeOfKindCode(bytes[7]), (bytes[2] & kOperandBits) + 1};
    for (size_t k = 1; k < TLogicRecord::kOperandCount; ++k) {
        const uint8_t op = OperatorOfCode(static_cast<uint8_t>(bytes[2 + k] >> kOperatorShift));
        record.Operators[k - 1] = op;
        record.Operands[k] = op == kOperatorNone
                                 ? TLogicOperand{kOperandCam, 0}
                                 : TLogicOperand{TypeOfKindCode(bytes[7] >> (2 * k)), (bytes[2 + k] & kOperandBits) + 1};
    }
    record.Delay = bytes[6];
    return record;
}

} // namespace kamdex
