#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace kamdex {

// kamdex-devsim as a child process: started with the options given, its pseudo-terminal path read
// from its first line; stopped (SIGTERM) when the object goes, and also when this process dies.
class TDevsimProcess {
public:
    // Raises KamdexError when the simulator cannot be started or names no pseudo-terminal.
    TDevsimProcess(const std::string& program, const std::vector<std::string>& options);
    ~TDevsimProcess();
    TDevsimProcess(const TDevsimProcess&) = delete;
    TDevsimProcess& operator=(const TDevsimProcess&) = delete;

    const std::string& Path() const { return path_; }

    // kamdex-devsim in the folder of the running program (a build or an installed bin folder),
    // else the first one on the PATH. Raises KamdexError naming both places when neither has it.
    static std::string Locate();

private:
    std::string ReadLine(int ms);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string path_;
};

} // namespace kamdex
