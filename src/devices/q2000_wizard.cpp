/*
 * Implements the multi-module wizard. The constructor copies each module's output count and
 * dead-time compensation kind from the filter into two grid pages, and records each module's pin
 * count and the base unit's maximum I/O count. While the user fills the grids, GridChoices offers
 * the kinds allowed on each line and LineError checks each output count against its module's pins.
 * Apply writes every grid line back to its own module, then writes the encoder answer and its
 * parameters to all modules at once. The `german_` flag selects the texts, frame, encoder list,
 * resolutions and output rules.
 */
#include "devices/q2000_wizard.h"

#include "base/format.h"
#include "devices/choice_lists.h"
#include "devices/io_values.h"
#include "devices/qarn2000_filter.h"
#include "image/config_params.h"
#include "image/encoder_type.h"
#include "image/param_values.h"

namespace kamdex {

namespace {

const TWizardFrame kFrame = {kQ2000WizardCaption, kWizardRange, kWizardEndTitle,
                             kWizardEndText, kWizardEndPrompt, kWizardValueColumn};
const TWizardFrame kGermanFrame = {kQ200WizardCaption, kWizardRangeGerman, kWizardEndTitleGerman,
                                   kWizardEndTextGerman, kWizardEndPromptGerman, kWizardValueColumnGerman};

// The base unit of a QARN 2000 always drives eight outputs.
constexpr int64_t kBaseOutputs = 8;

} // namespace

TQ2000Wizard::TQ2000Wizard(TQarn2000Filter& filter, bool german)
    : TQ100Wizard(filter, german ? kGermanWizardSteps : kEnglishWizardSteps), german_(german)
{
    std::vector<TWizardLine> outputs;
    std::vector<TWizardLine> kinds;
    for (int m = 0; m < filter.ModuleCount(); ++m) {
        const auto module = static_cast<uint32_t>(m);
        outputs.push_back({Sprintf(kModuleOutputsKey, m), filter.GetModuleParamText(kParamOutputs, module)});
        kinds.push_back({Sprintf(kModuleKindKey, m), filter.GetModuleParamText(kParamDeadTimeMode, module)});
        // pins_ gets one entry per grid line, so LineError can index it by line. A module counted
        // by ModuleCount but without an entry in Modules() gets 0 pins, so its line then accepts
        // only 0 with English texts and nothing with German texts.
        pins_.push_back(m < static_cast<int>(filter.Modules().size()) ? filter.Modules()[static_cast<size_t>(m)].pins : 0);
    }
    grids_[kOutputs] = std::move(outputs);
    grids_[kKind] = std::move(kinds);
    // Module 0's "Max I/O" text, taken as a number, steers which encoder types EncoderChoices
    // offers with English texts.
    baseIo_ = ParamNumberOrZero(filter.GetModuleParamText(kParamMaxIo, 0));
}

const TWizardFrame& TQ2000Wizard::Frame() const
{
    return german_ ? kGermanFrame : kFrame;
}

// The lines of this page were filled in the constructor. What each line may hold comes from
// GridChoices and LineError, not from this step.
TWizardStep TQ2000Wizard::OutputsStep() const
{
    const TWizardStepText& text = texts_[kOutputs];
    return {TWizardPage::Grid, text.title, text.prompt, 0, 0, {}, false};
}

TWizardStep TQ2000Wizard::KindStep() const
{
    const TWizardStepText& text = texts_[kKind];
    return {TWizardPage::Grid, text.title, text.prompt, 0, 0, {}, false};
}

std::vector<std::string> TQ2000Wizard::EncoderChoices() const
{
    if (german_)
        return EncoderTypeNames({kEncoderSsiSingleturn, kEncoderSsiMultiturn, kEncoderAbsoluteParallel,
                                 kEncoderIncremental24V, kEncoderIncremental16M24V, kEncoderIncremental422,
                                 kEncoderIncremental16M422, kEncoderTimer, kEncoderTimer16M});
    // A base unit with 16 I/Os offers incremental 24 V, parallel absolute and timer. One with 8 or
    // fewer offers the two SSI types, incremental 422 and timer.
    if (baseIo_ > 8)
        return EncoderTypeNames({kEncoderIncremental24V, kEncoderAbsoluteParallel, kEncoderTimer});
    return EncoderTypeNames({kEncoderSsiSingleturn, kEncoderSsiMultiturn, kEncoderIncremental422, kEncoderTimer});
}

std::vector<std::string> TQ2000Wizard::AbsoluteResolutions() const
{
    if (german_)
        return NumberTexts({360, 512, 720, 1000, 1024, 2048, 3600, 4096, 8192});
    // The German list adds 8192, matching ResolutionMaximum's 8192 against 4096.
    return NumberTexts({360, 512, 720, 1000, 1024, 2048, 3600, 4096});
}

std::vector<std::string> TQ2000Wizard::GridChoices(int step, size_t line) const
{
    // Only the kind grid has a choice list; output counts are typed and checked by LineError.
    if (step != kKind)
        return {};
    const int type = EncoderType();
    // A timer leaves every module without compensation.
    if (type == kEncoderTimer || type == kEncoderTimer16M)
        return {std::string(DeadTimeModeName(0))};
    if (german_)
        return KindNames(EncoderTakesEveryKind(type));
    if (type == kEncoderSsiMultiturn)
        return KindNames(false);
    std::vector<std::string> kinds = KindNames(true);
    if (line != 0)
        kinds.pop_back();   // only the base unit compensates blockwise on/off
    return kinds;
}

std::string TQ2000Wizard::LineError(int step, size_t line, const std::string& value) const
{
    // An empty string means no error. Other steps, and lines beyond pins_, are never checked.
    if (step != kOutputs || line >= pins_.size())
        return {};
    const int module = static_cast<int>(line);
    const int pins = pins_[line];
    const int64_t n = ParseParamNumber(value);
    if (german_) {
        if (n == kInvalidNumber || n < 1 || n > pins)
            return Sprintf(line == 0 ? kBaseOutputsRangeGerman : kModuleOutputsRangeGerman, module, pins);
        return {};
    }
    // With English texts a module with 16 pins accepts 0 to 16 and rejects "17" or text that is
    // not a number. The base unit accepts only 8.
    if (line == 0)
        return n == kBaseOutputs ? std::string() : Sprintf(kBaseOutputsExactly, module);
    return n == kInvalidNumber || n < 0 || n > pins ? Sprintf(kModuleOutputsRange, module, pins) : std::string();
}

void TQ2000Wizard::Apply(TQarnBasisFilter& filter) const
{
    const std::vector<TWizardLine>& outputs = grids_.at(kOutputs);
    const std::vector<TWizardLine>& kinds = grids_.at(kKind);
    // kinds[m] relies on both grids having one line per module, as the constructor built them.
    for (size_t m = 0; m < outputs.size(); ++m) {
        const auto module = static_cast<uint32_t>(m);
        // The answer is rewritten as a plain decimal and stored as both the output count and the
        // angle-time output count.
        const std::string count = std::to_string(ParamNumberOrZero(outputs[m].value));
        filter.SetModuleParamText(kParamOutputs, module, count);
        filter.SetModuleParamText(kParamAngleTimeOutputs, module, count);
        filter.SetModuleParamText(kParamDeadTimeMode, module, kinds[m].value);
    }
    // Addressing kEveryModule sends the encoder type and all of WriteEncoder's parameters to every
    // module. The type is written before its parameters.
    const Setter every = [&filter](int id, const std::string& text) {
        filter.SetModuleParamText(id, TQarnBasisFilter::kEveryModule, text);
    };
    every(kParamEncoderType, AnswerOf(kEncoder));
    WriteEncoder(every, true);
}

} // namespace kamdex
