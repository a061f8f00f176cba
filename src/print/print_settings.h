#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kamdex::print {

// The option bits of a print style: bit k belongs to the k-th entry of the option tree.
enum TPrintOption : uint32_t {
    kOptHeader = 1u << 0,
    kOptConfiguration = 1u << 1,
    kOptOutputTable = 1u << 2,
    kOptPrograms = 1u << 3,
    kOptTextPart = 1u << 4,
    kOptGraphicPart = 1u << 5,
    kOptLogicTable = 1u << 6,
    kOptAnalogTable = 1u << 7,
    kOptHeaderFirstPageOnly = 1u << 8,
    kOptConfigSoftware = 1u << 9,
    kOptConfigHardware = 1u << 10,
    kOptComment = 1u << 11,
    kOptTableNumbers = 1u << 12,
    kOptTableDeadTimes = 1u << 13,
    kOptTableNames = 1u << 14,
    kOptUsedProgramsOnly = 1u << 15,
    kOptUsedOutputsOnly = 1u << 16,
    kOptProgramOnNewPage = 1u << 17,
    kOptAutomaticPageBreaks = 1u << 18,
    kOptTextNumbers = 1u << 19,
    kOptTextNames = 1u << 20,
    kOptTextDeadTimes = 1u << 21,
    kOptTextCams = 1u << 22,
    kOptTextGraphics = 1u << 23,
    kOptGraphicNumbers = 1u << 24,
    kOptGraphicNames = 1u << 25,
    kOptGraphicDeadTimes = 1u << 26,
    kOptGraphicTracks = 1u << 27,
    kOptLogicOutputs = 1u << 28,
    kOptLogicMarks = 1u << 29,
    kOptTableDirections = 1u << 30,
    kOptAnalogValues = 1u << 31,
};

// One print style.
struct TPrintSettings {
    uint8_t editable = 0;
    std::string name;
    uint32_t options = 0;
    uint8_t headerPosition = 0;     // 0 top, 1 bottom
    uint8_t alignment = 0;          // 0 left, 1 centre, 2 right
    std::string header;

    bool Has(uint32_t bit) const { return (options & bit) != 0; }
    bool operator==(const TPrintSettings&) const = default;
};

enum TStyleIndex { kStandardStyle = 0, kComfortStyle = 1, kUserStyle = 2 };
// "Standard", "Comfort" and an empty "User" style.
std::array<TPrintSettings, 3> DefaultStyles();
// The index of the style named `name`; the standard style for an unknown name.
int StyleIndexOfName(const std::string& name);

// The four borders in millimetres. Left and right have the dialog's upper bounds; top and bottom
// are bounded too, so that no entry can make a page without room for lines.
struct TBorders {
    int left = 20;
    int top = 15;
    int right = 15;
    int bottom = 25;

    static constexpr int kMaxLeft = 20;
    static constexpr int kMaxRight = 15;
    static constexpr int kMaxTopOrBottom = 100;
    // Each border within 0 .. its bound.
    TBorders Bounded() const;
    bool operator==(const TBorders&) const = default;
};

// The stored forms: the user style as 519 bytes (editable, name and header each as a length byte
// and 255 characters, options least significant byte first), the borders as four 16-bit values
// least significant byte first.
inline constexpr size_t kUserPrintSize = 519;
std::vector<uint8_t> UserPrintBytes(const TPrintSettings& style);
std::optional<TPrintSettings> UserPrintFromBytes(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> BordersBytes(const TBorders& borders);
std::optional<TBorders> BordersFromBytes(const std::vector<uint8_t>& bytes);

} // namespace kamdex::print
