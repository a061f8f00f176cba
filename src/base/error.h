#pragma once
#include <stdexcept>
#include <string>

namespace kamdex {

// A failure carrying the exact text to show the user. The GUI shows it in a message box, the
// command-line tool prints it to stderr; the state before the failed action stays.
class KamdexError : public std::runtime_error {
public:
    explicit KamdexError(const std::string& text) : std::runtime_error(text) {}
};

} // namespace kamdex
