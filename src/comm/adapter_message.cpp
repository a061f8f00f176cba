/*
 * Maps a network adapter event code to its message text by a linear search of a fixed table,
 * falling back to a formatted unknown-code text.
 */
#include "comm/adapter_message.h"

#include "base/format.h"
#include "comm/texts.h"

#include <array>
#include <string_view>

namespace kamdex {

namespace {

struct TAdapterRow {
    int code;
    std::string_view text;
};

// Two codes, KavnetInit and KavnetInitAgain, share the same text.
constexpr std::array kMessages = {
    TAdapterRow{adapter::TxError, kTxError},
    TAdapterRow{adapter::RxError, kRxError},
    TAdapterRow{adapter::DoubleId, kDoubleId},
    TAdapterRow{adapter::KavnetError, kKavnetError},
    TAdapterRow{adapter::RxOverrun, kRxOverrun},
    TAdapterRow{adapter::UnknownId, kUnknownId},
    TAdapterRow{adapter::KavnetInit, kKavnetInit},
    TAdapterRow{adapter::AcknowledgeError, kAcknowledgeError},
    TAdapterRow{adapter::KavnetInitAgain, kKavnetInit},
    TAdapterRow{adapter::MessageOverflow, kMessageOverflow},
    TAdapterRow{adapter::RecordTooLong, kRecordTooLong},
    TAdapterRow{adapter::RxFrameError, kRxFrameError},
};

} // namespace

std::string AdapterMessageText(int code)
{
    for (const auto& row : kMessages)
        if (row.code == code)
            return std::string(row.text);
    // Codes that are not in the table still give a line, with the number inserted into the
    // unknown-code format.
    return Sprintf(kUnknownErrorCode, code);
}

} // namespace kamdex
