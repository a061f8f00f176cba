/*
 * Adapts the 24-output filter to ZELVO 4. The constructor moves the turn count, the largest number
 * of turns, the fieldbus flag and the two process-data mappings to this model's offsets. The
 * position range and the info line are built from resolution and turns, and the parameter page
 * gets this model's ranges and pick lists.
 */
#include "devices/zelvo4_filter.h"

#include "base/format.h"
#include "devices/choice_lists.h"
#include "devices/io_texts.h"
#include "devices/io_values.h"
#include "image/device_table.h"
#include "image/param_values.h"
#include "model/dead_time_mode.h"

#include <algorithm>

namespace kamdex {

namespace {

constexpr uint8_t kTurns = 57;          // byte: n for 2^n turns; the word here is "Max. Umdrehungen"
// This is the offset of the fieldbus byte in the image.
constexpr uint8_t kFieldbus = 59;
// Each mapping takes kMappingBytes bytes: output 64..67 and input 68..71.
constexpr uint8_t kPdOutMapping = 64;
constexpr uint8_t kPdInMapping = 68;
constexpr int kMappingBytes = 4;
// The count range is a word: what the page accepts must fit it.
constexpr uint32_t kLargestCountRange = 0xFFFF;

// Gathers the names of all mappings whose direction bits include the asked direction, in mapping
// order.
std::vector<std::string> MappingChoices(int direction)
{
    std::vector<std::string> choices;
    for (int m = 0; m < kMappingCount; ++m)
        if (MappingDirections(m) & direction)
            choices.emplace_back(MappingName(m));
    return choices;
}

} // namespace

TZelvo4Filter::TZelvo4Filter(int programs, int outputs) : TQarn24Filter(programs, outputs)
{
    // Both fields point at byte 57, so the turn count and the largest number of turns read the
    // same byte.
    layout_.turnCount = kTurns;
    layout_.maxTurns = kTurns;
    layout_.fieldbus = kFieldbus;
    layout_.pdOutMapping = kPdOutMapping;
    layout_.pdInMapping = kPdInMapping;
}

uint32_t TZelvo4Filter::GetPositionRange() const
{
    // The product is formed in 64 bits and then clamped: 4096 x 2^20 = 2^32 would wrap to 0 in 32
    // bits, but it gives 4294967295 here.
    const uint64_t range = uint64_t{GetEncoderResolution()} * GetTurnCount();
    return static_cast<uint32_t>(std::min<uint64_t>(range, UINT32_MAX));
}

std::string TZelvo4Filter::InfoLine() const
{
    const int type = GetEncoderType();
    // Encoder types without an absolute position keep the base info line.
    if (!ReportsAbsolutePosition(type))
        return TQarn24Filter::InfoLine();
    return Sprintf(kZelvo4InfoLine, ShortName(GetDeviceIndex()), GetSoftwareVersionText(), ProgramCount(),
                   GetOutputCount(), EncoderAbbreviation(type), GetCountRange(), GetEncoderResolution(), GetTurnCount(),
                   DeadTimeModeName(GetDeadTimeMode()));
}

TConfigParamProps TZelvo4Filter::GetParamProps(int id)
{
    TConfigParamProps p = TQarn24Filter::GetParamProps(id);
    // Pick lists that the page offers although the item is marked read-only.
    const auto fixedPickList = [&p](std::vector<std::string> choices) {
        p.Available = true;
        p.ReadOnly = true;
        p.SetChoices(std::move(choices));
    };
    const auto editable = [&p](int32_t minimum, uint32_t maximum) {
        p.Available = true;
        p.ReadOnly = false;
        p.SetRange(minimum, maximum);
    };
    switch (id) {
    // min(16277215, 0xFFFF) is 65535, so the page accepts 2..65535.
    case kParamCountRange: editable(2, std::min<uint32_t>(16277215, kLargestCountRange)); break;
    case kParamEncoderResolution: editable(2, 4096); break;
    case kParamOutputs: fixedPickList(NumberTexts({24, 32, 48, 64})); break;
    // A negative output count is clamped to 0, giving the range 0..0.
    case kParamLockedOutputs: editable(0, static_cast<uint32_t>(std::max(GetOutputs(), 0))); break;
    case kParamDeadTimeMode:
        fixedPickList({std::string(DeadTimeModeName(kDeadTimeBlockwise)), std::string(DeadTimeModeName(kDeadTimeBitwise)),
                       std::string(DeadTimeModeName(kDeadTimeBlockwiseOnOff))});
        break;
    case kParamDisplayFactor: editable(1, 65535); break;
    case kParamAngleTimeOutputs: fixedPickList(NumberTexts({0, 16, 32})); break;
    case kParamHighDynamicOutputs: fixedPickList(NumberTexts({0, 8})); break;
    case kParamTurnCount: fixedPickList(PowersOfTwoTexts(1, GetMaxTurns())); break;
    case kParamMaxIncrementsPerTurn:
        p.Available = true;
        p.ReadOnly = true;
        break;
    case kParamSoftwareLogicInputs: fixedPickList(NumberTexts({0, 16})); break;
    default:
        // Each mapping is a run of four parameter ids; the input bytes offer mappings from the
        // device, the output bytes mappings to it.
        if (id >= kParamPdInMapping1 && id < kParamPdInMapping1 + kMappingBytes)
            fixedPickList(MappingChoices(kMappingFromDevice));
        else if (id >= kParamPdOutMapping1 && id < kParamPdOutMapping1 + kMappingBytes)
            fixedPickList(MappingChoices(kMappingToDevice));
        break;
    }
    return p;
}

} // namespace kamdex
