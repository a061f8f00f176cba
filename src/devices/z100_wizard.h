#pragma once
#include "devices/wizard_steps.h"

namespace kamdex {

// The wizard of ZELVO 100: its pins are fixed, so only the virtual resolution and the dead-time
// compensation kind are asked.
class TZ100Wizard : public TWizardSteps {
public:
    enum Steps : int { kVirtualResolution = 0, kKind = 1, kEnd = 2 };

    explicit TZ100Wizard(TQarnBasisFilter& filter);
    const TWizardFrame& Frame() const override;

protected:
    TWizardStep Describe(int step) const override;
    int Following(int step) const override;
    void Apply(TQarnBasisFilter& filter) const override;
};

} // namespace kamdex
