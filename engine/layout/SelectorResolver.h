#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace eng {

/// The handler a layout's menu item calls when tapped; `sender` is the item
/// (its tag is readable). Empty: no handler.
using MenuSelector = std::function<void(Object* sender)>;
/// The handler of a layout's button for the control events the document
/// names; `events` holds the event bits that fired.
using ControlSelector = std::function<void(Object* sender, unsigned events)>;

/// Implemented by a layout's root class and by owners passed to the reader:
/// turns the handler names of menu items and buttons into handlers.
/// Interface. Both default to "no handler".
class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;
    /// The handler named `name` on `target` (document root or owner), or an
    /// empty one: the item then has no handler (the reader logs it).
    virtual MenuSelector onResolveCCBCCMenuItemSelector(Object* target, const std::string& name);
    virtual ControlSelector onResolveCCBCCControlSelector(Object* target, const std::string& name);
};

/// The usual resolver body: when `target` is `self`, the member function
/// listed under `name`, bound to `self`; else an empty handler. The handler
/// holds `self` weakly and does nothing once it is gone.
///
///   return eng::selectorFor(this, target, name, {{"onClickOK", &AlertBoxLayer::onClickOK}});
template <class T>
MenuSelector selectorFor(T* self, Object* target, const std::string& name,
                         std::initializer_list<std::pair<const char*, void (T::*)(Object*)>> table)
{
    if (self == nullptr || target != static_cast<Object*>(self)) return {};
    for (const auto& [entry, fn] : table) {
        if (name == entry) {
            WeakRef<T> weak(self);
            return [weak, fn = fn](Object* sender) {
                if (T* alive = weak.get()) (alive->*fn)(sender);
            };
        }
    }
    return {};
}

}  // namespace eng
