/*
 * Runs kamdex-devsim as a child process whose standard output comes back through a pipe, and takes
 * its first line, waited for up to five seconds, as the pseudo-terminal path. The destructor ends
 * the child with SIGTERM and reaps it. Locate finds the program beside the running executable or
 * on the PATH.
 */
#include "platform/devsim_process.h"

#include "base/error.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kamdex {

namespace {
constexpr int kStartTimeMs = 5000;
constexpr std::string_view kProgramName = "kamdex-devsim";
} // namespace

TDevsimProcess::TDevsimProcess(const std::string& program, const std::vector<std::string>& options)
{
    int out[2];
    if (::pipe(out) != 0)
        throw KamdexError("kamdex-devsim: no pipe");
    // Built before fork, so the child only has to call execv. argv[0] is the program path, and the
    // list ends with nullptr, as execv needs.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& o : options)
        argv.push_back(const_cast<char*>(o.c_str()));
    argv.push_back(nullptr);
    pid_ = ::fork();
    // Child: asks for SIGTERM when the parent dies and writes its output into the pipe. If execv
    // fails it exits with 127, which closes the pipe, so the parent's first read sees end of
    // input.
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
    if (pid_ < 0)
        throw KamdexError("kamdex-devsim cannot be started");
    path_ = ReadLine(kStartTimeMs);
    if (path_.empty())
        throw KamdexError("kamdex-devsim (" + program + ") gave no pseudo-terminal");
}

TDevsimProcess::~TDevsimProcess()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (out_ >= 0)
        ::close(out_);
}

// Reads one byte at a time and waits up to ms anew for each byte. A timeout, a read error or end
// of input returns an empty string, and the newline is not kept.
std::string TDevsimProcess::ReadLine(int ms)
{
    std::string line;
    char c = 0;
    while (true) {
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0 || ::read(out_, &c, 1) != 1)
            return {};
        if (c == '\n')
            return line;
        line += c;
    }
}

std::string TDevsimProcess::Locate()
{
    namespace fs = std::filesystem;
    const auto runnable = [](const fs::path& file) {
        std::error_code ec;
        return fs::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
    };
    std::error_code ec;
    const fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec && runnable(beside / kProgramName))
        return (beside / kProgramName).string();
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        // With no colon left, find gives npos and the entry runs to the end: PATH "/usr/bin::/opt"
        // tries /usr/bin, then ., then /opt.
        const size_t colon = std::min(folders.find(':'), folders.size());
        // An empty entry of the PATH is the current folder.
        const fs::path folder = colon == 0 ? fs::path(".") : fs::path(folders.substr(0, colon));
        if (runnable(folder / kProgramName))
            return (folder / kProgramName).string();
        folders.remove_prefix(std::min(colon + 1, folders.size()));
    }
    throw KamdexError(std::string(kProgramName) + " is neither beside this program ("
                      + (ec ? std::string("its folder is unknown") : beside.string()) + ") nor on the PATH");
}

} // namespace kamdex
