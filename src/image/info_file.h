#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kamdex {

// Output names and a comment kept beside older documents: ".kdg" next to a ".KDX" document,
// ".log" next to a file of the older offline editor (".PRC"). Read only; missing, short or damaged
// files leave names and comment empty without a message.
class TInfoDatei {
public:
    virtual ~TInfoDatei() = default;

    void Clear();
    // Reads a ".kdg" file: 208-byte records of header, output names and comment.
    void LoadKdg(const std::string& path);
    // Reads a ".log" file: 1984-byte records of 64 slots, names first, then the comment.
    void LoadLog(const std::string& path);

    // The name of an output; empty when the file had none.
    std::string GetName(int output) const;
    const std::string& Comment() const { return comment_; }
    int32_t HeaderValue() const { return header_; }
    // Entries as kept: the output number as four upper-case hexadecimal digits, then the name.
    const std::vector<std::string>& Names() const { return names_; }
    const std::string& LastPath() const { return path_; }

protected:
    std::vector<std::string> names_;
    std::string comment_;
    int32_t header_ = 0;
    std::string path_;
};

// Chooses the info file by the document path: ".KDX" documents have a ".kdg" file of the same
// base name, ".PRC" files a ".log" file (the path is compared in upper case).
class TPrecamInfoDatei : public TInfoDatei {
public:
    void Load(const std::string& documentPath);
};

} // namespace kamdex
