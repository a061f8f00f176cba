/*
 * Keeps the list of orders between callers and the serial port. A request is parsed into an order,
 * addressed, given a state by its record's control byte and sent. Received records are routed by
 * address to the order waiting for them. A scan, run on a 300 ms timer or posted after each
 * change, moves results to WaitUser, ends orders past their deadline and removes finished ones.
 * Callers either block in Request until WaitUser and then call Finish, or pass a callback that
 * Report runs before marking the order finished. Downloads are paced by a second timer and by
 * positive acknowledges.
 */
#include "comm/net_buffer.h"

#include "base/text.h"
#include "comm/answer_matching.h"
#include "comm/command_parser.h"
#include "comm/link_texts.h"
#include "comm/port_tool.h"

#include <charconv>
#include <vector>

namespace kamdex {

namespace {

// The test interval of the port settings: a decimal number; anything else, and a negative
// number, switch the live check off.
int ParseInterval(std::string_view text)
{
    // Examples: " 500 " gives 500; "500ms", "-5", an empty text and a number too large for int all
    // give 0.
    text = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return 0;
    return value;
}

} // namespace

TNetBuffer::TNetBuffer(IEventLoop& loop, TKAVNETPort& port, IUserInteraction& ui)
    : loop_(loop), port_(port), ui_(ui)
{
    scanTimer_ = loop_.CreateTimer([this] { ScanTimeout(); }, false);
    downloadTimer_ = loop_.CreateTimer([this] { DownloadTimerTimer(); }, false);
    port_.OnDataAvail = [this](TKAVNETDaten record) { Route(std::move(record)); };
    port_.Busy = [this] { return !orders_.empty(); };
    // In adapter mode every acknowledge releases the next download step at once.
    counterConnections_[0] = port_.On(TLinkCounter::PositiveAcknowledge).Connect([this](int32_t value) {
        if (value != 0)
            DownloadTimerTimer();
    });
    // A network that starts anew may hold other devices: the next device selection scans again.
    counterConnections_[1] = port_.On(TLinkCounter::KavnetInit).Connect([this](int32_t value) {
        if (value != 0)
            devicesScanned_ = false;
    });
    unknownIdConnection_ = port_.OnUnknownID.Connect([this](uint8_t address) { UnknownId(address); });
    lineLostConnection_ = port_.OnLineLost.Connect([this](const std::string&) { LineLost(); });
}

// Every port handler set in the constructor captures this, so each one is disconnected or cleared
// before the queue goes away.
TNetBuffer::~TNetBuffer()
{
    port_.On(TLinkCounter::PositiveAcknowledge).Disconnect(counterConnections_[0]);
    port_.On(TLinkCounter::KavnetInit).Disconnect(counterConnections_[1]);
    port_.OnUnknownID.Disconnect(unknownIdConnection_);
    port_.OnLineLost.Disconnect(lineLostConnection_);
    port_.OnDataAvail = nullptr;
    port_.Busy = nullptr;
}

TOrderPtr TNetBuffer::PlaceRequest(std::string_view text, int timeoutMs, TOrderPtr order)
{
    // The text is parsed first, so a parse failure throws before anything is enqueued; a negative
    // timeout counts as 0.
    order->record = ParseCommand(text);
    order->deadline = loop_.NowMs() + std::max(timeoutMs, 0);
    // During shutdown the order is never enqueued and ends at once with Timeout, so a waiting
    // Request returns immediately.
    if (shuttingDown_) {
        order->result = result::Timeout;
        order->state = TOrderState::Finished;
        return order;
    }
    StartOrder(order);
    return order;
}

TOrderPtr TNetBuffer::Request(std::string_view text, int timeoutMs)
{
    auto order = std::make_shared<TOrder>();
    // heldByCaller keeps Report from running callbacks and finishing the order, so it rests in
    // WaitUser until the caller calls Finish.
    order->heldByCaller = true;
    PlaceRequest(text, timeoutMs, order);
    // Trace: the answer arrives, Route sets ProcessResult and posts a scan, the scan sets
    // WaitUser, and this wait ends.
    loop_.RunUntil([&] {
        return order->state == TOrderState::WaitUser || order->state == TOrderState::Finished || shuttingDown_;
    });
    return order;
}

TOrderPtr TNetBuffer::StartRequest(std::string_view text, int timeoutMs, TOrder::Callback onEnd)
{
    return PlaceRequest(text, timeoutMs, std::make_shared<TOrder>(onEnd, onEnd));
}

void TNetBuffer::Finish(TOrder& order)
{
    order.state = TOrderState::Finished;
    PostScan();
}

TOrder& TNetBuffer::StartOrder(TOrderPtr order)
{
    // An order that has already left Created is not queued a second time.
    if (order->state != TOrderState::Created) {
        order->state = TOrderState::Finished;
        return *order;
    }
    // The order answers to the address its record goes to; a record without a device address
    // goes to 80 + its address.
    if (order->address == 0) {
        uint8_t address = order->record.Address();
        if (address < TKAVNETDaten::kDeviceAddressBase) {
            address = static_cast<uint8_t>(address + TKAVNETDaten::kDeviceAddressBase);
            order->record.SetAddress(address);
        }
        order->address = address;
    }
    // The record's control byte picks the protocol: uploads get an image the order owns,
    // ModuleUpload also keeps the module number from byte 3, and anything else is a single request
    // answered by one record.
    switch (order->record.Byte(2)) {
    case control::SimpleDownload:
        order->progressKind = 1;
        order->state = TOrderState::Downloading;
        break;
    case control::ModuleUpload:
        order->progressKind = 2;
        order->state = TOrderState::Uploading;
        order->moduleNumber = order->record.Byte(3);
        order->ownImage = std::make_unique<TEEROM>();
        order->image = order->ownImage.get();
        break;
    case control::ModuleDownload:
        order->progressKind = 2;
        order->state = TOrderState::Downloading;
        break;
    case control::SimpleUpload:
        order->progressKind = 1;
        order->state = TOrderState::Uploading;
        order->ownImage = std::make_unique<TEEROM>();
        order->image = order->ownImage.get();
        order->uploadPhase = 0;
        break;
    default:
        order->state = TOrderState::ComProfile;
        break;
    }
    if (order->deadline == 0)
        order->deadline = loop_.NowMs() + kOrderTimeout;
    Enqueue(order);
    return *order;
}

void TNetBuffer::Enqueue(const TOrderPtr& order)
{
    orders_.push_back(order);
    ++totalOrders_;
    // The port session is stamped here; SendOrderRecord refuses the order once the port has been
    // chosen anew.
    order->portSession = port_.Session();
    OnOrdersChanged.Emit();
    if (!scanTimer_->IsActive())
        scanTimer_->Start(kScanInterval);
    switch (order->record.Byte(2)) {
    case control::SimpleDownload:
        currentDownload_ = order.get();
        downloadTimer_->Start(kDownloadInterval);
        SendOrderRecord(*order);
        break;
    // A module download sends nothing now; its first record comes from a pacing step of the
    // download timer.
    case control::ModuleDownload:
        currentDownload_ = order.get();
        downloadTimer_->Start(kDownloadInterval);
        break;
    case control::ModuleUpload:
    case control::SimpleUpload:
        ++uploadCount_;
        SendOrderRecord(*order);
        break;
    default:
        SendOrderRecord(*order);
        break;
    }
}

bool TNetBuffer::SendRecord(TKAVNETDaten record)
{
    record.PrepareForSending();
    return port_.SendRecord(record);
}

bool TNetBuffer::SendOrderRecord(TOrder& order)
{
    order.record.PrepareForSending();
    // A session mismatch short-circuits, so nothing is written to a port chosen after the order
    // started; on failure only the three running states end, each with its own code.
    const bool sent = order.portSession == port_.Session() && port_.SendRecord(order.record);
    if (!sent) {
        if (order.state == TOrderState::Downloading)
            EndRunning(order, result::DownloadError);
        else if (order.state == TOrderState::Uploading)
            EndRunning(order, result::UploadTimeout);
        else if (order.state == TOrderState::ComProfile)
            EndRunning(order, result::Timeout);
    }
    return sent;
}

void TNetBuffer::EndRunning(TOrder& order, uint8_t code)
{
    order.result = code;
    if (currentDownload_ == &order)
        currentDownload_ = nullptr;
    // ProcessResult hands the order to the posted scan, which sets WaitUser and reports the code.
    order.state = TOrderState::ProcessResult;
    PostScan();
}

void TNetBuffer::StopCurrentDownload(const TOrder& order)
{
    if (currentDownload_ == &order)
        currentDownload_ = nullptr;
}

void TNetBuffer::PostScan()
{
    // Deferred through the event loop and wrapped in life_.Guard, so the scan runs after the
    // current call returns.
    loop_.Post(life_.Guard([this] { ScanTimeout(); }));
}

void TNetBuffer::Route(TKAVNETDaten record)
{
    const uint8_t from = record.Address();
    // A snapshot: the protocol steps may place orders while the record is routed.
    const std::vector<TOrderPtr> orders(orders_.begin(), orders_.end());
    for (const auto& order : orders) {
        // A record from address 0 is offered to every order; any other record goes only to orders
        // at that address.
        if (!order || (from != 0 && order->address != from))
            continue;
        switch (order->state) {
        case TOrderState::ComProfile:
            // The first request whose record this answers takes it and routing ends; requests it
            // does not answer let the walk go on.
            if (IsAnswerTo(record, order->record)) {
                order->answer = record;
                order->state = TOrderState::ProcessResult;
                PostScan();
                return;
            }
            break;
        case TOrderState::Uploading:
            // A transferring order at the address takes every record from it, and the record goes
            // no further.
            if (transfers_)
                transfers_->UploadData(*this, *order, record);
            return;
        case TOrderState::Downloading:
            if (transfers_)
                transfers_->DownloadAnswer(*this, *order, record);
            return;
        default:
            break;
        }
    }
    if (OnUnsolicited)
        OnUnsolicited(record);
}

bool TNetBuffer::TimedOut(const TOrder& order) const
{
    return order.Running() && order.deadline < loop_.NowMs();
}

void TNetBuffer::ScanTimeout()
{
    // Re-entry guard: a scan triggered while a walk is in progress returns at once.
    if (scanning_)
        return;
    scanning_ = true;
    // The timer is stopped for the walk and restarted at the end only while orders remain, so an
    // empty queue does not tick.
    scanTimer_->Stop();
    std::vector<TOrderPtr> toReport;
    try {
        for (auto it = orders_.begin(); it != orders_.end(); ++it) {
            TOrderPtr order = *it;
            if (!order) {
                orders_.erase(it);
                break;
            }
            bool stop = false;
            switch (order->state) {
            case TOrderState::Created:
                order->result = result::Unknown;
                Remove(it);
                stop = true;
                break;
            case TOrderState::ComProfile:
            case TOrderState::Uploading:
            case TOrderState::Downloading:
                if (TimedOut(*order)) {
                    // The timeout code follows the state the order timed out in, and it is
                    // reported after the walk like any other result.
                    order->result = order->state == TOrderState::ComProfile ? result::Timeout
                                  : order->state == TOrderState::Uploading  ? result::UploadTimeout
                                                                            : result::DownloadTimeout;
                    if (currentDownload_ == order.get())
                        currentDownload_ = nullptr;
                    order->CloseProgress();
                    order->state = TOrderState::WaitUser;
                    toReport.push_back(order);
                }
                break;
            case TOrderState::WaitUser:
                break;
            case TOrderState::ProcessResult:
                order->state = TOrderState::WaitUser;
                toReport.push_back(order);
                order->CloseProgress();
                break;
            case TOrderState::Finished:
                // Remove invalidates it, so the walk breaks here; the posted scan goes on with the
                // remaining orders.
                Remove(it);
                PostScan();
                stop = true;
                break;
            }
            if (stop)
                break;
        }
    } catch (const std::exception&) {
        // A failure with one order ends this walk; the next scan goes on.
    }
    if (!orders_.empty() && !shuttingDown_)
        scanTimer_->Start(kScanInterval);
    scanning_ = false;
    // Callbacks run with the guard cleared: one that opens a dialog or places a request runs the
    // loop, and the scans inside it must still end timeouts.
    for (const auto& order : toReport)
        Report(*order);
}

void TNetBuffer::Report(TOrder& order)
{
    // Cancelled orders get no callback, and held ones stay in WaitUser for their caller, who ends
    // them with Finish.
    if (order.Cancelled() || order.heldByCaller)
        return;
    // A success calls OnDone when it is set, a failure calls OnError when it is set; the order is
    // then Finished and the posted scan removes it.
    if (order.result == result::Ok) {
        if (!order.OnDone)
            return;
        order.OnDone(order);
    } else if (order.OnError) {
        order.OnError(order);
    }
    order.state = TOrderState::Finished;
    PostScan();
}

void TNetBuffer::Remove(std::list<TOrderPtr>::iterator it)
{
    const TOrderPtr order = *it;
    order->CloseProgress();
    if (currentDownload_ == order.get())
        currentDownload_ = nullptr;
    orders_.erase(it);
    OnOrdersChanged.Emit();
    // OnListEmpty is posted rather than called, so it runs after the current walk, and only while
    // the port is open.
    if (orders_.empty() && port_.KommOpen())
        loop_.Post(life_.Guard([this] {
            if (OnListEmpty)
                OnListEmpty();
        }));
}

void TNetBuffer::DownloadTimerTimer()
{
    // Stopped first and restarted at the end only while a download is current, so an acknowledge
    // calling this also restarts the 50 ms pacing.
    downloadTimer_->Stop();
    if (!currentDownload_ || shuttingDown_)
        return;
    TOrderPtr order;
    // The shared pointer taken from the list keeps the order alive while the steps run; an order
    // no longer listed clears the current download.
    for (const auto& o : orders_)
        if (o.get() == currentDownload_)
            order = o;
    if (!order) {
        currentDownload_ = nullptr;
        return;
    }
    // Direct mode has no acknowledges to pace the transfer: two steps a tick.
    const int steps = port_.Mode() == TLinkMode::Direct ? 2 : 1;
    // The loop stops early once a step ends or replaces the current download.
    for (int i = 0; i < steps && currentDownload_ == order.get(); ++i)
        if (transfers_)
            transfers_->DownloadStep(*this, *order);
    if (currentDownload_)
        downloadTimer_->Start(kDownloadInterval);
}

void TNetBuffer::UnknownId(uint8_t address)
{
    for (const auto& order : orders_) {
        if (!order || order->address != address || !order->Running())
            continue;
        if (order->state == TOrderState::ComProfile) {
            // No answer will come: the request ends as a timeout would end it.
            order->result = result::Timeout;
            // A held request goes straight to WaitUser so the waiting Request returns; other
            // orders pass through ProcessResult and are reported.
            order->state = order->heldByCaller ? TOrderState::WaitUser : TOrderState::ProcessResult;
        } else {
            EndRunning(*order, result::OperationCancelled);
        }
    }
    PostScan();
}

void TNetBuffer::LineLost()
{
    for (const auto& order : orders_) {
        if (!order || !order->Running())
            continue;
        // Every running order ends with the code a failed send gives in its state: DownloadError,
        // UploadTimeout or Timeout.
        EndRunning(*order, order->state == TOrderState::Downloading ? result::DownloadError
                           : order->state == TOrderState::Uploading ? result::UploadTimeout
                                                                     : result::Timeout);
    }
}

void TNetBuffer::ApplyPortSettings(const TPortSettings& settings)
{
    // An empty port name selects number 0, offline; the interval counts only while the live check
    // is on.
    const int number = settings.port.empty() ? 0 : TPortToolClass::NumberOf(settings.port);
    const int interval = settings.checkPort ? ParseInterval(settings.interval) : 0;
    port_.SetStopAfterConnect(settings.stopAfterConnect);
    try {
        port_.SetPortType(number);
    } catch (...) {
        // The interval is applied whether SetPortType succeeds or throws; its exception still
        // reaches the caller.
        port_.SetLiveCheckingInterval(interval);
        throw;
    }
    port_.SetLiveCheckingInterval(interval);
}

void TNetBuffer::Shutdown()
{
    // Set first, so PlaceRequest ends new orders at once and a Request waiting in the loop
    // returns.
    shuttingDown_ = true;
    scanTimer_->Stop();
    downloadTimer_->Stop();
    for (const auto& order : orders_)
        if (order)
            order->state = TOrderState::Finished;
    currentDownload_ = nullptr;
    port_.SetKommOpen(false);
    // Waits until no scan is walking the list, since one may still be running further up the
    // stack.
    loop_.RunUntil([this] { return !scanning_; });
    // If the download timer is running again after that wait, it is stopped and the user is
    // warned.
    if (downloadTimer_->IsActive()) {
        downloadTimer_->Stop();
        ui_.Message(std::string(kCannotStopDownload), MessageKind::Warning);
    }
}

} // namespace kamdex
