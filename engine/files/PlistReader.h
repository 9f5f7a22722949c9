#pragma once
// Internal to engine/files: the one reader of the XML property-list format.
// It walks pugixml's document and hands every value to a builder, so the
// plain tree (PlistValue) and the engine objects (plist::) come straight
// from the same walk, with the same checks and the same error texts.
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/files/PlistValue.h"

namespace eng {

/// The parts of the reader that do not depend on the builder.
namespace plistread {

bool isBlank(const char* s);
bool decodeBase64(const std::string& text, std::string& bytes);
const char* kindName(PlistValue::Kind kind);
/// Parses `bytes` (copied by pugixml) and finds the value under <plist>;
/// nullopt with `error` set when that fails.
std::optional<pugi::xml_node> rootOf(pugi::xml_document& doc, std::string_view bytes, std::string& error);
/// The same over a buffer the document may use and change in place.
std::optional<pugi::xml_node> rootOfInPlace(pugi::xml_document& doc, std::string& buffer, std::string& error);
/// The kind of value an element stands for (Scalar for every other name).
PlistValue::Kind kindOf(const pugi::xml_node& node);

}  // namespace plistread

/// Walks one value and what is under it, calling the builder:
///   Node scalar(std::string text);
///   Node array();                          void push(Node& array, Node item);
///   Node dict();                           void set(Node& dict, std::string key, Node item);
///   void finishDict(Node& dict);           (a dictionary is complete)
/// A dictionary may repeat a key; the builder keeps its first place and last
/// value. The first fault stops the walk and stays in `error`. Plain value,
/// one walk at a time.
template <class Builder>
class PlistReader {
public:
    using Node = typename Builder::Node;

    explicit PlistReader(Builder& builder) : builder_(builder) {}

    std::string error;

    bool value(const pugi::xml_node& node, int depth, Node& out)
    {
        const std::string_view name = node.name();
        if (name == "dict") return dict(node, depth, out);
        if (name == "array") return array(node, depth, out);
        if (name == "true" || name == "false") {
            if (!isEmpty(node)) return fail(std::string("<") + node.name() + "> with content");
            out = builder_.scalar(name == "true" ? "1" : "0");
            return true;
        }
        if (name == "string" || name == "integer" || name == "real" || name == "date") {
            std::string text;
            if (!textOf(node, text)) return false;
            out = builder_.scalar(std::move(text));
            return true;
        }
        if (name == "data") {
            std::string text;
            if (!textOf(node, text)) return false;
            std::string bytes;
            if (!plistread::decodeBase64(text, bytes)) return fail("<data> is not base64");
            out = builder_.scalar(std::move(bytes));
            return true;
        }
        return fail("unknown element <" + std::string(name) + ">");
    }

private:
    bool fail(std::string why)
    {
        if (error.empty()) error = std::move(why);
        return false;
    }

    static bool isEmpty(const pugi::xml_node& node)
    {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata && plistread::isBlank(child.value())) continue;
            return false;
        }
        return true;
    }

    bool textOf(const pugi::xml_node& node, std::string& text)
    {
        pugi::xml_node child = node.first_child();
        // The usual cell: one run of text, copied once.
        if (child && child.type() == pugi::node_pcdata && !child.next_sibling()) {
            text = child.value();
            return true;
        }
        for (; child; child = child.next_sibling()) {
            const pugi::xml_node_type type = child.type();
            if (type == pugi::node_pcdata || type == pugi::node_cdata) {
                text.append(child.value());
            } else if (type == pugi::node_element) {
                return fail("element <" + std::string(child.name()) + "> inside <" + node.name() + ">");
            }
        }
        return true;
    }

    static bool isStrayText(const pugi::xml_node& child)
    {
        const pugi::xml_node_type type = child.type();
        return (type == pugi::node_pcdata && !plistread::isBlank(child.value())) || type == pugi::node_cdata;
    }

    // The faults of a container's own layout. They outrank any fault inside
    // its values, whatever their order in the file, so a failed walk asks
    // for them before it reports.
    std::optional<std::string> layoutFault(const pugi::xml_node& node, bool paired) const
    {
        std::size_t elements = 0;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                ++elements;
            } else if (isStrayText(child)) {
                return std::string("text directly inside <") + node.name() + ">";
            }
        }
        if (paired && elements % 2 != 0) return std::string("<dict> with a key and no value");
        return std::nullopt;
    }

    bool failedIn(const pugi::xml_node& node, bool paired)
    {
        if (std::optional<std::string> why = layoutFault(node, paired)) error = std::move(*why);
        return false;
    }

    // The next element child after `child` (or the first when `child` is
    // null); stray text on the way fails the walk.
    bool nextElement(const pugi::xml_node& node, pugi::xml_node& child)
    {
        for (child = child ? child.next_sibling() : node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) return true;
            if (isStrayText(child)) return false;
        }
        return true;
    }

    bool array(const pugi::xml_node& node, int depth, Node& out)
    {
        if (depth >= PlistValue::kMaxDepth) return fail("nested too deeply");
        out = builder_.array();
        pugi::xml_node child;
        for (;;) {
            if (!nextElement(node, child)) return failedIn(node, false);
            if (!child) return true;
            if (std::string_view(child.name()) == "key") {
                fail("<key> inside <array>");
                return failedIn(node, false);
            }
            Node item{};
            if (!value(child, depth + 1, item)) return failedIn(node, false);
            builder_.push(out, std::move(item));
        }
    }

    bool dict(const pugi::xml_node& node, int depth, Node& out)
    {
        if (depth >= PlistValue::kMaxDepth) return fail("nested too deeply");
        out = builder_.dict();
        pugi::xml_node keyNode;
        for (;;) {
            if (!nextElement(node, keyNode)) return failedIn(node, true);
            if (!keyNode) break;
            pugi::xml_node valueNode = keyNode;
            if (!nextElement(node, valueNode)) return failedIn(node, true);
            // An odd count: the layout check names it.
            if (!valueNode) return failedIn(node, true);
            if (std::string_view(keyNode.name()) != "key") {
                fail("<dict> entry without <key>");
                return failedIn(node, true);
            }
            if (std::string_view(valueNode.name()) == "key") {
                fail("<key> without a value");
                return failedIn(node, true);
            }
            std::string key;
            if (!textOf(keyNode, key)) return failedIn(node, true);
            Node item{};
            if (!value(valueNode, depth + 1, item)) return failedIn(node, true);
            builder_.set(out, std::move(key), std::move(item));
            keyNode = valueNode;
        }
        builder_.finishDict(out);
        return true;
    }

    Builder& builder_;
};

}  // namespace eng
