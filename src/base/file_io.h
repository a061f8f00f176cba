#pragma once
#include <cstdint>
#include <functional>
#include <map>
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

// Reads at most `maxBytes` leading bytes of a file. A folder is no file: it reads as EISDIR.
TFileRead ReadFilePrefix(const std::string& path, size_t maxBytes);
// Reads a whole file, also a pipe; a folder answers EISDIR, never an exception.
TFileRead ReadWholeFile(const std::string& path);
// The bytes of ReadWholeFile as text; none when the file cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

bool FileExists(const std::string& path);
bool IsFolder(const std::string& path);
// Removes a file; a missing file is no failure.
void RemoveFile(const std::string& path);

// The folder a file lives in ("." for a bare file name).
std::string FolderOf(const std::string& path);

// Writes a whole file safely: the bytes go to a temporary file in the target folder, are forced
// to disk, and the temporary file is renamed over the target; then the folder is forced to disk.
// A crash, a power cut or a full disk never leaves a truncated file, and the old file stays as it
// was when the write fails. Throws KamdexError naming the file on failure.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);
void WriteFileAtomically(const std::string& path, const std::string& text);
// The same without first removing temporaries an interrupted write left, for a writer that has
// just done so (listing the folder each time costs more than the write).
void ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// The steps of a safe write, for writers that replace several files at once:
// a temporary file beside `path` holding `bytes`, forced to disk; its path is returned.
std::string WriteTemporaryBeside(const std::string& path, std::span<const uint8_t> bytes);
// Renames a temporary over its target. Throws KamdexError naming the target.
void ReplaceWithTemporary(const std::string& temporary, const std::string& path);
// Removes a file on behalf of a writer; a missing file is no failure, any other is thrown.
void RemoveFileForWrite(const std::string& path);
// Makes the folder's entries (new, renamed and removed names) durable.
void ForceFolderToDisk(const std::string& folder);

// Temporary files of our own naming left behind by an interrupted save of `path` are removed.
void RemoveStaleTemporaries(const std::string& path);
// The same for every target in `folder` whose file name `isTarget` accepts.
void RemoveStaleTemporaries(const std::string& folder,
                            const std::function<bool(const std::string& targetName)>& isTarget);
// Whether `name` is the name of one of our temporaries for the target named `targetName`.
bool IsTemporaryOf(const std::string& name, const std::string& targetName);

// The files of one folder, looked up with the case of the extension ignored ("A.m01" is found
// for "A.M01"; the rest of the name must match exactly). The folder is listed once.
class TCaseBlindFolder {
public:
    explicit TCaseBlindFolder(const std::string& folder);

    // Every existing file named like the file of `path` but for the case of its extension, as
    // paths beside `path`. When several exist, the exact name comes first and the others follow in
    // byte order, so the choice of the first is the same on every run.
    std::vector<std::string> Variants(const std::string& path) const;
    // The first of the variants, or nothing.
    std::optional<std::string> Find(const std::string& path) const;
    // The first of the variants, or `path` itself when there is none.
    std::string FindOr(const std::string& path) const;

private:
    std::map<std::string, std::vector<std::string>> names_;    // by the name with its extension upper case
};

// An existing file named like `path` but for the case of its extension (see TCaseBlindFolder),
// or `path` itself when there is none.
std::string ExistingPathIgnoringExtensionCase(const std::string& path);

// Test seam: called before each low-level write step of a safe write (writing, forcing to disk,
// renaming, removing) with the target path; returning false makes that step fail as a full disk
// would.
using FileWriteFaultHook = std::function<bool(const std::string& targetPath)>;
void SetFileWriteFaultHook(FileWriteFaultHook hook);

} // namespace kamdex
