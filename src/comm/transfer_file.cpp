/*
 * Wraps the simple upload and download of TTransfers with file handling. The upload's done
 * callback asks for a path and saves the received image. The download loads its image from a file
 * before starting, and its callbacks keep that image alive for as long as the order refers to it.
 */
#include "comm/transfer_file.h"

#include "base/error.h"

namespace kamdex {

TOrderPtr StartUploadToFile(TTransfers& transfers, IUserInteraction& ui, int id,
                            std::function<std::optional<std::string>()> askPath, TOrder::Callback onError)
{
    // ui is captured by reference, so the caller's IUserInteraction must outlive the order.
    auto onDone = [&ui, askPath = std::move(askPath)](TOrder& order) {
        const std::optional<std::string> path = askPath ? askPath() : std::nullopt;
        // Without a path (no askPath, or it gave nothing) or an image, the image is dropped
        // silently.
        if (!path || !order.image)
            return;
        try {
            order.image->SaveToFile(*path);
        } catch (const std::exception& e) {
            ui.Message(e.what(), MessageKind::Error);
        }
    };
    return transfers.StartSimpleUpload(id, std::move(onError), std::move(onDone));
}

TOrderPtr StartDownloadFromFile(TTransfers& transfers, IUserInteraction& ui, int id, const std::string& path,
                                TOrder::Callback onEnd)
{
    auto image = std::make_shared<TEEROM>();
    bool readFailed = false;
    // TNote forwards every call to ui, but any Message, whatever its kind, marks the load as
    // failed.
    struct TNote : IUserInteraction {
        bool& failed;
        IUserInteraction& ui;
        TNote(bool& f, IUserInteraction& u) : failed(f), ui(u) {}
        void Message(const std::string& text, MessageKind kind) override
        {
            failed = true;
            ui.Message(text, kind);
        }
        Answer Confirm(const std::string& text, Buttons buttons) override { return ui.Confirm(text, buttons); }
        void Beep() override { ui.Beep(); }
        void Status(const std::string& text) override { ui.Status(text); }
    } note(readFailed, ui);
    image->LoadFromFile(path, note);
    if (readFailed)
        throw KamdexError("cannot read " + path);
    // Both callbacks hold the image: it lives as long as the order.
    auto end = [image, onEnd](TOrder& order) {
        if (onEnd)
            onEnd(order);
    };
    // Both callbacks are copies of end, each holding a reference to the image that *image points
    // into.
    return transfers.StartSimpleDownload(id, *image, end, end);
}

} // namespace kamdex
