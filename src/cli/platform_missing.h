#pragma once
#include <string_view>

namespace kamdex::cli {

// The device verbs need the serial port service, which comes with the Qt layers.
inline constexpr std::string_view kNoSerialService =
    "this kamdex-cli was built without the serial port service (KAMDEX_GUI=OFF); "
    "build with the Qt layers for device verbs";

} // namespace kamdex::cli
