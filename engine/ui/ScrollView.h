#pragma once
#include <cstdint>

#include "engine/core/WeakDelegate.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

namespace eng {

class ScrollView;

/// Told when a scroll view's offset changes. An interface; the scroll view
/// holds it weakly: once the reference-counted object behind it is gone,
/// nothing is called (an implementer that is not such an object is never called).
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
    /// Zooming is not supported; kept for the delegates that implement it.
    virtual void scrollViewDidZoom(ScrollView* /*view*/) {}
};

/// The axes a scroll view moves its content along.
enum class ScrollDirection { Horizontal, Vertical, Both };

/// A window of `viewSize` onto a container node that a finger drags: the
/// container's position is the content offset. While running and touch
/// enabled it is a targeted handler (priority 0 unless set) that does not
/// swallow; it claims a touch that begins inside its view rectangle while
/// it and all its ancestors are visible. A finger that moves more than
/// kTapThreshold points from where it began drags the content along the
/// allowed axes (beyond the limits only when it bounces); a release then
/// glides on with the last move's distance per frame, shrinking by
/// kDeceleration each frame, until under kStopSpeed or past a limit, and
/// an offset outside the limits moves back in kRelocateSeconds. A gesture
/// that never passed the threshold is a tap (see TableView). Content
/// shorter than the view sits at its top, narrower content at its left.
/// The delegate hears of every offset change. Clipping is a record.
/// Reference-counted; owned by its parent; the container is its child.
class ScrollView : public Layer {
public:
    static constexpr float kTapThreshold = 8;
    static constexpr float kDeceleration = 0.95f;
    static constexpr float kStopSpeed = 1;
    static constexpr float kRelocateSeconds = 0.15f;

    /// A new container node when `container` is null.
    static ScrollView* create(Size viewSize, Node* container = nullptr)
    {
        return make<ScrollView>(viewSize, container);
    }
    bool init(Size viewSize, Node* container);

    Node* container() const { return container_; }
    /// Replaces the container (its position becomes the offset (0, 0)).
    void setContainer(Node* container);
    /// The view's size: the scroll view's own content size.
    Size viewSize() const { return contentSize(); }
    void setViewSize(Size size) { setContentSize(size); }
    /// The scrolled content's size: the container's content size.
    Size containerSize() const;
    void setContainerSize(Size size);

    ScrollDirection direction() const { return direction_; }
    void setDirection(ScrollDirection direction) { direction_ = direction; }
    /// Off: drags and offsets stop at the limits. Default on.
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool clipsToBounds() const { return clips_; }
    void setClipsToBounds(bool clips) { clips_ = clips; }
    /// The delegate, or null when none was set or it is gone.
    ScrollViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    /// As setTouchPriority.
    void setPriority(int priority) { setTouchPriority(priority); }

    /// The container's position.
    Point offset() const;
    /// Moves the content: at once, or `animated` in kRelocateSeconds (the
    /// delegate hears of each frame's step). Stops any glide. Without
    /// bounce the offset is kept within the limits.
    void setOffset(Point offset, bool animated = false);
    /// The lowest and highest offsets a release settles within. By default
    /// minOffset() = view size − content size (content at its top/left when
    /// it is smaller) minus the extra below, maxOffset() = (0, 0) plus the
    /// extra; subclasses may change the rule.
    virtual Point minOffset() const;
    virtual Point maxOffset() const;
    /// Widens the limits: `extra` beyond the maximum (the last row of a
    /// top-down list can be scrolled that far past its place) and beyond
    /// the minimum. Default (0, 0) each.
    void setMaxOffsetExtra(Point extra) { maxExtra_ = extra; }
    void setMinOffsetExtra(Point extra) { minExtra_ = extra; }
    Point maxOffsetExtra() const { return maxExtra_; }
    Point minOffsetExtra() const { return minExtra_; }

    /// A finger is on the view.
    bool isDragging() const { return static_cast<bool>(tracking_); }
    /// The current (or last) gesture went past the tap threshold.
    bool touchMoved() const { return touchMoved_; }
    /// Gliding after a release, or moving to an offset in steps.
    bool isScrolling() const { return gliding_ || animating_; }

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    void onExit() override;
    std::string describe() const override;

protected:
    /// Called after every offset change, before the delegate is told.
    virtual void offsetChanged() {}
    /// A gesture that ended without passing the tap threshold, at `world`.
    virtual void tapped(Point world);
    /// True when this view and all its ancestors are visible.
    bool isShownWithAncestors() const;
    /// True when the world point lies inside the view rectangle.
    bool viewContains(Point world) const;
    /// The offset moved onto the allowed axes (the others keep `current`).
    Point allowedOnly(Point wanted, Point current) const;
    /// The offset held within the limits on the allowed axes.
    Point clamped(Point offset) const;

private:
    void moveTo(Point offset);
    void startTicking();
    void tick(float dt);
    void relocate();
    void stopScrolling();

    Node* container_ = nullptr;  // child
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounces_ = true;
    bool clips_ = true;
    WeakDelegate<ScrollViewDelegate> delegate_;
    Point maxExtra_;
    Point minExtra_;

    Ref<Touch> tracking_;
    bool touchMoved_ = false;
    Point lastMove_;

    bool gliding_ = false;
    Point velocity_;
    bool animating_ = false;
    Point animFrom_;
    Point animTo_;
    std::int64_t animElapsed_ = 0;
};

}  // namespace eng
