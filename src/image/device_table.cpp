/*
 * Maps between a device's row index, its type code and its names through one constant table of 40
 * rows. Lookups by index fall back to row 2 ("Unknown") when out of range. Lookups by type code or
 * name scan the rows in order and skip rows whose code is -1.
 */
#include "image/device_table.h"

#include "base/text.h"

namespace kamdex {

namespace {

using F = FilterClass;
using G = TPictureGroup;

// Row order is the device index, so it must agree with kDeviceCount, kUnknownDevice and
// kQarn90Row. Fields run: code, long and short name, filter class, program and output counts,
// supported flag, picture. Rows 0 to 3 and 25 carry code -1, so they are reachable only by index.
constexpr std::array<TDeviceRow, kDeviceCount> kTable = {{
    {-1, "", "", F::Qarn, 64, 64, false, G::NoDevice},
    {-1, "bytestream", "bs", F::Qarn, 64, 64, false, G::Unknown},
    {-1, "Unknown", "U", F::Qarn, 64, 64, false, G::Unknown},
    {-1, "base", "b", F::Qarn, 64, 64, false, G::Unknown},
    {1, "QARN 1", "Q 1", F::Qarn1, 16, 16, true, G::Group1},
    {2, "QARN 2", "Q 2", F::Qarn2, 16, 16, true, G::Group1},
    {7, "QARN 7", "Q 7", F::Qarn7, 4, 8, true, G::Group7},
    {9, "QARN 9", "Q 9", F::Qarn9, 16, 8, true, G::Group7},
    {91, "QARN 9 MT", "Q 9 MT", F::Qarn9MT, 16, 16, true, G::Group7},
    {15, "QARN 15", "Q 15", F::Qarn17, 16, 16, true, G::Group16},
    {16, "QARN 16", "Q 16", F::Qarn16, 16, 16, true, G::Group16},
    {17, "QARN 17", "Q 17", F::Qarn17, 16, 16, true, G::Group16},
    {24, "QARN 24", "Q 24", F::Qarn24, 64, 32, true, G::Group24},
    {32, "QARN 32", "Q 32", F::Qarn32, 128, 32, true, G::Group32},
    {48, "QARN 48", "Q 48", F::Qarn48, 64, 48, true, G::Group24},
    {64, "QARN 64", "Q 64", F::Qarn64, 64, 64, true, G::Group24},
    {11, "ZELVO 1", "Z 1", F::Zelvo1, 16, 16, true, G::Zelvo},
    {12, "ZELVO 2", "Z 2", F::Zelvo2, 16, 16, true, G::Zelvo},
    {33, "QARN 32 4X", "Q 32 4X", F::None, 0, 0, true, G::Group32},
    {34, "QARN 32 HS", "Q 32 HS", F::Qarn, 64, 64, false, G::Group32},
    {82, "QARN 32 M", "Q 32 M", F::Qarn, 64, 64, false, G::Group32},
    {92, "Multiturn", "MTR", F::QarnMTR, 16, 16, true, G::Zelvo},
    {98, "Analog Encoder", "Ana. Enc.", F::Qarn, 64, 64, false, G::Unknown},
    {99, "Time", "T", F::Qarn, 64, 64, false, G::Unknown},
    {97, "KavAdap3", "D", F::Qarn, 64, 64, false, G::Unknown},
    {-1, "-", "-", F::Qarn, 64, 64, false, G::Unknown},
    {13, "ZELVO 3 light", "Z 3L ", F::Zelvo3, 4, 16, true, G::Zelvo},
    {84, "QARN 24 MT", "Q 24 MT", F::Qarn24MT, 64, 32, true, G::Group24},
    {85, "QARN 48 MT", "Q 48 MT", F::Qarn48MT, 64, 48, true, G::Group24},
    {86, "QARN 64 MT", "Q 64 MT", F::Qarn64MT, 64, 64, true, G::Group24},
    {70, "QARN IB", "DO DUR", F::Inline, 64, 64, true, G::Group2000},
    {20, "QARN 2000", "Q 2000", F::Qarn2000, 256, 256, true, G::Group2000},
    {21, "QARN 200", "Q 200", F::Qarn200, 256, 256, true, G::Group2000},
    {155, "ZELVO MPI", "Z2 MPI", F::None, 0, 0, true, G::Unknown},
    {14, "ZELVO 4", "Z 4", F::Zelvo4, 64, 64, true, G::Unknown},
    {28, "QARN 200 IO 8", "Q 2000 IO 8", F::None, 0, 0, true, G::Unknown},
    {29, "QARN 90", "Q 90", F::Qarn90, 64, 48, true, G::Unknown},
    {10, "QARN 100", "Q 100", F::Qarn100, 64, 48, true, G::Group2000},
    {18, "ZELVO 80", "Z 80", F::Zelvo80, 64, 32, true, G::Zelvo},
    {19, "ZELVO 100", "Z 100", F::Zelvo100, 64, 48, true, G::Zelvo},
}};

// Compared by number in IndexToTypeCode, so it must change when rows before "QARN 90" are added or
// removed.
constexpr int kQarn90Row = 36;

} // namespace

const std::array<TDeviceRow, kDeviceCount>& DeviceTable()
{
    return kTable;
}

const TDeviceRow& DeviceRow(int index)
{
    // Because of this fallback, LongName and ShortName give "Unknown" and "U" out of range.
    return index >= 0 && index < kDeviceCount ? kTable[static_cast<size_t>(index)]
                                              : kTable[kUnknownDevice];
}

int TypeCodeToIndex(int typeCode)
{
    // A negative code is refused before the comparison, so the -1 rows never match. Example: 29
    // gives 36, and 5, found in no row, gives 2.
    for (int i = 0; i < kDeviceCount; ++i)
        if (typeCode >= 0 && kTable[static_cast<size_t>(i)].typeCode == typeCode)
            return i;
    return kUnknownDevice;
}

int IndexToTypeCode(int index)
{
    if (index < 0 || index >= kDeviceCount || index == kQarn90Row)
        return -1;
    return kTable[static_cast<size_t>(index)].typeCode;
}

std::string_view LongName(int index)
{
    return DeviceRow(index).longName;
}

std::string_view ShortName(int index)
{
    return DeviceRow(index).shortName;
}

bool IsSupportedDevice(int index)
{
    // Unlike DeviceRow there is no fallback here: an out-of-range index is simply false.
    return index >= 0 && index < kDeviceCount && kTable[static_cast<size_t>(index)].supported;
}

std::optional<int> DeviceIndexByName(std::string_view name)
{
    for (int i = 0; i < kDeviceCount; ++i) {
        const auto& row = kTable[static_cast<size_t>(i)];
        // The first pass is an exact match on the stored names, so a short name with a trailing
        // blank, such as "Z 3L ", needs that blank.
        if (row.typeCode >= 0 && (row.longName == name || row.shortName == name))
            return i;
    }
    // The second pass trims the input and each short name and ignores case; long names are not
    // trimmed. Example: " z 3l" misses the first pass and finds row 26 here. "Unknown" or "-"
    // gives no index.
    const std::string_view trimmed = Trim(name);
    for (int i = 0; i < kDeviceCount; ++i) {
        const auto& row = kTable[static_cast<size_t>(i)];
        if (row.typeCode >= 0 && (EqualsIgnoreCase(row.longName, trimmed)
                                  || EqualsIgnoreCase(Trim(row.shortName), trimmed)))
            return i;
    }
    return std::nullopt;
}

} // namespace kamdex
