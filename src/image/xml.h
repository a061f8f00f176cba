#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kamdex {

// A small XML tree of our own, enough for the per-document settings file: elements with
// attributes in their written order, text and children.
struct TXmlElement {
    TXmlElement() = default;
    explicit TXmlElement(std::string elementName) : name(std::move(elementName)) {}

    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<TXmlElement> children;

    std::optional<std::string> Attribute(const std::string& attributeName) const;
    void SetAttribute(const std::string& attributeName, const std::string& value);
};

// Writes the declaration, then the element tree: children on new lines indented by three blanks
// per level, "/>" for an element without children or text. Attribute values are quoted with ' and
// the characters ', &, < and > are written as entities so any value reads back unchanged.
std::string WriteXml(const TXmlElement& root, const std::string& encoding);

// Parses text written by WriteXml or by hand. Attribute names run up to "=", so every name the
// writer makes from a caption reads back; entities are decoded; line breaks in values are kept.
// Malformed input raises KamdexError with the reason, " near " and the text around the error.
TXmlElement ParseXml(const std::string& text);

} // namespace kamdex
