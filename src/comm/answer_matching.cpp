#include "comm/answer_matching.h"

#include "base/hex_digit.h"
#include "comm/telegram.h"

namespace kamdex {

namespace {
// The first data byte of the request that starts a simple upload.
constexpr uint8_t kSimpleUploadRequest = 21;
} // namespace

bool IsAnswerTo(const TKAVNETDaten& received, const TKAVNETDaten& sent)
{
    if (received.Address() != sent.Address() && received.Address() != 0)
        return false;
    if (received.IsTelegram() && sent.IsTelegram()) {
        const uint8_t to = received.AddressedFlag();
        return (to == 0 || to == sent.Address()) && received.CommandCode() == sent.CommandCode();
    }
    const auto first = static_cast<char>(received.Byte(2));
    return sent.Byte(2) == kSimpleUploadRequest
           && (first == '\n' || first == '\r' || HexDigitValue(first) >= 0);
}

} // namespace kamdex
