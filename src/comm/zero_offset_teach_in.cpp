/*
 * Runs the zero point teach-in as a chain of requests on the order queue. Each answer handler
 * stores what it read in values_, moves step_ and the dialog's step display on, then asks the next
 * request together with the handler that takes its answer. The order is device type and version,
 * configuration, the device's own teach-in command, current offset, turns, resolution (scaled,
 * else per turn), displayed position, and finally the write of the new offset. step_ decides which
 * step a missing answer fails, and running_ together with alive_ makes late answers do nothing.
 * Every ending goes through Done, Fail or WriteFailed, which clear running_ and call Finished.
 */
#include "comm/zero_offset_teach_in.h"

#include "base/format.h"
#include "comm/texts.h"
#include "comm/zero_offset.h"
#include "image/device_table.h"

namespace kamdex {

namespace {

// Result bytes (answer A2) of SET_PARAMETER.
constexpr uint8_t kAccepted = 0;
// Any result byte other than these two is reported as a failed write.
constexpr uint8_t kNotReleased = 2;

// The value of a GET_PARAMETER answer: 32 bits from A3.
int32_t ParameterValue(const TKAVNETDaten& answer)
{
    return static_cast<int32_t>(answer.ArgumentLong(3));
}

} // namespace

TZeroOffsetTeachIn::TZeroOffsetTeachIn(TNetBuffer& queue, IUserInteraction& ui, IZeroOffsetSteps& steps)
    : queue_(queue), ui_(ui), steps_(steps)
{
}

void TZeroOffsetTeachIn::Run(int id)
{
    id_ = id;
    // Clears what an earlier run read, so Values() never mixes two devices.
    values_ = {};
    running_ = true;
    step_ = 1;
    steps_.ShowStep(1, std::string(kTeachInStep1));
    Ask(Sprintf(kTeachInTypeRequest, id_), &TZeroOffsetTeachIn::TypeAnswered);
}

void TZeroOffsetTeachIn::Ask(const std::string& text, TAnswerStep next)
{
    // The weak pointer expires when this object is destroyed, so a callback that arrives later
    // returns before touching `this`. `next` is the handler for this request's answer.
    queue_.StartRequest(text, kReplyMs, [weak = std::weak_ptr<bool>(alive_), this, next](TOrder& order) {
        // running_ is cleared by every ending, so an answer that comes after Done, Fail or
        // WriteFailed is dropped.
        if (weak.expired() || !running_)
            return;
        if (order.result == result::Ok && order.answer)
            (this->*next)(*order.answer);
        else
            NoAnswer();
    });
}

void TZeroOffsetTeachIn::NoAnswer()
{
    // Step 4 is the write of the offset, and a lost answer there gets the write-failed text
    // instead of only an icon.
    if (step_ == 4)
        WriteFailed(kTeachInWriteFailed);
    else
        Fail(step_);
}

void TZeroOffsetTeachIn::TypeAnswered(const TKAVNETDaten& answer)
{
    values_.deviceIndex = TypeCodeToIndex(answer.Argument(0));
    // Two version characters '3' and '2' give 32; for device index 6 that passes, since its row
    // needs a version above 31.
    values_.version = SoftwareVersion(answer.Argument(1), answer.Argument(2));
    steps_.ShowStep(1, Sprintf(kTeachInVersion, std::string(LongName(values_.deviceIndex)),
                               answer.Argument(1) - '0', answer.Argument(2) - '0'));
    if (!TeachInAllowed(values_.deviceIndex, values_.version)) {
        steps_.ShowResult(std::string(kTeachInTooOld1), std::string(kTeachInTooOld2));
        Fail(1);
        return;
    }
    Ask(Sprintf(kTeachInConfigRequest, id_), &TZeroOffsetTeachIn::ConfigAnswered);
}

void TZeroOffsetTeachIn::ConfigAnswered(const TKAVNETDaten& answer)
{
    values_.encoderType = answer.Argument(1);
    if (HasNoZeroPointOffset(values_.encoderType)) {
        // The step fails first, and the message is only posted, so the request callback returns
        // without waiting for the user.
        Fail(1);
        // Told after the queue's scan, which must not wait for the user.
        queue_.Loop().Post([weak = std::weak_ptr<bool>(alive_), this] {
            if (!weak.expired())
                ui_.Message(std::string(kTeachInIncremental));
        });
        return;
    }
    Ask(Sprintf(kTeachInCommand, id_), &TZeroOffsetTeachIn::TeachInAnswered);
}

void TZeroOffsetTeachIn::TeachInAnswered(const TKAVNETDaten& answer)
{
    // A device that took its own teach-in has its zero where it stands.
    if (answer.Argument(2) == kAccepted) {
        Done();
        return;
    }
    steps_.SetIcon(1, TStepIcon::Done);
    step_ = 2;
    steps_.ShowStep(2, std::string(kTeachInStep2));
    Ask(Sprintf(kTeachInOffsetRequest, id_), &TZeroOffsetTeachIn::OffsetAnswered);
}

void TZeroOffsetTeachIn::OffsetAnswered(const TKAVNETDaten& answer)
{
    values_.currentOffset = ParameterValue(answer);
    steps_.SetIcon(2, TStepIcon::Done);
    step_ = 3;
    steps_.ShowStep(3, std::string(kTeachInStep3));
    Ask(Sprintf(kTeachInTurnsRequest, id_), &TZeroOffsetTeachIn::TurnsAnswered);
}

void TZeroOffsetTeachIn::TurnsAnswered(const TKAVNETDaten& answer)
{
    const auto turns = TurnsOf(values_.deviceIndex, ParameterValue(answer));
    steps_.SetIcon(3, TStepIcon::Failed);
    if (!turns) {
        Fail(3);
        return;
    }
    values_.turns = *turns;
    Ask(Sprintf(kTeachInScaledResRequest, id_), &TZeroOffsetTeachIn::ScaledResolutionAnswered);
}

void TZeroOffsetTeachIn::ScaledResolutionAnswered(const TKAVNETDaten& answer)
{
    const int32_t resolution = ParameterValue(answer);
    // A scaled resolution of 0 falls back to the resolution per turn, and both paths end in
    // ResolutionKnown.
    if (resolution == 0)
        Ask(Sprintf(kTeachInTurnResRequest, id_), &TZeroOffsetTeachIn::TurnResolutionAnswered);
    else
        ResolutionKnown(resolution);
}

void TZeroOffsetTeachIn::TurnResolutionAnswered(const TKAVNETDaten& answer)
{
    ResolutionKnown(ParameterValue(answer));
}

void TZeroOffsetTeachIn::ResolutionKnown(int32_t resolution)
{
    values_.resolution = resolution;
    // A range that is no positive 32-bit number gives no offset: nothing is written.
    if (!NewZeroOffset(0, 0, values_.resolution, values_.turns)) {
        Fail(3);
        return;
    }
    Ask(Sprintf(kTeachInDisplayRequest, id_), &TZeroOffsetTeachIn::DisplayAnswered);
}

void TZeroOffsetTeachIn::DisplayAnswered(const TKAVNETDaten& answer)
{
    uint32_t position = answer.ArgumentWord(4);
    // A 9-telegram answer carries a high part in A6. A word of 100 with A6 = 2 gives 2 × 65536 +
    // 100 = 131172.
    if (answer.TelegramCount() == 9)
        position |= static_cast<uint32_t>(answer.Argument(6)) << 16;
    values_.position = static_cast<int32_t>(position);
    steps_.SetIcon(3, TStepIcon::Done);
    // The dereference cannot meet an empty optional, because ResolutionKnown already accepted this
    // range, and position and offset do not affect that check. Example: position −3000, offset
    // 1000, range 4096 × 4 = 16384 gives −2000 % 16384 = −2000, and adding 16384 gives 14384.
    values_.newOffset = *NewZeroOffset(values_.position, values_.currentOffset, values_.resolution, values_.turns);
    step_ = 4;
    steps_.ShowStep(4, Sprintf(kTeachInStep4, values_.position));
    Ask(Sprintf(kTeachInWriteOffset, id_, values_.newOffset), &TZeroOffsetTeachIn::WriteAnswered);
}

void TZeroOffsetTeachIn::WriteAnswered(const TKAVNETDaten& answer)
{
    // The icon is overwritten with Failed when WriteFailed runs.
    steps_.SetIcon(4, TStepIcon::Done);
    switch (answer.Argument(2)) {
    case kAccepted:
        Done();
        break;
    case kNotReleased:
        WriteFailed(kTeachInNotReleased);
        break;
    default:
        WriteFailed(kTeachInWriteFailed);
        break;
    }
}

void TZeroOffsetTeachIn::Done()
{
    // Clearing running_ first makes any answer still on its way return early in Ask.
    running_ = false;
    steps_.ShowResult(std::string(kTeachInDone), "");
    steps_.Finished();
}

void TZeroOffsetTeachIn::Fail(int step)
{
    running_ = false;
    steps_.SetIcon(step, TStepIcon::Failed);
    steps_.Finished();
}

void TZeroOffsetTeachIn::WriteFailed(std::string_view text)
{
    running_ = false;
    steps_.SetIcon(4, TStepIcon::Failed);
    steps_.ShowResult(std::string(text), "");
    steps_.Finished();
}

} // namespace kamdex
