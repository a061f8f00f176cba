// Feeds arbitrary input to the command language: as a command text to ParseCommand (whose record
// is then checked, sent and described), or as received bytes to the record assembly and to
// DescribeAnswer. The first byte chooses the road.
#include "base/error.h"
#include "comm/answer_describer.h"
#include "comm/answer_matching.h"
#include "comm/command_parser.h"
#include "comm/kavnet_daten.h"
#include "comm/telegram.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

using namespace kamdex;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void FuzzText(std::string_view text)
{
    TKAVNETDaten record;
    try {
        record = ParseCommand(text);
    } catch (const KamdexError&) {
        return;
    }
    // A parsed command is a sealed telegram that fits the record.
    Check(record.IsTelegram());
    Check(record.Length() == record.TelegramCount() + 3 && record.Length() <= TKAVNETDaten::kMaxDataLength);
    Check(record.Byte(static_cast<size_t>(record.Length()) + 1) == TelegramChecksum(record));
    record.PrepareForSending();
    Check(TKAVNETDaten::FromWire(record.WireBytes()) == TKAVNETDaten::FromTelegram(record.Address(),
                                                                                     record.DataBytes()));
    DescribeAnswer(record);
}

void FuzzRecord(std::span<const uint8_t> bytes)
{
    // As one record given whole.
    const auto whole = TKAVNETDaten::FromWire(bytes.first(std::min<size_t>(bytes.size(), TKAVNETDaten::kSize)));
    DescribeAnswer(whole);

    // As a stream of received bytes in adapter mode: every completed record is described and
    // matched against the one before it.
    TKAVNETDaten assembling;
    TKAVNETDaten previous;
    for (const uint8_t b : bytes) {
        if (!assembling.AppendByte(b))
            continue;
        Check(assembling.Length() <= TKAVNETDaten::kMaxDataLength);
        Check(static_cast<int>(assembling.WireBytes().size()) == assembling.FillIndex());
        DescribeAnswer(assembling);
        IsAnswerTo(assembling, previous);
        previous = assembling;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    if (data[0] & 1)
        FuzzRecord(rest);
    else
        FuzzText(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
    return 0;
}
