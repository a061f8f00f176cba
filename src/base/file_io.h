#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kamdex {

// The result of reading a file: its first bytes, or the operating system's error code.
struct TFileRead {
    std::vector<uint8_t> bytes;
    int error = 0;      // 0 when the file was read
    bool Ok() const { return error == 0; }
};

// Reads at most `maxBytes` leading bytes of a file.
TFileRead ReadFilePrefix(const std::string& path, size_t maxBytes);
// Reads a whole file, also a pipe; a folder answers EISDIR, never an exception.
TFileRead ReadWholeFile(const std::string& path);
// The bytes of ReadWholeFile as text; none when the file cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

bool FileExists(const std::string& path);
// Removes a file; a missing file is no failure.
void RemoveFile(const std::string& path);

// Writes a whole file safely: the bytes go to a temporary file in the target folder, are forced
// to disk, and the temporary file is renamed over the target; then the folder is forced to disk.
// A crash, a power cut or a full disk never leaves a truncated file, and the old file stays as it
// was when the write fails. Throws KamdexError naming the file on failure.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);
void WriteFileAtomically(const std::string& path, const std::string& text);

// Temporary files of our own naming left behind by an interrupted save of `path` are removed.
void RemoveStaleTemporaries(const std::string& path);

// Test seam: called before each low-level write step of WriteFileAtomically with the target
// path; returning false makes that step fail as a full disk would.
using FileWriteFaultHook = std::function<bool(const std::string& targetPath)>;
void SetFileWriteFaultHook(FileWriteFaultHook hook);

} // namespace kamdex
