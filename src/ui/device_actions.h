#pragma once
#include <QObject>

#include <functional>
#include <memory>
#include <string_view>

namespace kamdex {
class IUserInteraction;
class TEEROM;
class TOrder;
class TSettingsStore;
}

namespace kamdex::ui {

class IFileDialogs;
class TSteuerung;

// The main window's device operations: upload, download, transfers to and from a file, clearing
// and resetting a device, and uploading every device of the network. Each asks for the device,
// then talks to it through the link's queue without waiting; results come back as callbacks and
// their messages show after the queue's own work is done. The window is never waited for.
class TDeviceActions : public QObject {
    Q_OBJECT
public:
    TDeviceActions(TSteuerung& window, IUserInteraction& ui, IFileDialogs& files, TSettingsStore& store);

    void Upload();
    void UploadAll();
    void Download();
    void TransferToFile();
    void TransferFromFile();
    void MemoryAction(std::string_view action);

    // Whether a download is read back and compared; kept in the settings.
    bool VerifyAfterDownload() const;
    void SetVerifyAfterDownload(bool on);

    // Enables the device actions by the link's state and the active window.
    void UpdateEnabled();

private:
    using TIdCallback = std::function<void(int id)>;
    void SelectDevice(TIdCallback then);
    // Uploads device `id` (by its protocol) into a new program window; `onEnd` runs after either outcome.
    void UploadInto(int id, std::function<void()> onEnd);
    void UploadNext(std::shared_ptr<std::vector<int>> ids);
    void StartDownload(int id, int protocol, std::shared_ptr<TEEROM> image);
    void Verify(int id, int protocol, std::shared_ptr<TEEROM> written);
    // Shows a message once the current callback is over, never inside the queue's work.
    void Tell(std::string text, bool error);
    void Guarded(const std::function<void()>& action);

    TSteuerung& window_;
    IUserInteraction& ui_;
    IFileDialogs& files_;
    TSettingsStore& store_;
};

} // namespace kamdex::ui
