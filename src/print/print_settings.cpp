/*
 * Holds the built-in print styles and converts the user style and the borders to and from the
 * fixed byte forms the settings store keeps. The writers put each field at a fixed offset and
 * store each text as a length byte followed by Latin-1 characters. The readers reject input of the
 * wrong size and map out-of-range values to defaults or clamp them.
 */
#include "print/print_settings.h"

#include "base/text.h"
#include "print/texts.h"

#include <algorithm>

namespace kamdex::print {

std::array<TPrintSettings, 3> DefaultStyles()
{
    return {TPrintSettings{0, std::string(kStyleStandard), 0xF07A7EDEu, 0, 0, ""},
            TPrintSettings{0, std::string(kStyleComfort), 0xF97BFEFBu, 0, 1, std::string(kComfortHeader)},
            TPrintSettings{1, std::string(kStyleUser), 0, 0, 0, ""}};
}

// Compares only against the default names, so a name not among them gives the standard index.
int StyleIndexOfName(const std::string& name)
{
    const auto styles = DefaultStyles();
    for (size_t i = 0; i < styles.size(); ++i)
        if (styles[i].name == name)
            return static_cast<int>(i);
    return kStandardStyle;
}

// Clamps each border separately; for example a top of 150 becomes 100 and a left of -5 becomes 0.
TBorders TBorders::Bounded() const
{
    return {std::clamp(left, 0, kMaxLeft), std::clamp(top, 0, kMaxTopOrBottom), std::clamp(right, 0, kMaxRight),
            std::clamp(bottom, 0, kMaxTopOrBottom)};
}

namespace {

constexpr size_t kTextField = 256;

// Converts before cutting, so the limit of 255 counts Latin-1 bytes; the length byte goes at `at`,
// the characters follow, and the rest of the 256-byte field stays zero.
void PutText(std::vector<uint8_t>& bytes, size_t at, const std::string& utf8)
{
    std::string latin1 = Utf8ToLatin1(utf8);
    if (latin1.size() > kTextField - 1)
        latin1.resize(kTextField - 1);
    bytes[at] = static_cast<uint8_t>(latin1.size());
    std::copy(latin1.begin(), latin1.end(), bytes.begin() + static_cast<long>(at) + 1);
}

// Any length byte up to 255 stays inside the 256-byte field, so this trusts the stored length
// without a check.
std::string GetText(const std::vector<uint8_t>& bytes, size_t at)
{
    const size_t length = bytes[at];
    return Latin1ToUtf8(std::string(bytes.begin() + static_cast<long>(at) + 1,
                                    bytes.begin() + static_cast<long>(at + 1 + length)));
}

// Offsets of the stored user style.
constexpr size_t kEditableAt = 0;
constexpr size_t kNameAt = 1;
// Worked offsets: name 1..256, options 257..260, position 261, alignment 262, header 263..518,
// which makes 519 bytes.
constexpr size_t kOptionsAt = kNameAt + kTextField;
constexpr size_t kPositionAt = kOptionsAt + 4;
constexpr size_t kAlignmentAt = kPositionAt + 1;
constexpr size_t kHeaderAt = kAlignmentAt + 1;
static_assert(kHeaderAt + kTextField == kUserPrintSize);

} // namespace

std::vector<uint8_t> UserPrintBytes(const TPrintSettings& style)
{
    std::vector<uint8_t> bytes(kUserPrintSize, 0);
    bytes[kEditableAt] = style.editable;
    PutText(bytes, kNameAt, style.name);
    // Least significant byte first, so the options 0x01020304 are stored as 04 03 02 01.
    for (size_t i = 0; i < 4; ++i)
        bytes[kOptionsAt + i] = static_cast<uint8_t>(style.options >> (8 * i));
    bytes[kPositionAt] = style.headerPosition;
    bytes[kAlignmentAt] = style.alignment;
    PutText(bytes, kHeaderAt, style.header);
    return bytes;
}

std::optional<TPrintSettings> UserPrintFromBytes(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() != kUserPrintSize)
        return std::nullopt;
    TPrintSettings style;
    style.editable = bytes[kEditableAt];
    style.name = GetText(bytes, kNameAt);
    for (size_t i = 0; i < 4; ++i)
        style.options |= static_cast<uint32_t>(bytes[kOptionsAt + i]) << (8 * i);
    // A position above 1 or an alignment above 2 falls back to 0, which is top or left.
    style.headerPosition = bytes[kPositionAt] > 1 ? 0 : bytes[kPositionAt];
    style.alignment = bytes[kAlignmentAt] > 2 ? 0 : bytes[kAlignmentAt];
    style.header = GetText(bytes, kHeaderAt);
    return style;
}

// Writes each border as its low byte and then its high byte, giving 8 bytes; bits above the
// sixteenth are dropped.
std::vector<uint8_t> BordersBytes(const TBorders& borders)
{
    std::vector<uint8_t> bytes;
    for (int value : {borders.left, borders.top, borders.right, borders.bottom}) {
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    return bytes;
}

std::optional<TBorders> BordersFromBytes(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() != 8)
        return std::nullopt;
    const auto at = [&](size_t i) { return static_cast<int>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
    // Values read back pass through Bounded, so a stored top of 300 comes back as 100.
    return TBorders{at(0), at(1), at(2), at(3)}.Bounded();
}

} // namespace kamdex::print
