/*
 * Demangles a runtime type name and strips its enclosing scopes, falling back to the raw name when
 * demangling fails.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace eng {

std::string typeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must go back through free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    if (status != 0 || !demangled) return type.name();
    const std::string name = demangled.get();
    // Keep what follows the last "::" outside brackets: "eng::MoveTo",
    // "(anonymous namespace)::Probe" and "f()::Local" lose their scopes.
    std::size_t start = 0;
    // Skips separators inside brackets: "eng::Box<eng::Foo>" becomes "Box<eng::Foo>", not "Foo>".
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && c == ':' && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

}  // namespace eng
