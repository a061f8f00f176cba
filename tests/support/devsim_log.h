#pragma once
#include <cstdint>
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

} // namespace kamdex::test
