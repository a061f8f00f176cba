#pragma once
#include "comm/serial_port.h"

#include <string>
#include <vector>

namespace kamdex {

// The ports a user can choose: "offline", then "COM n" for every port number 1..64 that the
// serial service reports present.
class TPortToolClass {
public:
    explicit TPortToolClass(TSerialPort& service) : service_(service) { Refresh(); }

    // Asks the service again which ports are present.
    void Refresh();
    const std::vector<std::string>& Names() const { return names_; }

    // 0 → "offline", 1..64 → "COM n", anything else "unknown".
    static std::string NameOf(int number);
    // "offline" → 0; otherwise the name upper-cased without blanks, its characters from the
    // fourth on (at most two) read as a decimal number; a name that cannot be read gives 0.
    static int NumberOf(const std::string& name);

private:
    TSerialPort& service_;
    std::vector<std::string> names_;
};

} // namespace kamdex
