/*
 * Reads the info files of older documents into a list of output names keyed by hexadecimal number,
 * plus a comment. LoadKdg walks fixed 208-byte records and picks what each holds by its first
 * byte. LoadLog reads name slots from the first 1984-byte record and comment slots from the
 * second. Each load clears what an earlier one left, TPrecamInfoDatei::Load picks the format from
 * the document path, and GetName finds an entry by its key prefix.
 */
#include "image/info_file.h"

#include "base/file_io.h"
#include "base/format.h"
#include "base/text.h"

#include <filesystem>

namespace kamdex {

namespace {

constexpr size_t kKdgRecordSize = 208;
constexpr size_t kKdgMaxText = 200;
constexpr size_t kLogRecordSize = 1984;
constexpr size_t kLogSlotSize = 31;
constexpr size_t kLogMaxText = 30;
constexpr int kLogSlots = 64;
constexpr int kLogCommentSlots = 8;

// A length byte and up to `maxChars` Latin-1 characters; a length above the field is clamped.
std::string ShortString(const std::vector<uint8_t>& bytes, size_t at, size_t maxChars)
{
    // The length byte is clamped so a damaged length cannot run past the field; a length of 250 in
    // a 200-character field gives 200 characters.
    const size_t length = std::min<size_t>(bytes[at], maxChars);
    std::string latin1(bytes.begin() + static_cast<std::ptrdiff_t>(at + 1),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 1 + length));
    return Latin1ToUtf8(latin1);
}

std::string HexKey(int output)
{
    // Masked to 16 bits so the key always has four digits; output 10 gives "000A".
    return Sprintf("%04X", output & 0xFFFF);
}

// The info file beside a document; an existing one is found whatever the case of its extension.
std::string WithExtension(const std::string& path, const std::string& extension)
{
    std::filesystem::path p(path);
    p.replace_extension(extension);
    return ExistingPathIgnoringExtensionCase(p.string());
}

} // namespace

void TInfoDatei::Clear()
{
    names_.clear();
    comment_.clear();
    header_ = 0;
}

void TInfoDatei::LoadKdg(const std::string& path)
{
    Clear();
    path_ = path;
    // Info files are small; a damaged one that claims to be huge is read no further than this.
    const TFileRead file = ReadFilePrefix(path, kKdgRecordSize * 4096);
    if (!file.Ok())
        return;
    const auto& b = file.bytes;
    // A trailing partial record is ignored.
    for (size_t at = 0; at + kKdgRecordSize <= b.size(); at += kKdgRecordSize) {
        switch (b[at]) {
        case 0:
            // Record type 0 is the header, a little-endian 32-bit value at offset 8.
            header_ = static_cast<int32_t>(b[at + 8] | (b[at + 9] << 8) | (b[at + 10] << 16)
                                           | (static_cast<uint32_t>(b[at + 11]) << 24));
            break;
        case 1: {
            // Record type 1 carries a little-endian output number at offset 4 and its name at
            // offset 6.
            const int output = b[at + 4] | (b[at + 5] << 8);
            names_.push_back(HexKey(output) + ShortString(b, at + 6, kKdgMaxText));
            break;
        }
        case 2:
            // Record type 2 is the comment; a later comment record replaces an earlier one.
            comment_ = ShortString(b, at + 4, kKdgMaxText);
            break;
        default:
            break;
        }
    }
}

void TInfoDatei::LoadLog(const std::string& path)
{
    Clear();
    path_ = path;
    const TFileRead file = ReadFilePrefix(path, 2 * kLogRecordSize);
    // A file shorter than one record yields no names and no comment.
    if (!file.Ok() || file.bytes.size() < kLogRecordSize)
        return;
    const auto& b = file.bytes;
    for (int k = 1; k <= kLogSlots; ++k) {
        // Slot k starts at (k-1)*31, so slot 2 starts at byte 31; empty slots are skipped and the
        // key is the slot number.
        const std::string name = ShortString(b, (static_cast<size_t>(k) - 1) * kLogSlotSize, kLogMaxText);
        if (!name.empty())
            names_.push_back(HexKey(k) + name);
    }
    if (b.size() < 2 * kLogRecordSize)
        return;
    // Only the first eight slots of the second record form the comment, joined without separators.
    for (int k = 1; k <= kLogCommentSlots; ++k)
        comment_ += ShortString(b, kLogRecordSize + (static_cast<size_t>(k) - 1) * kLogSlotSize, kLogMaxText);
}

std::string TInfoDatei::GetName(int output) const
{
    const std::string key = HexKey(output);
    // The first entry with a matching key wins, so a duplicated output keeps its first name.
    for (const auto& entry : names_)
        if (entry.compare(0, key.size(), key) == 0)
            return entry.substr(key.size());
    return {};
}

void TPrecamInfoDatei::Load(const std::string& documentPath)
{
    const std::string upper = AsciiUpper(documentPath);
    // The extension is searched anywhere in the upper-cased path, and ".KDX" is checked first.
    if (upper.find(".KDX") != std::string::npos)
        LoadKdg(WithExtension(documentPath, ".kdg"));
    else if (upper.find(".PRC") != std::string::npos)
        LoadLog(WithExtension(documentPath, ".log"));
    else
        Clear();
}

} // namespace kamdex
