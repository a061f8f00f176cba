/*
 * Builds telegram records: MakeTelegram writes the start, count, flag, code and arguments, then
 * SealTelegram sets the record length and writes the XOR checksum that TelegramChecksum takes over
 * the count and payload.
 */
#include "comm/telegram.h"

#include "base/error.h"
#include "comm/texts.h"

namespace kamdex {

uint8_t TelegramChecksum(const TKAVNETDaten& record)
{
    const int n = record.TelegramCount();
    if (n > kMaxTelegramCount)
        throw KamdexError(std::string(kKavRecLengthWrong));
    // The span starts at record byte 3 and covers the count byte and its n payload bytes, n + 1
    // bytes in all.
    return XorChecksum(record.Bytes().subspan(kTelegramCountByte, static_cast<size_t>(n) + 1));
}

void SealTelegram(TKAVNETDaten& record)
{
    const uint8_t checksum = TelegramChecksum(record);
    const int n = record.TelegramCount();
    record.SetLength(static_cast<uint8_t>(n + 3));
    // With two arguments n = 4, so L = 7 and the checksum goes to byte 8.
    record.SetByte(static_cast<size_t>(4 + n), checksum);
}

TKAVNETDaten MakeTelegram(uint8_t address, uint8_t addressedFlag, uint8_t code,
                          std::span<const uint8_t> arguments)
{
    if (arguments.size() > static_cast<size_t>(kMaxArguments))
        throw KamdexError(std::string(kKavRecLengthWrong));
    TKAVNETDaten record;
    record.SetAddress(address);
    record.SetByte(2, kTelegramStart);
    // The count includes P0 and P1 as well as the arguments.
    record.SetByte(kTelegramCountByte, static_cast<uint8_t>(arguments.size() + 2));
    record.SetByte(kAddressedFlagByte, addressedFlag);
    record.SetByte(kCommandCodeByte, code);
    for (size_t i = 0; i < arguments.size(); ++i)
        record.SetByte(static_cast<size_t>(kFirstArgumentByte) + i, arguments[i]);
    SealTelegram(record);
    return record;
}

} // namespace kamdex
