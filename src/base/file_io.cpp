/*
 * Reads files into bytes plus an error code, and writes them safely. A write goes to a temporary
 * ".<name>.kamdex-tmp-XXXXXX" beside the target, is forced to disk and renamed over the target,
 * and the folder is forced last. Stale temporaries are recognised by that same naming. A
 * process-wide hook, asked before each write step, can make the step fail as a full disk would.
 * TCaseBlindFolder lists a folder once and groups its files under their name with the extension in
 * upper case.
 */
#include "base/file_io.h"

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "base/texts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace kamdex {

namespace {

FileWriteFaultHook& FaultHook()
{
    // A function-local static, so the hook is empty until SetFileWriteFaultHook sets it.
    static FileWriteFaultHook hook;
    return hook;
}

bool FaultInjected(const std::string& path)
{
    // An empty hook never injects a fault; a hook that returns false fails the step.
    return FaultHook() && !FaultHook()(path);
}

constexpr std::string_view kTempMarker = ".kamdex-tmp-";
// mkstemp requires exactly six X at the end of its template.
constexpr size_t kTempSuffixLength = 6;     // the XXXXXX of mkstemp

std::string FileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

[[noreturn]] void FailWrite(const std::string& path, int error)
{
    throw KamdexError(Sprintf(kCannotWriteFile, path, std::strerror(error)));
}

// Forcing data to disk is what makes a write survive a power cut, and what makes it slow. The
// fuzz build writes thousands of throw-away documents a second into a scratch folder, so it skips
// that step alone; the temporary files and renames stay exactly as they are.
bool ForceToDisk(int fd)
{
#ifdef KAMDEX_FUZZ
    (void)fd;
    return true;
#else
    return ::fsync(fd) == 0;
#endif
}

// Loops because write may take fewer bytes than asked, and retries EINTR without advancing. The
// hook is asked before each chunk; an injected fault reports ENOSPC through errno.
bool WriteAll(int fd, std::span<const uint8_t> bytes, const std::string& path)
{
    size_t done = 0;
    while (done < bytes.size()) {
        if (FaultInjected(path)) {
            errno = ENOSPC;
            return false;
        }
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The leading bytes of an open file, read until `maxBytes` or its end.
TFileRead ReadOpenFile(int fd, size_t maxBytes)
{
    TFileRead result;
    struct stat st {};
    // A failed fstat is not treated as an error; the read goes ahead.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        result.error = EISDIR;
        return result;
    }
    // A pipe reports size 0, so nothing is reserved for it; the reservation never exceeds
    // maxBytes.
    if (st.st_size > 0)
        result.bytes.reserve(std::min(maxBytes, static_cast<size_t>(st.st_size)));
    uint8_t chunk[65536];
    while (result.bytes.size() < maxBytes) {
        // Each read asks for no more than what is left of maxBytes, so the result never grows past
        // it.
        const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, maxBytes - result.bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.error = errno;
            break;
        }
        if (n == 0)
            break;
        result.bytes.insert(result.bytes.end(), chunk, chunk + n);
    }
    return result;
}

} // namespace

TFileRead ReadFilePrefix(const std::string& path, size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        TFileRead failed;
        // An open that fails without setting errno maps to -1, so Ok() still reports the failure.
        failed.error = errno != 0 ? errno : -1;
        return failed;
    }
    TFileRead result = ReadOpenFile(fd, maxBytes);
    ::close(fd);
    return result;
}

TFileRead ReadWholeFile(const std::string& path)
{
    return ReadFilePrefix(path, std::numeric_limits<size_t>::max());
}

std::optional<std::string> ReadTextFile(const std::string& path)
{
    const TFileRead file = ReadWholeFile(path);
    // Any read error, EISDIR included, becomes nullopt.
    if (!file.Ok())
        return std::nullopt;
    return std::string(file.bytes.begin(), file.bytes.end());
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    // With the error_code overload, a missing or unreadable path gives false instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

void RemoveFile(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

std::string FolderOf(const std::string& path)
{
    const auto parent = std::filesystem::path(path).parent_path();
    // For example "doc.kdx" gives "." and "/a/b.kdx" gives "/a".
    return parent.empty() ? std::string(".") : parent.string();
}

std::string WriteTemporaryBeside(const std::string& path, std::span<const uint8_t> bytes)
{
    // A folder cannot be replaced by a file; say so before anything is written.
    if (IsFolder(path))
        FailWrite(path, EISDIR);
    // For example "/d/Doc.KDX" gives "/d/.Doc.KDX.kamdex-tmp-XXXXXX"; mkstemp rewrites the Xs in
    // place, hence the writable data().
    std::string temp = FolderOf(path) + "/." + FileNameOf(path) + std::string(kTempMarker)
        + std::string(kTempSuffixLength, 'X');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        FailWrite(path, errno);

    // Keep the permissions of an existing document; a new one gets the usual rw-r--r--.
    struct stat st {};
    // Bits 07777 keep the permission, setuid and sticky bits; when stat fails, 0644 is used.
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);

    // errno is cleared so that a step failing without setting it can be recognised; EIO stands in
    // then.
    errno = 0;
    // Short-circuits in order: the write, a hook check for the forcing step, then fsync.
    const bool written = WriteAll(fd, bytes, path) && !FaultInjected(path) && ForceToDisk(fd);
    const int error = errno != 0 ? errno : EIO;
    if (::close(fd) != 0 || !written) {
        // When only close failed, close's errno is the reason; otherwise the error saved before
        // close is used, because close may change errno.
        const int reason = written ? errno : error;
        ::unlink(temp.c_str());
        // The temporary is unlinked before throwing, so a failed write leaves none behind.
        FailWrite(path, reason);
    }
    return temp;
}

void ReplaceWithTemporary(const std::string& temporary, const std::string& path)
{
    errno = 0;
    // A failed rename leaves the temporary in place; ReplaceFileAtomically removes it.
    if (FaultInjected(path) || ::rename(temporary.c_str(), path.c_str()) != 0)
        FailWrite(path, errno != 0 ? errno : EIO);
}

void RemoveFileForWrite(const std::string& path)
{
    errno = 0;
    // A file that is already missing counts as removed.
    if (FaultInjected(path) || (::unlink(path.c_str()) != 0 && errno != ENOENT))
        FailWrite(path, errno != 0 ? errno : EIO);
}

void ForceFolderToDisk(const std::string& folder)
{
#ifdef KAMDEX_FUZZ
    (void)folder;
#else
    // The folder is opened only to fsync its entries; failures are ignored because the rename has
    // already happened.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#endif
}

void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes)
{
    // Clears what earlier interrupted saves of this target left before a new temporary is made.
    RemoveStaleTemporaries(path);
    ReplaceFileAtomically(path, bytes);
}

void ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes)
{
    const std::string temp = WriteTemporaryBeside(path, bytes);
    // A failed rename unlinks the temporary and rethrows; a failure inside WriteTemporaryBeside
    // has already cleaned up after itself.
    try {
        ReplaceWithTemporary(temp, path);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    // Runs only after a successful rename, to make the new name durable.
    ForceFolderToDisk(FolderOf(path));
}

void WriteFileAtomically(const std::string& path, const std::string& text)
{
    WriteFileAtomically(path, std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool IsTemporaryOf(const std::string& name, const std::string& targetName)
{
    // For example target "A.KDX" gives prefix 1 + 5 + 12 = 18, so only names of exactly 24
    // characters match.
    const size_t prefix = 1 + targetName.size() + kTempMarker.size();
    return name.size() == prefix + kTempSuffixLength && name[0] == '.'
        && name.compare(1, targetName.size(), targetName) == 0
        && name.compare(1 + targetName.size(), kTempMarker.size(), kTempMarker) == 0;
}

void RemoveStaleTemporaries(const std::string& path)
{
    const std::string target = FileNameOf(path);
    RemoveStaleTemporaries(FolderOf(path), [&](const std::string& name) { return name == target; });
}

void RemoveStaleTemporaries(const std::string& folder,
                            const std::function<bool(const std::string& targetName)>& isTarget)
{
    std::error_code ec;
    // An unreadable folder yields an empty iteration, so nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // rfind finds the last marker, so a target name that itself contains the marker still
        // splits correctly. The target is the text between the leading dot and that marker.
        const size_t marker = name.rfind(kTempMarker);
        if (marker == std::string::npos || marker < 1 || name[0] != '.'
            || name.size() != marker + kTempMarker.size() + kTempSuffixLength)
            continue;
        if (isTarget(name.substr(1, marker - 1)))
            std::filesystem::remove(entry.path(), ec);
    }
}

namespace {

// A file name with its extension in upper case: the key under which case variants meet.
std::string CaseBlindKey(const std::string& name)
{
    const std::filesystem::path p(name);
    // Only the extension is upper-cased: "A.m01" gives "A.M01", and the stem keeps its case.
    return p.stem().string() + AsciiUpper(p.extension().string());
}

} // namespace

TCaseBlindFolder::TCaseBlindFolder(const std::string& folder)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code typeError;
        // Only regular files are kept; an entry whose type cannot be read is skipped.
        if (entry.is_regular_file(typeError)) {
            const std::string name = entry.path().filename().string();
            names_[CaseBlindKey(name)].push_back(name);
        }
    }
    // Sorting here gives Variants its byte order.
    for (auto& [key, variants] : names_)
        std::sort(variants.begin(), variants.end());
}

std::vector<std::string> TCaseBlindFolder::Variants(const std::string& path) const
{
    const std::filesystem::path asked(path);
    const std::string name = asked.filename().string();
    const auto found = names_.find(CaseBlindKey(name));
    if (found == names_.end())
        return {};
    std::vector<std::string> variants = found->second;
    // The exact name first; the rest keep their byte order.
    std::stable_partition(variants.begin(), variants.end(), [&](const std::string& v) { return v == name; });
    std::vector<std::string> paths;
    for (const auto& variant : variants)
        paths.push_back(std::filesystem::path(asked).replace_filename(variant).string());
    return paths;
}

std::optional<std::string> TCaseBlindFolder::Find(const std::string& path) const
{
    auto variants = Variants(path);
    if (variants.empty())
        return std::nullopt;
    return std::move(variants.front());
}

std::string TCaseBlindFolder::FindOr(const std::string& path) const
{
    return Find(path).value_or(path);
}

std::string ExistingPathIgnoringExtensionCase(const std::string& path)
{
    // The exact name comes first among the variants: when it exists, the folder need not be listed.
    if (FileExists(path))
        return path;
    // Listing the folder is needed only when the exact name is missing.
    return TCaseBlindFolder(FolderOf(path)).FindOr(path);
}

void SetFileWriteFaultHook(FileWriteFaultHook hook)
{
    // An empty hook turns fault injection off.
    FaultHook() = std::move(hook);
}

} // namespace kamdex
