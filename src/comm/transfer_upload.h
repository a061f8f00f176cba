#pragma once
#include "comm/order.h"
#include "comm/progress.h"

#include <cstdint>

namespace kamdex {

// What one received byte did to an upload.
enum class TUploadStep : uint8_t {
    Continue,     // more bytes to come
    Done,         // the image is complete; result 0
    Failed,       // the upload ended; the order's result says why
    NextModule,   // the order's record asks for the next module and is to be sent
};

// Upload phases.
namespace upload_phase {
inline constexpr uint8_t Data = 0;
inline constexpr uint8_t LineEnd = 1;
inline constexpr uint8_t ChecksumDigits = 2;
inline constexpr uint8_t ChecksumEnded = 3;
inline constexpr uint8_t SimpleDone = 4;
inline constexpr uint8_t LengthHigh = 5;
inline constexpr uint8_t LengthLow = 6;
inline constexpr uint8_t ChecksumLow = 7;
inline constexpr uint8_t ChecksumHigh = 8;
inline constexpr uint8_t ModuleDone = 9;
inline constexpr uint8_t ClosingByte = 14;
} // namespace upload_phase

// The simple upload: the image as hexadecimal text, a line end, the 16-bit byte sum as
// hexadecimal text, a line end. The digit count is kept in the order's expected length. Text
// beyond what an image holds, and text without any image byte, end the upload with 3
// ("EEROM-Länge ist falsch").
TUploadStep SimpleUploadByte(TOrder& order, uint8_t c, ITransferProgress* progress);

// The module upload: per module two length bytes, the data, the ones' complement of the sum
// (high byte first) and a closing byte. A length above what an image holds, a module 0 of length
// 0, or a 33rd module end the upload with 3; a wrong sum ends it with 5.
TUploadStep ModuleUploadByte(TOrder& order, uint8_t b, ITransferProgress* progress);

// Prepares a module upload order for module 0: phase 5, counters and sum zeroed.
void ResetModuleUpload(TOrder& order);
// Sets the order's record to ask for module m: 7, m, NOT m.
void SetModuleRequest(TOrder& order, uint8_t module);

} // namespace kamdex
