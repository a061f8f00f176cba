#pragma once
#include "devices/wizard_steps.h"
#include "devices/wizard_texts.h"

#include <array>
#include <functional>

namespace kamdex {

// The wizard of the single-module I/O-mapped models QARN 100 and QARN 90, and the steps the
// multi-module wizards share with it: the outputs, the encoder with its ranges, the dead-time
// compensation kind, then the end page.
class TQ100Wizard : public TWizardSteps {
public:
    enum Steps : int {
        kOutputs = 0, kEncoder = 1, kResolution = 2, kCountRange = 3, kResolutionPerTurn = 4, kTurns = 5,
        kVirtualCountRange = 6, kVirtualResolutionPerTurn = 7, kVirtualTurns = 8, kTimeBase = 9,
        kVirtualResolution = 10, kTimerRange = 11, kKind = 12, kLongTimerRange = 13, kEnd = 14,
    };

    // `fixedOutputs`: QARN 90, whose eight outputs cannot be changed and which has no parallel
    // absolute encoder.
    TQ100Wizard(TQarnBasisFilter& filter, bool fixedOutputs);
    const TWizardFrame& Frame() const override;

protected:
    using Texts = std::array<TWizardStepText, 14>;
    using Setter = std::function<void(int id, const std::string& text)>;

    TQ100Wizard(TQarnBasisFilter& filter, const Texts& texts);

    TWizardStep Describe(int step) const override;
    int Following(int step) const override;
    void Apply(TQarnBasisFilter& filter) const override;

    // What the models change in the shared steps.
    virtual TWizardStep OutputsStep() const;
    virtual std::vector<std::string> EncoderChoices() const;
    virtual int64_t ResolutionMaximum() const { return 8192; }
    virtual std::vector<std::string> AbsoluteResolutions() const;
    virtual TWizardStep KindStep() const;

    // The encoder type answered (a number of the encoder type list).
    int EncoderType() const;
    // Writes the encoder's parameters. `everyModule`: the multi-module models also set the virtual
    // count range of absolute encoders and take dead-time compensation away from timers.
    void WriteEncoder(const Setter& set, bool everyModule) const;
    TWizardStep NumberStep(int step, int64_t minimum, int64_t maximum) const;
    TWizardStep ChoiceStep(int step, std::vector<std::string> choices) const;

    const Texts& texts_;
    bool fixedOutputs_ = false;
    int64_t maxIo_ = 0;
};

// The names of encoder types by their numbers.
std::vector<std::string> EncoderTypeNames(std::initializer_list<int> types);
// Whether a dead-time compensation kind beyond none and bitwise can go with the encoder.
bool EncoderTakesEveryKind(int type);
// "none", "bitwise" and, when `every`, "bitwise on/off", "blockwise" and "blockwise on/off".
std::vector<std::string> KindNames(bool every);

} // namespace kamdex
