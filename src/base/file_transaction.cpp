#include "base/file_transaction.h"

#include "base/file_io.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>

namespace kamdex {

namespace {

// The journal: a header, one entry per step, an end mark; fields end with a NUL byte, which no
// file name can hold. "W" renames a temporary over its target, "D" removes a file.
constexpr std::string_view kJournalHeader = "KAMDEX-JOURNAL-1";
constexpr std::string_view kJournalEnd = "END";
constexpr std::string_view kReplaceEntry = "W";
constexpr std::string_view kRemoveEntry = "D";

struct TJournal {
    std::vector<std::pair<std::string, std::string>> replaces;     // temporary, target
    std::vector<std::string> removals;
};

void AddField(std::string& out, std::string_view field)
{
    out.append(field);
    out.push_back('\0');
}

std::string JournalText(const TJournal& journal)
{
    std::string text;
    AddField(text, kJournalHeader);
    for (const auto& [temporary, target] : journal.replaces) {
        AddField(text, kReplaceEntry);
        AddField(text, temporary);
        AddField(text, target);
    }
    for (const auto& name : journal.removals) {
        AddField(text, kRemoveEntry);
        AddField(text, name);
    }
    AddField(text, kJournalEnd);
    return text;
}

// A plain name of a file in the journal's folder: no folder part, nothing that leads elsewhere.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::optional<TJournal> ParseJournal(const std::string& text,
                                     const std::function<bool(const std::string&)>& mayTouch)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\0', start);
        if (end == std::string::npos)
            return std::nullopt;        // a last field without its end: not written whole
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (fields.size() < 2 || fields.front() != kJournalHeader || fields.back() != kJournalEnd)
        return std::nullopt;
    TJournal journal;
    for (size_t i = 1; i + 1 < fields.size();) {
        if (fields[i] == kReplaceEntry && i + 3 < fields.size()) {
            const std::string& temporary = fields[i + 1];
            const std::string& target = fields[i + 2];
            if (!IsPlainName(target) || !mayTouch(target) || !IsTemporaryOf(temporary, target))
                return std::nullopt;
            journal.replaces.emplace_back(temporary, target);
            i += 3;
        } else if (fields[i] == kRemoveEntry && i + 2 < fields.size()) {
            const std::string& name = fields[i + 1];
            if (!IsPlainName(name) || !mayTouch(name))
                return std::nullopt;
            journal.removals.push_back(name);
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return journal;
}

// A file of the folder by its name; a bare name stays bare, so that messages show the path as given.
std::string InFolder(const std::string& folder, const std::string& name)
{
    return folder == "." ? name : folder + "/" + name;
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Carries out the steps of a committed journal. Each step can be repeated: a temporary that is
// gone was renamed already, a removed file stays removed.
void Apply(const std::string& folder, const TJournal& journal)
{
    for (const auto& [temporary, target] : journal.replaces)
        if (Exists(InFolder(folder, temporary)))
            ReplaceWithTemporary(InFolder(folder, temporary), InFolder(folder, target));
    for (const auto& name : journal.removals)
        RemoveFileForWrite(InFolder(folder, name));
    ForceFolderToDisk(folder);
}

void RemoveJournal(const std::string& journalPath, const std::string& folder)
{
    // A journal that stays behind would only be carried out again, which changes nothing.
    RemoveFile(journalPath);
    ForceFolderToDisk(folder);
}

std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

} // namespace

TFileTransaction::TFileTransaction(std::string journalPath)
    : journal_(std::move(journalPath)), folder_(FolderOf(journal_))
{
}

TFileTransaction::~TFileTransaction()
{
    if (committed_)
        return;
    for (const auto& replace : replaces_)
        RemoveFile(InFolder(folder_, replace.temporary));
}

std::string TFileTransaction::NameInFolder(const std::string& path) const
{
    if (FolderOf(path) != folder_)
        throw std::invalid_argument("a transaction replaces files of one folder: " + path);
    return FileName(path);
}

void TFileTransaction::Write(const std::string& path, std::span<const uint8_t> bytes)
{
    const std::string target = NameInFolder(path);
    const std::string temporary = WriteTemporaryBeside(path, bytes);
    replaces_.push_back({FileName(temporary), target});
}

void TFileTransaction::Write(const std::string& path, const std::string& text)
{
    Write(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void TFileTransaction::Remove(const std::string& path)
{
    removals_.push_back(NameInFolder(path));
}

void TFileTransaction::Commit()
{
    TJournal journal;
    for (const auto& replace : replaces_)
        journal.replaces.emplace_back(replace.temporary, replace.target);
    journal.removals = removals_;

    // One rename or removal is atomic by itself and needs no journal; until it is done the
    // transaction has not committed, and a failure leaves the temporary to the destructor.
    const bool journaled = journal.replaces.size() + journal.removals.size() > 1;
    if (journaled) {
        const std::string text = JournalText(journal);
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        if (recovered_)
            ReplaceFileAtomically(journal_, bytes);
        else
            WriteFileAtomically(journal_, bytes);
        committed_ = true;
    }
    Apply(folder_, journal);
    committed_ = true;
    if (journaled)
        RemoveJournal(journal_, folder_);
}

void RecoverFileTransaction(const std::string& journalPath,
                            const std::function<bool(const std::string& fileName)>& mayTouch)
{
    const std::string folder = FolderOf(journalPath);
    const std::string journalName = FileName(journalPath);
    if (const auto text = ReadTextFile(journalPath)) {
        if (const auto journal = ParseJournal(*text, mayTouch))
            Apply(folder, *journal);
        RemoveJournal(journalPath, folder);
    }
    RemoveStaleTemporaries(folder, [&](const std::string& target) {
        return target == journalName || mayTouch(target);
    });
}

} // namespace kamdex
