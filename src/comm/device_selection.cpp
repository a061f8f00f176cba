#include "comm/device_selection.h"

#include "base/format.h"
#include "image/device_table.h"

namespace kamdex {

namespace {

constexpr std::string_view kTypeRequest = "GET_TYPE ID=%d";
constexpr std::string_view kButtonCaption = "ID = %d\r%s";

} // namespace

TPictureGroup PictureGroupOf(int deviceIndex)
{
    return DeviceRow(deviceIndex).picture;
}

std::string DeviceButtonCaption(int id, int deviceIndex)
{
    return Sprintf(kButtonCaption, id, DeviceRow(deviceIndex).longName);
}

int TDeviceSelection::SelectDevice()
{
    switch (queue_.Port().Mode()) {
    case TLinkMode::Direct:
        return 0;
    case TLinkMode::Kavnet:
        break;
    default:
        return kNoDevice;
    }
    if (!queue_.DevicesScanned())
        ScanDevices();
    const std::optional<int> chosen = chooser_.Choose(queue_.DeviceTypes());
    return chosen && *chosen >= 0 && *chosen < 16 ? *chosen : kNoDevice;
}

void TDeviceSelection::ScanDevices()
{
    if (queue_.Port().Mode() == TLinkMode::Direct)
        return;
    // Requests wait in nested event loops: a selection that comes while a scan waits carries on
    // with the IDs not yet asked instead of starting a scan of its own, and the outer call finds
    // them done when its own request returns.
    if (nextId_ >= 16) {
        nextId_ = 0;
        scanSession_ = queue_.Port().Session();
    }
    try {
        while (nextId_ < 16 && !queue_.ShuttingDown()) {
            const int id = nextId_++;
            const TOrderPtr order = queue_.RequestFormat(kTypeRequest, kScanRequestMs, id);
            const bool answered = order->result == result::Ok && order->answer;
            queue_.DeviceTypes()[static_cast<size_t>(id)] =
                answered ? TypeCodeToIndex(order->answer->Argument(0)) : 0;
            queue_.Finish(*order);
        }
    } catch (...) {
        nextId_ = 16;
        throw;
    }
    // A scan the line went away under found nothing of what is behind the next one.
    if (queue_.Port().Session() == scanSession_)
        queue_.SetDevicesScanned(true);
}

} // namespace kamdex
