#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kamdex {

// Replaces and removes several files of one folder as one step. Every new file is first written
// to a temporary beside its target and forced to disk; Commit then writes a small journal that
// lists the renames and removals (the journal itself written safely: its appearance is the commit),
// carries them out and removes the journal. After a crash at any moment the folder holds the old
// files and at most some of our temporaries (no journal: nothing happened), or a journal that
// RecoverFileTransaction carries out to the end.
class TFileTransaction {
public:
    // `journalPath` names the journal; every file of the transaction lives in its folder.
    explicit TFileTransaction(std::string journalPath);
    // A transaction that never committed removes its temporaries; the targets stay as they were.
    ~TFileTransaction();
    TFileTransaction(const TFileTransaction&) = delete;
    TFileTransaction& operator=(const TFileTransaction&) = delete;

    // Writes the new content of `path` to a temporary now; the target is replaced on Commit.
    void Write(const std::string& path, std::span<const uint8_t> bytes);
    void Write(const std::string& path, const std::string& text);
    // Removes `path` on Commit (nothing when it is missing by then).
    void Remove(const std::string& path);
    // Raises KamdexError naming the file that failed. A failure before the journal was written
    // leaves the targets as they were; one after it leaves the journal for RecoverFileTransaction.
    void Commit();

protected:
    // For a transaction whose folder RecoverFileTransaction has just put right: the journal's stale
    // temporaries are gone, so writing it need not look for them again.
    void MarkRecovered() { recovered_ = true; }

private:
    struct TReplace {
        std::string temporary;     // file names in the folder
        std::string target;
    };
    std::string journal_;
    std::string folder_;
    bool recovered_ = false;
    std::vector<TReplace> replaces_;
    std::vector<std::string> removals_;
    bool committed_ = false;

    std::string NameInFolder(const std::string& path) const;
};

// Carries out a committed transaction whose journal is at `journalPath` and removes the journal,
// then removes every temporary of ours in the folder whose target `mayTouch` accepts. A journal
// that is damaged, or names a file `mayTouch` refuses or one outside the folder, is not followed:
// it cannot have been written by Commit, and it is removed like a temporary. Raises KamdexError
// naming the file when a step fails; the journal then stays for the next try.
void RecoverFileTransaction(const std::string& journalPath,
                            const std::function<bool(const std::string& fileName)>& mayTouch);

} // namespace kamdex
