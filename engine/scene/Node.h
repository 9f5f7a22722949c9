#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"

namespace eng {

class Action;

/// A node of the scene tree: children ordered by (z, order of arrival),
/// a transform (position, anchor, scale, rotation), visibility, opacity and
/// colour, and shortcuts for its timers and actions. Reference-counted;
/// a parent retains its children. Nothing is drawn: what would be drawn is
/// state that tests read. Main thread only.
///
/// Lifecycle hooks are virtual and must call the base: first thing in
/// onEnter/onEnterFinished, last thing in onExitStart/onExit/cleanup. A
/// node's timers, update and actions count only while it is running, from
/// the frame after it entered.
class Node : public Object {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create() { return make<Node>(); }
    bool init() { return true; }
    ~Node() override;

    // --- children -------------------------------------------------------
    /// Retains `child` (which must have no parent) and stamps its order of
    /// arrival; when this node is running the child's subtree enters now.
    void add(Node* child);
    void add(Node* child, int z);
    void add(Node* child, int z, int tag);
    /// Children sorted by (z, order of arrival): the paint order. The live
    /// list: walk a copy when callbacks may change it.
    const std::vector<Node*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    /// First child in children order with the tag, else null.
    Node* childByTag(int tag) const;
    /// Removes `child` (no-op when it is not a child). When running, its
    /// subtree gets onExitStart and onExit; `cleanup` also stops its actions
    /// and timers (false keeps them, paused). The child's last reference
    /// is dropped at the end of the frame, so a node removed from inside its
    /// own callback stays alive until that callback returns.
    void remove(Node* child, bool cleanup = true);
    /// Removes the first child with the tag, as remove().
    void removeByTag(int tag, bool cleanup = true);
    /// Removes every child in children order, as remove(). The children it
    /// has not reached yet are already out of children() (callbacks may
    /// still remove them); children added meanwhile stay.
    void removeAll(bool cleanup = true);
    /// Removes this node from its parent, as remove().
    void detach(bool cleanup = true);
    /// New z and a new order of arrival: the child goes last among its z.
    void reorder(Node* child, int z);
    Node* parent() const { return parent_; }
    bool isRunning() const { return running_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int zOrder() const { return z_; }
    /// As parent()->reorder(this, z) when there is a parent.
    void setZOrder(int z);
    unsigned long long orderOfArrival() const { return arrival_; }
    /// Restores a saved order of arrival; the parent re-sorts its children.
    void setOrderOfArrival(unsigned long long order);

    // --- geometry -------------------------------------------------------
    Point position() const { return position_; }
    void setPosition(Point p) { position_ = p; }
    void setPosition(float x, float y) { position_ = Point(x, y); }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    /// Normalised anchor (0..1 of the content size).
    Point anchorPoint() const { return anchor_; }
    void setAnchorPoint(Point anchor) { anchor_ = anchor; }
    /// The anchor in points.
    Point anchorInPoints() const { return Point(anchor_.x * size_.width, anchor_.y * size_.height); }
    /// True for layers and scenes: the position places the bottom-left
    /// corner, and the anchor is only the pivot of scale and rotation.
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    Size contentSize() const { return size_; }
    virtual void setContentSize(Size size) { size_ = size; }
    /// Scale x; read scaleX()/scaleY() when they differ.
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    /// Degrees, clockwise positive.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    /// The eye of the node's 3D camera: stored for tests, it draws nothing.
    Vec3 cameraEye() const { return cameraEye_; }
    void setCameraEye(Vec3 eye) { cameraEye_ = eye; }

    // --- opacity and colour ---------------------------------------------
    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    Rgb color() const { return color_; }
    virtual void setColor(Rgb color) { color_ = color; }
    /// Opt-in: this node's displayed opacity (colour) multiplies into its
    /// children's displayed values. Off by default.
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    bool cascadesColor() const { return cascadeColor_; }
    void setCascadeColor(bool on) { cascadeColor_ = on; }
    /// Own opacity times the displayed opacity of a cascading parent.
    std::uint8_t displayedOpacity() const;
    Rgb displayedColor() const;

    // --- transforms -----------------------------------------------------
    /// Local to parent space: translate to the position, rotate and scale
    /// about the anchor.
    Affine toParent() const;
    /// Local to world space: the product over all ancestors.
    Affine toWorld() const;
    /// World to local space.
    Affine fromWorld() const { return toWorld().inverted(); }
    Point localToWorld(Point local) const { return toWorld().apply(local); }
    Point worldToLocal(Point world) const { return fromWorld().apply(world); }
    /// Local points measured from the anchor instead of the bottom-left.
    Point anchorLocalToWorld(Point fromAnchor) const { return localToWorld(fromAnchor + anchorInPoints()); }
    Point worldToAnchorLocal(Point world) const { return worldToLocal(world) - anchorInPoints(); }
    /// (0, 0, width, height) through toParent(), axis-aligned, in parent space.
    Rect rectInParent() const;
    /// Product of this node's and every ancestor's scale.
    float worldScaleX() const;
    float worldScaleY() const;

    // --- timers (onto eng::Scheduler) -----------------------------------
    /// update(dt) every frame, by priority.
    void addUpdate(int priority = 0);
    void removeUpdate();
    bool hasUpdate() const { return Scheduler::shared().hasUpdate(this); }
    /// Called every frame after addUpdate().
    virtual void update(float dt);
    /// Interval timer; see Scheduler::addTimer.
    void addTimer(const std::string& key, Scheduler::Callback fn, float interval, unsigned repeat = Scheduler::kForever,
                  float delay = 0);
    template <class T>
    void addTimer(void (T::*fn)(float), float interval, unsigned repeat = Scheduler::kForever, float delay = 0)
    {
        Scheduler::shared().addTimer(static_cast<T*>(this), fn, interval, repeat, delay, !running_);
    }
    void addOnce(const std::string& key, Scheduler::Callback fn, float delay);
    template <class T>
    void addOnce(void (T::*fn)(float), float delay)
    {
        Scheduler::shared().addOnce(static_cast<T*>(this), fn, delay, !running_);
    }
    void removeTimer(const std::string& key) { Scheduler::shared().removeTimer(this, key); }
    template <class T>
    void removeTimer(void (T::*fn)(float))
    {
        Scheduler::shared().removeTimer(static_cast<T*>(this), fn);
    }
    bool hasTimer(const std::string& key) const { return Scheduler::shared().hasTimer(this, key); }
    template <class T>
    bool hasTimer(void (T::*fn)(float)) const
    {
        return Scheduler::shared().hasTimer(static_cast<const T*>(this), fn);
    }
    /// Removes the update and every timer.
    void removeAllTimers() { Scheduler::shared().removeAllFor(this); }
    /// Suspends (resumes) timers, update and actions together.
    void pauseTimersAndActions();
    void resumeTimersAndActions();

    // --- actions (onto eng::Actions) ------------------------------------
    /// Starts `action` on this node now (start values captured); it first
    /// steps in the next frame, or in the frame after this node enters.
    Action* run(Action* action);
    void stopActions();
    void stop(Action* action);
    void stopByTag(int tag);
    Action* actionByTag(int tag) const;
    std::size_t actionCount() const;

    // --- lifecycle ------------------------------------------------------
    /// The node joins a running scene: it and its subtree become running.
    virtual void onEnter();
    /// The scene transition that brought it in has finished.
    virtual void onEnterFinished();
    /// A scene transition that takes it away has started.
    virtual void onExitStart();
    /// The node leaves the running scene: its timers and actions pause.
    virtual void onExit();
    /// Stops the subtree's actions and removes its timers.
    virtual void cleanup();

    // --- paint walk -----------------------------------------------------
    /// Children with z < 0, then paint(), then the others; skipped when
    /// invisible. Override to wrap the walk (clipping passes).
    virtual void visit();
    /// What this node alone would draw.
    virtual void paint();

    /// One line of the node's state for tree dumps; subclasses append theirs.
    virtual std::string describe() const;

private:
    void insertSorted(Node* child);
    void eraseChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    void sortChildren();

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int tag_ = kInvalidTag;
    int z_ = 0;
    unsigned long long arrival_ = 0;
    bool running_ = false;
    bool leavingParent_ = false;  // between the start and the end of its removal

    Point position_;
    Point anchor_;
    Size size_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    Vec3 cameraEye_;

    std::uint8_t opacity_ = 255;
    Rgb color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
};

}  // namespace eng
