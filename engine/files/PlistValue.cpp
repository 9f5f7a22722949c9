#include "engine/files/PlistValue.h"

#include <pugixml.hpp>
#include <sodium.h>

#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/files/FileSystem.h"

namespace eng {

namespace {

bool isBlank(const char* s)
{
    for (; *s != '\0'; ++s) {
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
    }
    return true;
}

}  // namespace

class PlistReader {
public:
    std::string error;

    bool value(const pugi::xml_node& node, int depth, PlistValue& out)
    {
        std::string_view name = node.name();
        if (name == "dict") return dict(node, depth, out);
        if (name == "array") return array(node, depth, out);
        if (name == "true" || name == "false") {
            if (!isEmpty(node)) return fail(std::string("<") + node.name() + "> with content");
            out = PlistValue::scalar(name == "true" ? "1" : "0");
            return true;
        }
        if (name == "string" || name == "integer" || name == "real" || name == "date") {
            std::string text;
            if (!textOf(node, text)) return false;
            out = PlistValue::scalar(std::move(text));
            return true;
        }
        if (name == "data") {
            std::string text;
            if (!textOf(node, text)) return false;
            std::string bytes;
            if (!decodeBase64(text, bytes)) return fail("<data> is not base64");
            out = PlistValue::scalar(std::move(bytes));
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
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata && isBlank(child.value())) continue;
            return false;
        }
        return true;
    }

    bool textOf(const pugi::xml_node& node, std::string& text)
    {
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                text.append(child.value());
            } else if (child.type() == pugi::node_element) {
                return fail("element <" + std::string(child.name()) + "> inside <" + node.name() + ">");
            }
        }
        return true;
    }

    // Element children of a container; stray text there is malformed.
    bool elements(const pugi::xml_node& node, std::vector<pugi::xml_node>& out)
    {
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) {
                out.push_back(child);
            } else if ((child.type() == pugi::node_pcdata && !isBlank(child.value())) ||
                       child.type() == pugi::node_cdata) {
                return fail(std::string("text directly inside <") + node.name() + ">");
            }
        }
        return true;
    }

    bool array(const pugi::xml_node& node, int depth, PlistValue& out)
    {
        if (depth >= PlistValue::kMaxDepth) return fail("nested too deeply");
        std::vector<pugi::xml_node> children;
        if (!elements(node, children)) return false;
        out = PlistValue::array();
        for (const pugi::xml_node& child : children) {
            PlistValue item;
            if (std::string_view(child.name()) == "key") return fail("<key> inside <array>");
            if (!value(child, depth + 1, item)) return false;
            out.push(std::move(item));
        }
        return true;
    }

    bool dict(const pugi::xml_node& node, int depth, PlistValue& out)
    {
        if (depth >= PlistValue::kMaxDepth) return fail("nested too deeply");
        std::vector<pugi::xml_node> children;
        if (!elements(node, children)) return false;
        if (children.size() % 2 != 0) return fail("<dict> with a key and no value");
        out = PlistValue::dict();
        std::unordered_map<std::string, std::size_t> index;
        for (std::size_t i = 0; i < children.size(); i += 2) {
            if (std::string_view(children[i].name()) != "key") return fail("<dict> entry without <key>");
            if (std::string_view(children[i + 1].name()) == "key") return fail("<key> without a value");
            std::string key;
            if (!textOf(children[i], key)) return false;
            PlistValue item;
            if (!value(children[i + 1], depth + 1, item)) return false;
            auto known = index.find(key);
            if (known != index.end()) {
                out.entries_[known->second].second = std::move(item);
            } else {
                index.emplace(key, out.entries_.size());
                out.entries_.emplace_back(std::move(key), std::move(item));
            }
        }
        return true;
    }

    static bool decodeBase64(const std::string& text, std::string& bytes)
    {
        bytes.resize(text.size() / 4 * 3 + 3);
        std::size_t length = 0;
        const char* end = nullptr;
        int rc = sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                                   text.size(), " \t\r\n", &length, &end, sodium_base64_VARIANT_ORIGINAL);
        if (rc != 0 || end != text.data() + text.size()) return false;
        bytes.resize(length);
        return true;
    }
};

PlistValue PlistValue::scalar(std::string text)
{
    PlistValue v;
    v.text_ = std::move(text);
    return v;
}

PlistValue PlistValue::array()
{
    PlistValue v;
    v.kind_ = Kind::Array;
    return v;
}

PlistValue PlistValue::dict()
{
    PlistValue v;
    v.kind_ = Kind::Dict;
    return v;
}

const PlistValue* PlistValue::find(std::string_view key) const
{
    for (const auto& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

void PlistValue::set(std::string key, PlistValue value)
{
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

std::optional<PlistValue> PlistValue::parse(std::string_view bytes, std::string* error)
{
    auto failWith = [&](std::string why) -> std::optional<PlistValue> {
        if (error != nullptr) *error = std::move(why);
        return std::nullopt;
    };
    pugi::xml_document doc;
    // Whitespace-only text is kept so that <string> </string> stays " ".
    pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!parsed) {
        return failWith(std::string("not XML (") + parsed.description() + " at byte " +
                        std::to_string(parsed.offset) + ")");
    }
    pugi::xml_node root = doc.document_element();
    if (!root) return failWith("no root element");
    if (std::string_view(root.name()) == "plist") {
        pugi::xml_node only;
        for (pugi::xml_node child : root.children()) {
            if (child.type() == pugi::node_pcdata && isBlank(child.value())) continue;
            if (child.type() != pugi::node_element || only) return failWith("<plist> must hold exactly one value");
            only = child;
        }
        if (!only) return failWith("empty <plist>");
        root = only;
    }
    PlistReader reader;
    PlistValue value;
    if (!reader.value(root, 0, value)) return failWith(reader.error);
    return value;
}

std::optional<PlistValue> PlistValue::readFile(const std::string& name)
{
    std::optional<std::string> bytes = Files::shared().readAll(name);
    if (!bytes) {
        log("plist: %s: no such file", name.c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<PlistValue> value = parse(*bytes, &error);
    if (!value) log("plist: %s: %s", name.c_str(), error.c_str());
    return value;
}

}  // namespace eng
