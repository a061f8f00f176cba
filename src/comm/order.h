#pragma once
#include "comm/kavnet_daten.h"
#include "image/eerom.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kamdex {

enum class TOrderState : uint8_t {
    Created = 0,        // built, not started
    ComProfile = 1,     // a command was sent; waiting for its answer
    Uploading = 2,      // receiving a device image
    Downloading = 3,    // sending a device image
    WaitUser = 4,       // result ready; waiting for the caller to take it
    ProcessResult = 5,  // the exchange is over; the queue reports the result at its next scan
    Finished = 6,       // may be removed and released
};

// Result codes the queue and the transfers set themselves; 1..13 and any other come from devices.
namespace result {
inline constexpr uint8_t Ok = 0;
inline constexpr uint8_t ChecksumWrong = 5;
inline constexpr uint8_t UploadTimeout = 14;
inline constexpr uint8_t UploadChecksum = 15;
inline constexpr uint8_t UserCancel = 16;
inline constexpr uint8_t DownloadTimeout = 17;
inline constexpr uint8_t DownloadError = 18;
inline constexpr uint8_t OperationCancelled = 20;
inline constexpr uint8_t Unknown = 21;
inline constexpr uint8_t Timeout = 22;
} // namespace result

// The message of a result code; a code beyond the table gives "Unbekannter Fehler ".
std::string ResultText(int code);

// The first data byte of a transfer's start record tells the queue what the order is.
namespace control {
inline constexpr uint8_t SimpleDownload = 4;
inline constexpr uint8_t ModuleUpload = 7;
inline constexpr uint8_t ModuleDownload = 16;
inline constexpr uint8_t SimpleUpload = 21;
// Whether a start byte begins an upload: the device's memory comes to the program.
inline constexpr bool IsUpload(uint8_t start)
{
    return start == SimpleUpload || start == ModuleUpload;
}
} // namespace control

// Phase values the queue itself looks at.
inline constexpr uint8_t kPhaseIdle = 13;          // both phases at creation
inline constexpr uint8_t kUploadPhaseCancelled = 10; // suppresses every later report

// A progress display of a transfer (a window in the program); closed when the order ends.
class IOrderProgress {
public:
    virtual ~IOrderProgress() = default;
    virtual void Close() = 0;
};

// One exchange with a device: the record to send and everything needed to follow it through.
class TOrder {
public:
    using Callback = std::function<void(TOrder&)>;

    TOrder() = default;
    TOrder(Callback onError, Callback onDone) : OnError(std::move(onError)), OnDone(std::move(onDone)) {}
    TOrder(const TOrder&) = delete;
    TOrder& operator=(const TOrder&) = delete;

    uint8_t result = result::Ok;
    uint8_t progressKind = 0;          // 0 none, 1 simple progress, 2 module progress
    uint32_t byteCounter = 0;
    int32_t byteIndex = 0;             // next image byte to send; −1 once the last went out
    uint16_t checksum = 0;
    uint32_t expectedChecksum = 0;
    uint32_t expectedLength = 0;
    TKAVNETDaten record;
    std::optional<TKAVNETDaten> answer;
    uint8_t moduleNumber = 0;
    uint8_t downloadPhase = kPhaseIdle;
    uint8_t uploadPhase = kPhaseIdle;
    std::unique_ptr<IOrderProgress> progress;
    Callback OnError;                  // the order ended with a result other than 0
    Callback OnDone;                   // the order ended with result 0
    int64_t deadline = 0;              // monotonic ms; 0 until started
    uint8_t address = 0;               // 80 + ID of the device
    TEEROM* image = nullptr;           // the image sent or being received
    std::unique_ptr<TEEROM> ownImage;  // an upload's image, until OnDone hands it on
    TOrderState state = TOrderState::Created;

    // A synchronous caller holds the order: the queue never finishes it; the caller's Finish does.
    bool heldByCaller = false;
    // The link session the order was started on.
    uint32_t portSession = 0;

    bool Cancelled() const { return uploadPhase == kUploadPhaseCancelled; }
    bool Running() const
    {
        return state == TOrderState::ComProfile || state == TOrderState::Uploading
            || state == TOrderState::Downloading;
    }
    void CloseProgress()
    {
        if (progress)
            progress->Close();
    }
};

using TOrderPtr = std::shared_ptr<TOrder>;

} // namespace kamdex
