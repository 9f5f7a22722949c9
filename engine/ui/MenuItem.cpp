/*
 * Lets a button hold one callback, either a plain function or a method bound to a weakly held
 * object, and run it with the item itself as sender.
 */
#include "engine/ui/MenuItem.h"

namespace eng {

bool MenuItem::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

void MenuItem::setHandler(Object* target, MenuSelector selector)
{
    if (target == nullptr || selector == nullptr) {
        handler_ = nullptr;
        return;
    }
    WeakRef<Object> weak(target);
    handler_ = [weak, selector](Object* sender) {
        if (Object* t = weak.get()) (t->*selector)(sender);
    };
}

void MenuItem::activate()
{
    if (!enabled_ || !handler_) return;
    // The handler may remove this item (or its whole dialog) from the tree.
    Ref<MenuItem> keep(this);
    // Called through a copy, because the handler may call setHandler() on this item and so replace
    // the stored function while it runs.
    Handler handler = handler_;
    handler(this);
}

bool MenuItem::containsWorldPoint(Point world) const
{
    return Rect(Point(), contentSize()).contains(worldToLocal(world));
}

std::string MenuItem::describe() const
{
    std::string out = Node::describe();
    if (!enabled_) out += " disabled";
    if (selected_) out += " selected";
    return out;
}

}  // namespace eng
