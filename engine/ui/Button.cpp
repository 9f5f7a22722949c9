/*
 * Turns one claimed touch into a series of control events for registered handlers. ccTouchBegan()
 * claims the finger and sets tracking_; the later callbacks do nothing without it, and the end, a
 * cancel or leaving the stage clears it. Events go out through send(), which filters handlers by
 * their event bits. Background and title are children centred on the button, whose size comes from
 * the background.
 */
#include "engine/ui/Button.h"

#include "engine/input/Touch.h"

namespace eng {

bool Button::init(Node* background, Node* title)
{
    if (!Layer::init()) return false;
    setIgnoreAnchorForPosition(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Size());
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setBackground(background);
    setTitle(title);
    return true;
}

// Centres the child using the button's current content size, so that size must be set before the
// call. A child that still has a parent is detached first, so that it can be added here.
void Button::place(Node* child)
{
    if (child->parent() != nullptr) child->detach(false);
    child->setAnchorPoint(Point(0.5f, 0.5f));
    child->setIgnoreAnchorForPosition(false);
    Size size = contentSize();
    child->setPosition(size.width / 2, size.height / 2);
}

void Button::setBackground(Node* background)
{
    if (background_ != nullptr) remove(background_);
    background_ = background;
    if (background == nullptr) return;
    setContentSize(background->contentSize());
    place(background);
    add(background, -1);
    // The title was centred for the old size. Going from 100x40 to 200x60 moves it from (50, 20)
    // to (100, 30).
    if (title_ != nullptr) title_->setPosition(contentSize().width / 2, contentSize().height / 2);
}

void Button::setTitle(Node* title)
{
    if (title_ != nullptr) remove(title_);
    title_ = title;
    if (title == nullptr) return;
    place(title);
    add(title, 1);
}

void Button::onEvents(Handler handler, unsigned events)
{
    // An empty handler is dropped here, because calling an empty std::function in send() would
    // throw.
    if (handler && events != 0) handlers_.push_back(Entry{std::move(handler), events});
}

void Button::onEvents(Object* target, ControlSelector selector, unsigned events)
{
    if (target == nullptr || selector == nullptr) return;
    WeakRef<Object> weak(target);
    onEvents(
        [weak, selector](Object* sender, ControlEvent event) {
            if (Object* t = weak.get()) (t->*selector)(sender, event);
        },
        events);
}

bool Button::isShownWithAncestors() const
{
    for (const Node* n = this; n != nullptr; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool Button::containsWorldPoint(Point world) const
{
    // The point is converted to the button's own space, so the test is against a plain rectangle
    // from (0, 0).
    return Rect(Point(), contentSize()).contains(worldToLocal(world));
}

void Button::send(ControlEvent event)
{
    // A handler may remove the button, or add handlers to it.
    Ref<Button> keep(this);
    // Iterating over a copy keeps the loop valid when a handler changes the list. Handlers added
    // meanwhile first run at the next event, and cleared ones still get this one.
    std::vector<Entry> handlers = handlers_;
    for (const Entry& e : handlers) {
        // A mask of TouchDown | TouchUpInside is 1 | 8 = 9; DragInside is 2, and 9 & 2 is 0, so
        // that handler is skipped.
        if ((e.events & static_cast<unsigned>(event)) != 0) e.handler(this, event);
    }
}

bool Button::ccTouchBegan(Touch* touch)
{
    // While one finger is tracked, a second one is refused.
    if (tracking_ || !enabled_ || !isShownWithAncestors() || !containsWorldPoint(touch->location())) return false;
    tracking_ = true;
    highlighted_ = true;
    send(ControlEvent::TouchDown);
    return true;
}

void Button::ccTouchMoved(Touch* touch)
{
    if (!tracking_) return;
    highlighted_ = containsWorldPoint(touch->location());
    send(highlighted_ ? ControlEvent::DragInside : ControlEvent::DragOutside);
}

void Button::ccTouchEnded(Touch* touch)
{
    if (!tracking_) return;
    // The state is reset before sending, so handlers already see the button as released.
    tracking_ = false;
    highlighted_ = false;
    // A button disabled during the touch reports TouchUpOutside even when the finger is lifted
    // inside.
    send(containsWorldPoint(touch->location()) && enabled_ ? ControlEvent::TouchUpInside
                                                           : ControlEvent::TouchUpOutside);
}

void Button::ccTouchCancelled(Touch* /*touch*/)
{
    if (!tracking_) return;
    tracking_ = false;
    highlighted_ = false;
    send(ControlEvent::TouchCancel);
}

// Drops a touch in progress without an event. If tracking_ stayed set, ccTouchBegan() would refuse
// each touch after the button is shown again.
void Button::onExit()
{
    tracking_ = false;
    highlighted_ = false;
    Layer::onExit();
}

std::string Button::describe() const
{
    std::string out = Layer::describe();
    if (!enabled_) out += " disabled";
    if (highlighted_) out += " highlighted";
    return out;
}

}  // namespace eng
