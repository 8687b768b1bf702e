#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace base {

/// One element of an XML document: its name, attributes in document order, child elements and
/// the text directly inside it (character data and CDATA joined). Comments and processing
/// instructions are dropped.
struct XmlNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlNode> children;
    std::string text;

    /// The first child of that name, or null.
    const XmlNode* Child(std::string_view childName) const;
    /// The attribute's value, or none.
    std::optional<std::string> Attribute(std::string_view attributeName) const;
};

/// The document's root element; none when the text is not well-formed XML or nests deeper than
/// maxDepth elements.
std::optional<XmlNode> ParseXml(std::string_view text, std::string* error = nullptr, int maxDepth = 64);

}  // namespace base
