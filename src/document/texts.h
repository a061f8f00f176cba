#pragma once
#include <string_view>

namespace kamdex {

inline constexpr std::string_view kConfirmClearDevice = "Wollen Sie wirklich alle Gerätedaten löschen?";

} // namespace kamdex
