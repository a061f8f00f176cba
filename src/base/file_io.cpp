#include "base/file_io.h"

#include "base/error.h"
#include "base/format.h"
#include "base/texts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kamdex {

namespace {

FileWriteFaultHook& FaultHook()
{
    static FileWriteFaultHook hook;
    return hook;
}

bool FaultInjected(const std::string& path)
{
    return FaultHook() && !FaultHook()(path);
}

constexpr std::string_view kTempMarker = ".kamdex-tmp-";

std::string FolderOf(const std::string& path)
{
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

[[noreturn]] void FailWrite(const std::string& path, int error)
{
    throw KamdexError(Sprintf(kCannotWriteFile, path, std::strerror(error)));
}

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

} // namespace

TFileRead ReadFilePrefix(const std::string& path, size_t maxBytes)
{
    TFileRead result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno != 0 ? errno : -1;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        result.error = EISDIR;
        return result;
    }
    result.bytes.resize(maxBytes);
    size_t done = 0;
    while (done < maxBytes) {
        const ssize_t n = ::read(fd, result.bytes.data() + done, maxBytes - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    result.bytes.resize(done);
    ::close(fd);
    return result;
}

TFileRead ReadWholeFile(const std::string& path)
{
    TFileRead result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno != 0 ? errno : -1;
        return result;
    }
    // A folder opens for reading; its first read fails with EISDIR.
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            result.error = errno;
        if (n <= 0)
            break;
        result.bytes.insert(result.bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    if (!result.Ok())
        result.bytes.clear();
    return result;
}

std::optional<std::string> ReadTextFile(const std::string& path)
{
    const TFileRead file = ReadWholeFile(path);
    if (!file.Ok())
        return std::nullopt;
    return std::string(file.bytes.begin(), file.bytes.end());
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void RemoveFile(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes)
{
    RemoveStaleTemporaries(path);
    const std::string folder = FolderOf(path);
    std::string temp = folder + "/." + std::filesystem::path(path).filename().string()
        + std::string(kTempMarker) + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        FailWrite(path, errno);

    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        FailWrite(path, error);
    };
    // Keep the permissions of an existing document; a new one gets the usual rw-r--r--.
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);

    if (!WriteAll(fd, bytes, path))
        fail(errno);
    if (FaultInjected(path) || ::fsync(fd) != 0)
        fail(errno != 0 ? errno : EIO);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        FailWrite(path, error);
    }
    if (FaultInjected(path) || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno != 0 ? errno : EIO;
        ::unlink(temp.c_str());
        FailWrite(path, error);
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void WriteFileAtomically(const std::string& path, const std::string& text)
{
    WriteFileAtomically(path, std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void RemoveStaleTemporaries(const std::string& path)
{
    const std::filesystem::path target(path);
    std::string prefix(1, '.');
    prefix += target.filename().string();
    prefix += kTempMarker;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            std::filesystem::remove(entry.path(), ec);
    }
}

void SetFileWriteFaultHook(FileWriteFaultHook hook)
{
    FaultHook() = std::move(hook);
}

} // namespace kamdex
