#pragma once
// Internal to engine/files: the one reader of the XML property-list format.
// It walks pugixml's document and hands every value to a builder, so the
// plain tree (PlistValue) and the engine objects (plist::) come straight
// from the same walk, with the same checks and the same error texts.
#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/files/Files.h"
#include "engine/files/PlistValue.h"

namespace eng {

/// The parts of the reader that do not depend on the builder.
namespace plistread {

/// How pugixml is asked to parse. Quick keeps whitespace-only text only
/// where it is an element's whole content, and shows comments and
/// processing instructions as nodes (so nothing that could have split a
/// text hides): a walk that finds every scalar's text as one run (or none)
/// reads exactly what Exact would, with a fifth fewer nodes. Exact keeps
/// all whitespace-only text and is the reader's reference; a quick walk that
/// meets anything else fails, and the document is read again exactly.
enum class Pass { Quick, Exact };

bool isBlank(const char* s);
bool decodeBase64(const std::string& text, std::string& bytes);
const char* kindName(PlistValue::Kind kind);
/// Parses `bytes` (copied by pugixml) and finds the value under <plist>;
/// nullopt with `error` set when that fails.
std::optional<pugi::xml_node> rootOf(pugi::xml_document& doc, std::string_view bytes, Pass pass, std::string& error);
/// The same over a buffer the document uses and changes in place.
std::optional<pugi::xml_node> rootOfInPlace(pugi::xml_document& doc, std::string& buffer, Pass pass,
                                            std::string& error);
/// The kind of value an element stands for (Scalar for every other name).
PlistValue::Kind kindOf(const pugi::xml_node& node);

}  // namespace plistread

/// Walks one value and what is under it, calling the builder:
///   Node scalar(std::string&& text);
///   Node array();                          void push(Node& array, Node item);
///   Node dict();                           void set(Node& dict, std::string&& key, Node item);
///   void finishDict(Node& dict);           (a dictionary is complete)
///   void startPass();                      (a walk of the whole document begins)
/// A dictionary may repeat a key; the builder keeps its first place and last
/// value. The first fault stops the walk and stays in `error`. Plain value,
/// one walk at a time; plistread::readBytes/readFile below run it over a
/// whole document, pass by pass.
template <class Builder>
class PlistReader {
public:
    using Node = typename Builder::Node;

    PlistReader(Builder& builder, plistread::Pass pass) : builder_(builder), pass_(pass) {}

    std::string error;

    bool value(const pugi::xml_node& node, int depth, Node& out) { return value(node, node.name(), depth, out); }

private:
    bool value(const pugi::xml_node& node, const char* name, int depth, Node& out)
    {
        switch (name[0]) {
            case 's':
                if (is(name, "string")) return text(node, out);
                break;
            case 'i':
                if (is(name, "integer")) return text(node, out);
                break;
            case 'r':
                if (is(name, "real")) return text(node, out);
                break;
            case 'd':
                if (is(name, "dict")) return dict(node, depth, out);
                if (is(name, "date")) return text(node, out);
                if (is(name, "data")) return data(node, out);
                break;
            case 'a':
                if (is(name, "array")) return array(node, depth, out);
                break;
            case 't':
                if (is(name, "true")) return boolean(node, "1", out);
                break;
            case 'f':
                if (is(name, "false")) return boolean(node, "0", out);
                break;
            default:
                break;
        }
        return fail("unknown element <" + std::string(name) + ">");
    }

    // pugixml's accessors are calls into the library: the walk asks each
    // node as little as it can (type() is node_null past the last sibling).
    // Element names are compared inline, terminator included.
    template <std::size_t N>
    static bool is(const char* name, const char (&want)[N])
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (name[i] != want[i]) return false;
        }
        return true;
    }

    // Nodes a walk passes over: the quick pass shows them, the exact one
    // drops them while parsing.
    static bool isMarkup(pugi::xml_node_type type) { return type == pugi::node_comment || type == pugi::node_pi; }

    // <string>, <integer>, <real> and <date>: the text as written.
    bool text(const pugi::xml_node& node, Node& out)
    {
        bool ok = false;
        std::string text = textOf(node, ok);
        if (!ok) return false;
        out = builder_.scalar(std::move(text));
        return true;
    }

    bool data(const pugi::xml_node& node, Node& out)
    {
        bool ok = false;
        const std::string text = textOf(node, ok);
        if (!ok) return false;
        std::string bytes;
        if (!plistread::decodeBase64(text, bytes)) return fail("<data> is not base64");
        out = builder_.scalar(std::move(bytes));
        return true;
    }

    bool boolean(const pugi::xml_node& node, const char* asText, Node& out)
    {
        if (!isEmpty(node)) return fail(std::string("<") + node.name() + "> with content");
        out = builder_.scalar(std::string(asText));
        return true;
    }

    bool fail(std::string why)
    {
        if (error.empty()) error = std::move(why);
        return false;
    }

    static bool isEmpty(const pugi::xml_node& node)
    {
        for (pugi::xml_node child = node.first_child();; child = child.next_sibling()) {
            const pugi::xml_node_type type = child.type();
            if (type == pugi::node_null) return true;
            if (isMarkup(type)) continue;
            if (type != pugi::node_pcdata || !plistread::isBlank(child.value())) return false;
        }
    }

    // The text of a scalar element; `ok` false on a fault. Returned by value
    // so that a cell's text is copied out of the document once.
    std::string textOf(const pugi::xml_node& node, bool& ok)
    {
        ok = true;
        pugi::xml_node child = node.first_child();
        pugi::xml_node_type type = child.type();
        // The usual cell: one run of text.
        if (type == pugi::node_pcdata) {
            pugi::xml_node next = child.next_sibling();
            if (next.type() == pugi::node_null) return std::string(child.value());
        } else if (type == pugi::node_null) {
            return std::string();
        }
        // Several runs, CDATA or markup: whitespace the quick pass dropped
        // may have sat between them.
        if (pass_ == plistread::Pass::Quick) {
            ok = fail("text to read exactly");
            return std::string();
        }
        std::string text;
        for (; type != pugi::node_null; child = child.next_sibling(), type = child.type()) {
            if (type == pugi::node_pcdata || type == pugi::node_cdata) {
                text.append(child.value());
            } else if (type == pugi::node_element) {
                ok = fail("element <" + std::string(child.name()) + "> inside <" + node.name() + ">");
                return std::string();
            }
        }
        return text;
    }

    // The faults of a container's own layout. They outrank any fault inside
    // its values, whatever their order in the file, so a failed walk asks
    // for them before it reports.
    std::optional<std::string> layoutFault(const pugi::xml_node& node, bool paired) const
    {
        std::size_t elements = 0;
        pugi::xml_node child;
        for (bool first = true;; first = false) {
            const Step step = nextElement(node, child, first);
            if (step == Step::End) break;
            if (step == Step::StrayText) return std::string("text directly inside <") + node.name() + ">";
            ++elements;
        }
        if (paired && elements % 2 != 0) return std::string("<dict> with a key and no value");
        return std::nullopt;
    }

    bool failedIn(const pugi::xml_node& node, bool paired)
    {
        if (std::optional<std::string> why = layoutFault(node, paired)) error = std::move(*why);
        return false;
    }

    enum class Step { Element, End, StrayText };

    // Moves `child` to the next element child of `node` (to the first one
    // when `first`), skipping blank text.
    static Step nextElement(const pugi::xml_node& node, pugi::xml_node& child, bool first)
    {
        for (child = first ? node.first_child() : child.next_sibling();; child = child.next_sibling()) {
            const pugi::xml_node_type type = child.type();
            if (type == pugi::node_element) return Step::Element;
            if (type == pugi::node_null) return Step::End;
            if (isMarkup(type)) continue;
            if (type == pugi::node_cdata || (type == pugi::node_pcdata && !plistread::isBlank(child.value()))) {
                return Step::StrayText;
            }
        }
    }

    bool array(const pugi::xml_node& node, int depth, Node& out)
    {
        if (depth >= PlistValue::kMaxDepth) return fail("nested too deeply");
        out = builder_.array();
        pugi::xml_node child;
        for (bool first = true;; first = false) {
            const Step step = nextElement(node, child, first);
            if (step == Step::End) return true;
            if (step == Step::StrayText) return failedIn(node, false);
            const char* name = child.name();
            if (is(name, "key")) {
                fail("<key> inside <array>");
                return failedIn(node, false);
            }
            Node item{};
            if (!value(child, name, depth + 1, item)) return failedIn(node, false);
            builder_.push(out, std::move(item));
        }
    }

    bool dict(const pugi::xml_node& node, int depth, Node& out)
    {
        if (depth >= PlistValue::kMaxDepth) return fail("nested too deeply");
        out = builder_.dict();
        pugi::xml_node keyNode;
        for (bool first = true;; first = false) {
            const Step keyStep = nextElement(node, keyNode, first);
            if (keyStep == Step::End) break;
            if (keyStep == Step::StrayText) return failedIn(node, true);
            pugi::xml_node valueNode = keyNode;
            // A missing value (an odd count) or stray text: the layout check
            // names the fault.
            if (nextElement(node, valueNode, false) != Step::Element) return failedIn(node, true);
            if (!is(keyNode.name(), "key")) {
                fail("<dict> entry without <key>");
                return failedIn(node, true);
            }
            const char* valueName = valueNode.name();
            if (is(valueName, "key")) {
                fail("<key> without a value");
                return failedIn(node, true);
            }
            bool ok = false;
            std::string key = textOf(keyNode, ok);
            if (!ok) return failedIn(node, true);
            Node item{};
            if (!value(valueNode, valueName, depth + 1, item)) return failedIn(node, true);
            builder_.set(out, std::move(key), std::move(item));
            keyNode = valueNode;
        }
        builder_.finishDict(out);
        return true;
    }

    Builder& builder_;
    const plistread::Pass pass_;
};

namespace plistread {

/// Parses and walks a whole document: `parse(doc, pass, error)` loads `doc`
/// for that pass and gives its root value (through rootOf or rootOfInPlace).
/// The quick pass first; when it fails, the exact pass, whose value or fault
/// stands. On success `out` holds the value and `kind` its kind; else
/// `error` says why.
template <class Builder, class Parse>
bool readDocument(Builder& builder, typename Builder::Node& out, PlistValue::Kind& kind, std::string& error,
                  Parse&& parse)
{
    for (Pass pass : {Pass::Quick, Pass::Exact}) {
        error.clear();
        pugi::xml_document doc;
        std::optional<pugi::xml_node> root = parse(doc, pass, error);
        if (!root) continue;
        builder.startPass();
        PlistReader<Builder> reader(builder, pass);
        typename Builder::Node value{};
        if (reader.value(*root, 0, value)) {
            out = std::move(value);
            kind = kindOf(*root);
            return true;
        }
        error = std::move(reader.error);
    }
    return false;
}

/// The same over bytes in memory.
template <class Builder>
bool readBytes(std::string_view bytes, Builder& builder, typename Builder::Node& out, PlistValue::Kind& kind,
               std::string& error)
{
    return readDocument(builder, out, kind, error, [&](pugi::xml_document& doc, Pass pass, std::string& why) {
        return rootOf(doc, bytes, pass, why);
    });
}

/// The same over the file `name` resolves to through the search paths,
/// parsed in place (an exact pass reads the file again). `missing` tells
/// a file that cannot be read.
template <class Builder>
bool readFile(const std::string& name, Builder& builder, typename Builder::Node& out, PlistValue::Kind& kind,
              std::string& error, bool& missing)
{
    // The document points into the buffer, which therefore outlives it.
    std::optional<std::string> buffer = Files::shared().readAll(name);
    missing = !buffer;
    if (missing) return false;
    return readDocument(builder, out, kind, error,
                        [&](pugi::xml_document& doc, Pass pass, std::string& why) -> std::optional<pugi::xml_node> {
                            if (pass == Pass::Exact) {
                                // The quick pass parsed the first copy in place.
                                buffer = Files::shared().readAll(name);
                                missing = !buffer;
                                if (missing) return std::nullopt;
                            }
                            return rootOfInPlace(doc, *buffer, pass, why);
                        });
}

}  // namespace plistread
}  // namespace eng
