#pragma once
#include "base/user_interaction.h"
#include "comm/net_buffer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kamdex {

enum class TStepIcon : uint8_t { None, Done, Failed };

// What the teach-in dialog shows while the procedure runs.
class IZeroOffsetSteps {
public:
    virtual ~IZeroOffsetSteps() = default;
    // Step 1..4 becomes visible with this text.
    virtual void ShowStep(int step, const std::string& text) = 0;
    virtual void SetIcon(int step, TStepIcon icon) = 0;
    virtual void ShowResult(const std::string& first, const std::string& second) = 0;
    // The procedure is over: the dialog may be closed.
    virtual void Finished() = 0;
};

// What the procedure read from the device.
struct TTeachInValues {
    int deviceIndex = 0;
    int version = 0;
    int encoderType = 0;
    int32_t currentOffset = 0;
    int64_t turns = 0;
    int32_t resolution = 0;
    int32_t position = 0;
    int32_t newOffset = 0;
};

// Makes the current position of a device its zero point: the device's own teach-in command
// where it takes it, else a zero point offset computed from its parameters and written to it.
// Each request waits for its answer without blocking; a request without one ends the procedure
// as failed at the step it belongs to.
class TZeroOffsetTeachIn {
public:
    static constexpr int kReplyMs = 2000;

    TZeroOffsetTeachIn(TNetBuffer& queue, IUserInteraction& ui, IZeroOffsetSteps& steps);
    TZeroOffsetTeachIn(const TZeroOffsetTeachIn&) = delete;
    TZeroOffsetTeachIn& operator=(const TZeroOffsetTeachIn&) = delete;

    void Run(int id);
    bool Running() const { return running_; }
    const TTeachInValues& Values() const { return values_; }

private:
    using TAnswerStep = void (TZeroOffsetTeachIn::*)(const TKAVNETDaten&);

    void Ask(const std::string& text, TAnswerStep next);
    void NoAnswer();
    void TypeAnswered(const TKAVNETDaten& answer);
    void ConfigAnswered(const TKAVNETDaten& answer);
    void TeachInAnswered(const TKAVNETDaten& answer);
    void OffsetAnswered(const TKAVNETDaten& answer);
    void TurnsAnswered(const TKAVNETDaten& answer);
    void ScaledResolutionAnswered(const TKAVNETDaten& answer);
    void TurnResolutionAnswered(const TKAVNETDaten& answer);
    void ResolutionKnown(int32_t resolution);
    void DisplayAnswered(const TKAVNETDaten& answer);
    void WriteAnswered(const TKAVNETDaten& answer);
    void Done();
    void Fail(int step);
    void WriteFailed(std::string_view text);

    TNetBuffer& queue_;
    IUserInteraction& ui_;
    IZeroOffsetSteps& steps_;
    int id_ = 0;
    int step_ = 0;
    bool running_ = false;
    TTeachInValues values_;
    // Answers that come after the procedure's owner went find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace kamdex
