/*
 * Checks the fields for the data block generator, builds its argument list, checks the generator's
 * path and writes the model's CSV export as its input. S7FieldProblem checks the fields in a fixed
 * order and reports only the first that fails. S7Arguments pastes the fields unchanged after their
 * switch names, so only those checks keep the values in the generator's form.
 */
#include "document/s7_export.h"

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "devices/csv_export.h"
#include "document/texts.h"

#include <algorithm>
#include <filesystem>

namespace kamdex {

namespace {

bool HasControlCharacter(const std::string& text)
{
    // Bytes below 0x20 and DEL count as control characters; bytes from 0x80 up, as in UTF-8
    // letters, pass.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// The generator reads /Name= and /Version= up to the next blank, so neither may hold one.
bool IsToken(const std::string& text)
{
    // Empty text, blanks and double quotes are refused besides control characters.
    return !text.empty() && !HasControlCharacter(text)
           && text.find_first_of(" \"") == std::string::npos;
}

bool IsVersion(const std::string& text)
{
    const size_t dot = text.find('.');
    if (dot == std::string::npos)
        return false;
    // The text is split at its first dot; both parts must read as uint16_t and only digits and
    // dots may appear, so "1.0" passes while "1" fails for want of a dot.
    return ParseInteger<uint16_t>(text.substr(0, dot)) && ParseInteger<uint16_t>(text.substr(dot + 1))
           && text.find_first_not_of("0123456789.") == std::string::npos;
}

} // namespace

std::optional<std::string> S7FieldProblem(const TS7Fields& fields)
{
    const auto number = ParseInteger<int>(fields.blockNumber);
    // The block number must lie in 1..65535, both bounds included.
    if (!number || *number < 1 || *number > 65535)
        return std::string(kS7BadBlockNumber);
    if (!IsVersion(fields.version))
        return std::string(kS7BadVersion);
    if (!IsToken(fields.blockName))
        return std::string(kS7BadName);
    // Unlike the block name, the file name may be empty and may hold blanks.
    if (HasControlCharacter(fields.blockFileName) || fields.blockFileName.find('"') != std::string::npos)
        return std::string(kS7BadFileName);
    return std::nullopt;
}

std::vector<std::string> S7Arguments(const std::string& csvPath, const TS7Fields& fields)
{
    return {csvPath, "/DB-Nr=" + fields.blockNumber, "/Version=" + fields.version, "/Name=" + fields.blockName,
            "/A=" + fields.blockFileName};
}

std::optional<std::string> S7GeneratorProblem(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // The error_code overload does not throw; when status fails, exists is false, so an unreadable
    // path is reported as missing, as is an empty one.
    if (path.empty() || !fs::exists(status))
        return Sprintf(kS7GeneratorMissing, path);
    constexpr auto anyExecute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // Any one of the owner, group or other execute bits is enough; whether the current user may
    // run it is not checked.
    if (!fs::is_regular_file(status) || (status.permissions() & anyExecute) == fs::perms::none)
        return Sprintf(kS7GeneratorNotExecutable, path);
    return std::nullopt;
}

std::string S7WriteCsv(const std::string& folder, TQarnBasisFilter& filter)
{
    const std::filesystem::path path = std::filesystem::path(folder) / std::string(kS7CsvFileName);
    std::error_code ec;
    // A failure to create the folder is not reported here and shows only when the CSV is written.
    std::filesystem::create_directories(folder, ec);
    ExportCsv(path.string(), filter);
    return path.string();
}

} // namespace kamdex
