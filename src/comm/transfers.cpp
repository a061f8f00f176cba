/*
 * Starts uploads and downloads of device images as orders of a TNetBuffer, and carries them out
 * when the queue calls back. A start checks the port and that no other transfer is pending, may
 * ask the device's status flags for its protocol, builds the first record and attaches a progress
 * display. Received upload records are fed byte by byte to the parsers of transfer_upload.
 * Downloads are paced by DownloadStep, which sends the next record, while DownloadAnswer moves a
 * module download on from the device's replies. The shared alive_ flag lets callbacks and progress
 * wrappers that outlive the object see that it is gone.
 */
#include "comm/transfers.h"

#include "base/error.h"
#include "comm/command_parser.h"
#include "comm/transfer_texts.h"
#include "comm/transfer_upload.h"
#include "image/device_table.h"

namespace kamdex {

namespace {

// Download phases.
namespace phase {
inline constexpr uint8_t Data = 0;
inline constexpr uint8_t Checksum = 2;
inline constexpr uint8_t ModuleHeader = 11;
inline constexpr uint8_t ModuleResult = 12;
inline constexpr uint8_t Idle = 13;
inline constexpr uint8_t SecondRestart = 16;
inline constexpr uint8_t FirstRestartAnswer = 17;
inline constexpr uint8_t SecondRestartAnswer = 18;
inline constexpr uint8_t NextModule = 19;
} // namespace phase

// Time given to the status-flags request that decides the protocol.
constexpr int kProtocolRequestMs = 1000;
// Seven image bytes become 14 hex characters per simple download record.
constexpr int kSimpleBytesPerRecord = 7;
// After a module's checksum, the device is given this many ms per data byte to answer.
constexpr int64_t kModuleResultMsPerByte = 500;
constexpr std::array<uint8_t, 4> kCancelBytes = {0x1B, 0x1B, 0x0D, 0x0D};

// The control byte at record byte 2 marks the four kinds of transfer start.
bool IsTransferStart(uint8_t control)
{
    return control == control::SimpleDownload || control == control::ModuleUpload
        || control == control::ModuleDownload || control == control::SimpleUpload;
}

// Data starts at record byte 2, so the value goes after the current data: a record of length 1
// gets it at byte 3 and becomes length 2.
void Append(TKAVNETDaten& record, uint8_t value)
{
    const uint8_t length = record.Length();
    record.SetByte(2u + length, value);
    record.SetLength(static_cast<uint8_t>(length + 1));
}

// Device addresses from kDeviceAddressBase map back to the ID the status request is formatted with
// (base+3 gives 3); smaller IDs stay as they are.
int NetworkId(int id)
{
    return id >= TKAVNETDaten::kDeviceAddressBase ? id - TKAVNETDaten::kDeviceAddressBase : id;
}

// Bit 8 of the status flags, the low bit of the value's second byte from the end, names the
// module protocol; no answer means the simple one.
int ProtocolOfAnswer(const TOrder& order)
{
    // A failed or timed-out request, or one with no answer record, gives the simple protocol.
    const bool module = order.result == result::Ok && order.answer && (order.answer->Byte(11) & 1) != 0;
    return module ? kModuleProtocol : kSimpleProtocol;
}

std::string ModelName(const TEEROM& image)
{
    return std::string(DeviceRow(TypeCodeToIndex(image.GetByte(1))).longName);
}

} // namespace

// The module progress display: while one is open the port's direct-mode input is passed on as
// text. Only the last of several open displays to close switches that back.
class TTransfers::TModuleProgress : public ITransferProgress {
public:
    // The display is counted and mmode turned off at construction, so every module order holds the
    // port in that state while its display lives. The inner display may be null, and each
    // forwarding call then does nothing.
    TModuleProgress(TTransfers& owner, std::unique_ptr<ITransferProgress> inner)
        : owner_(owner), inner_(std::move(inner)), alive_(owner.alive_)
    {
        ++owner_.moduleProgress_;
        owner_.queue_.Port().SetMmode(false);
    }
    // Destruction closes too, so dropping the order's display without Close still lowers the
    // count.
    ~TModuleProgress() override { Close(); }
    void Close() override
    {
        // closed_ lets Close run once, whether it is called directly, by the order or by the
        // destructor, so the count drops once per display.
        if (closed_)
            return;
        closed_ = true;
        if (inner_)
            inner_->Close();
        // Once TTransfers is destroyed, alive_ has expired and owner_ is not touched.
        if (!alive_.expired())
            owner_.ModuleProgressClosed();
    }
    void SetCaption(const std::string& caption) override
    {
        if (inner_)
            inner_->SetCaption(caption);
    }
    void SetModule(int number, int last) override
    {
        if (inner_)
            inner_->SetModule(number, last);
    }
    void SetBytes(int64_t done, int64_t total) override
    {
        if (inner_)
            inner_->SetBytes(done, total);
    }

private:
    TTransfers& owner_;
    std::unique_ptr<ITransferProgress> inner_;
    std::weak_ptr<bool> alive_;
    bool closed_ = false;
};

TTransfers::TTransfers(TNetBuffer& queue, IUserInteraction& ui) : queue_(queue), ui_(ui)
{
    // Registers itself so the queue routes upload data, download answers and steps here; the
    // destructor unregisters it.
    queue_.SetTransferProtocol(this);
}

TTransfers::~TTransfers()
{
    // Resetting alive_ first makes every pending QueryProtocol callback and open module display
    // see the object as gone.
    alive_.reset();
    queue_.SetTransferProtocol(nullptr);
}

void TTransfers::ModuleProgressClosed()
{
    // The check at 0 keeps an extra close from driving the count negative; only the change to 0
    // turns mmode back on.
    if (moduleProgress_ > 0 && --moduleProgress_ == 0)
        queue_.Port().SetMmode(true);
}

ITransferProgress* TTransfers::Progress(TOrder& order)
{
    // Gives nullptr when the order has no display or holds something else.
    return dynamic_cast<ITransferProgress*>(order.progress.get());
}

int TTransfers::TransferProtocolOf(int id)
{
    // 255 always means the simple protocol, and no request is sent.
    if (id == 255)
        return kSimpleProtocol;
    const TOrderPtr order = queue_.RequestFormat(kStatusFlagsRequest, kProtocolRequestMs, NetworkId(id));
    const int protocol = ProtocolOfAnswer(*order);
    // The request order is finished here, whatever its outcome, once the protocol has been read
    // from it.
    queue_.Finish(*order);
    return protocol;
}

void TTransfers::QueryProtocol(int id, std::function<void(int protocol)> onProtocol)
{
    if (id == 255) {
        onProtocol(kSimpleProtocol);
        return;
    }
    // The callback holds only a weak copy of alive_, so an answer arriving after destruction calls
    // nothing.
    queue_.StartRequest(Sprintf(kStatusFlagsRequest, NetworkId(id)), kProtocolRequestMs,
                        [alive = std::weak_ptr<bool>(alive_), onProtocol = std::move(onProtocol)](TOrder& order) {
                            if (!alive.expired())
                                onProtocol(ProtocolOfAnswer(order));
                        });
}

bool TTransfers::HasPendingUpload(int id) const
{
    const bool direct = queue_.Port().Mode() == TLinkMode::Direct;
    const uint8_t address = static_cast<uint8_t>(TKAVNETDaten::kDeviceAddressBase + id);
    for (const auto& order : queue_.Orders()) {
        if (!order || order->state == TOrderState::Finished || !IsTransferStart(order->record.Byte(2)))
            continue;
        // A cancelled order still waiting on the user no longer blocks a new transfer.
        if (order->state == TOrderState::WaitUser && order->Cancelled())
            continue;
        // Outside direct mode, only an order for this device's address counts.
        if (direct || order->address == address)
            return true;
    }
    return false;
}

TOrderPtr TTransfers::MakeOrder(int id, uint8_t control, Callback onError, Callback onDone)
{
    auto order = std::make_shared<TOrder>(std::move(onError), std::move(onDone));
    // The record carries the ID as given, while order.address holds kDeviceAddressBase + id; the
    // control byte is the record's one data byte.
    order->record.SetAddress(static_cast<uint8_t>(id));
    order->record.SetLength(1);
    order->record.SetByte(2, control);
    order->address = static_cast<uint8_t>(TKAVNETDaten::kDeviceAddressBase + id);
    return order;
}

void TTransfers::AttachProgress(TOrder& order, bool upload)
{
    std::unique_ptr<ITransferProgress> progress = MakeProgress ? MakeProgress(order) : nullptr;
    // Module orders always get the wrapper, even when the factory gave no display, so the mmode
    // count covers every module transfer. Simple displays get their caption here instead.
    if (order.progressKind == 2)
        progress = std::make_unique<TModuleProgress>(*this, std::move(progress));
    else if (progress)
        progress->SetCaption(SimpleProgressCaption(upload, order.address));
    order.progress = std::move(progress);
}

TOrderPtr TTransfers::Begin(const TOrderPtr& order, bool download)
{
    // Throws when the port lacks device functions. The pending check runs before StartOrder, so
    // the new order does not find itself.
    queue_.Port().RequireDeviceFunctions();
    if (HasPendingUpload(order->address - TKAVNETDaten::kDeviceAddressBase)
        || (download && queue_.CurrentDownload()))
        throw KamdexError(std::string(kOneTransferAtATime));
    // Kind 2 marks module transfers; UploadData, DownloadStep and AttachProgress all branch on it.
    order->progressKind = order->record.Byte(2) == control::ModuleUpload
                               || order->record.Byte(2) == control::ModuleDownload
                          ? 2 : 1;
    order->state = TOrderState::Created;
    // Taken from the start record: an order that ends as it starts (the line refused the first
    // bytes) is no longer Uploading, and its caption must still say what it was.
    const bool upload = control::IsUpload(order->record.Byte(2));
    queue_.StartOrder(order);
    AttachProgress(*order, upload);
    return order;
}

TOrderPtr TTransfers::StartSimpleUpload(int id, Callback onError, Callback onDone)
{
    return Begin(MakeOrder(id, control::SimpleUpload, std::move(onError), std::move(onDone)), false);
}

TOrderPtr TTransfers::StartModuleUpload(int id, Callback onError, Callback onDone)
{
    auto order = MakeOrder(id, control::ModuleUpload, std::move(onError), std::move(onDone));
    // The module 0 request replaces the bare control record, and the reset sets the parser to
    // expect the first length byte.
    SetModuleRequest(*order, 0);
    ResetModuleUpload(*order);
    return Begin(order, false);
}

TOrderPtr TTransfers::StartSimpleDownload(int id, TEEROM& image, Callback onError, Callback onDone)
{
    auto order = MakeOrder(id, control::SimpleDownload, std::move(onError), std::move(onDone));
    image.SelectModule(0);
    order->image = &image;
    // byteIndex counts image bytes already sent; SimpleStep sets it to -1 once the checksum is
    // out.
    order->byteIndex = 0;
    return Begin(order, true);
}

TOrderPtr TTransfers::StartModuleDownload(int id, TEEROM& image, Callback onError, Callback onDone)
{
    auto order = MakeOrder(id, control::ModuleDownload, std::move(onError), std::move(onDone));
    image.SelectModule(0);
    order->image = &image;
    // A module download begins with the header of module 0.
    order->downloadPhase = phase::ModuleHeader;
    return Begin(order, true);
}

TOrderPtr TTransfers::StartUpload(int id, Callback onError, Callback onDone)
{
    queue_.Port().RequireDeviceFunctions();
    // These checks repeat those in Begin but run before TransferProtocolOf, so a refused start
    // sends no status request.
    if (HasPendingUpload(id))
        throw KamdexError(std::string(kOneTransferAtATime));
    return TransferProtocolOf(id) == kModuleProtocol ? StartModuleUpload(id, std::move(onError), std::move(onDone))
                                                     : StartSimpleUpload(id, std::move(onError), std::move(onDone));
}

TOrderPtr TTransfers::StartDownload(int id, TEEROM& image, Callback onError, Callback onDone)
{
    queue_.Port().RequireDeviceFunctions();
    if (HasPendingUpload(id) || queue_.CurrentDownload())
        throw KamdexError(std::string(kOneTransferAtATime));
    return TransferProtocolOf(id) == kModuleProtocol
               ? StartModuleDownload(id, image, std::move(onError), std::move(onDone))
               : StartSimpleDownload(id, image, std::move(onError), std::move(onDone));
}

void TTransfers::Cancel(TOrder& order)
{
    // Only a transfer in progress can be cancelled; in any other state nothing changes.
    if (order.state != TOrderState::Uploading && order.state != TOrderState::Downloading)
        return;
    order.result = result::UserCancel;
    order.state = TOrderState::WaitUser;
    // The order's record is reused for the cancel sequence, addressed to the device.
    order.record.Clear();
    order.record.SetAddress(order.address);
    for (const uint8_t b : kCancelBytes)
        Append(order.record, b);
    queue_.SendOrderRecord(order);
    queue_.StopCurrentDownload(order);
    order.CloseProgress();
    order.uploadPhase = kUploadPhaseCancelled;
    queue_.Finish(order);
}

void TTransfers::UploadData(TNetBuffer& queue, TOrder& order, const TKAVNETDaten& record)
{
    if (order.Cancelled() || !order.image)
        return;
    // Each received record pushes the order's timeout forward, so only a pause between records
    // lets it expire.
    order.deadline = queue.Loop().NowMs() + TNetBuffer::kOrderTimeout;
    const bool module = order.progressKind == 2;
    for (const uint8_t b : record.DataBytes()) {
        const TUploadStep step = module ? ModuleUploadByte(order, b, Progress(order))
                                        : SimpleUploadByte(order, b, Progress(order));
        // When a module is finished, the request for the next module is already in the record and
        // is sent at once. If sending fails, the rest of this record is dropped.
        if (step == TUploadStep::NextModule) {
            if (!queue.SendOrderRecord(order))
                return;
        } else if (step == TUploadStep::Done || step == TUploadStep::Failed) {
            // Closes the display first, then ends the order with Ok or the parser's result; bytes
            // left in the record are ignored.
            order.CloseProgress();
            queue.EndRunning(order, step == TUploadStep::Done ? result::Ok : order.result);
            return;
        }
    }
}

void TTransfers::DownloadAnswer(TNetBuffer& queue, TOrder& order, const TKAVNETDaten& record)
{
    if (order.progressKind != 2 || order.Cancelled())
        return;     // the simple download does not listen
    const bool hasData = record.Length() > 0;
    const uint8_t first = hasData ? record.Byte(2) : 0;
    switch (order.downloadPhase) {
    case phase::ModuleHeader:
    case phase::Data:
    // An answer while the header, data or checksum is still going out means the device
    // interrupted. Its first byte becomes the result, or DownloadError when that byte is 0 or
    // absent.
    case phase::Checksum:
        // The device broke into the module. Without a code of its own that is no success.
        order.downloadPhase = phase::Idle;
        queue.EndRunning(order, first != 0 ? first : result::DownloadError);
        break;
    case phase::ModuleResult:
        // An empty answer is ignored, and the wait goes on until the deadline set with the
        // checksum.
        if (!hasData)
            break;
        if (first == 0) {
            // Code 0 accepts the module; the next DownloadStep picks the next module or the
            // restart.
            order.downloadPhase = phase::NextModule;
        } else {
            order.downloadPhase = phase::Idle;
            queue.EndRunning(order, first);
        }
        break;
    case phase::FirstRestartAnswer:
        // The first restart was answered; the next DownloadStep sends the second.
        order.downloadPhase = phase::SecondRestart;
        break;
    case phase::SecondRestartAnswer:
        // The image is left with module 0 selected, as it was when the download started.
        order.image->SelectModule(0);
        order.downloadPhase = phase::Idle;
        queue.EndRunning(order, result::Ok);
        break;
    default:
        break;
    }
}

void TTransfers::DownloadStep(TNetBuffer&, TOrder& order)
{
    if (order.Cancelled()) {
        // Cancel acts only in the Uploading or Downloading state, so a cancel seen in any other
        // state ends here without a record.
        Cancel(order);
        return;
    }
    if (order.state != TOrderState::Downloading || !order.image)
        return;
    if (order.progressKind == 2)
        ModuleStep(order);
    else
        SimpleStep(order);
}

void TTransfers::SimpleStep(TOrder& order)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // -1 marks the checksum as sent; further steps do nothing.
    if (order.byteIndex < 0)
        return;
    TEEROM& image = *order.image;
    ITransferProgress* progress = Progress(order);
    order.record.Clear();
    order.record.SetAddress(order.address);
    if (order.byteIndex == 0 && progress)
        progress->SetBytes(0, image.Size());
    order.deadline = queue_.Loop().NowMs() + TNetBuffer::kOrderTimeout;
    // Each step sends up to 7 image bytes as lower-case hex, two characters per byte; a 10-byte
    // image needs two records, of 14 and 6 characters.
    if (order.byteIndex < image.Size()) {
        for (int n = 0; n < kSimpleBytesPerRecord && order.byteIndex < image.Size(); ++n) {
            const uint8_t b = image.GetByte(static_cast<uint32_t>(order.byteIndex++));
            Append(order.record, static_cast<uint8_t>(kHex[b >> 4]));
            Append(order.record, static_cast<uint8_t>(kHex[b & 15]));
        }
        if (progress)
            progress->SetBytes(order.byteIndex, image.Size());
        queue_.SendOrderRecord(order);
        return;
    }
    // Once every byte is out, the last record carries CR, the sum as four hex digits and CR: bytes
    // 0x12 and 0xFF give "\r0111\r". Only the low 16 bits of the sum are written.
    uint32_t sum = 0;
    for (uint32_t i = 0; i < image.Size(); ++i)
        sum += image.GetByte(i);
    Append(order.record, '\r');
    for (const int shift : {12, 8, 4, 0})
        Append(order.record, static_cast<uint8_t>(kHex[(sum >> shift) & 15]));
    Append(order.record, '\r');
    order.byteIndex = -1;
    // The order ends with Ok only if the final record could be sent.
    if (queue_.SendOrderRecord(order))
        queue_.EndRunning(order, result::Ok);
}

// Every module is checked. The message is shown for the first empty module found, with both
// indices given as 0.
bool TTransfers::ModulesSendable(TOrder& order)
{
    for (int i = 0; i < order.image->ModuleCount(); ++i)
        if (order.image->Module(i).RealUsedSize == 0) {
            ui_.Message(Sprintf(kModuleIndexError, 0, 0), MessageKind::Error);
            return false;
        }
    return true;
}

void TTransfers::SendCommand(TOrder& order, std::string_view format)
{
    // The format receives the device's ID (address minus kDeviceAddressBase). ParseCommand turns
    // the text into a record, whose address is then set to the device address.
    order.record = ParseCommand(Sprintf(format, order.address - TKAVNETDaten::kDeviceAddressBase));
    order.record.SetAddress(order.address);
    order.deadline = queue_.Loop().NowMs() + TNetBuffer::kOrderTimeout;
    queue_.SendOrderRecord(order);
}

void TTransfers::ModuleStep(TOrder& order)
{
    TEEROM& image = *order.image;
    ITransferProgress* progress = Progress(order);
    // The step works on the selected module; used is that module's real used size.
    const int module = image.SelectedModule();
    const int used = image.RealUsedSize();
    order.record.Clear();
    order.record.SetAddress(order.address);
    switch (order.downloadPhase) {
    case phase::ModuleHeader:
        // Every module is checked before anything goes out: an empty one could not be sent.
        if (module == 0 && !ModulesSendable(order)) {
            order.downloadPhase = phase::Idle;
            queue_.EndRunning(order, result::DownloadError);
            return;
        }
        order.result = result::Ok;
        order.byteIndex = 0;
        // The header record holds control, module, its complement and the used size high byte
        // first: module 1 with 0x0123 bytes gives control, 01, FE, 01, 23.
        for (const uint8_t b : {control::ModuleDownload, static_cast<uint8_t>(module),
                                static_cast<uint8_t>(~module), static_cast<uint8_t>(used >> 8),
                                static_cast<uint8_t>(used)})
            Append(order.record, b);
        // As in the upload, the sum starts with both length bytes: 0x01 + 0x23 = 0x24 for that
        // example.
        order.checksum = static_cast<uint16_t>((used >> 8) + (used & 0xFF));
        order.downloadPhase = phase::Data;
        if (progress) {
            progress->SetCaption(ModelName(image));
            // Bit 7 is masked off the module number shown, and the last index is the module count
            // minus one.
            progress->SetModule(module & 0x7F, image.ModuleCount() - 1);
            progress->SetBytes(0, used);
        }
        order.deadline = queue_.Loop().NowMs() + TNetBuffer::kOrderTimeout;
        queue_.SendOrderRecord(order);
        return;
    case phase::Data:
        order.deadline = queue_.Loop().NowMs() + TNetBuffer::kOrderTimeout;
        // Entering Data with nothing left to send ends the download, after a message naming the
        // index and the size.
        if (order.byteIndex >= used) {
            ui_.Message(Sprintf(kModuleIndexError, order.byteIndex, used), MessageKind::Error);
            order.downloadPhase = phase::Idle;
            queue_.EndRunning(order, result::DownloadError);
            return;
        }
        // Fills the record up to its maximum data length; a module's last record may be shorter.
        while (order.byteIndex < used && order.record.Length() < TKAVNETDaten::kMaxDataLength) {
            const uint8_t b = image.GetByte(static_cast<uint32_t>(order.byteIndex++));
            Append(order.record, b);
            order.checksum = static_cast<uint16_t>(order.checksum + b);
        }
        if (progress)
            progress->SetBytes(order.byteIndex, used);
        if (order.byteIndex >= used)
            order.downloadPhase = phase::Checksum;
        queue_.SendOrderRecord(order);
        return;
    case phase::Checksum:
        // The device receives the ones' complement, high byte first, and the order then waits for
        // its result code.
        order.checksum = static_cast<uint16_t>(~order.checksum);
        Append(order.record, static_cast<uint8_t>(order.checksum >> 8));
        Append(order.record, static_cast<uint8_t>(order.checksum));
        order.downloadPhase = phase::ModuleResult;
        // The wait grows with the module: 200 bytes give 100000 ms.
        order.deadline = queue_.Loop().NowMs() + used * kModuleResultMsPerByte;
        queue_.SendOrderRecord(order);
        return;
    case phase::NextModule:
        // After the last module, module 0 is selected again and the restart commands begin.
        // Otherwise the next module is selected and the following step sends its header; nothing
        // is sent now.
        if (image.ModuleCount() == (module & 0x7F) + 1) {
            image.SelectModule(0);
            order.downloadPhase = phase::FirstRestartAnswer;
            SendCommand(order, kRestartFirst);
        } else {
            image.SelectModule(module + 1);
            if (progress)
                progress->SetModule((module + 1) & 0x7F, image.ModuleCount() - 1);
            order.downloadPhase = phase::ModuleHeader;
        }
        return;
    case phase::SecondRestart:
        order.downloadPhase = phase::SecondRestartAnswer;
        SendCommand(order, kRestartSecond);
        return;
    default:
        return;     // waiting for the device
    }
}

} // namespace kamdex
