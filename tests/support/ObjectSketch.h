#pragma once
// A compact rendering of an engine object tree for comparisons in tests.
// Header-only.
#include <string>

#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"

namespace eng::test {

/// Text as "bytes", List as [..], Map as {key:value,..} in its iteration
/// order (string keys); "null" for none and "?" for anything else.
inline std::string describe(const eng::Object* o)
{
    if (auto* t = dynamic_cast<const eng::Text*>(o)) return "\"" + t->str() + "\"";
    if (auto* l = dynamic_cast<const eng::List*>(o)) {
        std::string s = "[";
        for (eng::Object* item : *l) s += (s.size() > 1 ? "," : "") + describe(item);
        return s + "]";
    }
    if (auto* m = dynamic_cast<const eng::Map*>(o)) {
        std::string s = "{";
        for (const auto& e : *m) s += (s.size() > 1 ? "," : "") + e.key.name + ":" + describe(e.value);
        return s + "}";
    }
    return o == nullptr ? "null" : "?";
}

}  // namespace eng::test
