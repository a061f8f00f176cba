#include "app/tour.h"

#include "base/user_interaction.h"
#include "devices/device_filters.h"
#include "devices/io_new_document.h"
#include "devices/qarn2000_filter.h"
#include "devices/wizard_steps.h"
#include "image/device_table.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "ui/config_wizard.h"
#include "ui/main_window.h"
#include "ui/module_view.h"
#include "ui/program_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

// The configuration wizards at their first, a middle and their last step, and the module view of
// a small and of a full device.
namespace kamdex::app {

namespace {

std::unique_ptr<TQarnFilter> NewFilter(const std::string& model, const std::vector<int>& modulePins = {})
{
    const int index = DeviceIndexByName(model).value_or(0);
    auto image = modulePins.empty() ? NewDocumentImage(index) : NewIoDocumentImage(index, {}, modulePins);
    TSilentUserInteraction ui;
    return TFilterTool::FilterFromImage(std::move(image), ui);
}

// Goes on until the wizard shows `step` (or cannot go on), taking the first entry of a drop-down
// that holds none of its entries.
void NextUntil(ui::TConfigWizardDialog& dialog, int step)
{
    while (dialog.Steps()->Current() != step) {
        if (!dialog.NextButton()->isEnabled() && dialog.ChoiceField()->isVisible() && dialog.ChoiceField()->currentIndex() < 0)
            dialog.ChoiceField()->setCurrentIndex(0);
        if (!dialog.NextButton()->isEnabled())
            return;
        dialog.NextButton()->click();
    }
}

// Runs a wizard (`run` shows it modally) and shoots it at its first step, at `middle` and at its
// end page, then cancels it.
void ShootWizard(TTour& tour, const std::string& name, int middle, const std::function<void()>& run)
{
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        auto* dialog = qobject_cast<ui::TConfigWizardDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        tour.Shoot(dialog, (name + "-first").c_str());
        NextUntil(*dialog, middle);
        tour.Shoot(dialog, (name + "-middle").c_str());
        NextUntil(*dialog, -1);
        tour.Shoot(dialog, (name + "-end").c_str());
        dialog->reject();
    });
    run();
}

// A QARN 2000 document with modules of these pins.
std::string ModuleDocument(TTour& tour, const std::string& name, const std::vector<int>& pins)
{
    auto filter = NewFilter("QARN 2000", pins);
    const std::string path = tour.DocumentPath(name);
    filter->SetName(path);
    SaveDocument(*filter, path);
    return path;
}

void ShootModuleView(TTour& tour, const std::string& path, ui::TBasisNSWForm::Page page, int module, const char* name)
{
    ui::TBasisNSWForm* form = tour.Open(path);
    if (!form)
        return;
    tour.MaximiseActive();
    form->PageAction(page)->trigger();
    Settle();
    ui::TQ2000Grafik* view = ui::TQ2000Grafik::Shared(nullptr);
    if (!view)
        return;
    // As a click on the module does.
    view->SetSelectedModule(module);
    if (view->OnModuleSelect)
        view->OnModuleSelect(module);
    tour.ShootWithPopup(&tour.Window(), view, name);
    tour.CloseAll();
}

} // namespace

void TourWizards(TTour& tour)
{
    {
        auto f = NewFilter("QARN 100");
        ShootWizard(tour, "wizard-q100", 1, [&] { ui::TQ100CfgDlg(&tour.Window()).Run(dynamic_cast<TQarn100Filter&>(*f)); });
    }
    {
        auto f = NewFilter("QARN 90");
        ShootWizard(tour, "wizard-q90", 2, [&] { ui::TQ90CfgDlg(&tour.Window()).Run(dynamic_cast<TQarn100Filter&>(*f)); });
    }
    {
        auto f = NewFilter("ZELVO 100");
        ShootWizard(tour, "wizard-z100", 1, [&] { ui::TZ100CfgDlg(&tour.Window()).Run(dynamic_cast<TQarn100Filter&>(*f)); });
    }
    {
        auto f = NewFilter("QARN 2000", {16, 16, 8});
        ShootWizard(tour, "wizard-q2000", 12, [&] { ui::TQ2000CfgDlg(&tour.Window()).Run(dynamic_cast<TQarn2000Filter&>(*f)); });
    }
    {
        auto f = NewFilter("QARN 200", {16, 16, 8});
        ShootWizard(tour, "wizard-q200", 12, [&] { ui::TQ200CfgDlg(&tour.Window()).Run(dynamic_cast<TQarn2000Filter&>(*f)); });
    }

    ShootModuleView(tour, ModuleDocument(tour, "Module3.KDX", {16, 8, 8}), ui::TBasisNSWForm::Page::Config, 2,
                    "module-view-3");
    std::vector<int> full(32, 7);
    full[0] = 16;
    ShootModuleView(tour, ModuleDocument(tour, "Module32.KDX", full), ui::TBasisNSWForm::Page::Config, 17,
                    "module-view-32");
}

} // namespace kamdex::app
