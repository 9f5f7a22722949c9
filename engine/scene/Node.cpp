/*
 * Keeps a node's children sorted by z and arrival, passes lifecycle and paint calls down the tree,
 * and combines transforms, opacity and colour up through the parents. add() retains and stamps a
 * child and, under a running node, enters it; the remove calls end in detachChild(), which runs
 * the exit hooks before it drops the link. Timers and actions live in the shared Scheduler and
 * Actions: running_ decides whether new ones start paused, and onEnter() and onExit() resume and
 * pause them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/Actions.h"
#include "engine/core/Text.h"

namespace eng {

namespace {

// One counter for all parents, raised before use: the first stamp is 1, above the default 0.
unsigned long long nextArrival = 0;

bool paintsBefore(const Node* a, const Node* b)
{
    if (a->zOrder() != b->zOrder()) return a->zOrder() < b->zOrder();
    return a->orderOfArrival() < b->orderOfArrival();
}

// cos and sin of a clockwise angle in degrees, exact at multiples of 90°
// so that quarter turns give exact transforms.
void cosSin(float degrees, double& c, double& s)
{
    // fmod keeps the sign, so -90 stays -90, becomes 270 below and takes the exact branch with c =
    // 0, s = -1.
    double whole = std::fmod(static_cast<double>(degrees), 360.0);
    if (whole < 0) whole += 360.0;
    if (whole == 0.0) {
        c = 1;
        s = 0;
        return;
    }
    if (whole == 90.0) {
        c = 0;
        s = 1;
        return;
    }
    if (whole == 180.0) {
        c = -1;
        s = 0;
        return;
    }
    if (whole == 270.0) {
        c = 0;
        s = -1;
        return;
    }
    double rad = whole * M_PI / 180.0;
    c = std::cos(rad);
    s = std::sin(rad);
}

}  // namespace

Node::~Node()
{
    // A child may outlive this node through another reference, so its back pointer is cleared
    // before the release. No exit or cleanup hooks run here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// --- children -------------------------------------------------------------

void Node::add(Node* child)
{
    // Keeps the z and tag the child already carries; null is passed on for the full overload to
    // reject.
    add(child, child ? child->z_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::add(Node* child, int z)
{
    add(child, z, child ? child->tag_ : kInvalidTag);
}

void Node::add(Node* child, int z, int tag)
{
    assert(child != nullptr && "add of a null child");
    assert(child != this && "a node cannot be its own child");
    assert(child->parent_ == nullptr && "child already has a parent");
    // With asserts compiled out, the same misuse is ignored before any state changes.
    if (child == nullptr || child == this || child->parent_ != nullptr) return;
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    child->arrival_ = ++nextArrival;
    // Needs z_ and arrival_ already set, since it places the child by them.
    insertSorted(child);
    if (running_) {
        child->onEnter();
        child->onEnterFinished();
    }
}

void Node::insertSorted(Node* child)
{
    // Relies on the list being sorted. With z 0, 0, 5, a newly stamped child of z 0 goes in at
    // index 2, after its equals.
    auto at = std::upper_bound(children_.begin(), children_.end(), child, paintsBefore);
    children_.insert(at, child);
}

void Node::eraseChild(Node* child)
{
    // A child that removeAll() took out of the list is not found, as it should.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void Node::sortChildren()
{
    std::stable_sort(children_.begin(), children_.end(), paintsBefore);
}

Node* Node::childByTag(int tag) const
{
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Out of the list and marked first, so that a callback below that
    // removes the same child again finds nothing to do.
    eraseChild(child);
    child->leavingParent_ = true;
    // parent_ is still set while these hooks run, so they can reach the parent.
    if (running_ && child->running_) {
        child->onExitStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->leavingParent_ = false;
    // The parent's reference goes to the pool: the child lives to the end
    // of the frame even when it removed itself from inside its own callback.
    child->autorelease();
}

void Node::remove(Node* child, bool cleanup)
{
    // parent_ stays set until detachChild() ends, so leavingParent_ is what stops a repeated call
    // from a callback.
    if (child == nullptr || child->parent_ != this || child->leavingParent_) return;
    detachChild(child, cleanup);
}

void Node::removeByTag(int tag, bool cleanup)
{
    if (Node* child = childByTag(tag)) detachChild(child, cleanup);
}

void Node::removeAll(bool cleanup)
{
    // The whole list is taken at once: erasing children one by one from its
    // front would cost a pass over the rest for each of them.
    std::vector<Node*> old;
    old.swap(children_);
    // These children still have this node as parent_, so remove() accepts them though they are off
    // the list. One that a callback removed meanwhile has lost that parent and is skipped.
    for (Node* child : old) remove(child, cleanup);
}

void Node::detach(bool cleanup)
{
    if (parent_) parent_->remove(this, cleanup);
}

void Node::reorder(Node* child, int z)
{
    if (child == nullptr || child->parent_ != this) return;
    // Taken out before its keys change, because insertSorted() needs the remaining list in order.
    eraseChild(child);
    child->z_ = z;
    child->arrival_ = ++nextArrival;
    insertSorted(child);
}

void Node::setZOrder(int z)
{
    if (parent_) {
        // Even an unchanged z moves the node last among its equals, since reorder() stamps it
        // anew.
        parent_->reorder(this, z);
    } else {
        z_ = z;
    }
}

void Node::setOrderOfArrival(unsigned long long order)
{
    arrival_ = order;
    if (parent_) parent_->sortChildren();
}

// --- opacity and colour ---------------------------------------------------

std::uint8_t Node::displayedOpacity() const
{
    if (parent_ == nullptr || !parent_->cascadeOpacity_) return opacity_;
    // Recurses up until a parent does not cascade. The division truncates: 128 under a parent
    // showing 128 gives 16384 / 255 = 64.
    return static_cast<std::uint8_t>(unsigned{opacity_} * parent_->displayedOpacity() / 255u);
}

Rgb Node::displayedColor() const
{
    if (parent_ == nullptr || !parent_->cascadeColor_) return color_;
    Rgb p = parent_->displayedColor();
    auto mul = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(unsigned{a} * b / 255u); };
    return Rgb{mul(color_.r, p.r), mul(color_.g, p.g), mul(color_.b, p.b)};
}

// --- transforms -----------------------------------------------------------

Affine Node::toParent() const
{
    double c = 1;
    double s = 0;
    cosSin(rotation_, c, s);
    Affine t;
    // (a, b) and (c, d) are where the x and y axes land. At 90 degrees and scale 1, (1, 0) goes to
    // (0, -1): clockwise with y up.
    t.a = static_cast<float>(c * scaleX_);
    t.b = static_cast<float>(-s * scaleX_);
    t.c = static_cast<float>(s * scaleY_);
    t.d = static_cast<float>(c * scaleY_);
    Point anchor = anchorInPoints();
    Point at = ignoreAnchor_ ? position_ + anchor : position_;
    // Chosen so that the anchor lands on `at`. With size 100x50, anchor (0.5, 0.5), position (200,
    // 100) and no turn or scaling, the corner lands at (150, 75); with the anchor ignored, at
    // (200, 100).
    t.tx = at.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = at.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

Affine Node::toWorld() const
{
    Affine t = toParent();
    // The nearest parent is applied first; the order matters once rotation or scale is involved.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) t = t.followedBy(p->toParent());
    return t;
}

Rect Node::rectInParent() const
{
    return toParent().apply(Rect(Point(), size_));
}

float Node::worldScaleX() const
{
    // Multiplies the x factors alone; rotation plays no part.
    float s = scaleX_;
    for (const Node* p = parent_; p != nullptr; p = p->parent_) s *= p->scaleX_;
    return s;
}

float Node::worldScaleY() const
{
    float s = scaleY_;
    for (const Node* p = parent_; p != nullptr; p = p->parent_) s *= p->scaleY_;
    return s;
}

// --- timers ---------------------------------------------------------------

void Node::addUpdate(int priority)
{
    Scheduler::shared().addUpdate(
        this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::removeUpdate()
{
    Scheduler::shared().removeUpdate(this);
}

void Node::update(float /*dt*/) {}

void Node::addTimer(const std::string& key, Scheduler::Callback fn, float interval, unsigned repeat, float delay)
{
    Scheduler::shared().addTimer(this, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::addOnce(const std::string& key, Scheduler::Callback fn, float delay)
{
    Scheduler::shared().addOnce(this, key, std::move(fn), delay, !running_);
}

void Node::pauseTimersAndActions()
{
    Scheduler::shared().pause(this);
    Actions::shared().pause(this);
}

void Node::resumeTimersAndActions()
{
    Scheduler::shared().resume(this);
    Actions::shared().resume(this);
}

// --- actions --------------------------------------------------------------

Action* Node::run(Action* action)
{
    Actions::shared().add(action, this, !running_);
    return action;
}

void Node::stopActions()
{
    Actions::shared().removeAllFor(this);
}

void Node::stop(Action* action)
{
    Actions::shared().remove(action);
}

void Node::stopByTag(int tag)
{
    Actions::shared().removeByTag(tag, this);
}

Action* Node::actionByTag(int tag) const
{
    return Actions::shared().byTag(tag, this);
}

std::size_t Node::actionCount() const
{
    return Actions::shared().countFor(this);
}

// --- lifecycle ------------------------------------------------------------
// Children are walked over a copy; one removed by a sibling's callback
// meanwhile is skipped (its parent changed), one added meanwhile entered
// through add().

void Node::onEnter()
{
    // Set before the walk, so add() from a hook enters the new child itself. A copied child that
    // was removed and added back is then already running and is skipped below.
    running_ = true;
    resumeTimersAndActions();
    std::vector<Node*> copy = children_;
    for (Node* child : copy) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterFinished()
{
    std::vector<Node*> copy = children_;
    for (Node* child : copy) {
        if (child->parent_ == this) child->onEnterFinished();
    }
}

void Node::onExitStart()
{
    std::vector<Node*> copy = children_;
    for (Node* child : copy) {
        if (child->parent_ == this) child->onExitStart();
    }
}

void Node::onExit()
{
    std::vector<Node*> copy = children_;
    for (Node* child : copy) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    // Cleared after the children have exited, so the subtree stops from the leaves up, the reverse
    // of onEnter().
    running_ = false;
    pauseTimersAndActions();
}

void Node::cleanup()
{
    // Removed, not paused: a node added again after cleanup comes back without them, while one
    // detached without cleanup resumes them in onEnter().
    Actions::shared().removeAllFor(this);
    Scheduler::shared().removeAllFor(this);
    std::vector<Node*> copy = children_;
    for (Node* child : copy) {
        if (child->parent_ == this) child->cleanup();
    }
}

// --- paint walk -----------------------------------------------------------

void Node::visit()
{
    if (!visible_) return;
    std::size_t i = 0;
    // Sorting by z lets one index serve both loops: with z -1, 0, 2 it stops at 1, paint() runs,
    // then the last two follow.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit();
    paint();
    for (; i < children_.size(); ++i) children_[i]->visit();
}

void Node::paint() {}

std::string Node::describe() const
{
    std::string out = formatString("tag=%d z=%d pos=(%g,%g) size=(%gx%g)", tag_, z_, static_cast<double>(position_.x),
                                   static_cast<double>(position_.y), static_cast<double>(size_.width),
                                   static_cast<double>(size_.height));
    // From here on, only values that differ from their defaults are appended.
    if (anchor_ != Point()) {
        out += formatString(" anchor=(%g,%g)", static_cast<double>(anchor_.x), static_cast<double>(anchor_.y));
    }
    if (scaleX_ != 1 || scaleY_ != 1) {
        out += scaleX_ == scaleY_
                   ? formatString(" scale=%g", static_cast<double>(scaleX_))
                   : formatString(" scale=(%g,%g)", static_cast<double>(scaleX_), static_cast<double>(scaleY_));
    }
    if (rotation_ != 0) out += formatString(" rot=%g", static_cast<double>(rotation_));
    if (!visible_) out += " hidden";
    if (opacity_ != 255) out += formatString(" opacity=%u", unsigned{opacity_});
    if (color_ != Rgb{})
        out += formatString(" color=(%u,%u,%u)", unsigned{color_.r}, unsigned{color_.g}, unsigned{color_.b});
    return out;
}

}  // namespace eng
