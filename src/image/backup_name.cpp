/*
 * Builds backup names of the form ID<id>-<model>-<stamp>, reads stamps back, and reserves a free
 * document name in a folder by creating its main file exclusively. ReserveDocumentName lists the
 * folder once and finds the first stem no file uses with FreeStem and StemTaken. It then creates
 * the main file with O_EXCL; on EEXIST it adds the name to its list and tries the next one.
 * SaveAsNewDocument saves into the reserved path and removes that file again when the save throws.
 */
#include "image/backup_name.h"

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "image/eerom.h"
#include "image/texts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace kamdex {

namespace {

bool KeptInFileName(char c)
{
    // Ranges of ASCII codes are tested, so the locale plays no part.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

std::vector<std::string> FileNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // increment(ec) stops at the first error, which is then raised with the folder and the
    // system's message; a missing folder raises too.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec)
        throw KamdexError(Sprintf(kBackupFolderUnreadable, folder, ec.message()));
    return names;
}

} // namespace

std::string ModelForFileName(std::string_view model)
{
    std::string name;
    for (const char c : model) {
        // One '_' for a character, however many bytes its UTF-8 takes: continuation bytes add none.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80)
            continue;
        name += KeptInFileName(c) ? c : '_';
    }
    return name;
}

std::string TimeStamp(const std::tm& time)
{
    // tm_year counts from 1900 and tm_mon from 0, so tm_year 100 prints as 2000 and tm_mon 0 as
    // 01.
    return Sprintf("%04d%02d%02d-%02d%02d%02d", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour,
                   time.tm_min, time.tm_sec);
}

std::optional<std::tm> ParseTimeStamp(std::string_view text)
{
    // Eight date digits, a dash and six time digits make the 15 characters.
    if (text.size() != 15 || text[8] != '-')
        return std::nullopt;
    const auto part = [&](size_t at, size_t length) { return ParseInteger<int>(text.substr(at, length)); };
    const auto year = part(0, 4), month = part(4, 2), day = part(6, 2);
    const auto hour = part(9, 2), minute = part(11, 2), second = part(13, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    std::tm time{};
    time.tm_year = *year - 1900;
    time.tm_mon = *month - 1;
    time.tm_mday = *day;
    time.tm_hour = *hour;
    time.tm_min = *minute;
    time.tm_sec = *second;
    time.tm_isdst = -1;
    // A date the calendar does not have (20260231) comes back from mktime moved to another day.
    std::tm normal = time;
    // mktime normalises a copy; a field out of range, like month 13, moves to another date, the
    // stamp then differs from `text`, and the text is refused.
    if (std::mktime(&normal) == -1 || TimeStamp(normal) != text)
        return std::nullopt;
    return time;
}

std::string DeviceBackupStem(int id, std::string_view model, const std::tm& time)
{
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about "literal" + std::string.
    std::string stem = "ID";
    stem += std::to_string(id);
    stem += '-';
    stem += ModelForFileName(model);
    stem += '-';
    stem += TimeStamp(time);
    return stem;
}

bool StemTaken(const std::vector<std::string>& names, std::string_view stem)
{
    // A name is taken when it is STEM itself or begins "STEM." or ".STEM.", so "STEM-2.KDX" does
    // not take STEM.
    std::string own(stem);
    own += '.';
    std::string hidden(1, '.');
    hidden += own;
    for (const std::string& name : names)
        if (name == stem || name.starts_with(own) || name.starts_with(hidden))
            return true;
    return false;
}

std::optional<std::string> FreeStem(std::string_view stem, const std::function<bool(const std::string&)>& taken,
                                    int tries)
{
    // The first try is the bare stem, then STEM-2 onward, so the default of 1000 tries ends at
    // STEM-1000.
    for (int n = 1; n <= tries; ++n) {
        std::string name(stem);
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        if (!taken(name))
            return name;
    }
    return std::nullopt;
}

std::string ReserveDocumentName(const std::string& folder, std::string_view stem, std::string_view extension)
{
    // A name another writer takes between the listing and the exclusive creation is passed over
    // on the next round.
    std::vector<std::string> names = FileNames(folder);
    for (;;) {
        const auto free = FreeStem(stem, [&](const std::string& s) { return StemTaken(names, s); });
        if (!free)
            throw KamdexError(Sprintf(kBackupNoFreeName, std::string(stem), folder));
        const std::string name = *free + std::string(extension);
        const std::string path = (std::filesystem::path(folder) / name).string();
        // O_EXCL makes the open fail when anything exists at the path, so two writers never get
        // the same name; the file stays empty, with mode 0644 before the umask.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        // Any error other than an existing file is raised with the path and the system's reason.
        if (errno != EEXIST)
            throw KamdexError(Sprintf(kBackupNotCreated, path, std::strerror(errno)));
        // The name joins the list so that StemTaken refuses it and FreeStem moves to the next
        // number; the loop ends with a created file or a KamdexError.
        names.push_back(name);
    }
}

std::optional<std::string> MakeBackupFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An existing folder counts as success; the system's reason is added only when
    // create_directories set one.
    if (!ec && std::filesystem::is_directory(folder))
        return std::nullopt;
    return Sprintf("%s is no folder%s", folder, ec ? ": " + ec.message() : std::string());
}

std::string SaveAsNewDocument(TEEROM& image, const std::string& folder, std::string_view stem)
{
    const std::string path = ReserveDocumentName(folder, stem);
    // Only an exception from SaveToFile removes the reserved file; it is then rethrown unchanged,
    // and a failed removal is ignored.
    try {
        image.SaveToFile(path);
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        throw;
    }
    return path;
}

} // namespace kamdex
