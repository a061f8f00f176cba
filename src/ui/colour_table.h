#pragma once
#include <QColor>
#include <QPalette>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kamdex::ui {

// The program's colour table. An entry is a fixed colour (bits 0..7 red, 8..15 green, 16..23
// blue) or, with the top bit set, a system colour by number (5: the window background).
class TColourTable {
public:
    enum Index {
        Font = 0, MemoryFill = 1, InputBackground = 2, GraphicBackground = 3, CommentBackground = 4,
        ZeroLine = 5, Cams = 6, OnlineNumbers = 7, InactiveOutput = 8, ActiveOutput = 9,
        UsedPrograms = 10, UnusedPrograms = 11, AngleTimeCams = 12,
    };
    static constexpr int kCount = 13;
    static constexpr std::array<std::string_view, kCount> kNames = {
        "Font", "Memory Fill", "Hintergrund Eingabe", "Hintergrund Grafik", "Hintergrund Kommentar", "Nulllinie",
        "Nocken", "Online Nummern", "Inaktiver Ausgang", "Aktiver Ausgang", "Benutzte Programme",
        "Ungenutzte Programme", "Winkel-Zeit-Nocken"};

    TColourTable();

    uint32_t Entry(int index) const { return entries_.at(static_cast<size_t>(index)); }
    void SetEntry(int index, uint32_t value) { entries_.at(static_cast<size_t>(index)) = value; }
    QColor Colour(int index) const;
    // The palette role that shows a system colour entry (top bit set, number in the low byte);
    // a number the desktop does not know shows as the window colour.
    static QPalette::ColorRole SystemRole(uint32_t entry);
    bool operator==(const TColourTable&) const = default;

    // The stored form: 13 entries of 32 bits, least significant byte first. A shorter value
    // replaces as many bytes from the start; a longer one is refused (false).
    std::vector<uint8_t> Bytes() const;
    bool SetBytes(const std::vector<uint8_t>& bytes);

private:
    std::array<uint32_t, kCount> entries_;
};

} // namespace kamdex::ui
