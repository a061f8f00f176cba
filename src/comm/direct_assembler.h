#pragma once
#include "comm/kavnet_daten.h"

#include <cstdint>
#include <optional>

namespace kamdex {

// Assembles the bytes of a directly attached device into records. The line carries telegrams
// without record framing and text a device prints; both become records with address 0. Text is
// cut into records of at most 14 characters and at the end of every notification; a telegram
// (start byte 0x0B at the start of a record, when telegrams are looked for) is one record of its
// own, however many notifications it spans.
class TDirectAssembler {
public:
    struct TPiece {
        TKAVNETDaten record;
        bool telegram = false;     // assembled in telegram phase
    };

    // One received byte; `lastOfNotification` ends a text record. `lookForTelegrams` is the port's
    // mmode (false while binary module data arrive). Returns the record this byte completed.
    std::optional<TPiece> Put(uint8_t byte, bool lastOfNotification, bool lookForTelegrams);
    // Back to text phase with an empty record.
    void Reset();

private:
    TPiece Complete(bool telegram);

    TKAVNETDaten record_;
    int position_ = 2;          // the next record byte to fill; data start at byte 2
    bool telegramPhase_ = false;
};

} // namespace kamdex
