#pragma once
#include "comm/fake_serial_port.h"
#include "comm/kavnet_port.h"
#include "comm/virtual_event_loop.h"

#include <gtest/gtest.h>

#include <vector>

namespace kamdex::test {

// A port component on a scripted serial port under virtual time, with every record it passes on
// collected.
class PortFixture : public ::testing::Test {
protected:
    PortFixture()
    {
        port.OnDataAvail = [this](TKAVNETDaten r) { passed.push_back(r); };
        port.OnStateChange.Connect([this] { states.push_back(port.StateText()); });
    }

    // Chooses COM 3 and forgets the probe it sent.
    void Open()
    {
        port.SetPortType(3);
        serial.TakeWritten();
    }
    // Opens and switches to adapter mode the way the adapter does it: its GET_TYPE answer.
    void OpenAdapter()
    {
        Open();
        serial.Feed({0x0B, 0x06, 0x00, 0x06, 0x61, '1', '2', '3', 0x00});
        ASSERT_EQ(port.Mode(), TLinkMode::Kavnet);
        passed.clear();
    }
    static std::vector<uint8_t> Data(const TKAVNETDaten& r)
    {
        return {r.Bytes().begin() + 2, r.Bytes().begin() + 2 + r.Length()};
    }
    int32_t Count(TLinkCounter c) const { return port.Counter(c); }

    TVirtualEventLoop loop{0};
    TFakeSerialPort serial{loop};
    TKAVNETPort port{serial};
    std::vector<TKAVNETDaten> passed;
    std::vector<std::string> states;
};

} // namespace kamdex::test
