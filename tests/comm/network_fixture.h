#pragma once
#include "comm/queue_fixture.h"

#include <vector>

namespace kamdex::test {

// A network of two devices behind the adapter, at ID 3 (a QARN 24) and ID 9 (a type the device
// table does not know); the IDs asked for their type are kept in order.
class NetworkFixture : public QueueFixture {
protected:
    NetworkFixture()
    {
        serial.device = [this](const std::vector<uint8_t>& bytes) {
            if (bytes.size() >= 6 && bytes[0] >= 80 && bytes[5] == 6)
                asked.push_back(bytes[0] - 80);
            Answer(bytes);
        };
        devices[3][6] = {24, '1', '0', '0'};
        devices[9][6] = {0x7E, '1', '0', '0'};
    }
    std::vector<int> asked;
};

} // namespace kamdex::test
