#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kamdex::devsim {

// The master side of a pseudo-terminal in raw mode: the program under test opens Path() as its
// serial port, the simulator reads and writes here.
class TPtyMaster {
public:
    TPtyMaster();              // raises std::runtime_error when no pseudo-terminal can be had
    ~TPtyMaster();
    TPtyMaster(const TPtyMaster&) = delete;
    TPtyMaster& operator=(const TPtyMaster&) = delete;

    const std::string& Path() const { return path_; }
    int Fd() const { return fd_; }
    // Whatever can be read now; empty when nothing is there or no program has the line open.
    std::vector<uint8_t> Read();
    // Writes all bytes (waiting while the line is full); false when the line failed.
    bool Write(std::span<const uint8_t> bytes);
    // Closing the master is a line that goes away under the program.
    void Close();

private:
    int fd_ = -1;
    std::string path_;
};

} // namespace kamdex::devsim
