#pragma once

namespace kamdex {

class TQarnBasisFilter;

// The reconfiguration dialog of each I/O-mapped model.
enum class ConfigWizardModel { Qarn100, Qarn90, Zelvo100, Qarn2000, Qarn200 };

// The configuration wizard a filter runs when the user asks to reconfigure an empty model. The
// wizard asks its questions, and when the user confirms it applies the answers to the filter
// through its parameter operations (SetParamText, SetModuleParamText) and rebuilds the model from
// the image (DetachImage, AttachImage). The GUI provides one object for all models; tests provide
// a scripted one.
class IConfigWizard {
public:
    virtual ~IConfigWizard() = default;
    // Runs the dialog of `model` on the filter; answers whether the user confirmed it.
    virtual bool Run(ConfigWizardModel model, TQarnBasisFilter& filter) = 0;
};

} // namespace kamdex
