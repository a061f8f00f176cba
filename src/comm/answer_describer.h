#pragma once
#include "comm/kavnet_daten.h"

#include <cstdint>
#include <string>

namespace kamdex {

// One line of text for a received record: "Acknowledge", "Adapter Response", "Binary Data", or a
// telegram's command name with its values and the sender's ID ("GET_POSITION 1234 ID=3").
// Never fails and reads only what the record holds: arguments beyond the telegram's count (or
// beyond the record's length) read as 0.
std::string DescribeAnswer(const TKAVNETDaten& record);

// The answer to GET_MAXPARA: A0 programs, A1 outputs, A2..A4 the largest encoder value (24 bits,
// like positions), A5..A6 the largest dead-time compensation, A7 the number of axes.
struct TMaxPara {
    int programs = 0;
    int outputs = 0;
    uint32_t largestEncoderValue = 0;
    int largestDeadTime = 0;
    int axes = 0;
};
TMaxPara DecodeMaxPara(const TKAVNETDaten& answer);

} // namespace kamdex
