/*
 * Turns the bytes a device sends during an upload into an image, one byte per call, for two
 * protocols. The order carries all state between calls. uploadPhase picks the step and byteCounter
 * the next image offset. expectedLength and checksum hold the running counts, and expectedChecksum
 * holds the announced sum. Each call returns a TUploadStep, so the caller knows whether to go on,
 * send the next module request now held in the order's record, or end the order. A module order
 * must be prepared by SetModuleRequest and ResetModuleUpload before its first byte arrives.
 */
#include "comm/transfer_upload.h"

#include "base/hex_digit.h"
#include "image/device_table.h"

#include <algorithm>

namespace kamdex {

namespace {

constexpr uint8_t kLengthWrong = 3;     // "EEROM-Länge ist falsch"
// The header byte counter at which the image's type, and so its length, is known.
constexpr uint32_t kHeaderBytes = 12;
// After this many data bytes of a module the type code at byte 1 is in.
constexpr uint32_t kCaptionAfter = 5;

bool IsLineEnd(uint8_t c)
{
    return c == '\r' || c == '\n';
}

// A character that is no hexadecimal digit counts as 0.
uint8_t DigitValue(uint8_t c)
{
    return static_cast<uint8_t>(std::max(HexDigitValue(c), 0));
}

// Records why the upload ended and parks the order in a final phase; later bytes then fall to the
// default case and change nothing.
TUploadStep Fail(TOrder& order, uint8_t code, uint8_t phase)
{
    order.result = code;
    order.uploadPhase = phase;
    return TUploadStep::Failed;
}

// Adds the first count bytes and keeps the low 16 bits, so bytes 0x12 and 0xFF give 0x0111.
uint16_t ImageSum(const TEEROM& image, uint32_t count)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < count; ++i)
        sum += image.GetByte(i);
    return static_cast<uint16_t>(sum);
}

// Looks the type code up in the device table for the long model name used as progress caption.
std::string ModelNameOf(uint8_t typeCode)
{
    return std::string(DeviceRow(TypeCodeToIndex(typeCode)).longName);
}

// Each character is one hex digit, and the parity of expectedLength, which counts digits, tells a
// high digit (even) from a low one. The high digit is parked as its raw character in the image
// byte and turned into its value only when the low digit arrives. So "3F" first stores '3', then
// 3*16+15 = 63, and only then advances byteCounter.
TUploadStep SimpleData(TOrder& order, uint8_t c, ITransferProgress* progress)
{
    TEEROM& image = *order.image;
    // The first line end closes the data part.
    if (IsLineEnd(c)) {
        order.expectedChecksum = 0;
        order.uploadPhase = upload_phase::LineEnd;
        return TUploadStep::Continue;
    }
    const bool highDigit = order.expectedLength % 2 == 0;
    // Capacity is checked only on a high digit, that is, before a new byte is begun, so a full
    // image followed by one more digit fails.
    if (highDigit && order.byteCounter >= static_cast<uint32_t>(kImageCapacity))
        return Fail(order, kLengthWrong, upload_phase::SimpleDone);
    if (highDigit) {
        image.SetByte(order.byteCounter, c);
    } else {
        const uint8_t high = DigitValue(image.GetByte(order.byteCounter));
        image.SetByte(order.byteCounter, static_cast<uint8_t>(high * 16 + DigitValue(c)));
        ++order.byteCounter;
        if (progress) {
            // The total is known only once the header bytes are in and the image can tell its size
            // from its type; until then -1 is passed.
            const int total = order.byteCounter >= kHeaderBytes ? image.ImageSizeForType() : -1;
            progress->SetBytes(order.byteCounter, total);
        }
    }
    ++order.expectedLength;
    return TUploadStep::Continue;
}

} // namespace

// Any of the 16 addresses from kDeviceAddressBase shows its ID (base+5 gives "Upload ID=5"). 254
// shows InterBus, and every other address shows RS 232.
std::string SimpleProgressCaption(bool upload, uint8_t address)
{
    std::string caption = upload ? "Upload " : "Download ";
    if (address >= TKAVNETDaten::kDeviceAddressBase && address < TKAVNETDaten::kDeviceAddressBase + 16)
        return caption + "ID=" + std::to_string(address - TKAVNETDaten::kDeviceAddressBase);
    if (address == 254)
        return caption + "InterBus";
    return caption + "RS 232";
}

TUploadStep SimpleUploadByte(TOrder& order, uint8_t c, ITransferProgress* progress)
{
    switch (order.uploadPhase) {
    case upload_phase::Data:
        return SimpleData(order, c, progress);
    case upload_phase::LineEnd:
        // Further line ends, such as CR LF, are skipped. The first other character is the first
        // checksum digit, and the image size is fixed here to the bytes received.
        if (IsLineEnd(c))
            return TUploadStep::Continue;
        order.expectedChecksum = DigitValue(c);
        order.image->SetSize(static_cast<int>(order.byteCounter));
        order.image->SetRealUsedSize(static_cast<int>(order.byteCounter));
        order.uploadPhase = upload_phase::ChecksumDigits;
        return TUploadStep::Continue;
    case upload_phase::ChecksumDigits:
        if (!IsLineEnd(c)) {
            // The announced sum is kept in 32 bits: digits beyond the 16-bit sum make it differ.
            order.expectedChecksum = order.expectedChecksum * 16 + DigitValue(c);
            return TUploadStep::Continue;
        }
        // Text without a single image byte is no memory of a device.
        if (order.byteCounter == 0)
            return Fail(order, kLengthWrong, upload_phase::SimpleDone);
        // The sum covers only the bytes received, not the image's whole capacity.
        if (ImageSum(*order.image, order.byteCounter) != order.expectedChecksum)
            return Fail(order, result::UploadChecksum, upload_phase::SimpleDone);
        // Done is returned with the phase at ChecksumEnded; one more byte then moves it to
        // SimpleDone.
        order.uploadPhase = upload_phase::ChecksumEnded;
        return TUploadStep::Done;
    case upload_phase::ChecksumEnded:
        order.uploadPhase = upload_phase::SimpleDone;
        return TUploadStep::Continue;
    default:
        return TUploadStep::Continue;
    }
}

void ResetModuleUpload(TOrder& order)
{
    order.uploadPhase = upload_phase::LengthHigh;
    order.byteCounter = 0;
    order.checksum = 0;
    order.expectedChecksum = 0;
    order.expectedLength = 0;
}

// Data starts at record byte 2: control, module and its complement, so module 1 gives
// control::ModuleUpload, 0x01, 0xFE.
void SetModuleRequest(TOrder& order, uint8_t module)
{
    order.moduleNumber = module;
    order.record.SetLength(3);
    order.record.SetByte(2, control::ModuleUpload);
    order.record.SetByte(3, module);
    order.record.SetByte(4, static_cast<uint8_t>(~module));
}

// The module sum counts both length bytes and every data byte in 16 bits, and the device sends its
// ones' complement. Example: length 0x0002 and data 0x10, 0x20 give a sum of 0x0032. The device
// sends FF CD, and ~(0xFF00 + 0xCD) & 0xFFFF is 0x0032 again.
TUploadStep ModuleUploadByte(TOrder& order, uint8_t b, ITransferProgress* progress)
{
    TEEROM& image = *order.image;
    switch (order.uploadPhase) {
    case upload_phase::LengthHigh:
        // Each module writes its bytes from offset 0 and starts its sum with the high length byte.
        order.byteCounter = 0;
        order.expectedLength = b * 256u;
        order.checksum = b;
        order.uploadPhase = upload_phase::LengthLow;
        return TUploadStep::Continue;
    case upload_phase::LengthLow:
        order.expectedLength += b;
        order.checksum = static_cast<uint16_t>(order.checksum + b);
        // Only module 0 may not be empty; an empty later module marks the end of the device's
        // modules.
        if (order.expectedLength > static_cast<uint32_t>(kImageCapacity)
            || (order.expectedLength == 0 && order.moduleNumber == 0))
            return Fail(order, kLengthWrong, upload_phase::ModuleDone);
        if (progress)
            progress->SetBytes(0, order.expectedLength);
        // An empty module carries no data, so its checksum bytes follow at once.
        order.uploadPhase = order.expectedLength == 0 ? upload_phase::ChecksumHigh : upload_phase::Data;
        return TUploadStep::Continue;
    case upload_phase::Data:
        order.checksum = static_cast<uint16_t>(order.checksum + b);
        image.SetByte(order.byteCounter, b);
        ++order.byteCounter;
        if (progress) {
            progress->SetBytes(order.byteCounter, order.expectedLength);
            if (order.byteCounter == kCaptionAfter)
                progress->SetCaption(ModelNameOf(image.GetByte(1)));
        }
        if (order.byteCounter >= order.expectedLength)
            order.uploadPhase = upload_phase::ChecksumHigh;
        return TUploadStep::Continue;
    case upload_phase::ChecksumHigh:
        order.expectedChecksum = b * 256u;
        order.uploadPhase = upload_phase::ChecksumLow;
        return TUploadStep::Continue;
    case upload_phase::ChecksumLow:
        order.expectedChecksum = ~(order.expectedChecksum + b) & 0xFFFFu;
        // The size is set before the closing byte is checked, so even a failing sum leaves the
        // image sized to the bytes received.
        image.SetSize(static_cast<int>(order.byteCounter));
        image.SetRealUsedSize(static_cast<int>(order.byteCounter));
        order.uploadPhase = upload_phase::ClosingByte;
        return TUploadStep::Continue;
    case upload_phase::ClosingByte:
        // The closing byte's own value is not examined; it only triggers the comparison.
        if (order.expectedChecksum != order.checksum)
            return Fail(order, result::ChecksumWrong, upload_phase::ModuleDone);
        if (order.expectedLength != 0) {
            // Before asking for the next module, the image gets a module for it and selects it, so
            // the following data bytes land there. The record now holds the request that the
            // caller sends on NextModule.
            const int next = order.moduleNumber + 1;
            if (next >= kMaxModules)
                return Fail(order, kLengthWrong, upload_phase::ModuleDone);
            image.AddModule(next);
            image.SelectModule(next);
            SetModuleRequest(order, static_cast<uint8_t>(next));
            if (progress)
                progress->SetModule(next, next);
            order.uploadPhase = upload_phase::LengthHigh;
            return TUploadStep::NextModule;
        }
        // An empty module ends the upload; it is no module of the device.
        image.SelectModule(0);
        // The module deleted is the last one, the one added when this empty module was requested.
        image.DeleteModule(image.ModuleCount() - 1);
        order.uploadPhase = upload_phase::ModuleDone;
        return TUploadStep::Done;
    default:
        return TUploadStep::Continue;
    }
}

} // namespace kamdex
