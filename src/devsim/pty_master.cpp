/*
 * Owns the master side of a pseudo-terminal. The constructor allocates, unlocks and names it,
 * switches it to raw mode and makes it non-blocking. Read drains whatever is waiting; Write
 * repeats partial writes and waits for room while the line is full. Close may be called any number
 * of times and also runs from the destructor.
 */
#include "devsim/pty_master.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace kamdex::devsim {

TPtyMaster::TPtyMaster()
{
    fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd_ < 0 || ::grantpt(fd_) != 0 || ::unlockpt(fd_) != 0)
        throw std::runtime_error("no pseudo-terminal available");
    const char* name = ::ptsname(fd_);
    if (!name)
        throw std::runtime_error("no pseudo-terminal name");
    path_ = name;
    // Raw from the start: bytes pass unchanged even before the program sets the line up.
    termios t{};
    // If the attributes cannot be read, the line keeps its default mode.
    if (::tcgetattr(fd_, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(fd_, TCSANOW, &t);
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

TPtyMaster::~TPtyMaster()
{
    Close();
}

std::vector<uint8_t> TPtyMaster::Read()
{
    std::vector<uint8_t> bytes;
    uint8_t buffer[4096];
    while (fd_ >= 0) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        // Stops at end of data or any error; with the descriptor non-blocking, an empty line ends
        // the loop here instead of blocking.
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

bool TPtyMaster::Write(std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // Waits up to 100 ms for room, then tries again; a line that stays full keeps this
            // loop going.
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 100);
        } else {
            return false;
        }
    }
    return fd_ >= 0;
}

void TPtyMaster::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Resetting to −1 makes a second Close, and the destructor after Close, do nothing.
    fd_ = -1;
}

} // namespace kamdex::devsim
