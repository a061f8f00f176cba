#include "comm/direct_assembler.h"

#include "comm/telegram.h"

namespace kamdex {

namespace {
// The position after the last data byte a record can hold.
constexpr int kRecordEnd = 2 + TKAVNETDaten::kMaxDataLength;
} // namespace

std::optional<TDirectAssembler::TPiece> TDirectAssembler::Put(uint8_t byte, bool lastOfNotification,
                                                              bool lookForTelegrams)
{
    if (!telegramPhase_ && byte == kTelegramStart && position_ == 2 && lookForTelegrams)
        telegramPhase_ = true;

    record_.SetByte(static_cast<size_t>(position_), byte);
    ++position_;
    if (telegramPhase_) {
        // The whole telegram: start, count n, n payload bytes and the checksum.
        if (position_ == record_.Byte(kTelegramCountByte) + 5 || position_ >= kRecordEnd)
            return Complete(true);
        return std::nullopt;
    }
    if (lastOfNotification || position_ >= kRecordEnd)
        return Complete(false);
    return std::nullopt;
}

TDirectAssembler::TPiece TDirectAssembler::Complete(bool telegram)
{
    TPiece piece{record_, telegram};
    piece.record.SetAddress(0);
    piece.record.SetLength(static_cast<uint8_t>(position_ - 2));
    piece.record.ComputeChecksum();
    piece.record.SetComplete(true);
    Reset();
    return piece;
}

void TDirectAssembler::Reset()
{
    record_.Clear();
    position_ = 2;
    telegramPhase_ = false;
}

} // namespace kamdex
