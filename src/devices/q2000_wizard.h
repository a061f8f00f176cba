#pragma once
#include "devices/q100_wizard.h"

namespace kamdex {

class TQarn2000Filter;

// The wizard of the multi-module models QARN 2000 and QARN 200 (German texts): the outputs and
// the dead-time compensation kind are asked module by module on grid pages, the encoder once for
// every module.
class TQ2000Wizard : public TQ100Wizard {
public:
    TQ2000Wizard(TQarn2000Filter& filter, bool german);
    const TWizardFrame& Frame() const override;

protected:
    void Apply(TQarnBasisFilter& filter) const override;
    TWizardStep OutputsStep() const override;
    std::vector<std::string> EncoderChoices() const override;
    int64_t ResolutionMaximum() const override { return german_ ? 8192 : 4096; }
    std::vector<std::string> AbsoluteResolutions() const override;
    TWizardStep KindStep() const override;
    std::vector<std::string> GridChoices(int step, size_t line) const override;
    std::string LineError(int step, size_t line, const std::string& value) const override;

private:
    bool german_;
    std::vector<int> pins_;         // of each module
    int64_t baseIo_ = 0;            // "Max I/O's" of the base unit
};

} // namespace kamdex
