#pragma once
#include <string_view>

namespace kamdex {

// A document file that cannot be written: the path and the operating system's reason.
inline constexpr std::string_view kCannotWriteFile =
    "Die Datei \"%s\" kann nicht geschrieben werden: %s";

} // namespace kamdex
