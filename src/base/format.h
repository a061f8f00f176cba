#pragma once
#include <fmt/printf.h>
#include <string>
#include <string_view>

namespace kamdex {

// Fills a printf-style message format ("%d Bytes", "%4.1f") type-safely.
template <typename... Args>
std::string Sprintf(std::string_view format, const Args&... args)
{
    return fmt::sprintf(format, args...);
}

} // namespace kamdex
