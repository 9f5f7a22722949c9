#pragma once
// The property-list reader's two passes side by side, for tests and the fuzz
// target: the reader's own way (quick, then exact when the quick pass
// fails) must always give what the exact pass alone gives. Header-only; it
// reaches into engine/files' internal reader.
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/PlistReader.h"

namespace eng::test {

/// Renders a walk as text: "text" for a scalar, [a,b] for an array and
/// {key:value,...} for a dictionary (a repeated key shows twice; both ways
/// of reading see the same).
struct PlistSketch {
    using Node = std::string;
    Node scalar(std::string&& text) { return "\"" + text + "\""; }
    Node array() { return "[]"; }
    Node dict() { return "{}"; }
    void push(Node& array, Node item) { addInside(array, item); }
    void set(Node& dict, std::string&& key, Node item) { addInside(dict, key + ":" + item); }
    void finishDict(Node&) {}
    void startPass() {}

private:
    static void addInside(Node& container, const std::string& item)
    {
        container.insert(container.size() - 1, (container.size() > 2 ? "," : "") + item);
    }
};

/// What reading `bytes` gives: the rendering, or "error: " and the reason.
inline std::string sketchOf(std::string_view bytes, bool exactOnly)
{
    PlistSketch sketch;
    std::string out;
    PlistValue::Kind kind = PlistValue::Kind::Scalar;
    std::string error;
    bool read = false;
    if (exactOnly) {
        read = plistread::readDocument(
            sketch, out, kind, error,
            [&](pugi::xml_document& doc, plistread::Pass pass, std::string& why) -> std::optional<pugi::xml_node> {
                if (pass == plistread::Pass::Quick) return std::nullopt;
                return plistread::rootOf(doc, bytes, pass, why);
            });
    } else {
        read = plistread::readBytes(bytes, sketch, out, kind, error);
    }
    return read ? out : "error: " + error;
}

/// Whether the quick pass alone reads `bytes` (the exact one is not needed).
inline bool quickPassReads(std::string_view bytes)
{
    PlistSketch sketch;
    std::string out;
    PlistValue::Kind kind = PlistValue::Kind::Scalar;
    std::string error;
    bool exactTried = false;
    const bool read = plistread::readDocument(
        sketch, out, kind, error,
        [&](pugi::xml_document& doc, plistread::Pass pass, std::string& why) -> std::optional<pugi::xml_node> {
            if (pass == plistread::Pass::Exact) {
                exactTried = true;
                return std::nullopt;
            }
            return plistread::rootOf(doc, bytes, pass, why);
        });
    return read && !exactTried;
}

}  // namespace eng::test
