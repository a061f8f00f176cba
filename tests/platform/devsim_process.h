/*
 * Runs the simulator as a child process whose standard output is a pipe, then reads the first line
 * from that pipe; that line names the pseudo-terminal the tests open as their serial port. The
 * constructor forks, execs and blocks until the line arrives or a byte is overdue by 5000 ms. The
 * destructor sends SIGTERM and waits for the child, so a finished object leaves no process behind.
 */
#pragma once
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kamdex::test {

// kamdex-devsim running beside the test: started with the options given, its pseudo-terminal
// path read from its first line, stopped when the object goes.
class TDevsimProcess {
public:
    explicit TDevsimProcess(const std::vector<std::string>& options)
    {
        const std::string program = (std::filesystem::path(KAMDEX_CLI).parent_path() / "kamdex-devsim").string();
        int out[2];
        // The pipe carries only the child's stdout; its stdin and stderr stay those of the test.
        if (::pipe(out) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        // In the child, the parent-death signal ends the simulator even if the test process dies
        // without running the destructor. Stdout is moved onto the pipe's write end before both
        // pipe ends are closed. A failed execv leaves with 127.
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const auto& o : options)
                argv.push_back(const_cast<char*>(o.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent keeps only the read end; closing its write end lets a dead child show as end
        // of file.
        out_ = out[0];
        path_ = ReadLine(5000);
        if (path_.empty())
            throw std::runtime_error("kamdex-devsim gave no pseudo-terminal");
    }
    ~TDevsimProcess()
    {
        // pid_ stays -1 when fork fails, so only a started child is signalled and reaped.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (out_ >= 0)
            ::close(out_);
    }
    TDevsimProcess(const TDevsimProcess&) = delete;
    TDevsimProcess& operator=(const TDevsimProcess&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string ReadLine(int ms)
    {
        std::string line;
        char c = 0;
        while (true) {
            pollfd p{out_, POLLIN, 0};
            // The 5000 ms limit applies to each byte, not to the whole line. A timeout, a poll
            // error, end of file or a failed read all give an empty string, which the constructor
            // treats as failure.
            if (::poll(&p, 1, ms) <= 0 || ::read(out_, &c, 1) != 1)
                return {};
            if (c == '\n')
                return line;
            line += c;
        }
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string path_;
};

} // namespace kamdex::test
