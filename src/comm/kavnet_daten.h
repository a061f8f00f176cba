#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kamdex {

// XOR of all bytes: the record checksum over address, length and data, and (over the count and
// the payload) the telegram checksum.
uint8_t XorChecksum(std::span<const uint8_t> bytes);

// A link record: address, length L, up to 14 data bytes and the XOR checksum, in a fixed buffer of
// 17 bytes. While a record is assembled from received bytes, a fill index and a complete flag
// follow the assembly. A record never reads or writes outside its buffer.
class TKAVNETDaten {
public:
    static constexpr size_t kSize = 17;
    static constexpr int kMaxDataLength = 14;
    // Addresses: 80 + network ID for a device, 1 for the adapter's status messages, 11 for its
    // identification, 0 for a record received in direct mode.
    static constexpr uint8_t kDeviceAddressBase = 80;
    static constexpr uint8_t kAdapterStatusAddress = 1;
    static constexpr uint8_t kAdapterIdentAddress = 11;

    TKAVNETDaten() = default;
    // A record from its bytes on the wire in adapter mode: address, length, data and optionally
    // the checksum. More than 17 bytes raise "KavnetDaten: KavRec Length Byte wrong".
    static TKAVNETDaten FromWire(std::span<const uint8_t> bytes);
    // The record of a telegram received in direct mode: the given address, L = the telegram's
    // size, the telegram as data, the record checksum computed; complete.
    static TKAVNETDaten FromTelegram(uint8_t address, std::span<const uint8_t> telegram);

    void Clear();

    uint8_t Address() const { return bytes_[0]; }
    void SetAddress(uint8_t address) { bytes_[0] = address; }
    uint8_t Length() const { return bytes_[1]; }
    void SetLength(uint8_t length) { bytes_[1] = length; }
    // Any byte by its index 0..16; another index raises "KavnetDaten: KavRec Length Byte wrong".
    uint8_t Byte(size_t index) const;
    void SetByte(size_t index, uint8_t value);
    std::span<const uint8_t, kSize> Bytes() const { return bytes_; }

    // L + 3: address, length, data and checksum.
    int WireLength() const { return Length() + 3; }
    // The XOR of bytes 0 .. L+1, stored at byte L+2. An L above 14 raises
    // "KavnetDaten: KavRec Length Byte wrong" and changes nothing.
    void ComputeChecksum();
    uint8_t Checksum() const;
    // The whole record as it goes out in adapter mode (L + 3 bytes) and the data alone as it goes
    // out in direct mode (L bytes). An L above 14 raises.
    std::vector<uint8_t> WireBytes() const;
    std::vector<uint8_t> DataBytes() const;
    // What the sender does before a record goes out: a record without a device address (below 80)
    // goes to 80 + address, and the checksum is computed.
    void PrepareForSending();

    // Assembly of a record from the bytes of the line in adapter mode, one byte a call. A length
    // byte above 14 cannot be one: it is taken as a new address. Returns true when the byte
    // completed the record (it sat at L + 2); the next byte then starts a new record.
    bool AppendByte(uint8_t value);
    int FillIndex() const { return fill_; }
    void SetFillIndex(int index);
    bool IsComplete() const { return complete_; }
    void SetComplete(bool complete) { complete_ = complete; }

    // Telegram view of the data: start byte 0x0B at byte 2 and count n at byte 3, addressed flag
    // (P0) at byte 4, command code (P1) at byte 5, arguments A0.. from byte 6.
    bool IsTelegram() const;
    uint8_t TelegramCount() const { return bytes_[3]; }
    uint8_t AddressedFlag() const { return bytes_[4]; }
    uint8_t CommandCode() const { return bytes_[5]; }
    // The arguments the record really holds: n − 2, limited by L − 5 and by the buffer (0..9).
    int ArgumentCount() const;
    // Argument Ai; 0 for an argument the record does not hold.
    uint8_t Argument(int i) const;
    // Big-endian 16 and 32 bits from arguments Ai..
    uint32_t ArgumentWord(int i) const;
    uint32_t ArgumentLong(int i) const;

    bool operator==(const TKAVNETDaten&) const = default;

private:
    std::array<uint8_t, kSize> bytes_{};
    int fill_ = 0;
    bool complete_ = false;
};

} // namespace kamdex
