#pragma once
#include "comm/net_buffer.h"
#include "comm/progress.h"

#include <functional>
#include <memory>

namespace kamdex {

// The two transfer protocols: 1 moves the image as hexadecimal text, 2 moves it module by module.
inline constexpr int kSimpleProtocol = 1;
inline constexpr int kModuleProtocol = 2;

// Uploads and downloads of device images as orders of the queue. It drives the protocol steps the
// queue hands it (received records and the download pacing) and keeps the port's `mmode` off while
// a module transfer shows its progress.
class TTransfers : public ITransferProtocol {
public:
    using Callback = TOrder::Callback;
    // Makes the progress display of an order (kind 1 simple, 2 module); may give nullptr.
    using ProgressFactory = std::function<std::unique_ptr<ITransferProgress>(const TOrder& order)>;

    TTransfers(TNetBuffer& queue, IUserInteraction& ui);
    ~TTransfers() override;
    TTransfers(const TTransfers&) = delete;
    TTransfers& operator=(const TTransfers&) = delete;

    ProgressFactory MakeProgress;

    // Asks the device which protocol it uses (an ID of 80 or more is reduced by 80; 255 gives
    // the simple protocol without asking). No answer means the simple protocol.
    int TransferProtocolOf(int id);
    // The same question without waiting: `onProtocol` gets the answer on the event loop (at once
    // for ID 255). It is not called once these transfers are gone.
    void QueryProtocol(int id, std::function<void(int protocol)> onProtocol);
    // Whether a transfer of the device is in the queue. In direct mode every record has address
    // 0 and a running transfer takes them all: any transfer counts then.
    bool HasPendingUpload(int id) const;

    // Each start refuses before anything is sent: with the port's state text (KamdexError) when
    // neither a device nor the adapter answered the probe, with "Kann nur ein Upload auf einmal
    // ausführen" when HasPendingUpload, or for a download when one is current.
    TOrderPtr StartSimpleUpload(int id, Callback onError, Callback onDone);
    TOrderPtr StartModuleUpload(int id, Callback onError, Callback onDone);
    // The image belongs to the caller and must outlive the order.
    TOrderPtr StartSimpleDownload(int id, TEEROM& image, Callback onError, Callback onDone);
    TOrderPtr StartModuleDownload(int id, TEEROM& image, Callback onError, Callback onDone);
    // Upload or download by the device's protocol.
    TOrderPtr StartUpload(int id, Callback onError, Callback onDone);
    TOrderPtr StartDownload(int id, TEEROM& image, Callback onError, Callback onDone);

    // The user cancels a running transfer: 1B 1B 0D 0D goes to the device, the order reports
    // nothing and is finished.
    void Cancel(TOrder& order);

    void UploadData(TNetBuffer& queue, TOrder& order, const TKAVNETDaten& record) override;
    void DownloadAnswer(TNetBuffer& queue, TOrder& order, const TKAVNETDaten& record) override;
    void DownloadStep(TNetBuffer& queue, TOrder& order) override;

    // Module progress displays open now.
    int ModuleProgressCount() const { return moduleProgress_; }

private:
    class TModuleProgress;
    TOrderPtr MakeOrder(int id, uint8_t control, Callback onError, Callback onDone);
    TOrderPtr Begin(const TOrderPtr& order, bool download);
    void AttachProgress(TOrder& order, bool upload);
    void SimpleStep(TOrder& order);
    void ModuleStep(TOrder& order);
    void SendCommand(TOrder& order, std::string_view format);
    bool ModulesSendable(TOrder& order);
    void ModuleProgressClosed();
    ITransferProgress* Progress(TOrder& order);

    TNetBuffer& queue_;
    IUserInteraction& ui_;
    int moduleProgress_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace kamdex
