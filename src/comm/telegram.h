#pragma once
#include "comm/kavnet_daten.h"

#include <cstdint>
#include <span>

namespace kamdex {

// A telegram in the data of a record (from record byte 2 on): start byte 0x0B, count n, n payload
// bytes P0 .. P(n−1) and the telegram checksum, the XOR of n and the payload. P0 is the addressed
// flag (in an answer 0 or the requester's address), P1 the command code, P2.. the arguments A0...
inline constexpr uint8_t kTelegramStart = 0x0B;
inline constexpr size_t kTelegramCountByte = 3;
inline constexpr size_t kAddressedFlagByte = 4;
inline constexpr size_t kCommandCodeByte = 5;
inline constexpr int kFirstArgumentByte = 6;
inline constexpr int kMinTelegramCount = 2;
inline constexpr int kMaxTelegramCount = 11;     // a record carries at most 14 data bytes = n + 3
inline constexpr int kMaxArguments = kMaxTelegramCount - 2;

// The telegram checksum of the count n (record byte 3) and the payload that follows it.
uint8_t TelegramChecksum(const TKAVNETDaten& record);

// Completes a telegram whose start byte, count and payload are in place: L = n + 3 and the
// telegram checksum at record byte 4 + n. A count above 11 does not fit the record and raises
// "KavnetDaten: KavRec Length Byte wrong"; the record checksum is left to the sender.
void SealTelegram(TKAVNETDaten& record);

// A sealed telegram record: address, addressed flag P0, command code P1 and the arguments.
// More than 9 arguments raise "KavnetDaten: KavRec Length Byte wrong".
TKAVNETDaten MakeTelegram(uint8_t address, uint8_t addressedFlag, uint8_t code,
                          std::span<const uint8_t> arguments);

} // namespace kamdex
