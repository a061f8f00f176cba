/*
 * A step-by-step wizard that collects the output count, the encoder type, that encoder's ranges
 * and the dead-time kind, and then writes them as parameters into a TQarnBasisFilter. The
 * constructors seed every answer from the filter's current parameter texts. Describe builds the
 * page for a step, with bounds that depend on the chosen encoder type, and Following picks the
 * next step from that type. Apply writes outputs, type and kind, then WriteEncoder sets the ranges
 * for the encoder's group. Both Describe and Following read the encoder answer, so changing it
 * reroutes and rebounds the later steps.
 */
#include "devices/q100_wizard.h"

#include "devices/choice_lists.h"
#include "devices/io_values.h"
#include "image/config_params.h"
#include "image/encoder_type.h"
#include "image/param_values.h"
#include "image/qarn_basis_filter.h"

namespace kamdex {

namespace {

// The long-range types count up to 16777216 (2^24); all others count up to 8192.
constexpr int64_t kLongRange = 16777216;
constexpr int64_t kShortRange = 8192;

// The two frames differ only in their caption.
const TWizardFrame kFrame = {kQ100WizardCaption, kWizardRange, kWizardEndTitle,
                             kWizardEndText, kWizardEndPrompt, kWizardValueColumn};
const TWizardFrame kFixedFrame = {kQ90WizardCaption, kWizardRange, kWizardEndTitle,
                                  kWizardEndText, kWizardEndPrompt, kWizardValueColumn};

// Unlike IsAbsoluteEncoder in io_values.cpp, this leaves out SSI multiturn, which takes its own
// turn and resolution steps.
bool IsAbsolute(int type)
{
    return type == kEncoderAbsoluteParallel || type == kEncoderSsiSingleturn;
}

bool IsTimer(int type)
{
    return type == kEncoderTimer || type == kEncoderTimer16M;
}

// The types that count up to 16777216 rather than 8192.
bool IsLongRange(int type)
{
    return type == kEncoderIncremental16M24V || type == kEncoderIncremental16M422 || type == kEncoderTimer16M;
}

} // namespace

// Names keep the order of the given types, which is the order of the choices offered.
std::vector<std::string> EncoderTypeNames(std::initializer_list<int> types)
{
    std::vector<std::string> names;
    for (const int type : types)
        names.emplace_back(EncoderTypeName(type));
    return names;
}

// SSI multiturn and the long-range types are offered only the two basic kinds.
bool EncoderTakesEveryKind(int type)
{
    return type != kEncoderSsiMultiturn && !IsLongRange(type);
}

// Modes 0 and 2 always come first; with every set, modes 4, 1 and 3 follow in that order.
std::vector<std::string> KindNames(bool every)
{
    std::vector<std::string> names = {std::string(DeadTimeModeName(0)), std::string(DeadTimeModeName(2))};
    if (every)
        for (const int mode : {4, 1, 3})
            names.emplace_back(DeadTimeModeName(mode));
    return names;
}

// Several steps are seeded from one parameter: both resolution steps from the encoder resolution,
// and the count range and both timer range steps from the count range.
TQ100Wizard::TQ100Wizard(TQarnBasisFilter& filter, const Texts& texts) : texts_(texts)
{
    answers_[kOutputs] = filter.GetParamText(kParamOutputs);
    answers_[kEncoder] = filter.GetParamText(kParamEncoderType);
    answers_[kResolution] = filter.GetParamText(kParamEncoderResolution);
    answers_[kCountRange] = filter.GetParamText(kParamCountRange);
    answers_[kResolutionPerTurn] = filter.GetParamText(kParamEncoderResolution);
    answers_[kTurns] = filter.GetParamText(kParamTurnCount);
    answers_[kVirtualCountRange] = filter.GetParamText(kParamVirtualCountRange);
    answers_[kVirtualResolutionPerTurn] = filter.GetParamText(kParamVirtualResolutionPerTurn);
    answers_[kVirtualTurns] = filter.GetParamText(kParamVirtualTurns);
    answers_[kTimeBase] = filter.GetParamText(kParamTimeBase);
    answers_[kVirtualResolution] = filter.GetParamText(kParamVirtualResolution);
    answers_[kTimerRange] = filter.GetParamText(kParamCountRange);
    answers_[kLongTimerRange] = filter.GetParamText(kParamCountRange);
    answers_[kKind] = filter.GetParamText(kParamDeadTimeMode);
    maxIo_ = ParamNumberOrZero(filter.GetParamText(kParamMaxIo));
}

// Delegates with the English step texts, then overrides the seeded outputs answer with 8 when the
// outputs are fixed.
TQ100Wizard::TQ100Wizard(TQarnBasisFilter& filter, bool fixedOutputs) : TQ100Wizard(filter, kEnglishWizardSteps)
{
    fixedOutputs_ = fixedOutputs;
    if (fixedOutputs_)
        answers_[kOutputs] = std::string("8");    // a literal assigned here trips a false -Wrestrict of g++ 12 at -O3
}

const TWizardFrame& TQ100Wizard::Frame() const
{
    return fixedOutputs_ ? kFixedFrame : kFrame;
}

int TQ100Wizard::EncoderType() const
{
    return EncoderTypeOfName(AnswerOf(kEncoder));
}

TWizardStep TQ100Wizard::NumberStep(int step, int64_t minimum, int64_t maximum) const
{
    // Steps index texts_ directly, so texts_ must hold an entry for every step constant.
    const TWizardStepText& text = texts_[static_cast<size_t>(step)];
    return {TWizardPage::Number, text.title, text.prompt, minimum, maximum, {}, false};
}

TWizardStep TQ100Wizard::ChoiceStep(int step, std::vector<std::string> choices) const
{
    const TWizardStepText& text = texts_[static_cast<size_t>(step)];
    return {TWizardPage::Choice, text.title, text.prompt, 0, 0, std::move(choices), step == kEncoder};
}

TWizardStep TQ100Wizard::OutputsStep() const
{
    // With fixed outputs the page allows only 8 (minimum and maximum are both 8) and shows the
    // fixed prompt.
    if (fixedOutputs_) {
        TWizardStep step = NumberStep(kOutputs, 8, 8);
        step.prompt = kFixedOutputsPrompt;
        return step;
    }
    // maxIo_ was read from the filter's max-I/O parameter at construction.
    return NumberStep(kOutputs, 1, maxIo_);
}

std::vector<std::string> TQ100Wizard::EncoderChoices() const
{
    // The fixed-output list drops absolute parallel; the other list offers all ten types.
    if (fixedOutputs_)
        return EncoderTypeNames({kEncoderSsiSingleturn, kEncoderSsiMultiturn, kEncoderIncremental24V,
                                 kEncoderIncremental16M24V, kEncoderIncremental422, kEncoderIncremental16M422,
                                 kEncoderTimer, kEncoderTimer16M, kEncoderPll});
    return EncoderTypeNames({kEncoderSsiSingleturn, kEncoderSsiMultiturn, kEncoderAbsoluteParallel,
                             kEncoderIncremental24V, kEncoderIncremental16M24V, kEncoderIncremental422,
                             kEncoderIncremental16M422, kEncoderTimer, kEncoderTimer16M, kEncoderPll});
}

std::vector<std::string> TQ100Wizard::AbsoluteResolutions() const
{
    // Only SSI singleturn also offers 7200.
    if (EncoderType() == kEncoderSsiSingleturn)
        return NumberTexts({360, 512, 720, 1000, 1024, 2048, 3600, 4096, 7200, 8192});
    return NumberTexts({360, 512, 720, 1000, 1024, 2048, 3600, 4096, 8192});
}

TWizardStep TQ100Wizard::KindStep() const
{
    return ChoiceStep(kKind, KindNames(EncoderTakesEveryKind(EncoderType())));
}

TWizardStep TQ100Wizard::Describe(int step) const
{
    const int type = EncoderType();
    // Computed once here; only the count range step uses it.
    const int64_t range = IsLongRange(type) ? kLongRange : kShortRange;
    switch (step) {
    case kOutputs: return OutputsStep();
    case kEncoder: return ChoiceStep(kEncoder, EncoderChoices());
    case kResolution:
        // Absolute encoders pick from fixed resolutions; the others enter a number from 2 to
        // ResolutionMaximum().
        return IsAbsolute(type) ? ChoiceStep(kResolution, AbsoluteResolutions())
                                : NumberStep(kResolution, 2, ResolutionMaximum());
    case kCountRange: {
        TWizardStep s = NumberStep(kCountRange, 2, range);
        if (type == kEncoderPll)
            s.prompt = texts_[kCountRange].pllPrompt;
        return s;
    }
    case kResolutionPerTurn: return ChoiceStep(kResolutionPerTurn, NumberTexts({4096, 8192}));
    case kTurns: {
        std::vector<std::string> turns = PowersOfTwoTexts(2, 4096);
        // Reverses the list PowersOfTwoTexts returns for 2..4096 before offering it.
        return ChoiceStep(kTurns, {turns.rbegin(), turns.rend()});
    }
    case kVirtualCountRange:
        return NumberStep(kVirtualCountRange, 2, IsLongRange(type) ? kLongRange : kVirtualResolutionMaximum);
    case kVirtualResolutionPerTurn: return NumberStep(kVirtualResolutionPerTurn, 1, kShortRange);
    // For example, 8192 per turn gives 16777216 / 8192 = 2048 turns at most, and 1024 per turn
    // gives 16384, cut to 4096. The max with 1 avoids dividing by zero when the answer is 0 or not
    // a number.
    case kVirtualTurns: {
        // The virtual count range, turns times resolution per turn, stays within 24 bits.
        const int64_t perTurn = std::max<int64_t>(NumberOf(kVirtualResolutionPerTurn), 1);
        return ChoiceStep(kVirtualTurns, PowersOfTwoTexts(1, static_cast<uint32_t>(std::min<int64_t>(4096, kLongRange / perTurn))));
    }
    // The time base is bounded to 16 bits, 1..65535.
    case kTimeBase: return NumberStep(kTimeBase, 1, 65535);
    case kVirtualResolution: return NumberStep(kVirtualResolution, 2, kVirtualResolutionMaximum);
    case kTimerRange: return NumberStep(kTimerRange, 2, kShortRange);
    case kLongTimerRange: return NumberStep(kLongTimerRange, 2, kLongRange);
    case kKind: return KindStep();
    default: return {};
    }
}

int TQ100Wizard::Following(int step) const
{
    // Routes: incremental goes resolution, count range, virtual count range; absolute goes
    // resolution, virtual resolution; multiturn goes resolution per turn, turns, virtual
    // resolution per turn, virtual turns; timers go timer range, time base; PLL goes count range,
    // virtual count range. Every route then reaches the kind step.
    const int type = EncoderType();
    switch (step) {
    case kOutputs: return kEncoder;
    case kEncoder:
        switch (type) {
        case kEncoderTimer: return kTimerRange;
        case kEncoderTimer16M: return kLongTimerRange;
        case kEncoderSsiMultiturn: return kResolutionPerTurn;
        case kEncoderPll: return kCountRange;
        default: return kResolution;
        }
    case kResolution: return IsAbsolute(type) ? kVirtualResolution : kCountRange;
    case kCountRange: return kVirtualCountRange;
    case kResolutionPerTurn: return kTurns;
    case kTurns: return kVirtualResolutionPerTurn;
    case kVirtualResolutionPerTurn: return kVirtualTurns;
    case kTimerRange:
    case kLongTimerRange: return kTimeBase;
    // Timers also pass the kind: a kind the timer cannot have would otherwise stay.
    case kVirtualCountRange:
    case kVirtualTurns:
    case kTimeBase:
    case kVirtualResolution: return kKind;
    // The kind step, and any unknown step, ends the wizard.
    default: return kEnd;
    }
}

// Order matters: angle-time outputs are set from the output count first, and WriteEncoder resets
// them to 0 for timers afterwards.
void TQ100Wizard::Apply(TQarnBasisFilter& filter) const
{
    const Setter set = [&filter](int id, const std::string& text) { filter.SetParamText(id, text); };
    set(kParamOutputs, NumberText(kOutputs));
    set(kParamAngleTimeOutputs, NumberText(kOutputs));
    set(kParamEncoderType, AnswerOf(kEncoder));
    set(kParamDeadTimeMode, AnswerOf(kKind));
    // everyModule is false here, so the virtual count range of absolute and multiturn encoders and
    // the forced timer kind are not written.
    WriteEncoder(set, false);
}

void TQ100Wizard::WriteEncoder(const Setter& set, bool everyModule) const
{
    const int type = EncoderType();
    // An absolute encoder has one turn, and its count range equals its resolution.
    if (IsAbsolute(type)) {
        set(kParamEncoderResolution, NumberText(kResolution));
        set(kParamTurnCount, "1");
        set(kParamCountRange, NumberText(kResolution));
        set(kParamVirtualTurns, "1");
        set(kParamVirtualResolutionPerTurn, NumberText(kVirtualResolution));
        set(kParamVirtualResolution, NumberText(kVirtualResolution));
        if (everyModule)
            set(kParamVirtualCountRange, NumberText(kVirtualResolution));
    } else if (IsTimer(type)) {
        // The range comes from whichever timer range step the type routed through; the time base
        // also becomes the virtual resolution per turn.
        const std::string range = NumberText(type == kEncoderTimer ? kTimerRange : kLongTimerRange);
        set(kParamTimeBase, NumberText(kTimeBase));
        set(kParamCountRange, range);
        set(kParamVirtualCountRange, range);
        set(kParamTurnCount, "1");
        set(kParamVirtualTurns, "1");
        set(kParamVirtualResolutionPerTurn, NumberText(kTimeBase));
        set(kParamAngleTimeOutputs, "0");
        if (everyModule)
            set(kParamDeadTimeMode, std::string(DeadTimeModeName(0)));
    } else if (type == kEncoderSsiMultiturn) {
        // For example, 16 turns times 4096 per turn gives a count range of 65536, computed in
        // int64_t.
        const int64_t countRange = NumberOf(kTurns) * NumberOf(kResolutionPerTurn);
        set(kParamEncoderResolution, NumberText(kResolutionPerTurn));
        set(kParamTurnCount, NumberText(kTurns));
        set(kParamCountRange, std::to_string(countRange));
        set(kParamVirtualTurns, NumberText(kVirtualTurns));
        set(kParamVirtualResolutionPerTurn, NumberText(kVirtualResolutionPerTurn));
        set(kParamVirtualResolution, std::to_string(NumberOf(kVirtualTurns) * NumberOf(kVirtualResolutionPerTurn)));
        if (everyModule)
            set(kParamVirtualCountRange, std::to_string(countRange));
    } else if (type == kEncoderPll) {
        set(kParamEncoderResolution, "1");
        set(kParamVirtualTurns, "1");
        set(kParamTurnCount, "1");
        set(kParamCountRange, NumberText(kCountRange));
        set(kParamVirtualCountRange, NumberText(kVirtualCountRange));
    } else {
        set(kParamCountRange, NumberText(kCountRange));
        set(kParamEncoderResolution, NumberText(kResolution));
        set(kParamTurnCount, "1");
        set(kParamVirtualTurns, "1");
        set(kParamVirtualResolutionPerTurn, NumberText(kResolution));
        set(kParamVirtualCountRange, NumberText(kVirtualCountRange));
    }
}

} // namespace kamdex
