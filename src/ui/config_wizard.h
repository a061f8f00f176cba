#pragma once
#include "devices/config_wizard.h"
#include "ui/config_wizard_dialog.h"

namespace kamdex {
class TQarn100Filter;
class TQarn2000Filter;
}

namespace kamdex::ui {

// The configuration wizard of each I/O-mapped model. Each runs modally on its filter and answers
// whether the user confirmed; only then are the answers written and the model rebuilt.
class TQ100CfgDlg : public TConfigWizardDialog {
public:
    using TConfigWizardDialog::TConfigWizardDialog;
    bool Run(TQarn100Filter& filter);
};

class TQ90CfgDlg : public TConfigWizardDialog {
public:
    using TConfigWizardDialog::TConfigWizardDialog;
    bool Run(TQarn100Filter& filter);
};

class TZ100CfgDlg : public TConfigWizardDialog {
public:
    using TConfigWizardDialog::TConfigWizardDialog;
    bool Run(TQarn100Filter& filter);
};

class TQ2000CfgDlg : public TConfigWizardDialog {
public:
    using TConfigWizardDialog::TConfigWizardDialog;
    bool Run(TQarn2000Filter& filter);
};

class TQ200CfgDlg : public TConfigWizardDialog {
public:
    using TConfigWizardDialog::TConfigWizardDialog;
    bool Run(TQarn2000Filter& filter);
};

// The wizards as the filters ask for them: the dialog of the model, over `parent`.
class TGuiConfigWizard : public IConfigWizard {
public:
    explicit TGuiConfigWizard(QWidget* parent) : parent_(parent) {}
    bool Run(ConfigWizardModel model, TQarnBasisFilter& filter) override;

private:
    QWidget* parent_;
};

} // namespace kamdex::ui
