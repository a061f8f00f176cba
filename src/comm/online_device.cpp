/*
 * Turns the on-line view's answers into a device record and picks the command for each polling
 * phase. A device is asked its type, then its output count, and after that the phase alternates
 * between outputs and display for as long as it is polled. OnlineCommand maps a phase to its
 * command word, and ProcessOnlineAnswer stores an answer's values and sets the next phase.
 */
#include "comm/online_device.h"

#include "base/error.h"
#include "base/format.h"
#include "comm/command_table.h"
#include "comm/texts.h"
#include "image/device_table.h"

#include <algorithm>

namespace kamdex {

bool TSingleDevice::Output(int number) const
{
    // Output numbers start at 1. For example, output 10 gives bit 9, which is bit 1 of byte 1.
    const int bit = number - 1;
    // The limit is the array's 32 bytes × 8, which is 256 outputs. Numbers outside that range read
    // as off.
    if (bit < 0 || bit >= static_cast<int>(outputs.size()) * 8)
        return false;
    return (outputs[static_cast<size_t>(bit / 8)] >> (bit % 8)) & 1;
}

std::string_view OnlineCommand(TOnlinePhase phase)
{
    switch (phase) {
    case TOnlinePhase::First:
    case TOnlinePhase::Type:
        return CommandName(Code(Command::GetType));
    case TOnlinePhase::MaxPara:
        return CommandName(Code(Command::GetMaxPara));
    case TOnlinePhase::Display:
        return CommandName(Code(Command::GetDisplay));
    case TOnlinePhase::Outputs:
        return CommandName(Code(Command::GetOutput));
    }
    // Every named phase returns above, so this is reached only for a value outside the enum.
    throw KamdexError(std::string(kOnlineUnknownInternalError));
}

int DisplayedOutputs(int reported, bool& tooMany)
{
    // Whole bytes of outputs; the division truncates toward zero, so 0 gives one byte.
    int count = ((reported - 1) / 8 + 1) * 8;
    // The flag is taken before clamping. For example, 100 reported gives (99/8+1)*8 = 104, which
    // sets the flag and is then cut to 64.
    tooMany = count > kOnlineMaxOutputs;
    count = std::min(count, kOnlineMaxOutputs);
    // A small device is widened to the minimum. For example, 5 reported gives 8, which shows as
    // 16.
    return std::max(count, kOnlineMinOutputs);
}

bool ProcessOnlineAnswer(TSingleDevice& device, const TKAVNETDaten& answer)
{
    bool tooMany = false;
    switch (static_cast<Command>(answer.CommandCode())) {
    case Command::GetType:
        device.caption = Sprintf(kOnlineCaption, device.id, LongName(TypeCodeToIndex(answer.Argument(0))));
        device.phase = TOnlinePhase::MaxPara;
        break;
    case Command::GetMaxPara:
        // Argument 1 of the answer is taken as the device's output count.
        device.outputCount = DisplayedOutputs(answer.Argument(1), tooMany);
        device.phase = TOnlinePhase::Outputs;
        break;
    case Command::GetOutput: {
        // The data bytes are the telegram count less two. For example, a count of 6 fills bytes
        // 0..3, which are outputs 1..32.
        const int n = answer.TelegramCount() - 2;
        // A count that gives a negative number or more than 8 falls back to 8 bytes, which is the
        // 64 displayable outputs.
        const int bytes = n < 0 || n > 8 ? 8 : n;
        for (int k = 0; k < bytes; ++k)
            device.outputs[static_cast<size_t>(k)] = answer.Argument(k);
        device.phase = TOnlinePhase::Display;
        break;
    }
    case Command::GetDisplay: {
        device.valuesKnown = true;
        device.error = answer.Argument(0);
        device.speed = static_cast<int32_t>(answer.ArgumentWord(2));
        uint32_t position = answer.ArgumentWord(4);
        // A 9-telegram answer adds argument 6 as bits 16 and up of the position.
        if (answer.TelegramCount() == 9)
            position |= static_cast<uint32_t>(answer.Argument(6)) << 16;
        device.position = static_cast<int32_t>(position);
        // Setting the phase back to Outputs keeps outputs and display alternating.
        device.phase = TOnlinePhase::Outputs;
        break;
    }
    default:
        break;
    }
    // Only a GetMaxPara answer can set this flag.
    return tooMany;
}

} // namespace kamdex
