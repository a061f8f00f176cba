/*
 * Builds the Net Observer dialog with its three pages in a tab widget whose tab bar is hidden, so
 * only ShowPage switches between them. Each page works directly on the device link. The dialog
 * also listens to the port's link-error counter to bring itself up. ShowPage sets the modality,
 * selects the page and clears the manual page when that page is chosen.
 */
#include "comm_ui/net_observer.h"

#include "comm_ui/device_link.h"
#include "comm_ui/net_observer_manual.h"
#include "comm_ui/net_observer_ports.h"
#include "comm_ui/net_observer_statistics.h"
#include "comm_ui/texts.h"
#include "platform/qt_text.h"

#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kamdex::comm_ui {

TNetObserver::TNetObserver(TDeviceLink& link, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(Q(kNetObserverCaption));
    setAccessibleName(Q(kNetObserverCaption));
    pages_ = new QTabWidget(this);
    statistics_ = new TNetObserverStatistics(link, pages_);
    ports_ = new TNetObserverPorts(link, pages_);
    manual_ = new TNetObserverManual(link, pages_);
    pages_->addTab(statistics_, Q(kNetObserverStatisticsPage));
    pages_->addTab(ports_, Q(kNetObserverPortsPage));
    pages_->addTab(manual_, Q(kNetObserverManualPage));
    // With the tab bar hidden, the user cannot switch pages; only ShowStatistics and
    // ShowCommunicationProfile do.
    pages_->tabBar()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    resize(360, 420);

    // The connection holds only a guarded pointer, so it may outlive the window; it ends with
    // the port.
    QPointer<TNetObserver> self(this);
    link.Port().On(TLinkCounter::KavnetError).Connect([self](int32_t count) {
        // A window that is already visible, on any page, is left as it is. Only a positive error
        // count opens the window.
        if (self && count > 0 && !self->isVisible())
            self->ShowStatistics();
    });
}

void TNetObserver::ShowStatistics()
{
    ShowPage(statistics_, Qt::NonModal);
}

void TNetObserver::ShowCommunicationProfile()
{
    ShowPage(manual_, Qt::ApplicationModal);
}

void TNetObserver::ShowPage(QWidget* page, Qt::WindowModality modality)
{
    // Qt takes a new modality only while the window is hidden.
    if (isVisible() && windowModality() != modality)
        hide();
    setWindowModality(modality);
    pages_->setCurrentWidget(page);
    // The page is cleared even when the window is already visible, where no show event reaches the
    // page.
    if (page == manual_)
        manual_->Clear();
    show();
    // Brings forward a window that was already open behind others.
    raise();
    activateWindow();
}

} // namespace kamdex::comm_ui
