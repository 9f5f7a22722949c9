#pragma once
#include "engine/core/Object.h"

namespace eng {

/// A link to a delegate interface that its holder does not own: it reads
/// null once the object behind the interface is destroyed, so a widget
/// that outlives the screen it reports to calls nothing. The implementer
/// must be a reference-counted object; any other implementer is not kept
/// (the link reads null). Plain value.
template <class Interface>
class WeakDelegate {
public:
    WeakDelegate() = default;
    WeakDelegate(Interface* delegate)  // NOLINT: implicit on purpose, like a plain pointer
        : object_(dynamic_cast<Object*>(delegate)), interface_(delegate)
    {
    }

    /// The delegate, or null when none was set or it is gone.
    Interface* get() const { return object_.get() != nullptr ? interface_ : nullptr; }
    Interface* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    WeakRef<Object> object_;
    Interface* interface_ = nullptr;
};

}  // namespace eng
