// Helpers the harnesses share: a check that aborts naming what failed, answers to the filters' questions chosen by
// fuzz bits, and a scratch folder of the process for harnesses that read files.
#pragma once
#include "base/scripted_user_interaction.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <unistd.h>

namespace kamdex::fuzz {

// A property of the harness that failed: says which, then aborts so that libFuzzer keeps the input.
[[noreturn]] inline void Failed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "fuzz check failed: %s at %s:%d\n", condition, file, line);
    std::abort();
}

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::kamdex::fuzz::Failed(#condition, __FILE__, __LINE__))

// A user who accepts or refuses each question as the next bit says (bits are used in a cycle):
// accepting is Ok, Yes or Ignore, refusing is the safe answer (Abort, No, Cancel). The answers go
// through the scripted interaction, which also keeps what was shown.
class TBitAnswers : public TScriptedUserInteraction {
public:
    explicit TBitAnswers(uint8_t bits) : bits_(bits) {}

    Answer Confirm(const std::string& text, Buttons buttons) override
    {
        const bool accept = (bits_ >> (asked_++ % 8)) & 1;
        Answers({accept ? Accepting(buttons) : SafeAnswer(buttons)});
        return TScriptedUserInteraction::Confirm(text, buttons);
    }

private:
    static Answer Accepting(Buttons buttons)
    {
        switch (buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::Yes;
        case Buttons::CancelIgnore:
            return Answer::Ignore;
        case Buttons::Ok:
        case Buttons::OkAbort:
            break;
        }
        return Answer::Ok;
    }

    uint8_t bits_;
    unsigned asked_ = 0;
};

// Compares two texts of a model; when they differ, the first line that does is shown.
inline bool SameText(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return true;
    size_t line = 0;
    while (line < expected.size() && line < actual.size()) {
        const size_t end = expected.find('\n', line);
        if (end == std::string::npos || expected.compare(line, end - line + 1, actual, line, end - line + 1) != 0)
            break;
        line = end + 1;
    }
    std::fprintf(stderr, "expected: %s\nactual:   %s\n", expected.substr(line, expected.find('\n', line) - line).c_str(),
                 actual.substr(line, actual.find('\n', line) - line).c_str());
    return false;
}

// Where the scratch folders go: the shared-memory file system when there is one, where creating,
// renaming and removing files never waits for a disk's journal, else the usual temporary folder.
inline std::filesystem::path ScratchRoot()
{
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// An empty folder of this process, emptied again on every call and removed when the process ends.
inline std::filesystem::path ScratchFolder()
{
    struct Folder {
        std::filesystem::path path = ScratchRoot() / ("kamdex_fuzz_" + std::to_string(::getpid()));
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    std::filesystem::remove_all(folder.path);
    std::filesystem::create_directories(folder.path);
    return folder.path;
}

inline void WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good());
}

} // namespace kamdex::fuzz
