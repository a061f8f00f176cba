/*
 * Runs shell commands for command-line tests and gathers the exit code, standard output and
 * standard error. RunCommand reads stdout through a pipe and sends stderr to a file named from a
 * base path and the process id, then reads that file back and deletes it. RunCli puts the tool
 * path from KAMDEX_CLI in front, and Quote makes one single-quoted shell word.
 */
#pragma once
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kamdex::test {

struct TCliResult {
    // It stays -1 when popen fails or the process does not exit normally.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line and collects both output streams.
inline TCliResult RunCommand(const std::string& command, const std::string& errFile = "/tmp/kamdex-cli-test.err")
{
    // The process id keeps test processes running at once from sharing one error file.
    const std::string errPath = errFile + std::to_string(::getpid());
    TCliResult result;
    FILE* pipe = ::popen((command + " 2>" + errPath).c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errPath);
    result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::remove(errPath.c_str());
    return result;
}

// Runs kamdex-cli with a shell-quoted argument string and collects both output streams.
inline TCliResult RunCli(const std::string& arguments, const std::string& errFile = "/tmp/kamdex-cli-test.err")
{
    return RunCommand(std::string(KAMDEX_CLI) + " " + arguments, errFile);
}

inline std::string Quote(const std::string& word)
{
    std::string q = "'";
    for (const char c : word)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

} // namespace kamdex::test
