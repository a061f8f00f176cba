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
} // namespace

TColourTable::TColourTable() : entries_(kDefaults) {}

QColor TColourTable::Colour(int index) const
{
    const uint32_t e = Entry(index);
    if (e & kSystemColour) {
        // System colours by number; the table only uses the window background.
        const QPalette palette = QApplication::palette();
        return (e & 0xFF) == 5 ? palette.color(QPalette::Base) : palette.color(QPalette::Window);
    }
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
    if (bytes.size() > kCount * 4)
        return false;
    std::vector<uint8_t> all = Bytes();
    std::copy(bytes.begin(), bytes.end(), all.begin());
    for (size_t i = 0; i < entries_.size(); ++i) {
        uint32_t e = 0;
        for (int b = 3; b >= 0; --b)
            e = (e << 8) | all[i * 4 + static_cast<size_t>(b)];
        entries_[i] = e;
    }
    return true;
}

} // namespace kamdex::ui
