/*
 * Scrolls a container node inside a view by moving its position, which is the offset itself. The
 * touch handlers drag it, and a release hands over to a per-frame timer that either glides or
 * animates towards a target. Drags, glides and animations all go through moveTo(), which calls the
 * subclass hook and then the delegate. A new touch or setOffset() first calls stopScrolling(), so
 * that one motion at a time drives the offset.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Text.h"
#include "engine/input/Touch.h"

namespace eng {

namespace {
// The key of the per-frame timer that glides and animates the offset.
const char* const kTickKey = "eng.ScrollView.tick";
// kRelocateSeconds in microseconds (0.15 s × 1e6); the two must be changed together.
constexpr std::int64_t kRelocateMicros = 150000;
}  // namespace

bool ScrollView::init(Size viewSize, Node* container)
{
    if (!Layer::init()) return false;
    setContentSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setContainer(container != nullptr ? container : Node::create());
    return container_ != nullptr;
}

void ScrollView::setContainer(Node* container)
{
    if (container == nullptr || container == container_) return;
    stopScrolling();
    if (container_ != nullptr) remove(container_);
    container_ = container;
    // The limits assume that the position is the content's bottom-left corner, so the anchor is
    // forced there.
    container_->setIgnoreAnchorForPosition(false);
    container_->setAnchorPoint(Point(0, 0));
    container_->setPosition(0, 0);
    add(container_);
}

Size ScrollView::containerSize() const
{
    return container_->contentSize();
}

void ScrollView::setContainerSize(Size size)
{
    container_->setContentSize(size);
}

Point ScrollView::offset() const
{
    return container_->position();
}

Point ScrollView::minOffset() const
{
    const Size view = viewSize();
    const Size content = containerSize();
    const float w = content.width * container_->scaleX();
    const float h = content.height * container_->scaleY();
    // Narrower content stays at the left, shorter content at the top.
    float x = std::min(0.0f, view.width - w);
    // Without extras, a view 100 high over content 300 high gives −200, which shows the top;
    // content 60 high gives 40 here and in maxOffset(), which pins it to the top.
    float y = view.height - h;
    return Point(x - minExtra_.x, y - minExtra_.y);
}

Point ScrollView::maxOffset() const
{
    const Size view = viewSize();
    const float h = containerSize().height * container_->scaleY();
    float y = std::max(0.0f, view.height - h);
    return Point(0 + maxExtra_.x, y + maxExtra_.y);
}

Point ScrollView::allowedOnly(Point wanted, Point current) const
{
    if (direction_ == ScrollDirection::Horizontal) return Point(wanted.x, current.y);
    if (direction_ == ScrollDirection::Vertical) return Point(current.x, wanted.y);
    return wanted;
}

Point ScrollView::clamped(Point p) const
{
    const Point lo = minOffset();
    const Point hi = maxOffset();
    Point out = p;
    // std::clamp needs low ≤ high, but negative extras or a subclass can cross the limits; the
    // upper one then wins.
    if (direction_ != ScrollDirection::Vertical) out.x = std::clamp(p.x, std::min(lo.x, hi.x), hi.x);
    if (direction_ != ScrollDirection::Horizontal) out.y = std::clamp(p.y, std::min(lo.y, hi.y), hi.y);
    return out;
}

void ScrollView::moveTo(Point p)
{
    if (container_->position() == p) return;
    container_->setPosition(p);
    // The delegate may remove this view: keep it until the call returns.
    Ref<ScrollView> keep(this);
    offsetChanged();
    // Read after offsetChanged(): a table cell made there may end the delegate.
    if (ScrollViewDelegate* delegate = delegate_.get()) delegate->scrollViewDidScroll(this);
}

void ScrollView::setOffset(Point p, bool animated)
{
    stopScrolling();
    // The limits bind only the axes the direction allows; the other coordinate of p is taken as
    // given.
    if (!bounces_) p = clamped(p);
    if (!animated) {
        moveTo(p);
        return;
    }
    animating_ = true;
    animFrom_ = offset();
    animTo_ = p;
    animElapsed_ = 0;
    startTicking();
}

void ScrollView::stopScrolling()
{
    gliding_ = false;
    animating_ = false;
    removeTimer(kTickKey);
}

void ScrollView::startTicking()
{
    if (hasTimer(kTickKey)) return;
    addTimer(
        kTickKey, [this](float dt) { tick(dt); }, 0);
}

void ScrollView::relocate()
{
    Point target = clamped(offset());
    // Callers need not check first: an offset already within the limits starts nothing.
    if (target == offset()) return;
    animating_ = true;
    animFrom_ = offset();
    animTo_ = target;
    animElapsed_ = 0;
    startTicking();
}

void ScrollView::tick(float dt)
{
    Ref<ScrollView> keep(this);
    if (gliding_) {
        // The velocity is in points per frame and dt plays no part. A release at 10 points per
        // frame runs 45 frames and covers about 180 points if no limit is met.
        Point next = allowedOnly(offset() + velocity_, offset());
        velocity_ = velocity_ * kDeceleration;
        if (!bounces_) {
            Point held = clamped(next);
            // Only the axis that hit its limit loses its speed, so a diagonal glide carries on
            // along the other one.
            if (held.x != next.x) velocity_.x = 0;
            if (held.y != next.y) velocity_.y = 0;
            next = held;
        }
        moveTo(next);
        // With bounce, the first frame past a limit ends the glide and relocate() pulls the
        // content back; the timer then stays for that animation.
        if (velocity_.length() < kStopSpeed || clamped(offset()) != offset()) {
            gliding_ = false;
            relocate();
        }
    } else if (animating_) {
        animElapsed_ += std::llround(static_cast<double>(dt) * 1e6);
        const float t = animElapsed_ >= kRelocateMicros
                            ? 1.0f
                            : static_cast<float>(static_cast<double>(animElapsed_) / kRelocateMicros);
        // Halfway through, at 75000 µs, t is 0.5. At the end the target is used as it is, so no
        // rounding error is left in the offset.
        Point p = t == 1.0f ? animTo_ : animFrom_ + (animTo_ - animFrom_) * t;
        // Cleared before moveTo(), so that an animated setOffset() made by the delegate during the
        // call is not cancelled afterwards.
        if (t == 1.0f) animating_ = false;
        moveTo(p);
    }
    if (!gliding_ && !animating_) removeTimer(kTickKey);
}

bool ScrollView::isShownWithAncestors() const
{
    for (const Node* n = this; n != nullptr; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool ScrollView::viewContains(Point world) const
{
    const Size view = viewSize();
    return Rect(0, 0, view.width, view.height).contains(worldToLocal(world));
}

bool ScrollView::ccTouchBegan(Touch* touch)
{
    if (tracking_ || !isTouchEnabled() || !isShownWithAncestors() || !viewContains(touch->location())) return false;
    stopScrolling();
    tracking_ = touch;
    touchMoved_ = false;
    lastMove_ = Point();
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch)
{
    if (touch != tracking_.get()) return;
    const Point now = worldToLocal(touch->location());
    if (!touchMoved_) {
        // Travel up to the threshold is not made up for: a finger seen at 0, 5 and then 9 points
        // moves the content by 4, the last step alone.
        if (now.distance(worldToLocal(touch->startLocation())) <= kTapThreshold) return;
        touchMoved_ = true;
    }
    const Point delta = allowedOnly(now - worldToLocal(touch->previousLocation()), Point());
    lastMove_ = delta;
    Point next = offset() + delta;
    if (!bounces_) next = clamped(next);
    moveTo(next);
}

void ScrollView::ccTouchEnded(Touch* touch)
{
    if (touch != tracking_.get()) return;
    Ref<ScrollView> keep(this);
    // Cleared before tapped(), so code run from there already finds isDragging() false.
    tracking_ = nullptr;
    if (!touchMoved_) {
        tapped(touch->location());
        return;
    }
    // A last move shorter than kStopSpeed counts as a finger at rest, so there is no glide.
    if (lastMove_.length() >= kStopSpeed) {
        gliding_ = true;
        velocity_ = lastMove_;
        startTicking();
    } else {
        relocate();
    }
}

void ScrollView::ccTouchCancelled(Touch* touch)
{
    if (touch != tracking_.get()) return;
    tracking_ = nullptr;
    // A cancelled gesture neither glides nor taps; the content only returns within its limits.
    relocate();
}

void ScrollView::tapped(Point /*world*/) {}

void ScrollView::onExit()
{
    // A touch still held here would make ccTouchBegan() refuse every new one once the view runs
    // again.
    tracking_ = nullptr;
    Layer::onExit();
}

std::string ScrollView::describe() const
{
    const Point o = offset();
    const Size c = containerSize();
    return Layer::describe() + formatString(" offset=(%g,%g) content=%gx%g", static_cast<double>(o.x),
                                            static_cast<double>(o.y), static_cast<double>(c.width),
                                            static_cast<double>(c.height));
}

}  // namespace eng
