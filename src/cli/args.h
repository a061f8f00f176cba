#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kamdex::cli {

// A verb's arguments: positional words and "--name value" / "--flag" options. Which options take
// a value is said by the verb, so "--outputs 16" and "--yes" both read as meant. A word "--" ends
// the options: every word after it is positional, however it begins.
class TArgs {
public:
    TArgs(const std::vector<std::string>& words, const std::set<std::string>& valueOptions);

    const std::vector<std::string>& Positional() const { return positional_; }
    bool Flag(const std::string& name) const { return flags_.count(name) > 0; }
    std::optional<std::string> Value(const std::string& name) const;
    // A value option read as a whole number; raises a usage error naming the option otherwise.
    std::optional<long> Number(const std::string& name) const;
    // The file named by "-o OUT".
    std::optional<std::string> OutPath() const { return Value("o"); }
    const std::set<std::string>& Flags() const { return flags_; }
    const std::map<std::string, std::string>& Values() const { return values_; }

private:
    std::vector<std::string> positional_;
    std::set<std::string> flags_;
    std::map<std::string, std::string> values_;
};

// The words of an option value that holds a command line of its own (--sim "--type 'QARN 90'"),
// split as a shell splits them: blanks separate words; 'single' quotes keep everything, "double"
// quotes keep everything but \" and \\, and a backslash outside quotes keeps the next character.
// An unmatched quote is a usage error naming `option`.
std::vector<std::string> SplitWords(const std::string& text, const std::string& option);

// A mistake in how the tool was called: printed with the verb's usage, exit code 2.
struct TUsageError {
    std::string text;
};

} // namespace kamdex::cli
