#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kamdex {

// The filter class that converts a model's images. Rows without a class but in the supported set
// (QARN 32 4X, ZELVO MPI, QARN 200 IO 8) say None.
enum class FilterClass {
    None, Qarn, Qarn1, Qarn2, Qarn7, Qarn9, Qarn9MT, Qarn16, Qarn17, Qarn24, Qarn32, Qarn48, Qarn64,
    Zelvo1, Zelvo2, QarnMTR, Zelvo3, Qarn24MT, Qarn48MT, Qarn64MT, Inline, Qarn2000, Qarn200,
    Zelvo4, Qarn90, Qarn100, Zelvo80, Zelvo100,
};

// The picture the device selection shows for a device found at an ID.
enum class TPictureGroup : uint8_t {
    NoDevice,
    Group1,
    Group7,
    Group16,
    Group24,
    Group32,
    Zelvo,
    Group2000,
    Unknown,
};

struct TDeviceRow {
    int typeCode;                   // -1 for rows that are no device
    std::string_view longName;
    std::string_view shortName;
    FilterClass filter;
    int programs;
    int outputs;
    bool supported;                 // records are read from and written to images
    TPictureGroup picture;
};

inline constexpr int kDeviceCount = 40;
inline constexpr int kUnknownDevice = 2;

const std::array<TDeviceRow, kDeviceCount>& DeviceTable();
const TDeviceRow& DeviceRow(int index);     // row 2 ("Unknown") for an index outside the table

// The device index of a type code; any code not in the table gives 2 ("Unknown").
int TypeCodeToIndex(int typeCode);
// The type code of a device index; -1 for rows without one and for row 36 ("QARN 90"), which the
// inverse does not list although type code 29 maps to it.
int IndexToTypeCode(int index);

std::string_view LongName(int index);
std::string_view ShortName(int index);
bool IsSupportedDevice(int index);

// A device index by its long or short name (exact, then without regard to case).
std::optional<int> DeviceIndexByName(std::string_view name);

} // namespace kamdex
