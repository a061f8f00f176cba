/*
 * Keeps thirteen 32-bit colour entries and turns each into a QColor. A fixed entry is unpacked
 * from its low three bytes, and a system entry is looked up in the application palette at the
 * moment of asking. Bytes and SetBytes convert the entries to and from a flat little-endian byte
 * list.
 */
#include "ui/colour_table.h"

#include <QApplication>
#include <QPalette>

namespace kamdex::ui {

namespace {
constexpr uint32_t kSystemColour = 0x80000000u;
constexpr uint32_t kWindowBackground = kSystemColour | 5;
constexpr std::array<uint32_t, TColourTable::kCount> kDefaults = {
    0x00000000, 0x00FFFF00, kWindowBackground, kWindowBackground, kWindowBackground, 0x00008000, 0x00FF0000,
    0x000000FF, 0x00808080, 0x000000FF, 0x00FF0000, 0x00808080, 0x000000FF};
// The desktop's colours by their system numbers, as the platform palette names them.
struct TSystemRole {
    uint32_t number;
    QPalette::ColorRole role;
};
constexpr TSystemRole kSystemRoles[] = {
    {0, QPalette::Button},          {1, QPalette::Dark},        {2, QPalette::Highlight},
    {3, QPalette::Mid},             {4, QPalette::Window},      {5, QPalette::Base},
    {6, QPalette::Shadow},          {7, QPalette::WindowText},  {8, QPalette::Text},
    {9, QPalette::HighlightedText}, {10, QPalette::Window},     {11, QPalette::Window},
    {12, QPalette::Dark},           {13, QPalette::Highlight},  {14, QPalette::HighlightedText},
    {15, QPalette::Button},         {16, QPalette::Dark},       {17, QPalette::PlaceholderText},
    {18, QPalette::ButtonText},     {19, QPalette::WindowText}, {20, QPalette::Light},
    {21, QPalette::Shadow},         {22, QPalette::Midlight},   {23, QPalette::ToolTipText},
    {24, QPalette::ToolTipBase},    {26, QPalette::Link},       {27, QPalette::Highlight},
    {28, QPalette::Mid},            {29, QPalette::Highlight},  {30, QPalette::Window},
};

} // namespace

QPalette::ColorRole TColourTable::SystemRole(uint32_t entry)
{
    // Only the low byte is read, so 0x80000105 looks up the same number as 0x80000005.
    const uint32_t number = entry & 0xFF;
    for (const auto& [n, role] : kSystemRoles)
        if (n == number)
            return role;
    // Number 25 and any number above 30 have no row and fall through to here.
    return QPalette::Window;
}

TColourTable::TColourTable() : entries_(kDefaults) {}

QColor TColourTable::Colour(int index) const
{
    const uint32_t e = Entry(index);
    // The palette is read on every call, so a desktop palette change shows without touching the
    // entries.
    if (e & kSystemColour)
        return QApplication::palette().color(SystemRole(e));
    // For example, 0x000000FF gives red 255, green 0, blue 0.
    return QColor(static_cast<int>(e & 0xFF), static_cast<int>((e >> 8) & 0xFF), static_cast<int>((e >> 16) & 0xFF));
}

std::vector<uint8_t> TColourTable::Bytes() const
{
    std::vector<uint8_t> bytes;
    for (const uint32_t e : entries_)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(e >> shift));
    return bytes;
}

bool TColourTable::SetBytes(const std::vector<uint8_t>& bytes)
{
    // A refused input is rejected before anything is written, so every entry stays as it was.
    if (bytes.size() > kCount * 4)
        return false;
    // Starting from the current bytes keeps whatever the input does not reach. For example, 6
    // bytes rewrite entry 0 and the two low bytes of entry 1.
    std::vector<uint8_t> all = Bytes();
    std::copy(bytes.begin(), bytes.end(), all.begin());
    for (size_t i = 0; i < entries_.size(); ++i) {
        uint32_t e = 0;
        // Reading the bytes from the fourth down to the first makes the first byte the least
        // significant, which mirrors Bytes.
        for (int b = 3; b >= 0; --b)
            e = (e << 8) | all[i * 4 + static_cast<size_t>(b)];
        entries_[i] = e;
    }
    return true;
}

} // namespace kamdex::ui
