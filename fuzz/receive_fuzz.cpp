// Feeds arbitrary line bytes to the port component and the order queue: records are assembled
// in direct mode (telegrams and device text) after a device answered the probe or, after the
// adapter answered it, in adapter mode, and routed to the order that waits for them. Uploads and
// downloads receive the bytes too.
//
// Input: a flags byte, then portions of received bytes, each a length byte and that many bytes;
// virtual time moves on by 30 ms after each portion and by the queue's timeout at the end.
// Flag bit 0: adapter mode; bit 1: telegrams are not looked for; bits 2..4: the order in the queue
// (none, simple or module upload, a request, simple or module download).
#include "base/scripted_user_interaction.h"
#include "comm/command_parser.h"
#include "comm/fake_serial_port.h"
#include "comm/kavnet_port.h"
#include "comm/net_buffer.h"
#include "comm/transfers.h"
#include "comm/virtual_event_loop.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using namespace kamdex;

namespace {

enum class OrderKind { None, SimpleUpload, ModuleUpload, Request, SimpleDownload, ModuleDownload };

// What the adapter answers to the probe: GET_TYPE with its type code; and a QARN 24 attached
// directly. Transfers are offered only once one of them answered.
const std::vector<uint8_t> kAdapterAnswer = {0x0B, 0x06, 0x00, 0x06, 0x61, '1', '2', '3', 0x00};
const std::vector<uint8_t> kDeviceAnswer = {0x0B, 0x06, 0x00, 0x06, 24, '1', '2', '3', 0x00};

// A small image to download: a header and a counting pattern.
TEEROM DownloadImage()
{
    TEEROM image;
    image.SetSize(96);
    for (uint32_t a = 4; a < 96; ++a)
        image.SetByte(a, static_cast<uint8_t>(a));
    image.UpdateChecksum();
    return image;
}

void CheckRecord(const TKAVNETDaten& record)
{
    FUZZ_CHECK(record.Length() <= TKAVNETDaten::kMaxDataLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    TVirtualEventLoop loop{0};
    test::TFakeSerialPort serial{loop};
    TKAVNETPort port{serial};
    TScriptedUserInteraction ui;
    TNetBuffer queue{loop, port, ui};
    TTransfers transfers{queue, ui};
    queue.SetTransferProtocol(&transfers);
    queue.OnUnsolicited = CheckRecord;

    port.SetPortType(3);
    serial.Feed(flags & 1 ? kAdapterAnswer : kDeviceAnswer);
    FUZZ_CHECK(port.Mode() == (flags & 1 ? TLinkMode::Kavnet : TLinkMode::Direct));
    FUZZ_CHECK(port.DeviceFunctionsOffered());
    port.SetMmode(!(flags & 2));
    serial.TakeWritten();

    TEEROM image = DownloadImage();
    std::vector<TOrder*> results;
    const auto note = [&results](TOrder& order) { results.push_back(&order); };
    TOrderPtr order;
    switch (static_cast<OrderKind>((flags >> 2) % 6)) {
    case OrderKind::None:
        break;
    case OrderKind::SimpleUpload:
        order = transfers.StartSimpleUpload(1, note, note);
        break;
    case OrderKind::ModuleUpload:
        order = transfers.StartModuleUpload(1, note, note);
        break;
    case OrderKind::Request:
        order = std::make_shared<TOrder>(note, note);
        order->record = ParseCommand("GET_TYPE ID=1");
        queue.StartOrder(order);
        break;
    case OrderKind::SimpleDownload:
        order = transfers.StartSimpleDownload(1, image, note, note);
        break;
    case OrderKind::ModuleDownload:
        order = transfers.StartModuleDownload(1, image, note, note);
        break;
    }

    size_t at = 1;
    while (at < size) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        serial.Feed(std::vector<uint8_t>(data + at + 1, data + at + 1 + length));
        at += 1 + length;
        loop.Advance(30);
    }
    loop.Advance(TNetBuffer::kOrderTimeout + 1000);
    // Every order has ended, with its result reported once at most.
    FUZZ_CHECK(results.size() <= 1);
    if (order)
        FUZZ_CHECK(order->state == TOrderState::Finished || order->state == TOrderState::WaitUser);
    queue.Shutdown();
    return 0;
}
