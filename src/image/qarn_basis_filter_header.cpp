// The header items of the base filter: each reads and writes its address of the layout table.
#include "image/qarn_basis_filter.h"

#include "base/format.h"
#include "base/hex_digit.h"
#include "image/device_table.h"
#include "image/encoder_type.h"

#include <algorithm>

namespace kamdex {

namespace {

// Bits 15..13 of the count range word, read as a three-bit number with bit 15 leftmost.
constexpr int kEncoderCodeShift = 13;
// The low 13 bits of the count range word hold the count range itself, so it runs from 0 to 8191;
// the top three bits hold the encoder code.
constexpr uint16_t kCountRangeMask = 0x1FFF;
constexpr int kCodeAbsoluteParallel = 0;   // 000
constexpr int kCodeTimer = 1;              // 001
constexpr int kCodeSsiSingleturn = 2;      // 010
constexpr int kCodeIncremental = 4;        // 100

constexpr int kFlagDirection = 0;
constexpr int kFlagRunControl = 1;
constexpr int kFlagNamesStored = 2;
// The last program number takes the high nibble of the flags byte; the flag bits above sit in the
// low nibble.
constexpr int kLastProgramShift = 4;

// The net ID byte stores the ID plus 80; because 80 is 0x50, the low nibble still equals the ID.
constexpr int kNetIdBase = 80;
constexpr uint8_t kDirectionOutputsEnabled = 0x80;
// With the incremental encoder, resolution and display factor are linked through this constant:
// resolution = count range * 6000 / display factor.
constexpr uint32_t kIncrementalScale = 6000;
constexpr int kMaxTurnExponent = 12;
// A stored stop of 0 is reported as 65536, one more than any word can hold.
constexpr uint32_t kPartialStopOfZero = 65536;
constexpr uint16_t kDefaultDisplayFactor = 60;

// The types of the first encoder list, up to SSI/DSI, keep their count range in the header word.
bool KeepsCountRangeWord(int type)
{
    return type >= kEncoderAbsoluteParallel && type <= kEncoderSsiDsi;
}

// Saturates instead of wrapping: 70000 becomes 65535, not 4464.
uint16_t ClampToWord(uint64_t value)
{
    return static_cast<uint16_t>(std::min<uint64_t>(value, 0xFFFF));
}

// The hexadecimal digit at a position of a text; 0 where there is none.
uint32_t HexDigitAt(std::string_view text, size_t at)
{
    // Any negative result of HexDigitValue is raised to 0, so a character that is not a hex digit
    // also counts as 0.
    return at < text.size() ? static_cast<uint32_t>(std::max(HexDigitValue(text[at]), 0)) : 0;
}

} // namespace

// Returns absentValue when there is no image or the layout marks the address absent, so callers
// need no checks of their own.
uint8_t TQarnBasisFilter::ItemByte(uint8_t address, uint8_t absentValue) const
{
    return image_ && IsPresent(address) ? image_->GetByte(address) : absentValue;
}

uint16_t TQarnBasisFilter::ItemWord(uint8_t address, uint16_t absentValue) const
{
    return image_ && IsPresent(address) ? image_->GetWord(address) : absentValue;
}

// Writes are dropped without error when there is no image or the address is absent. Only the low 8
// bits are kept, so 300 is stored as 44.
void TQarnBasisFilter::SetItemByte(uint8_t address, uint32_t value)
{
    if (image_ && IsPresent(address))
        image_->SetByte(address, static_cast<uint8_t>(value));
}

void TQarnBasisFilter::SetItemWord(uint8_t address, uint32_t value)
{
    if (image_ && IsPresent(address))
        image_->SetWord(address, static_cast<uint16_t>(value));
}

// Tests one bit of the flags byte, counted from bit 0.
bool TQarnBasisFilter::FlagBit(int bit) const
{
    return (ItemByte(layout_.flags) >> bit) & 1;
}

// Read-modify-write that keeps every other bit of the flags byte, including the last-program
// nibble.
void TQarnBasisFilter::SetFlagBit(int bit, bool on)
{
    const uint8_t flags = ItemByte(layout_.flags);
    const auto mask = static_cast<uint8_t>(1u << bit);
    SetItemByte(layout_.flags, on ? (flags | mask) : (flags & ~mask));
}

bool TQarnBasisFilter::FieldbusEnabled() const
{
    // Every bit of fieldbusMask_ must be set, not just one, and the layout must have a fieldbus
    // block.
    return IsPresent(layout_.fieldbus) && (ItemByte(layout_.flags) & fieldbusMask_) == fieldbusMask_;
}

int TQarnBasisFilter::GetEncoderType() const
{
    // The shift leaves the top three bits: a word of 0x8123 gives 4, the incremental code. Codes
    // 3, 5, 6 and 7 give kEncoderNone.
    switch (ItemWord(layout_.countRange) >> kEncoderCodeShift) {
    case kCodeAbsoluteParallel: return kEncoderAbsoluteParallel;
    case kCodeTimer: return kEncoderTimer;
    case kCodeSsiSingleturn: return kEncoderSsiSingleturn;
    case kCodeIncremental: return kEncoderIncremental24V;
    default: return kEncoderNone;
    }
}

void TQarnBasisFilter::SetEncoderType(int type)
{
    // Any type other than the three named ones is written as code 0, absolute parallel.
    const int code = type == kEncoderIncremental24V ? kCodeIncremental
                     : type == kEncoderSsiSingleturn ? kCodeSsiSingleturn
                     : type == kEncoderTimer ? kCodeTimer
                                             : kCodeAbsoluteParallel;
    const uint16_t word = ItemWord(layout_.countRange);
    // Keeps the 13 count-range bits and replaces only the code bits.
    SetItemWord(layout_.countRange, (word & kCountRangeMask) | (code << kEncoderCodeShift));
}

uint32_t TQarnBasisFilter::GetCountRange() const
{
    const int type = GetEncoderType();
    // Types outside the header-word range report 0, even if the word holds count bits.
    return KeepsCountRangeWord(type) ? ItemWord(layout_.countRange) & kCountRangeMask : 0;
}

void TQarnBasisFilter::SetCountRange(uint32_t value)
{
    const int type = GetEncoderType();
    // For other types the count bits are left untouched.
    if (!KeepsCountRangeWord(type))
        return;
    const uint16_t word = ItemWord(layout_.countRange);
    SetItemWord(layout_.countRange, (word & ~kCountRangeMask) | (value & kCountRangeMask));
}

uint32_t TQarnBasisFilter::GetEncoderResolution() const
{
    const int type = GetEncoderType();
    // Example: count range 1000 and display factor 60 give 1000 * 6000 / 60 = 100000. A factor of
    // 0 gives 0 rather than dividing by zero.
    if (type == kEncoderIncremental24V) {
        const uint16_t divisor = ItemWord(layout_.displayFactor);
        return divisor ? GetCountRange() * kIncrementalScale / divisor : 0;
    }
    // For the timer, the resolution is the display factor word itself.
    if (type == kEncoderTimer)
        return ItemWord(layout_.displayFactor);
    if (ResolutionIsCountRange(type))
        return GetCountRange();
    return 0;
}

void TQarnBasisFilter::SetEncoderResolution(uint32_t value)
{
    const int type = GetEncoderType();
    // The inverse of the getter: 100000 with count range 1000 stores 60. A 64-bit product and
    // ClampToWord keep small values from overflowing the word; value 1 would give 6000000 and is
    // stored as 65535. A value of 0 stores 0.
    if (type == kEncoderIncremental24V)
        SetItemWord(layout_.displayFactor,
                    value ? ClampToWord(uint64_t{GetCountRange()} * kIncrementalScale / value) : 0);
    else if (type == kEncoderTimer)
        SetItemWord(layout_.displayFactor, value);
    else if (ResolutionIsCountRange(type))
        SetCountRange(value);
}

uint32_t TQarnBasisFilter::GetPositionRange() const
{
    // Absolute types report their resolution as the position range; the others use the count
    // range.
    return ReportsAbsolutePosition(GetEncoderType()) ? GetEncoderResolution() : GetCountRange();
}

int TQarnBasisFilter::GetAnalogOutputCount() const
{
    return ItemByte(layout_.analogOutputs);
}

void TQarnBasisFilter::SetAnalogOutputCount(int count)
{
    SetItemByte(layout_.analogOutputs, static_cast<uint32_t>(count));
}

int TQarnBasisFilter::GetAngleTimeOutputCount() const
{
    return ItemByte(layout_.angleTimeOutputs);
}

void TQarnBasisFilter::SetAngleTimeOutputCount(int count)
{
    SetItemByte(layout_.angleTimeOutputs, static_cast<uint32_t>(count));
}

int TQarnBasisFilter::GetDeadTimeMode() const
{
    return ItemByte(layout_.deadTimeMode);
}

void TQarnBasisFilter::SetDeadTimeMode(int mode)
{
    SetItemByte(layout_.deadTimeMode, static_cast<uint32_t>(mode));
}

bool TQarnBasisFilter::GetStoreNames() const
{
    // Without an image the setting comes from the TNSW base class instead of the flags byte.
    return image_ ? FlagBit(kFlagNamesStored) : TNSW::GetStoreNames();
}

void TQarnBasisFilter::SetStoreNames(bool store)
{
    SetFlagBit(kFlagNamesStored, store);
    TNSW::SetStoreNames(store);
    // The names take the last 64 records while they are stored.
    UpdateUsableRecords();
}

int TQarnBasisFilter::GetOutputs() const
{
    return ItemByte(layout_.outputs);
}

void TQarnBasisFilter::SetOutputs(int count)
{
    SetItemByte(layout_.outputs, static_cast<uint32_t>(count));
}

int TQarnBasisFilter::EffectiveOutputs() const
{
    // With run control on, one output is taken away from the count. The result is clamped to 0 at
    // the bottom, so 0 outputs with run control gives 0, not -1, and to OutputCapacity() at the
    // top.
    const int outputs = GetOutputs() - (GetRunControl() ? 1 : 0);
    return std::clamp(outputs, 0, OutputCapacity());
}

int TQarnBasisFilter::GetOutputCount() const
{
    // Without an image a fixed count of 2 is reported.
    return image_ ? EffectiveOutputs() : 2;
}

uint32_t TQarnBasisFilter::GetMaxIncrementsPerTurn() const
{
    // Reads 1 when the item is absent.
    return ItemWord(layout_.maxIncrementsPerTurn, 1);
}

void TQarnBasisFilter::SetMaxIncrementsPerTurn(uint32_t value)
{
    SetItemWord(layout_.maxIncrementsPerTurn, value);
}

uint32_t TQarnBasisFilter::GetMaxTurns() const
{
    return ItemWord(layout_.maxTurns, 1);
}

void TQarnBasisFilter::SetMaxTurns(uint32_t value)
{
    SetItemWord(layout_.maxTurns, value);
}

int TQarnBasisFilter::GetLanguage() const
{
    return ItemByte(layout_.language);
}

void TQarnBasisFilter::SetLanguage(int language)
{
    SetItemByte(layout_.language, static_cast<uint32_t>(language));
}

std::string TQarnBasisFilter::GetSoftwareVersionText() const
{
    const uint8_t version = ItemByte(layout_.softwareVersion);
    // Major nibble, then minor nibble, printed as decimal: 0x12 gives "1.2".
    return Sprintf("%d.%d", version >> 4, version & 0x0F);
}

void TQarnBasisFilter::SetSoftwareVersionText(const std::string& text)
{
    // "1.2", "A.F": the first character is the major nibble, the third the minor one.
    SetItemByte(layout_.softwareVersion, HexDigitAt(text, 0) << 4 | HexDigitAt(text, 2));
}

int TQarnBasisFilter::GetDeviceIndex() const
{
    // Without an image the index is kUnknownDevice.
    return image_ ? TypeCodeToIndex(ItemByte(layout_.typeCode)) : kUnknownDevice;
}

void TQarnBasisFilter::SetDeviceIndex(int index)
{
    const int code = IndexToTypeCode(index);
    // A negative code means the index has no type code, and nothing is written.
    if (code >= 0)
        SetItemByte(layout_.typeCode, static_cast<uint32_t>(code));
}

int TQarnBasisFilter::GetTurnDirection() const
{
    // Layouts with a turn-direction byte use it; the others keep the direction in flag bit 0.
    return IsPresent(layout_.turnDirection) ? ItemByte(layout_.turnDirection) : FlagBit(kFlagDirection);
}

void TQarnBasisFilter::SetTurnDirection(int direction)
{
    if (IsPresent(layout_.turnDirection))
        SetItemByte(layout_.turnDirection, direction ? 1 : 0);
    else
        SetFlagBit(kFlagDirection, direction != 0);
}

uint32_t TQarnBasisFilter::GetHeaderSum() const
{
    return ItemWord(layout_.headerSum);
}

void TQarnBasisFilter::SetHeaderSum(uint32_t sum)
{
    SetItemWord(layout_.headerSum, sum);
}

uint32_t TQarnBasisFilter::ComputeHeaderSum() const
{
    // Returns 0 when there is no image or either end of the summed range is absent.
    if (!image_ || !IsPresent(layout_.headerSumFirst) || !IsPresent(layout_.headerSumLast))
        return 0;
    uint32_t sum = 0;
    // The sum covers both ends inclusive. The 32-bit counter keeps the loop from wrapping when the
    // last address is 255. If the first address lies above the last, the sum is 0.
    for (uint32_t a = layout_.headerSumFirst; a <= layout_.headerSumLast; ++a)
        sum += image_->GetByte(a);
    // Only the low 16 bits are kept, the width of the stored sum word.
    return sum & 0xFFFF;
}

int TQarnBasisFilter::GetLockedOutputCount() const
{
    return ItemByte(layout_.lockedOutputs);
}

void TQarnBasisFilter::SetLockedOutputCount(int count)
{
    SetItemByte(layout_.lockedOutputs, static_cast<uint32_t>(count));
}

int TQarnBasisFilter::GetModuleOutputs() const
{
    return ItemWord(layout_.moduleOutputs);
}

void TQarnBasisFilter::SetModuleOutputs(int count)
{
    SetItemWord(layout_.moduleOutputs, static_cast<uint32_t>(count));
}

uint32_t TQarnBasisFilter::GetDisplayFactor() const
{
    return ItemWord(layout_.displayFactor, kDefaultDisplayFactor);
}

void TQarnBasisFilter::SetDisplayFactor(uint32_t value)
{
    SetItemWord(layout_.displayFactor, value);
}

uint32_t TQarnBasisFilter::GetPartialDeadTimeStart() const
{
    return ItemWord(layout_.partialDeadTimeStart);
}

void TQarnBasisFilter::SetPartialDeadTimeStart(uint32_t value)
{
    SetItemWord(layout_.partialDeadTimeStart, value);
}

uint32_t TQarnBasisFilter::GetPartialDeadTimeStop() const
{
    const uint16_t stop = ItemWord(layout_.partialDeadTimeStop);
    // Writing 65536 back through the setter truncates to 0, so the value survives a round trip.
    return stop == 0 ? kPartialStopOfZero : stop;
}

void TQarnBasisFilter::SetPartialDeadTimeStop(uint32_t value)
{
    SetItemWord(layout_.partialDeadTimeStop, value);
}

int TQarnBasisFilter::GetNetId() const
{
    return ItemByte(layout_.netId) & 0x0F;
}

void TQarnBasisFilter::SetNetId(int id)
{
    // Only the low nibble of the ID is used: 5 is stored as 85, and 21 is stored as 85 as well.
    SetItemByte(layout_.netId, static_cast<uint32_t>((id & 0x0F) + kNetIdBase));
}

uint32_t TQarnBasisFilter::GetZeroOffset() const
{
    return ItemWord(layout_.zeroOffset);
}

void TQarnBasisFilter::SetZeroOffset(uint32_t value)
{
    SetItemWord(layout_.zeroOffset, value);
}

uint32_t TQarnBasisFilter::GetSlowDownCamA() const
{
    return ItemWord(layout_.slowDownCamA);
}

void TQarnBasisFilter::SetSlowDownCamA(uint32_t value)
{
    SetItemWord(layout_.slowDownCamA, value);
}

uint32_t TQarnBasisFilter::GetSlowDownCamB() const
{
    return ItemWord(layout_.slowDownCamB);
}

void TQarnBasisFilter::SetSlowDownCamB(uint32_t value)
{
    SetItemWord(layout_.slowDownCamB, value);
}

int TQarnBasisFilter::GetLastProgram() const
{
    // The high nibble of the flags byte, from 0 to 15.
    return ItemByte(layout_.flags) >> kLastProgramShift;
}

void TQarnBasisFilter::SetLastProgram(int program)
{
    const uint8_t flags = ItemByte(layout_.flags);
    // Keeps the low nibble of flag bits. Program 17 is masked to 1.
    SetItemByte(layout_.flags, (flags & 0x0F) | ((static_cast<uint32_t>(program) & 0x0F) << kLastProgramShift));
}

uint32_t TQarnBasisFilter::GetVirtualResolution() const
{
    return ItemWord(layout_.virtualResolution);
}

void TQarnBasisFilter::SetVirtualResolution(uint32_t value)
{
    SetItemWord(layout_.virtualResolution, value);
}

uint32_t TQarnBasisFilter::GetDisplayMode() const
{
    // Reads the same address as the display factor and the timer resolution, so writing any of
    // them changes the others.
    return ItemWord(layout_.displayFactor);
}

void TQarnBasisFilter::SetDisplayMode(uint32_t value)
{
    SetItemWord(layout_.displayFactor, value);
}

uint32_t TQarnBasisFilter::GetVersionNumber() const
{
    return ItemWord(layout_.versionNumber);
}

void TQarnBasisFilter::SetVersionNumber(uint32_t value)
{
    SetItemWord(layout_.versionNumber, value);
}

uint32_t TQarnBasisFilter::GetSerialNumber() const
{
    return ItemWord(layout_.serialNumber);
}

void TQarnBasisFilter::SetSerialNumber(uint32_t value)
{
    SetItemWord(layout_.serialNumber, value);
}

uint32_t TQarnBasisFilter::GetAngleTimeBase() const
{
    return ItemWord(layout_.angleTimeBase);
}

void TQarnBasisFilter::SetAngleTimeBase(uint32_t value)
{
    SetItemWord(layout_.angleTimeBase, value);
}

int TQarnBasisFilter::GetLogicInputCount() const
{
    return ItemByte(layout_.logicInputs);
}

void TQarnBasisFilter::SetLogicInputCount(int count)
{
    SetItemByte(layout_.logicInputs, static_cast<uint32_t>(count));
}

uint32_t TQarnBasisFilter::GetTurnCount() const
{
    // The item holds n for 2^n turns; an exponent beyond what a device has is read as its largest.
    const int exponent = std::min<int>(ItemByte(layout_.turnCount), kMaxTurnExponent);
    // The largest exponent, 12, gives 4096 turns.
    return 1u << exponent;
}

void TQarnBasisFilter::SetTurnCount(uint32_t turns)
{
    // Only the exact powers 2 to 4096 find an exponent; 256 stores 8. Any other value, 1 and 3
    // included, stores 0, which reads back as one turn.
    int exponent = 0;
    for (int n = 1; n <= kMaxTurnExponent; ++n)
        if (turns == 1u << n)
            exponent = n;
    SetItemByte(layout_.turnCount, static_cast<uint32_t>(exponent));
}

uint32_t TQarnBasisFilter::GetAnalogEndValue() const
{
    return ItemWord(layout_.analogEndValue);
}

void TQarnBasisFilter::SetAnalogEndValue(uint32_t value)
{
    SetItemWord(layout_.analogEndValue, value);
}

bool TQarnBasisFilter::GetSpeedDisplay() const
{
    // Any nonzero display mode word counts as speed display.
    return GetDisplayMode() != 0;
}

void TQarnBasisFilter::SetSpeedDisplay(bool)
{
}

bool TQarnBasisFilter::GetRunControl() const
{
    return FlagBit(kFlagRunControl);
}

void TQarnBasisFilter::SetRunControl(bool on)
{
    SetFlagBit(kFlagRunControl, on);
}

bool TQarnBasisFilter::GetEncoderMonitoring() const
{
    return false;
}

void TQarnBasisFilter::SetEncoderMonitoring(bool)
{
}

bool TQarnBasisFilter::GetDirectionOutputs() const
{
    // Only bit 7 of the item is tested.
    return (ItemByte(layout_.directionOutputs) & kDirectionOutputsEnabled) != 0;
}

void TQarnBasisFilter::SetDirectionOutputs(bool on)
{
    const uint8_t item = ItemByte(layout_.directionOutputs);
    // Read-modify-write that keeps the low seven bits of the item.
    SetItemByte(layout_.directionOutputs, on ? (item | kDirectionOutputsEnabled) : (item & ~kDirectionOutputsEnabled));
}

uint32_t TQarnBasisFilter::GetEncoderMonitoringWindow() const
{
    return 1;
}

} // namespace kamdex
