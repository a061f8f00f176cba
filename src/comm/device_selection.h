#pragma once
#include "comm/net_buffer.h"
#include "image/device_table.h"

#include <array>
#include <optional>
#include <string>

namespace kamdex {

// The picture group of a device index (0 is an empty slot; an index outside the table is Unknown).
TPictureGroup PictureGroupOf(int deviceIndex);

// The caption of the button of ID i: "ID = %d\r%s" with the model name of its device index.
std::string DeviceButtonCaption(int id, int deviceIndex);

// The grid window: shows the device types of IDs 0..15 and lets the user choose one.
class IDeviceChooser {
public:
    virtual ~IDeviceChooser() = default;
    // The chosen ID 0..15, or nothing when the user closed the window without a choice.
    virtual std::optional<int> Choose(const std::array<int, 16>& deviceIndices) = 0;
};

inline constexpr int kNoDevice = 255;
inline constexpr int kScanRequestMs = 1000;

// Which device to talk to, by the link mode of the port.
class TDeviceSelection {
public:
    TDeviceSelection(TNetBuffer& queue, IDeviceChooser& chooser) : queue_(queue), chooser_(chooser) {}

    // Direct mode: 0 at once, without traffic. No port: 255. Adapter mode: scans unless the
    // devices are scanned, then asks the chooser; 255 when it gives nothing.
    int SelectDevice();
    // Asks IDs 0..15 in order for their type (1000 ms each) and keeps the device indices; nothing
    // in direct mode. A call while a scan runs carries that scan on instead of starting another.
    void ScanDevices();

private:
    TNetBuffer& queue_;
    IDeviceChooser& chooser_;
    int nextId_ = 16;       // the next ID to ask while a scan runs; 16 when none runs
    uint32_t scanSession_ = 0;  // the port session the running scan began on
};

} // namespace kamdex
