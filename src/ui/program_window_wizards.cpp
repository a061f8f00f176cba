/*
 * Runs the configuration wizard, which only models with a TQarn100Filter have, and manages this
 * window's claim on the shared module view. The wizard object is created on first use and lent to
 * the filter only for the length of one run. The module view is a single widget shared by all
 * windows: a window takes it by setting Owner while it shows the configuration or logic page of a
 * multi-module document, and gives it back by hiding it and clearing Owner and the callback.
 */
#include "ui/program_window.h"

#include "base/error.h"
#include "document/document.h"
#include "document/document_kind.h"
#include "devices/qarn100_filter.h"
#include "ui/config_page.h"
#include "ui/config_wizard.h"
#include "ui/logic_page.h"
#include "ui/module_view.h"

#include <QAction>
#include <QPointer>
#include <QToolBar>

// The program window's configuration wizard and its part in the module view.
namespace kamdex::ui {

bool TBasisNSWForm::HasConfigWizard() const
{
    // A runtime type check: only TQarn100Filter models have a wizard.
    return dynamic_cast<const TQarn100Filter*>(&document_->Filter()) != nullptr;
}

void TBasisNSWForm::ConfigureDevice()
{
    if (!HasConfigWizard())
        return;
    // Created once and kept, so later runs reuse the same wizard.
    if (!wizard_)
        wizard_ = std::make_unique<TGuiConfigWizard>(this);
    bool changed = false;
    try {
        // The answers and the rebuilt model are one step; a cancelled wizard changes nothing.
        document_->Edit(TDocumentChange::Configuration, [&](TQarnFilter& filter) {
            // This cast cannot fail, because HasConfigWizard was checked above.
            auto& io = dynamic_cast<TQarn100Filter&>(filter);
            io.SetConfigWizard(wizard_.get());
            try {
                changed = io.ExecuteConfigWizard();
            } catch (...) {
                // The wizard pointer is cleared on both the normal and the exceptional exit, so
                // the filter never keeps it after the run.
                io.SetConfigWizard(nullptr);
                throw;
            }
            io.SetConfigWizard(nullptr);
        });
    } catch (const KamdexError& error) {
        // Only KamdexError is shown as an error message; other exceptions pass through.
        document_->Filter().UserInteraction().Message(error.what(), MessageKind::Error);
    }
    // The window is bound again only when the wizard reports a change.
    if (changed)
        Bind();
}

void TBasisNSWForm::UpdateModuleView()
{
    TQarnFilter& filter = document_->Filter();
    const bool wanted = KindOf(filter).multiModuleIo() && (CurrentPage() == Page::Config || CurrentPage() == Page::Logic);
    if (!wanted) {
        // The view is hidden even when another window owns it, but ownership is released only if
        // it belongs to this window.
        if (TQ2000Grafik* view = TQ2000Grafik::Shared(nullptr)) {
            view->hide();
            if (view->Owner == this)
                ReleaseModuleView();
        }
        return;
    }
    TQ2000Grafik* view = TQ2000Grafik::Shared(window());
    view->Owner = this;
    view->SetModuleCount(filter.ModuleCount());
    view->SetSelectedModule(filter.CurrentModule());
    // The callback checks that this window still exists before calling it.
    QPointer<TBasisNSWForm> self(this);
    view->OnModuleSelect = [self](int module) {
        if (self)
            self->ModulePicked(module);
    };
    // The view is placed only when it is first shown, so a view already on screen stays where it
    // is.
    if (!view->isVisible()) {
        // Placed below the page buttons.
        if (QWidget* button = pageBar_->widgetForAction(actAnalog_))
            view->move(button->mapToGlobal(QPoint(0, button->height())));
        view->show();
    }
}

void TBasisNSWForm::ReleaseModuleView()
{
    TQ2000Grafik* view = TQ2000Grafik::Shared(nullptr);
    if (!view || view->Owner != this)
        return;
    view->hide();
    view->Owner = nullptr;
    view->OnModuleSelect = nullptr;
}

void TBasisNSWForm::ModulePicked(int module)
{
    // Selects the module, then refills whichever of the two module-aware pages is shown.
    document_->Filter().SelectModule(module);
    if (CurrentPage() == Page::Config)
        config_->Fill();
    else if (CurrentPage() == Page::Logic)
        logic_->Fill();
}

} // namespace kamdex::ui
