/*
 * The device selection dialog for a network link: a 4 by 4 grid with one button for each ID from 0
 * to 15, plus a status line. Each button shows the device type the link's queue holds for its ID.
 * The dialog follows the scan's OnAsked and OnEnd events to redraw while a scan runs, and
 * disconnects from both in its destructor. SelectDevice is the entry point: it answers at once for
 * direct and other links, and otherwise opens the dialog and passes the chosen ID to the callback
 * when it finishes.
 */
#include "comm_ui/visual_kavnet.h"

#include "base/format.h"
#include "comm/device_selection.h"
#include "comm_ui/device_link.h"
#include "comm_ui/device_pictures.h"
#include "comm_ui/texts.h"
#include "platform/qt_text.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kamdex::comm_ui {

namespace {

constexpr int kGridHeight = 332;
// A button goes to row id / 4 and column id % 4, so ID 6 sits in row 1, column 2.
constexpr int kColumns = 4;

// The button shows the caption's two lines one above the other.
QString ButtonText(int id, int deviceIndex)
{
    // A carriage return in the caption becomes a line break, so the button shows two lines.
    return Q(DeviceButtonCaption(id, deviceIndex)).replace('\r', '\n');
}

} // namespace

TVisualKavnet::TVisualKavnet(TDeviceLink& link, QWidget* parent) : QDialog(parent), link_(&link)
{
    setWindowTitle(Q(kSelectionCaption));
    setAccessibleName(Q(kSelectionCaption));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QWidget(this);
    grid->setMinimumHeight(kGridHeight);
    auto* cells = new QGridLayout(grid);
    for (int id = 0; id < 16; ++id) {
        auto* button = new QToolButton(grid);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The button carries its ID as the property "tag".
        button->setProperty("tag", id);
        // A click stores the button's ID and accepts, which closes the dialog and emits finished.
        connect(button, &QToolButton::clicked, this, [this, id] {
            chosen_ = id;
            accept();
        });
        cells->addWidget(button, id / kColumns, id % kColumns);
        buttons_[static_cast<size_t>(id)] = button;
    }
    layout->addWidget(grid, 1);
    status_ = new QLabel(this);
    layout->addWidget(status_);
    resize(460, kGridHeight + 40);

    // The connection handles are kept so that the destructor can disconnect them.
    askedConnection_ = link.Scan().OnAsked.Connect([this](int) { RefreshButtons(); });
    endConnection_ = link.Scan().OnEnd.Connect([this] { RefreshButtons(); });
    RefreshButtons();
}

TVisualKavnet::~TVisualKavnet()
{
    if (!link_)
        return;
    // Disconnecting stops the scan from calling RefreshButtons on a destroyed dialog.
    link_->Scan().OnAsked.Disconnect(askedConnection_);
    link_->Scan().OnEnd.Disconnect(endConnection_);
}

void TVisualKavnet::SelectDevice(TDeviceLink& link, QWidget* parent, std::function<void(int id)> onChosen)
{
    switch (link.Port().Mode()) {
    // A direct link has a single device, so ID 0 is reported without showing the dialog.
    case TLinkMode::Direct:
        onChosen(0);
        return;
    case TLinkMode::Kavnet:
        break;
    default:
        // Any mode other than Direct or Kavnet reports kNoDevice without showing the dialog.
        onChosen(kNoDevice);
        return;
    }
    auto* window = new TVisualKavnet(link, parent);
    // The dialog deletes itself after closing, so the caller keeps no pointer to it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(true);
    // finished fires on accept and on reject, so closing without a click still calls onChosen with
    // whatever Chosen() holds at that moment.
    connect(window, &QDialog::finished, window, [window, onChosen](int) { onChosen(window->Chosen()); });
    // A new scan starts only when the queue has not scanned its devices yet; otherwise the results
    // already found are shown at once.
    if (!link.Queue().DevicesScanned())
        link.Scan().Start();
    // Redraws after Start so that the buttons and the status line already show the running scan.
    window->RefreshButtons();
    window->show();
}

void TVisualKavnet::RefreshButtons()
{
    if (!link_)
        return;
    const TDeviceScan& scan = link_->Scan();
    const auto& types = link_->Queue().DeviceTypes();
    for (int id = 0; id < 16; ++id) {
        QToolButton* button = buttons_[static_cast<size_t>(id)];
        // While the scan runs an ID not asked yet shows what the last scan found, if anything.
        const int index = types[static_cast<size_t>(id)];
        button->setText(ButtonText(id, index));
        button->setIcon(DeviceGroupPicture(PictureGroupOf(index)));
        // The accessible name puts both caption lines on one line.
        button->setAccessibleName(ButtonText(id, index).replace('\n', ' '));
        // The buttons stay disabled while a scan runs; the refresh on OnEnd enables them again.
        button->setEnabled(!scan.Running());
    }
    // While scanning, the status line names the next ID asked; otherwise it asks the user to
    // choose.
    status_->setText(scan.Running() ? Q(Sprintf(kSelectionScanning, scan.NextId())) : Q(kSelectionChoose));
}

void TVisualKavnet::showEvent(QShowEvent* event)
{
    // Redraws before the dialog appears, so the grid does not show stale types.
    RefreshButtons();
    QDialog::showEvent(event);
}

void TVisualKavnet::changeEvent(QEvent* event)
{
    // The grid is shown anew each time the window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RefreshButtons();
    // The base class still handles every change event, activation included.
    QDialog::changeEvent(event);
}

} // namespace kamdex::comm_ui
