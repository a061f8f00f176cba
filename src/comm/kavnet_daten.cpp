/*
 * Implements the link record as a fixed 17-byte buffer of address, length L, data and checksum,
 * plus a fill index and a complete flag for byte-by-byte assembly. Every accessor that derives a
 * position from L first checks L against 14 and raises the length error, so no index beyond the
 * buffer is used.
 */
#include "comm/kavnet_daten.h"

#include "base/error.h"
#include "comm/telegram.h"
#include "comm/texts.h"

#include <algorithm>

namespace kamdex {

namespace {
[[noreturn]] void LengthWrong()
{
    throw KamdexError(std::string(kKavRecLengthWrong));
}
} // namespace

uint8_t XorChecksum(std::span<const uint8_t> bytes)
{
    uint8_t sum = 0;
    for (const uint8_t b : bytes)
        sum ^= b;
    return sum;
}

TKAVNETDaten TKAVNETDaten::FromWire(std::span<const uint8_t> bytes)
{
    if (bytes.size() > kSize)
        LengthWrong();
    TKAVNETDaten r;
    std::copy(bytes.begin(), bytes.end(), r.bytes_.begin());
    r.fill_ = static_cast<int>(bytes.size());
    // Complete needs at least 3 bytes and exactly L + 3 of them: {address, 2, a, b, checksum} is
    // complete, and the same bytes without the checksum are not.
    r.complete_ = bytes.size() >= 3 && static_cast<int>(bytes.size()) == r.WireLength();
    return r;
}

TKAVNETDaten TKAVNETDaten::FromTelegram(uint8_t address, std::span<const uint8_t> telegram)
{
    if (telegram.size() > static_cast<size_t>(kMaxDataLength))
        LengthWrong();
    TKAVNETDaten r;
    r.SetAddress(address);
    r.SetLength(static_cast<uint8_t>(telegram.size()));
    std::copy(telegram.begin(), telegram.end(), r.bytes_.begin() + 2);
    r.ComputeChecksum();
    r.fill_ = r.WireLength();
    r.complete_ = true;
    return r;
}

void TKAVNETDaten::Clear()
{
    bytes_.fill(0);
    fill_ = 0;
    complete_ = false;
}

uint8_t TKAVNETDaten::Byte(size_t index) const
{
    if (index >= kSize)
        LengthWrong();
    return bytes_[index];
}

void TKAVNETDaten::SetByte(size_t index, uint8_t value)
{
    if (index >= kSize)
        LengthWrong();
    bytes_[index] = value;
}

void TKAVNETDaten::ComputeChecksum()
{
    if (Length() > kMaxDataLength)
        LengthWrong();
    const size_t end = static_cast<size_t>(Length()) + 2;
    // For L = 2 the XOR covers bytes 0..3 and is stored at byte 4; because L is at most 14, the
    // index stays within the 17 bytes.
    bytes_[end] = XorChecksum(std::span<const uint8_t>(bytes_).first(end));
}

uint8_t TKAVNETDaten::Checksum() const
{
    if (Length() > kMaxDataLength)
        LengthWrong();
    return bytes_[static_cast<size_t>(Length()) + 2];
}

std::vector<uint8_t> TKAVNETDaten::WireBytes() const
{
    if (Length() > kMaxDataLength)
        LengthWrong();
    return {bytes_.begin(), bytes_.begin() + WireLength()};
}

std::vector<uint8_t> TKAVNETDaten::DataBytes() const
{
    if (Length() > kMaxDataLength)
        LengthWrong();
    return {bytes_.begin() + 2, bytes_.begin() + 2 + Length()};
}

void TKAVNETDaten::PrepareForSending()
{
    // Address 3 becomes 83; an address of 80 or more stays as it is.
    if (Address() < kDeviceAddressBase)
        SetAddress(static_cast<uint8_t>(Address() + kDeviceAddressBase));
    ComputeChecksum();
}

bool TKAVNETDaten::AppendByte(uint8_t value)
{
    // A finished record stays readable until the next byte arrives, and that byte starts a new
    // record.
    if (complete_)
        Clear();
    if (fill_ >= static_cast<int>(kSize))
        fill_ = 0;
    if (fill_ == 1 && value > kMaxDataLength)
        fill_ = 0;
    bytes_[static_cast<size_t>(fill_)] = value;
    ++fill_;
    // For L = 2 the bytes sit at 0..4. Writing byte 4 makes the fill 5, and 5 − 1 = 2 + 2
    // completes the record.
    if (fill_ >= 3 && fill_ - 1 == Length() + 2)
        complete_ = true;
    return complete_;
}

void TKAVNETDaten::SetFillIndex(int index)
{
    if (index < 0 || index > static_cast<int>(kSize))
        LengthWrong();
    fill_ = index;
}

bool TKAVNETDaten::IsTelegram() const
{
    return bytes_[2] == kTelegramStart && Length() > 1;
}

int TKAVNETDaten::ArgumentCount() const
{
    // With n = 6 and L = 10 the count is min(6, 7) − 2 = 4; a count below 2 gives 0.
    const int held = std::min<int>(TelegramCount(), Length() - 3) - 2;
    return std::clamp(held, 0, kMaxArguments);
}

uint8_t TKAVNETDaten::Argument(int i) const
{
    if (i < 0 || i >= ArgumentCount())
        return 0;
    return bytes_[static_cast<size_t>(kFirstArgumentByte + i)];
}

uint32_t TKAVNETDaten::ArgumentWord(int i) const
{
    // An argument beyond the count reads as 0, so a word taken at the last argument gets 0 as its
    // low byte.
    return (static_cast<uint32_t>(Argument(i)) << 8) | Argument(i + 1);
}

uint32_t TKAVNETDaten::ArgumentLong(int i) const
{
    return (ArgumentWord(i) << 16) | ArgumentWord(i + 2);
}

} // namespace kamdex
