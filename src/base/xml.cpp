#include "base/xml.h"

#include <pugixml.hpp>

namespace base {
namespace {

bool Convert(const pugi::xml_node& source, XmlNode& target, int depthLeft) {
    if (depthLeft <= 0) return false;
    target.name = source.name();
    for (const auto& attribute : source.attributes()) target.attributes.emplace_back(attribute.name(), attribute.value());
    for (const auto& child : source.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            target.text += child.value();
        } else if (child.type() == pugi::node_element) {
            target.children.emplace_back();
            if (!Convert(child, target.children.back(), depthLeft - 1)) return false;
        }
    }
    return true;
}

}  // namespace

const XmlNode* XmlNode::Child(std::string_view childName) const {
    for (const auto& child : children) {
        if (child.name == childName) return &child;
    }
    return nullptr;
}

std::optional<std::string> XmlNode::Attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes) {
        if (key == attributeName) return value;
    }
    return std::nullopt;
}

std::optional<XmlNode> ParseXml(std::string_view text, std::string* error, int maxDepth) {
    pugi::xml_document document;
    const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        if (error) *error = result.description();
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        if (error) *error = "no root element";
        return std::nullopt;
    }
    XmlNode node;
    if (!Convert(root, node, maxDepth)) {
        if (error) *error = "elements nest too deeply";
        return std::nullopt;
    }
    return node;
}

}  // namespace base
