#pragma once
#include <string_view>

// The texts of the device windows, character for character; each window's block under its name.
namespace kamdex::comm_ui {

} // namespace kamdex::comm_ui
