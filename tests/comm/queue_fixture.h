#pragma once
#include "base/scripted_user_interaction.h"
#include "comm/net_buffer.h"
#include "comm/port_fixture.h"
#include "comm/telegram.h"

#include <map>

namespace kamdex::test {

// An order queue on a port on a scripted line. The "device" answers telegrams after a delay:
// in direct mode the bare telegram, in adapter mode a record from 80 + ID.
class QueueFixture : public PortFixture {
protected:
    QueueFixture()
    {
        passed.clear();
        serial.device = [this](const std::vector<uint8_t>& bytes) { Answer(bytes); };
    }

    // Opens the port and lets a directly attached QARN 24 answer the probe.
    void OpenDevice()
    {
        Open();
        serial.Feed(TelegramBytes(0, 6, {24, '1', '2', '3'}));
        ASSERT_EQ(port.ConnectionKind(), TConnectionKind::Device);
    }

    // Answers of the simulated devices: ID → (command code → A0..).
    std::map<int, std::map<uint8_t, std::vector<uint8_t>>> devices;
    int64_t answerDelay = 20;

    static std::vector<uint8_t> TelegramBytes(uint8_t p0, uint8_t code, const std::vector<uint8_t>& args)
    {
        return MakeTelegram(0, p0, code, args).DataBytes();
    }
    static std::vector<uint8_t> RecordBytes(uint8_t address, const std::vector<uint8_t>& data)
    {
        TKAVNETDaten r = TKAVNETDaten::FromTelegram(address, data);
        return r.WireBytes();
    }

    void Answer(const std::vector<uint8_t>& bytes)
    {
        if (port.Mode() == TLinkMode::Direct) {
            // Direct mode: one device, the first configured; the telegram alone.
            if (bytes.size() < 4 || bytes[0] != kTelegramStart || devices.empty())
                return;
            const auto& [id, answers] = *devices.begin();
            if (const auto it = answers.find(bytes[3]); it != answers.end())
                serial.FeedAfter(answerDelay, TelegramBytes(0, bytes[3], it->second));
        } else if (port.Mode() == TLinkMode::Kavnet) {
            if (bytes.size() < 6 || bytes[0] < 80)
                return;
            serial.FeedAfter(1, {0x01, 0x00, 0x01});   // the adapter's acknowledge
            const int id = bytes[0] - 80;
            const auto dev = devices.find(id);
            if (dev == devices.end()) {
                serial.FeedAfter(answerDelay, {0x01, 0x05, 0x0B, 0x03, 0x00, 0x30, 48, 0x00});
                return;
            }
            if (const auto it = dev->second.find(bytes[5]); it != dev->second.end())
                serial.FeedAfter(answerDelay, RecordBytes(bytes[0], TelegramBytes(bytes[0], bytes[5], it->second)));
        }
    }

    TScriptedUserInteraction ui;
    TNetBuffer queue{loop, port, ui};
};

} // namespace kamdex::test
