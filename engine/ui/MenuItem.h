#pragma once
#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Node.h"

namespace eng {

/// A member function of a target that handles a menu item: it receives the
/// item (the sender), whose tag tells which button it was.
using MenuSelector = void (Object::*)(Object* sender);

/// A button of a menu: enabled or not, selected while a finger is on it,
/// and activated (its handler called with the item) when the finger lifts
/// over it. Its anchor defaults to the centre; the menu hit-tests it in its
/// own space (0, 0, width, height). Reference-counted; owned by its menu.
class MenuItem : public Node {
public:
    using Handler = std::function<void(Object* sender)>;

    static MenuItem* create() { return make<MenuItem>(); }
    bool init();

    /// The handler, replacing any earlier one.
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    /// `selector` on `target`; the target is not retained and the call is
    /// skipped once it is gone.
    void setHandler(Object* target, MenuSelector selector);
    template <class T>
    void setHandler(T* target, void (T::*selector)(Object*))
    {
        setHandler(static_cast<Object*>(target), static_cast<MenuSelector>(selector));
    }
    bool hasHandler() const { return static_cast<bool>(handler_); }

    /// Calls the handler with this item when enabled.
    virtual void activate();
    virtual void select() { selected_ = true; }
    virtual void unselect() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    /// True when the world point lies in (0, 0, width, height) of this item.
    bool containsWorldPoint(Point world) const;

    std::string describe() const override;

private:
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace eng
