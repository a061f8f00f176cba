#include "ui/main_window.h"

#include "comm_ui/net_observer.h"

#include <QPointer>

namespace kamdex::ui {

void TSteuerung::InstallNetObserver()
{
    // One observer for the program's life: link errors bring it up even before it was asked for.
    QPointer<comm_ui::TNetObserver> observer(new comm_ui::TNetObserver(Link(), this));
    SetActionRun("actNetObserver", [observer] {
        if (observer)
            observer->ShowStatistics();
    });
    SetActionRun("actProfiles", [observer] {
        if (observer)
            observer->ShowCommunicationProfile();
    });
    // Both need nothing but the link, which is always there.
    AddActionRule([this] {
        Action("actNetObserver")->setEnabled(true);
        Action("actProfiles")->setEnabled(true);
    });
}

} // namespace kamdex::ui
