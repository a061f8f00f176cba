#pragma once
#include "base/signal.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kamdex {

// The link statistics: each counter has an event that fires whenever the counter is set.
enum class TLinkCounter {
    recordsOut,          // records sent, probes included
    BytesOut,            // bytes sent: L of each record, 5 for a probe
    recordsIn,           // complete records received, acknowledges and adapter messages included
    BytesIn,             // bytes announced by the serial service
    KavnetInit,          // adapter messages 190 and 192
    KavnetError,         // adapter message 43 and every code not counted elsewhere
    RXError,             // adapter message 41
    TXError,             // adapter message 40
    DoubledID,           // adapter message 42
    UnknownID,           // adapter message 48
    MessageNr,           // adapter message 193
    RXOverrun,           // adapter message 44
    PositiveAcknowledge, // records with L = 0 from address 1
    AcknowledgeError,    // adapter message 191
};
inline constexpr int kLinkCounterCount = 14;

// The counter's name as the program knows it ("recordsOut", "RXError").
std::string_view LinkCounterName(TLinkCounter counter);

class TCustomCounter {
public:
    TCustomCounter() = default;
    virtual ~TCustomCounter() = default;

    int32_t Counter(TLinkCounter counter) const { return values_[Index(counter)]; }
    // Sets a counter and fires its event.
    void SetCounter(TLinkCounter counter, int32_t value);
    // Adds to a counter; it wraps like the 32-bit number it is.
    void AddCounter(TLinkCounter counter, int32_t amount = 1);
    // Every counter to 0, each event firing.
    void ResetStatistics();

    // The event of one counter, called with the new value.
    TSignal<int32_t>& On(TLinkCounter counter) { return events_[Index(counter)]; }
    // Every counter change in one place (the net observer's grid listens here).
    TSignal<TLinkCounter, int32_t> OnCounter;
    // An adapter's unknown-ID message, with the address of the last record sent.
    TSignal<uint8_t> OnUnknownID;

private:
    static size_t Index(TLinkCounter c) { return static_cast<size_t>(c); }
    std::array<int32_t, kLinkCounterCount> values_{};
    std::array<TSignal<int32_t>, kLinkCounterCount> events_;
};

} // namespace kamdex
