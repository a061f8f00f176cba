/*
 * Ties each model's wizard dialog to its step model. Q100 and Q90 share TQ100Wizard, and Q2000 and
 * Q200 share TQ2000Wizard, each pair told apart by a boolean; Zelvo100 has its own.
 * TGuiConfigWizard chooses the dialog by model and returns what that dialog returns.
 */
#include "ui/config_wizard.h"

#include "devices/q100_wizard.h"
#include "devices/q2000_wizard.h"
#include "devices/qarn2000_filter.h"
#include "devices/z100_wizard.h"

namespace kamdex::ui {

bool TQ100CfgDlg::Run(TQarn100Filter& filter)
{
    return TConfigWizardDialog::Run(std::make_unique<TQ100Wizard>(filter, false), filter);
}

bool TQ90CfgDlg::Run(TQarn100Filter& filter)
{
    return TConfigWizardDialog::Run(std::make_unique<TQ100Wizard>(filter, true), filter);
}

bool TZ100CfgDlg::Run(TQarn100Filter& filter)
{
    return TConfigWizardDialog::Run(std::make_unique<TZ100Wizard>(filter), filter);
}

bool TQ2000CfgDlg::Run(TQarn2000Filter& filter)
{
    return TConfigWizardDialog::Run(std::make_unique<TQ2000Wizard>(filter, false), filter);
}

bool TQ200CfgDlg::Run(TQarn2000Filter& filter)
{
    return TConfigWizardDialog::Run(std::make_unique<TQ2000Wizard>(filter, true), filter);
}

bool TGuiConfigWizard::Run(ConfigWizardModel model, TQarnBasisFilter& filter)
{
    // The filter's dynamic type must suit the model. If it does not, the cast gives null and the
    // case returns false without opening a dialog.
    auto* single = dynamic_cast<TQarn100Filter*>(&filter);
    auto* modules = dynamic_cast<TQarn2000Filter*>(&filter);
    switch (model) {
    case ConfigWizardModel::Qarn100: return single && TQ100CfgDlg(parent_).Run(*single);
    case ConfigWizardModel::Qarn90: return single && TQ90CfgDlg(parent_).Run(*single);
    case ConfigWizardModel::Zelvo100: return single && TZ100CfgDlg(parent_).Run(*single);
    case ConfigWizardModel::Qarn2000: return modules && TQ2000CfgDlg(parent_).Run(*modules);
    case ConfigWizardModel::Qarn200: return modules && TQ200CfgDlg(parent_).Run(*modules);
    }
    return false;
}

} // namespace kamdex::ui
