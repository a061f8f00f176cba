/*
 * Runs the two-step ZELVO 100 wizard: it asks for the virtual resolution, then the dead-time kind,
 * then shows the end page. Confirm writes the answers back into the filter's parameters.
 */
#include "devices/z100_wizard.h"

#include "devices/io_values.h"
#include "devices/q100_wizard.h"
#include "image/config_params.h"
#include "image/param_values.h"
#include "image/qarn_basis_filter.h"

namespace kamdex {

namespace {
const TWizardFrame kFrame = {kZ100WizardCaption, kWizardRange, kWizardEndTitle,
                             kWizardEndText, kWizardEndPrompt, kWizardValueColumn};
} // namespace

TZ100Wizard::TZ100Wizard(TQarnBasisFilter& filter)
{
    // The answers start from the present parameters, so each page opens showing the current
    // setting.
    answers_[kVirtualResolution] = filter.GetParamText(kParamVirtualResolution);
    answers_[kKind] = filter.GetParamText(kParamDeadTimeMode);
}

const TWizardFrame& TZ100Wizard::Frame() const
{
    return kFrame;
}

TWizardStep TZ100Wizard::Describe(int step) const
{
    switch (step) {
    case kVirtualResolution:
        return {TWizardPage::Number, kZelvoResolutionStep.title, kZelvoResolutionStep.prompt,
                2, kVirtualResolutionMaximum, {}, false};
    case kKind:
        return {TWizardPage::Choice, kZelvoKindStep.title, kZelvoKindStep.prompt, 0, 0, KindNames(true), false};
    // kEnd and any unknown step fall back to the default step, which is the End page.
    default: return {};
    }
}

int TZ100Wizard::Following(int step) const
{
    // After kKind and any other step, the wizard goes to kEnd.
    return step == kVirtualResolution ? kKind : kEnd;
}

void TZ100Wizard::Apply(TQarnBasisFilter& filter) const
{
    filter.SetParamText(kParamDeadTimeMode, AnswerOf(kKind));
    // Passing through NumberOf writes the decimal form of the parsed number, and the same value
    // goes into all three virtual parameters.
    const std::string resolution = NumberText(kVirtualResolution);
    filter.SetParamText(kParamVirtualResolution, resolution);
    filter.SetParamText(kParamVirtualResolutionPerTurn, resolution);
    filter.SetParamText(kParamVirtualCountRange, resolution);
}

} // namespace kamdex
