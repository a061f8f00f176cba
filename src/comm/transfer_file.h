#pragma once
#include "comm/transfers.h"

#include <functional>
#include <optional>
#include <string>

namespace kamdex {

// Copies a device image into a file: a simple upload without the protocol question. When it is
// over, `askPath` gives the file name (nothing: the image is dropped) and the image is saved with
// its module files; a save failure is reported through `ui`. The order goes to 80 + ID like every
// transfer, so it works through the network adapter as well as on a direct line.
TOrderPtr StartUploadToFile(TTransfers& transfers, IUserInteraction& ui, int id,
                            std::function<std::optional<std::string>()> askPath, TOrder::Callback onError);

// Writes a document file into a device: its module 0 by the simple download, without the protocol
// question and without any message; the order keeps the loaded image until it is over. `onEnd`
// (optional) gets the order with its result. Raises when the file cannot be read.
TOrderPtr StartDownloadFromFile(TTransfers& transfers, IUserInteraction& ui, int id, const std::string& path,
                                TOrder::Callback onEnd = {});

} // namespace kamdex
