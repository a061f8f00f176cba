#pragma once
#include "comm/order.h"

#include <cstdint>
#include <string>

namespace kamdex {

// What a transfer shows while it runs. The progress windows implement it; their cancel button
// calls TTransfers::Cancel with the order. Close comes once or more when the order ends.
class ITransferProgress : public IOrderProgress {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    // The module gauge: module `number` of `last` (module transfers only).
    virtual void SetModule(int number, int last) = 0;
    // Bytes done of `total`; a total of −1 is unknown (the display counts bytes instead).
    virtual void SetBytes(int64_t done, int64_t total) = 0;
};

// The caption of the small progress window: "Upload ID=3", "Download InterBus", "Upload RS 232".
std::string SimpleProgressCaption(bool upload, uint8_t address);

} // namespace kamdex
