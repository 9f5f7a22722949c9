#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace eng {

/// What happened to a button under a finger; a bit each, so a handler can
/// ask for several.
enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    DragInside = 1u << 1,
    DragOutside = 1u << 2,
    TouchUpInside = 1u << 3,
    TouchUpOutside = 1u << 4,
    TouchCancel = 1u << 5,
};
constexpr unsigned operator|(ControlEvent a, ControlEvent b)
{
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr unsigned operator|(unsigned a, ControlEvent b)
{
    return a | static_cast<unsigned>(b);
}

/// A member function of a target that handles button events.
using ControlSelector = void (Object::*)(Object* sender, ControlEvent event);

/// A control button: a background node (a nine-slice or a sprite) and an
/// optional title label on it; its content size is the background's. While
/// running and enabled it is a targeted handler that swallows what it
/// claims (priority −128 unless set otherwise); a touch begins on it only
/// when it and its ancestors are visible and the touch lies in its own
/// space (0, 0, width, height). It is highlighted while a claimed finger is
/// inside, and reports touch down, drag inside or outside, touch up inside
/// or outside and cancel to the handlers registered for them, in the order
/// they were registered. Anchored at its centre. Reference-counted; owned
/// by its parent.
class Button : public Layer {
public:
    static constexpr int kDefaultPriority = -128;
    using Handler = std::function<void(Object* sender, ControlEvent event)>;

    /// Without background (size 0 until one is given).
    static Button* create() { return make<Button>(nullptr, nullptr); }
    static Button* create(Node* background) { return make<Button>(background, nullptr); }
    /// `title` is placed at the centre of the background.
    static Button* create(Node* background, Node* title) { return make<Button>(background, title); }
    bool init(Node* background, Node* title);

    Node* background() const { return background_; }
    /// Replaces the background; the size follows.
    void setBackground(Node* background);
    Node* title() const { return title_; }
    void setTitle(Node* title);

    /// `handler` for every event in `events` (ControlEvent bits).
    void onEvents(Handler handler, unsigned events);
    /// `selector` on `target` (not retained; skipped once it is gone).
    void onEvents(Object* target, ControlSelector selector, unsigned events);
    template <class T>
    void onEvents(T* target, void (T::*selector)(Object*, ControlEvent), unsigned events)
    {
        onEvents(static_cast<Object*>(target), static_cast<ControlSelector>(selector), events);
    }
    void onEvents(Handler handler, ControlEvent event) { onEvents(std::move(handler), static_cast<unsigned>(event)); }
    /// Forgets every handler.
    void clearHandlers() { handlers_.clear(); }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    void onExit() override;
    std::string describe() const override;

private:
    bool isShownWithAncestors() const;
    bool containsWorldPoint(Point world) const;
    void send(ControlEvent event);
    void place(Node* child);

    struct Entry {
        Handler handler;
        unsigned events = 0;
    };
    std::vector<Entry> handlers_;
    Node* background_ = nullptr;  // child
    Node* title_ = nullptr;       // child
    bool enabled_ = true;
    bool tracking_ = false;
    bool highlighted_ = false;
};

}  // namespace eng
