/*
 * Holds the link counters and their names. Every change goes through SetCounter, which stores the
 * value, then fires the counter's own event, then OnCounter.
 */
#include "comm/custom_counter.h"

namespace kamdex {

namespace {
// The names are in the order of TLinkCounter, which LinkCounterName indexes by.
constexpr std::array<std::string_view, kLinkCounterCount> kNames = {
    "recordsOut", "BytesOut", "recordsIn", "BytesIn", "KavnetInit", "KavnetError", "RXError",
    "TXError", "DoubledID", "UnknownID", "MessageNr", "RXOverrun", "PositiveAcknowledge",
    "AcknowledgeError",
};
} // namespace

std::string_view LinkCounterName(TLinkCounter counter)
{
    return kNames[static_cast<size_t>(counter)];
}

void TCustomCounter::SetCounter(TLinkCounter counter, int32_t value)
{
    values_[Index(counter)] = value;
    events_[Index(counter)].Emit(value);
    OnCounter.Emit(counter, value);
}

void TCustomCounter::AddCounter(TLinkCounter counter, int32_t amount)
{
    // The sum is taken unsigned so that it wraps instead of overflowing a signed int: 2147483647
    // plus 1 gives -2147483648.
    const uint32_t sum = static_cast<uint32_t>(values_[Index(counter)]) + static_cast<uint32_t>(amount);
    SetCounter(counter, static_cast<int32_t>(sum));
}

void TCustomCounter::ResetStatistics()
{
    for (int i = 0; i < kLinkCounterCount; ++i)
        SetCounter(static_cast<TLinkCounter>(i), 0);
}

} // namespace kamdex
