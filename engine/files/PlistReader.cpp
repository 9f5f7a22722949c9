/*
 * Parses property-list bytes with pugixml and finds the element that holds the value, with helpers
 * for blank text, base64 and kinds. rootOf and rootOfInPlace differ in who owns the parsed bytes;
 * both end in rootAfter, which turns parse failures into messages and unwraps <plist>. The
 * returned node points into the caller's document and is valid only while that lives.
 */
#include "engine/files/PlistReader.h"

#include <sodium.h>

namespace eng::plistread {

namespace {

// Whitespace-only text is kept so that <string> </string> stays " ".
unsigned optionsFor(Pass pass)
{
    if (pass == Pass::Exact) return pugi::parse_default | pugi::parse_ws_pcdata;
    // Here blank text survives only as the sole child of its element, while comments and
    // processing instructions become nodes. The exact pass does the reverse: it keeps all blank
    // text and drops those two.
    return pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_comments | pugi::parse_pi;
}

std::optional<pugi::xml_node> rootAfter(const pugi::xml_document& doc, const pugi::xml_parse_result& parsed,
                                        std::string& error)
{
    if (!parsed) {
        error = std::string("not XML (") + parsed.description() + " at byte " + std::to_string(parsed.offset) + ")";
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        error = "no root element";
        return std::nullopt;
    }
    if (std::string_view(root.name()) == "plist") {
        pugi::xml_node only;
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
            const pugi::xml_node_type type = child.type();
            // Indentation between tags can arrive as text nodes, depending on the pass, and is no
            // value.
            if (type == pugi::node_pcdata && isBlank(child.value())) continue;
            if (type == pugi::node_comment || type == pugi::node_pi) continue;
            // Fails on a second element as well as on stray text beside the value.
            if (type != pugi::node_element || only) {
                error = "<plist> must hold exactly one value";
                return std::nullopt;
            }
            only = child;
        }
        if (!only) {
            error = "empty <plist>";
            return std::nullopt;
        }
        root = only;
    }
    return root;
}

}  // namespace

bool isBlank(const char* s)
{
    for (; *s != '\0'; ++s) {
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
    }
    return true;
}

bool decodeBase64(const std::string& text, std::string& bytes)
{
    // Four characters decode to three bytes, and the extra 3 covers an incomplete last group: 10
    // characters get 9 bytes of room.
    bytes.resize(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    int rc = sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                               " \t\r\n", &length, &end, sodium_base64_VARIANT_ORIGINAL);
    // Given an end pointer, the decoder can stop early at a foreign character and still return 0,
    // so the whole text must have been consumed.
    if (rc != 0 || end != text.data() + text.size()) return false;
    bytes.resize(length);
    return true;
}

const char* kindName(PlistValue::Kind kind)
{
    switch (kind) {
        case PlistValue::Kind::Scalar:
            return "a scalar";
        case PlistValue::Kind::Array:
            return "an array";
        case PlistValue::Kind::Dict:
            return "a dictionary";
    }
    return "?";
}

std::optional<pugi::xml_node> rootOf(pugi::xml_document& doc, std::string_view bytes, Pass pass, std::string& error)
{
    return rootAfter(doc, doc.load_buffer(bytes.data(), bytes.size(), optionsFor(pass), pugi::encoding_utf8), error);
}

// The parser writes into the buffer and its nodes point there, so the buffer must stay alive and
// unchanged as long as the document. rootOf lets the parser copy instead.
std::optional<pugi::xml_node> rootOfInPlace(pugi::xml_document& doc, std::string& buffer, Pass pass, std::string& error)
{
    return rootAfter(doc, doc.load_buffer_inplace(buffer.data(), buffer.size(), optionsFor(pass), pugi::encoding_utf8),
                     error);
}

// Any other element name counts as a scalar, unknown ones included.
PlistValue::Kind kindOf(const pugi::xml_node& node)
{
    const std::string_view name = node.name();
    if (name == "dict") return PlistValue::Kind::Dict;
    if (name == "array") return PlistValue::Kind::Array;
    return PlistValue::Kind::Scalar;
}

}  // namespace eng::plistread
