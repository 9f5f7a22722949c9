#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"

namespace eng {

/// Implemented by a layout's root class and by owners passed to the reader:
/// turns the handler names of menu items and buttons into member functions
/// of the target. The reader gives the item the handler with the target
/// (not retained; the call is skipped once the target is gone). Interface;
/// both default to "no handler".
class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;
    /// The handler named `name` on `target` (document root or owner), or
    /// null: the item then has no handler (the reader logs it).
    virtual MenuSelector onResolveCCBCCMenuItemSelector(Object* target, const std::string& name);
    virtual ControlSelector onResolveCCBCCControlSelector(Object* target, const std::string& name);
};

/// The usual resolver body: when `target` is `self`, the member function
/// listed under `name`; else null.
///
///   return eng::selectorFor(this, target, name, {{"onClickOK", &AlertBoxLayer::onClickOK}});
template <class T>
MenuSelector selectorFor(T* self, Object* target, const std::string& name,
                         std::initializer_list<std::pair<const char*, void (T::*)(Object*)>> table)
{
    if (self == nullptr || target != static_cast<Object*>(self)) return nullptr;
    for (const auto& [entry, fn] : table) {
        if (name == entry) return static_cast<MenuSelector>(fn);
    }
    return nullptr;
}

}  // namespace eng
