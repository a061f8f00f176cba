/*
 * Reads and writes the small XML tree that the settings file stores: elements with a name, ordered
 * attributes, text and children. WriteXml emits a declaration naming the given encoding, then the
 * tree with one child per line, CRLF breaks, indentation and single-quoted values; it does not
 * convert the text to that encoding. ParseXml runs a recursive-descent parser that skips a
 * declaration, comments and processing instructions and returns the first element as root. Syntax
 * errors it finds throw KamdexError with a message built from the XML texts.
 */
#include "image/xml.h"

#include "base/error.h"
#include "image/texts.h"

#include <algorithm>

namespace kamdex {

// Returns the value of the first attribute with the name, or nullopt; later duplicates are never
// reached.
std::optional<std::string> TXmlElement::Attribute(const std::string& attributeName) const
{
    for (const auto& [name, value] : attributes)
        if (name == attributeName)
            return value;
    return std::nullopt;
}

// Overwrites the first attribute of that name in place, keeping attribute order, and appends only
// when none matches.
void TXmlElement::SetAttribute(const std::string& attributeName, const std::string& value)
{
    for (auto& [name, old] : attributes)
        if (name == attributeName) {
            old = value;
            return;
        }
    attributes.emplace_back(attributeName, value);
}

namespace {

constexpr std::string_view kLineBreak = "\r\n";
// Spaces per nesting level: a child of the root starts 3 spaces in, a grandchild 6.
constexpr int kIndent = 3;
constexpr int kMaxDepth = 100;

struct Entity {
    char character;
    std::string_view name;
};
constexpr Entity kEntities[] = {
    {'&', "&amp;"}, {'\'', "&apos;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"},
};

// Values are written between single quotes, so a double quote is left as it is while &, ', < and >
// become entities.
std::string EscapeAttribute(const std::string& value)
{
    std::string out;
    for (const char c : value) {
        bool escaped = false;
        for (const auto& e : kEntities)
            if (c == e.character && c != '"') {
                out += e.name;
                escaped = true;
            }
        if (!escaped)
            out.push_back(c);
    }
    return out;
}

// Decodes only the five named entities; anything else after '&', such as a numeric reference, is
// copied unchanged. The index jumps past a decoded entity, so "&amp;lt;" yields "&lt;" rather than
// "<".
std::string Unescape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        bool decoded = false;
        if (text[i] == '&')
            for (const auto& e : kEntities)
                if (text.substr(i, e.name.size()) == e.name) {
                    out.push_back(e.character);
                    i += e.name.size() - 1;
                    decoded = true;
                    break;
                }
        if (!decoded)
            out.push_back(text[i]);
    }
    return out;
}

// Appends one element at the given level. The caller writes the indentation before the opening
// tag; this function writes the indentation before the closing tag only when there are children.
void WriteElement(const TXmlElement& e, int level, std::string& out)
{
    out += "<" + e.name;
    for (const auto& [name, value] : e.attributes)
        out += " " + name + "='" + EscapeAttribute(value) + "'";
    if (e.children.empty() && e.text.empty()) {
        out += "/>";
        return;
    }
    out += ">";
    if (!e.text.empty()) {
        // Text holding '<' or '>' is wrapped in a CDATA section; other text is written as it
        // stands.
        const bool markup = e.text.find_first_of("<>") != std::string::npos;
        out += markup ? "<![CDATA[" + e.text + "]]>" : e.text;
    }
    for (const auto& child : e.children) {
        out += kLineBreak;
        out += std::string(static_cast<size_t>(kIndent * (level + 1)), ' ');
        WriteElement(child, level + 1, out);
    }
    if (!e.children.empty()) {
        out += kLineBreak;
        out += std::string(static_cast<size_t>(kIndent * level), ' ');
    }
    out += "</" + e.name + ">";
}

// Parses by advancing pos_ through a referenced string, which must outlive the parser; each step
// consumes input from pos_ onward.
class TParser {
public:
    explicit TParser(const std::string& text) : s_(text) {}

    TXmlElement Document()
    {
        SkipBlanks();
        if (Starts("<?xml")) {
            const size_t end = s_.find("?>", pos_);
            if (end == std::string::npos)
                Fail(kXmlMissingDeclarationEnd);
            pos_ = end + 2;
        }
        SkipMisc();
        // Only the first element is parsed; whatever follows it is not examined.
        return Element(0);
    }

private:
    [[noreturn]] void Fail(std::string_view reason) const
    {
        const size_t from = pos_ > 20 ? pos_ - 20 : 0;
        const size_t to = std::min(s_.size(), pos_ + 20);
        throw KamdexError(std::string(reason) + std::string(kXmlNear) + s_.substr(from, to - from));
    }

    bool Starts(std::string_view prefix) const { return s_.compare(pos_, prefix.size(), prefix) == 0; }
    bool AtEnd() const { return pos_ >= s_.size(); }
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    void SkipBlanks()
    {
        while (!AtEnd() && IsBlank(s_[pos_]))
            ++pos_;
    }

    // Blanks, comments and processing instructions between elements.
    void SkipMisc()
    {
        for (;;) {
            SkipBlanks();
            if (Starts("<!--")) {
                const size_t end = s_.find("-->", pos_);
                if (end == std::string::npos)
                    Fail(kXmlMissingGreater);
                pos_ = end + 3;
            } else if (Starts("<?")) {
                const size_t end = s_.find("?>", pos_);
                if (end == std::string::npos)
                    Fail(kXmlMissingGreater);
                pos_ = end + 2;
            } else {
                return;
            }
        }
    }

    std::string Name()
    {
        const size_t start = pos_;
        // A name runs up to a blank, '/', '>' or '<', so "a/>" yields "a". It does not stop at
        // '=', so it is used for tag names only.
        while (!AtEnd() && !IsBlank(s_[pos_]) && s_[pos_] != '/' && s_[pos_] != '>' && s_[pos_] != '<')
            ++pos_;
        return s_.substr(start, pos_ - start);
    }

    TXmlElement Element(int depth)
    {
        // The root enters at depth 0 and each child at one more, so 101 levels pass and the 102nd
        // throws.
        if (depth > kMaxDepth)
            Fail(kXmlTooDeep);
        if (AtEnd() || s_[pos_] != '<')
            Fail(kXmlMissingLess);
        ++pos_;
        TXmlElement e;
        e.name = Name();
        if (e.name.empty())
            Fail(kXmlMissingLess);
        Attributes(e);
        if (Starts("/>")) {
            pos_ += 2;
            return e;
        }
        if (AtEnd() || s_[pos_] != '>')
            Fail(kXmlMissingGreater);
        ++pos_;
        Content(e, depth);
        return e;
    }

    void Attributes(TXmlElement& e)
    {
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                Fail(kXmlMissingGreater);
            if (s_[pos_] == '>' || Starts("/>"))
                return;
            // The name is the trimmed text before the next '='. A '>' before that '=' means the
            // tag ended with a bare word, which fails.
            const size_t eq = s_.find('=', pos_);
            const size_t close = s_.find('>', pos_);
            if (eq == std::string::npos || (close != std::string::npos && close < eq))
                Fail(kXmlMissingEquals);
            std::string name(Trim(s_.substr(pos_, eq - pos_)));
            pos_ = eq + 1;
            SkipBlanks();
            if (AtEnd() || (s_[pos_] != '\'' && s_[pos_] != '"'))
                Fail(kXmlMissingValueDelimiter);
            const char quote = s_[pos_++];
            const size_t end = ClosingQuote(quote);
            if (end == std::string::npos)
                Fail(kXmlMissingValueDelimiter);
            e.attributes.emplace_back(std::move(name), Unescape(std::string_view(s_).substr(pos_, end - pos_)));
            pos_ = end + 1;
        }
    }

    // Files of older versions wrote apostrophes in values unescaped ('Tom's press'): a quote
    // that is followed by more value text does not end the value.
    size_t ClosingQuote(char quote) const
    {
        const size_t first = s_.find(quote, pos_);
        // In 'Tom's press'/> the quote after Tom is followed by 's' and is skipped, while the one
        // after press is followed by '/' and ends the value. If no quote qualifies, the first one
        // found is used.
        for (size_t at = first; at != std::string::npos; at = s_.find(quote, at + 1)) {
            const size_t next = at + 1;
            if (next >= s_.size() || IsBlank(s_[next]) || s_[next] == '/' || s_[next] == '>')
                return at;
        }
        return first;
    }

    static std::string Trim(const std::string& text)
    {
        size_t a = 0, b = text.size();
        while (a < b && IsBlank(text[a]))
            ++a;
        while (b > a && IsBlank(text[b - 1]))
            --b;
        return text.substr(a, b - a);
    }

    void Content(TXmlElement& e, int depth)
    {
        for (;;) {
            if (AtEnd())
                Fail(std::string(kXmlExpectedClosing) + e.name + std::string(kXmlWhenParsingAttributes));
            // The 9 skipped characters are the "<![CDATA[" opener; the section's content is taken
            // raw, without unescaping.
            if (Starts("<![CDATA[")) {
                const size_t end = s_.find("]]>", pos_);
                if (end == std::string::npos)
                    Fail(kXmlMissingGreater);
                e.text += s_.substr(pos_ + 9, end - pos_ - 9);
                pos_ = end + 3;
            } else if (Starts("<!--") || Starts("<?")) {
                // SkipMisc also consumes the blanks after the comment or instruction, so they
                // never reach the text.
                SkipMisc();
            } else if (Starts("</")) {
                pos_ += 2;
                const std::string name = Name();
                SkipBlanks();
                // The closing name must match the element's exactly; the text collected from all
                // runs between children is trimmed only now.
                if (name != e.name || AtEnd() || s_[pos_] != '>')
                    Fail(std::string(kXmlExpectedClosing) + e.name + std::string(kXmlWhenParsingAttributes));
                ++pos_;
                e.text = Trim(e.text);
                return;
            } else if (s_[pos_] == '<') {
                e.children.push_back(Element(depth + 1));
            } else {
                // Plain text runs to the next '<' or the end of input; the loop then fails at the
                // end if no closing tag follows.
                const size_t next = s_.find('<', pos_);
                const size_t end = next == std::string::npos ? s_.size() : next;
                e.text += Unescape(std::string_view(s_).substr(pos_, end - pos_));
                pos_ = end;
            }
        }
    }

    const std::string& s_;
    size_t pos_ = 0;
};

} // namespace

std::string WriteXml(const TXmlElement& root, const std::string& encoding)
{
    std::string out = "<?xml version='1.0' encoding='" + encoding + "' ?>";
    out += kLineBreak;
    WriteElement(root, 0, out);
    out += kLineBreak;
    return out;
}

TXmlElement ParseXml(const std::string& text)
{
    return TParser(text).Document();
}

} // namespace kamdex
