#pragma once
#include "comm/kavnet_daten.h"

#include "support/bytes.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kamdex::test {

// Every byte a simulator received, in order, from its traffic log (--log).
inline std::vector<uint8_t> ReceivedBySimulator(const std::string& logPath)
{
    std::vector<uint8_t> bytes;
    std::ifstream log(logPath);
    std::string line;
    while (std::getline(log, line)) {
        if (line.rfind("<-", 0) != 0)
            continue;
        std::istringstream hex(line.substr(2));
        unsigned value = 0;
        while (hex >> std::hex >> value)
            bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

inline bool Contains(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& wanted)
{
    return std::search(bytes.begin(), bytes.end(), wanted.begin(), wanted.end()) != bytes.end();
}

// Switches a simulator's faults (--faults-while FILE) on or off; it looks when the next bytes reach it.
inline void SwitchFaults(const std::string& faultFile, bool on)
{
    if (on)
        WriteBytes(faultFile, {});
    else
        std::filesystem::remove(faultFile);
}

// The IDs of the GET_TYPE records among bytes received through the adapter, in order.
inline std::vector<int> TypeRequests(const std::vector<uint8_t>& received)
{
    std::vector<int> ids;
    TKAVNETDaten record;
    for (const uint8_t b : received) {
        if (!record.AppendByte(b))
            continue;
        if (record.Address() >= TKAVNETDaten::kDeviceAddressBase && record.IsTelegram() && record.CommandCode() == 6)
            ids.push_back(record.Address() - TKAVNETDaten::kDeviceAddressBase);
    }
    return ids;
}

} // namespace kamdex::test
