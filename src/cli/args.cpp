/*
 * Sorts a verb's words in one pass into positional words, flags and values. The verb's list of
 * value options decides whether the word after an option is consumed as its value. SplitWords
 * turns a single option value into words with shell-like quoting, and Number reads a stored value
 * as a whole number.
 */
#include "cli/args.h"

#include <cstdlib>
#include <utility>

namespace kamdex::cli {

TArgs::TArgs(const std::vector<std::string>& words, const std::set<std::string>& valueOptions)
{
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--") {
            positional_.insert(positional_.end(), words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
            break;
        }
        // "--name=value" sets a value for any name, whether listed or not. A repeated option keeps
        // its last value, because values_ is assigned rather than appended.
        if (w.size() > 2 && w.compare(0, 2, "--") == 0) {
            std::string name = w.substr(2);
            const auto eq = name.find('=');
            if (eq != std::string::npos) {
                values_[name.substr(0, eq)] = name.substr(eq + 1);
            } else if (valueOptions.count(name)) {
                if (i + 1 >= words.size())
                    throw TUsageError{"option --" + name + " needs a value"};
                values_[name] = words[++i];
            } else {
                flags_.insert(name);
            }
        } else if (w == "-o") {
            if (i + 1 >= words.size())
                throw TUsageError{"option -o needs a value"};
            values_["o"] = words[++i];
        } else {
            positional_.push_back(w);
        }
    }
}

std::vector<std::string> SplitWords(const std::string& text, const std::string& option)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    // Example: --type 'QARN 90' gives the two words --type and QARN 90. A quote inside a word
    // joins onto it, so a'b c' gives the single word ab c.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                word += c;
        } else if (quote == '"') {
            if (c == '"')
                quote = 0;
            else if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\'))
                word += text[++i];
            else
                word += c;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            inWord = true;
            // An opening quote marks a word even when nothing follows it, so '' yields an empty
            // word. A backslash as the very last character has nothing to keep and stays in the
            // word as it is.
            if (c == '\'' || c == '"')
                quote = c;
            else if (c == '\\' && i + 1 < text.size())
                word += text[++i];
            else
                word += c;
        }
    }
    if (quote)
        throw TUsageError{"option --" + option + " has an unmatched " + (quote == '"' ? "double" : "single") + " quote"};
    if (inWord)
        words.push_back(word);
    return words;
}

std::optional<std::string> TArgs::Value(const std::string& name) const
{
    const auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

std::optional<long> TArgs::Number(const std::string& name) const
{
    const auto text = Value(name);
    if (!text)
        return std::nullopt;
    char* end = nullptr;
    // Base 0 lets strtol read a 0x prefix as hexadecimal and a leading 0 as octal, so "0x10" gives
    // 16 and "010" gives 8. The empty check is needed because an empty text also leaves end at the
    // terminator.
    const long value = std::strtol(text->c_str(), &end, 0);
    if (text->empty() || *end != '\0')
        throw TUsageError{"option --" + name + " needs a whole number, not \"" + *text + "\""};
    return value;
}

} // namespace kamdex::cli
