#pragma once
#include <json/value.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Checks layout documents against the format of LAYOUT_FORMAT.md: JSON
/// syntax (strict: no comments, no duplicate keys, nothing after the
/// document), then the schema (known classes and properties, value forms,
/// member, selector and sub-file rules, timelines and keyframes, nesting
/// limits). It does not look at the loader library or at other files. Plain
/// functions; no state.
class LayoutValidator {
public:
    /// At most this many errors are reported per document.
    static constexpr std::size_t kMaxErrors = 20;
    /// Deepest node nesting a document may have.
    static constexpr int kMaxDepth = 64;
    /// Most nodes one document may hold.
    static constexpr std::size_t kMaxNodes = 20000;

    /// The errors of a document given as bytes; empty when it is valid.
    /// Each error reads "<path>: <problem>", e.g.
    /// "root.children[1].properties.position: expected a position ...".
    static std::vector<std::string> check(std::string_view bytes);
    /// The same for an already parsed document.
    static std::vector<std::string> checkDocument(const Json::Value& document);
    /// Strict JSON parse; nullopt with `error` set when the bytes are not
    /// one JSON document.
    static std::optional<Json::Value> parse(std::string_view bytes, std::string& error);
};

}  // namespace eng
