#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kamdex {

// A value of the per-user settings store: a string, a 32-bit integer or bytes.
using TSettingValue = std::variant<std::string, int32_t, std::vector<uint8_t>>;

// The per-user settings store: a tree of keys ("Software\Holvant\Kamdex32\Ports") holding named,
// typed values, kept in one file and written atomically. Key and value names are compared without
// regard to case and keep the spelling they were first written with.
//
// A file that cannot be read at all marks the store damaged: it starts empty, and its file is
// not replaced until the values written differ from the baseline taken after start-up, so the
// program's own defaults never overwrite what a user might still recover. A single value that
// cannot be read is skipped alone.
class TSettingsStore {
public:
    // Reads `filePath`; a missing file is an empty store.
    explicit TSettingsStore(std::string filePath);

    // The store file in the user's configuration folder.
    static std::string DefaultPath();

    const std::string& FilePath() const { return path_; }
    bool Damaged() const { return damaged_; }

    std::optional<TSettingValue> Value(std::string_view key, std::string_view name) const;
    std::optional<std::string> String(std::string_view key, std::string_view name) const;
    std::optional<int32_t> Integer(std::string_view key, std::string_view name) const;
    std::optional<std::vector<uint8_t>> Binary(std::string_view key, std::string_view name) const;
    bool HasKey(std::string_view key) const;

    void Set(std::string_view key, std::string_view name, TSettingValue value);

    // Takes what the store holds now as the state that needs no writing.
    void MarkBaseline();
    // Writes the file when something changed since it was read or last written (a damaged store:
    // since the baseline). Raises KamdexError naming the file when it cannot be written.
    void Flush();

private:
    struct TNamed {
        std::string name;
        TSettingValue value;
        bool operator==(const TNamed&) const = default;
    };
    struct TKey {
        std::string name;
        std::map<std::string, TNamed> values;       // by lower-case name
        bool operator==(const TKey&) const = default;
    };
    using TTree = std::map<std::string, TKey>;     // by lower-case path

    void Read();
    std::string Serialize() const;

    std::string path_;
    TTree tree_;
    TTree written_;         // what the file holds (or, for a damaged store, the baseline)
    bool damaged_ = false;
    bool baselineTaken_ = false;
};

} // namespace kamdex
