/*
 * Runs the main window's device operations: upload, upload of all devices, download with an
 * optional read-back check, transfers to and from a file, and clearing or resetting a device. Most
 * of them start with SelectDevice, which asks for a device through TVisualKavnet and passes its id
 * to a continuation. Transfers are queued on the link's TTransfers with onError and onDone
 * callbacks that arrive later, so each callback holds a QPointer to this object and does nothing
 * once it is gone. Exceptions in continuations are caught by Guarded, and messages go through
 * Tell, which shows them from the event loop after the current call. Whether a download is
 * verified is kept in the settings store.
 */
#include "ui/device_actions.h"

#include "base/error.h"
#include "base/format.h"
#include "base/user_interaction.h"
#include "comm/device_selection.h"
#include "comm/image_difference.h"
#include "comm/transfer_file.h"
#include "comm/transfer_memory_action.h"
#include "comm/transfer_texts.h"
#include "comm_ui/device_link.h"
#include "comm_ui/visual_kavnet.h"
#include "document/document.h"
#include "platform/settings_store.h"
#include "ui/file_dialogs.h"
#include "ui/main_window.h"
#include "ui/program_window.h"
#include "ui/settings_pages.h"
#include "ui/texts.h"

#include <QAction>
#include <QPointer>
#include <QTimer>

namespace kamdex::ui {

namespace {

// The settings location and value name of the verify option; VerifyAfterDownload treats a missing
// value as on.
constexpr std::string_view kDevicesKey = "Software\\Holvant\\Kamdex32\\Devices";
constexpr std::string_view kVerifyValue = "VerifyDownload";
// Downloads go to devices with an ID up to this; higher addresses are no device.
constexpr int kHighestDownloadId = 240;

// The image of the document as it stands now: later edits, or closing its window, change
// nothing that is sent.
std::shared_ptr<TEEROM> ImageOf(TDocument& document)
{
    // An update failure is rethrown with the contradiction text first and the cause on the next
    // line.
    try {
        document.Filter().UpdateImage();
    } catch (const std::exception& e) {
        throw KamdexError(std::string(kImageContradictory) + "\n" + e.what());
    }
    // An update that succeeds but leaves no image is reported with the same text.
    if (!document.Filter().Image())
        throw KamdexError(std::string(kImageContradictory));
    return std::make_shared<TEEROM>(*document.Filter().Image());
}

std::string ByteText(int b)
{
    // A negative value means there is no byte; for example, 10 gives "0x0A".
    return b < 0 ? std::string(kVerifyNoByte) : Sprintf("0x%02X", b);
}

} // namespace

TDeviceActions::TDeviceActions(TSteuerung& window, IUserInteraction& ui, IFileDialogs& files, TSettingsStore& store)
    : QObject(&window), window_(window), ui_(ui), files_(files), store_(store)
{
}

// Only std::exception is caught; any other exception passes through.
void TDeviceActions::Guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        Tell(e.what(), true);
    }
}

void TDeviceActions::Tell(std::string text, bool error)
{
    QPointer<TDeviceActions> self(this);
    // The message is shown from the event loop, not inside the transfer's or the selection's
    // callback, and it is dropped if this object has been deleted by then.
    QTimer::singleShot(0, this, [self, text = std::move(text), error] {
        if (self)
            self->ui_.Message(text, error ? MessageKind::Error : MessageKind::Information);
    });
}

void TDeviceActions::SelectDevice(TIdCallback then)
{
    window_.Link().Port().RequireDeviceFunctions();
    QPointer<TDeviceActions> self(this);
    // kNoDevice means no device was chosen. The continuation runs under Guarded, so a KamdexError
    // it throws becomes an error message.
    comm_ui::TVisualKavnet::SelectDevice(window_.Link(), &window_, [self, then = std::move(then)](int id) {
        if (self && id != kNoDevice)
            self->Guarded([&] { then(id); });
    });
}

void TDeviceActions::Upload()
{
    SelectDevice([this](int id) { UploadInto(id, nullptr); });
}

void TDeviceActions::UploadInto(int id, std::function<void()> onEnd)
{
    TTransfers& transfers = window_.Link().Transfers();
    // One upload per device at a time; the error is thrown to the Guarded caller that reports it.
    if (transfers.HasPendingUpload(id))
        throw KamdexError(std::string(kOneTransferAtATime));
    QPointer<TDeviceActions> self(this);
    transfers.QueryProtocol(id, [self, id, onEnd](int protocol) {
        if (!self)
            return;
        // Shared because onDone is created before the start sets the number: the number is filled
        // in after the order is queued and read when the order ends, to name the new window.
        auto number = std::make_shared<int>(0);
        auto onError = [self, onEnd](TOrder& order) {
            if (self)
                self->Tell(ResultText(order.result), true);
            if (onEnd)
                onEnd();
        };
        auto onDone = [self, number, onEnd](TOrder& order) {
            // The uploaded image is moved out of the order into a new document and program window.
            if (self && order.ownImage) {
                auto image = std::move(order.ownImage);
                self->Guarded([&] {
                    self->window_.AddProgramWindow(
                        TDocument::FromImage(std::move(image), Sprintf(kUploadName, *number), self->ui_));
                });
            }
            // onEnd runs after both a failure and a success, so a chain of uploads goes on past a
            // device that failed.
            if (onEnd)
                onEnd();
        };
        self->Guarded([&] {
            TTransfers& t = self->window_.Link().Transfers();
            if (protocol == kModuleProtocol)
                t.StartModuleUpload(id, onError, onDone);
            else
                t.StartSimpleUpload(id, onError, onDone);
            *number = self->window_.Link().Queue().UploadCount();
        });
    });
}

void TDeviceActions::UploadAll()
{
    comm_ui::TDeviceLink& link = window_.Link();
    link.Port().RequireDeviceFunctions();
    if (link.Port().Mode() == TLinkMode::Direct) {
        // On a direct link only device 0 is uploaded.
        UploadNext(std::make_shared<std::vector<int>>(std::vector<int>{0}));
        return;
    }
    // Every device the scan finds, one after the other: one upload per device at a time.
    QPointer<TDeviceActions> self(this);
    auto start = [self] {
        if (!self)
            return;
        auto ids = std::make_shared<std::vector<int>>();
        const auto& types = self->window_.Link().Queue().DeviceTypes();
        // Only ids 0 to 15 are looked at, pushed from highest to lowest. UploadNext takes from the
        // back, so with devices 2 and 5 the list is {5, 2} and device 2 is uploaded first.
        for (int id = 15; id >= 0; --id)
            if (types[static_cast<size_t>(id)] != 0)
                ids->push_back(id);
        if (ids->empty())
            self->Tell(std::string(kNoDevicesFound), true);
        else
            self->UploadNext(ids);
    };
    if (link.Queue().DevicesScanned()) {
        start();
        return;
    }
    // The connection id sits in a shared pointer so the handler can disconnect itself; it is
    // filled in before the scan is started.
    auto connection = std::make_shared<int>(0);
    *connection = link.Scan().OnEnd.Connect([self, start, connection] {
        if (self)
            self->window_.Link().Scan().OnEnd.Disconnect(*connection);
        // Left until the scan's signal is over.
        QTimer::singleShot(0, start);
    });
    link.Scan().Start();
}

// Each next upload is started from the previous one's onEnd through a zero-delay timer, so the
// uploads run one after another. If UploadInto throws, onEnd is not called and the ids left are
// not uploaded.
void TDeviceActions::UploadNext(std::shared_ptr<std::vector<int>> ids)
{
    if (ids->empty())
        return;
    const int id = ids->back();
    ids->pop_back();
    QPointer<TDeviceActions> self(this);
    Guarded([&] {
        UploadInto(id, [self, ids] {
            if (self)
                QTimer::singleShot(0, self, [self, ids] { self->UploadNext(ids); });
        });
    });
}

void TDeviceActions::Download()
{
    TBasisNSWForm* form = window_.ActiveProgramWindow();
    if (!form)
        return;
    // The image is taken before a device is asked for; ImageOf's error leaves this method
    // unguarded.
    std::shared_ptr<TEEROM> image = ImageOf(form->Document());
    SelectDevice([this, image](int id) {
        TTransfers& transfers = window_.Link().Transfers();
        if (transfers.HasPendingUpload(id))
            throw KamdexError(std::string(kOneTransferAtATime));
        // Ids above the limit end here without a message, after the pending-upload check.
        if (id > kHighestDownloadId)
            return;
        QPointer<TDeviceActions> self(this);
        transfers.QueryProtocol(id, [self, id, image](int protocol) {
            if (self)
                self->Guarded([&] { self->StartDownload(id, protocol, image); });
        });
    });
}

void TDeviceActions::StartDownload(int id, int protocol, std::shared_ptr<TEEROM> image)
{
    QPointer<TDeviceActions> self(this);
    // Both callbacks hold the image: it lives as long as the order.
    auto onError = [self, image](TOrder& order) {
        if (self)
            self->Tell(Sprintf(kDownloadFailed, ResultText(order.result)), true);
    };
    auto onDone = [self, image, id, protocol](TOrder& order) {
        if (!self)
            return;
        // The setting is read when the download ends, not when it starts.
        if (self->VerifyAfterDownload())
            QTimer::singleShot(0, self, [self, id, protocol, image] { self->Verify(id, protocol, image); });
        else
            self->Tell(ResultText(order.result), false);
    };
    TTransfers& transfers = window_.Link().Transfers();
    if (protocol == kModuleProtocol)
        transfers.StartModuleDownload(id, *image, onError, onDone);
    else
        transfers.StartSimpleDownload(id, *image, onError, onDone);
}

void TDeviceActions::Verify(int id, int protocol, std::shared_ptr<TEEROM> written)
{
    // Read back by the protocol of the download: a device restarting after a module download may
    // not answer the protocol question yet.
    QPointer<TDeviceActions> self(this);
    const bool allModules = protocol == kModuleProtocol;
    auto onError = [self](TOrder& order) {
        if (self)
            self->Tell(ResultText(result::Ok) + "\n" + Sprintf(kVerifyFailed, ResultText(order.result)), true);
    };
    auto onDone = [self, written, allModules](TOrder& order) {
        if (!self || !order.ownImage)
            return;
        const TEEROM& read = *order.ownImage;
        // The difference gives the module, the address (passed twice for the message's two
        // formats) and the written and read bytes.
        if (const auto d = FirstDifference(*written, read, allModules)) {
            self->Tell(ResultText(result::Ok) + "\n"
                           + Sprintf(kVerifyDiffers, d->module, d->address, d->address, ByteText(d->written),
                                     ByteText(d->read)),
                       true);
            return;
        }
        int bytes = 0;
        // Example: with the module protocol and 3 modules, the lengths of modules 0 to 2 are
        // summed; with the simple protocol only module 0 counts.
        for (int m = 0; m < (allModules ? written->ModuleCount() : 1); ++m)
            bytes += WrittenLength(*written, m, allModules);
        self->Tell(ResultText(result::Ok) + "\n" + Sprintf(kVerifyPassed, bytes), false);
    };
    Guarded([&] {
        TTransfers& transfers = window_.Link().Transfers();
        if (allModules)
            transfers.StartModuleUpload(id, onError, onDone);
        else
            transfers.StartSimpleUpload(id, onError, onDone);
    });
}

void TDeviceActions::TransferToFile()
{
    SelectDevice([this](int id) {
        QPointer<TDeviceActions> self(this);
        auto onError = [self](TOrder& order) {
            if (self)
                self->Tell(Sprintf(kDownloadFailed, ResultText(order.result)), true);
        };
        // The file name is asked once the queue's work is done.
        auto onDone = [self](TOrder& order) {
            if (!self || !order.ownImage)
                return;
            std::shared_ptr<TEEROM> image(std::move(order.ownImage));
            QTimer::singleShot(0, self, [self, image] {
                const auto path = self->files_.SaveFile(std::string(kStoreFileTitle), std::string(kSaveFilter), "");
                // A cancelled file dialog gives no path, and the image is then dropped.
                if (path)
                    self->Guarded([&] { image->SaveToFile(*path); });
            });
        };
        window_.Link().Transfers().StartSimpleUpload(id, onError, onDone);
    });
}

void TDeviceActions::TransferFromFile()
{
    const auto path = files_.OpenFile("", std::string(kOpenFilter));
    if (!path)
        return;
    SelectDevice([this, path = *path](int id) { StartDownloadFromFile(window_.Link().Transfers(), ui_, id, path); });
}

void TDeviceActions::MemoryAction(std::string_view action)
{
    const std::string which(action);
    SelectDevice([this, which](int id) {
        // Any action other than kClearEerom is asked about as a reset.
        const std::string_view question = which == kClearEerom ? kClearAllQuestion : kResetDeviceQuestion;
        if (ui_.Confirm(Sprintf(question, id), Buttons::YesNo) != Answer::Yes)
            return;
        QPointer<TDeviceActions> self(this);
        // Only a failure is reported; success shows nothing.
        StartMemoryAction(window_.Link().Queue(), id, which, [self, which](bool ok) {
            if (self && !ok)
                self->Tell(std::string(MemoryActionFailure(which)), true);
        });
    });
}

bool TDeviceActions::VerifyAfterDownload() const
{
    return store_.Integer(kDevicesKey, kVerifyValue).value_or(1) != 0;
}

void TDeviceActions::SetVerifyAfterDownload(bool on)
{
    // Stored as a 32-bit integer, 1 for on and 0 for off.
    store_.Set(kDevicesKey, kVerifyValue, int32_t{on ? 1 : 0});
}

void TDeviceActions::UpdateEnabled()
{
    const TKAVNETPort& port = window_.Link().Port();
    const bool device = port.DeviceFunctionsOffered();
    const bool open = port.KommOpen();
    const bool program = window_.ActiveProgramWindow() != nullptr;
    // Actions are looked up by object name. Upload, clear and reset need only the offered device
    // functions; download also needs an active program window, and the file transfers need only an
    // open port.
    for (const char* name : {"actUpload", "actUploadAll", "actClearAll", "actResetDevice"})
        window_.Action(name)->setEnabled(device);
    window_.Action("actDownload")->setEnabled(device && program);
    window_.Action("actTransferFromFile")->setEnabled(open && program);
    window_.Action("actTransferToFile")->setEnabled(open);
}

} // namespace kamdex::ui
