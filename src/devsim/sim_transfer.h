#pragma once
#include "image/eerom.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kamdex::devsim {

// The controller's side of both transfer protocols. It takes the bytes of the line before the
// telegram reader does: a transfer start byte (21, 4, 7, 16) begins a transfer, and while one
// runs every byte belongs to it. What the controller sends back is appended as pieces.
class TSimTransfer {
public:
    // `image` is the controller's memory (created when it has none); `changed` is called when a
    // download replaced module 0.
    TSimTransfer(std::unique_ptr<TEEROM>& image, std::function<void()> changed)
        : image_(image), changed_(std::move(changed))
    {
    }

    // True when the byte was a transfer's. A transfer that hears nothing for a second is
    // abandoned, as a program that went away leaves it.
    bool Take(uint8_t b, int64_t nowMs, std::vector<std::vector<uint8_t>>& pieces);
    // Faults: wrong sums in uploads and every downloaded sum found wrong; the result every
    // downloaded module is answered with (0: it is checked).
    void SetFaults(bool corruptSums, int moduleResult)
    {
        corruptSums_ = corruptSums;
        moduleResult_ = moduleResult;
    }

private:
    enum class TState : uint8_t { Idle, SimpleText, SimpleSum, ModuleRequest, ModuleHeader, ModuleData, ModuleSum };

    std::vector<uint8_t> SimpleUploadText();
    std::vector<uint8_t> ModuleStream(int module);
    void SimpleEnd();
    uint8_t ModuleEnd();
    TEEROM& Image();

    std::unique_ptr<TEEROM>& image_;
    std::function<void()> changed_;
    int moduleResult_ = 0;              // what every module download is answered with (0: check it)
    bool corruptSums_ = false;
    int64_t lastByteMs_ = 0;
    TState state_ = TState::Idle;
    std::vector<uint8_t> bytes_;        // text, header or data collected
    std::vector<uint8_t> received_;     // data of the module in collection
    uint32_t expected_ = 0;
    int escapes_ = 0;
};

} // namespace kamdex::devsim
