/*
 * Runs actions from two structures that share their entries: an ordered list walked by step() and
 * a map from node to entry for lookups. add() files and starts an action; every removal, including
 * that of a finished action, goes through detach(), which unlinks the action before stopping it.
 * prune() then drops emptied entries, but waits until no pass is running, so callbacks may remove
 * actions while step() is walking.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/Action.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"

namespace eng {

Actions& Actions::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static Actions* const actions = new Actions();
    return *actions;
}

Actions::Target* Actions::find(const Node* target) const
{
    auto found = byNode_.find(target);
    return found == byNode_.end() ? nullptr : found->second.get();
}

void Actions::add(Action* action, Node* target, bool paused)
{
    assert(action != nullptr && target != nullptr);
    if (action == nullptr || target == nullptr) return;
    assert(!action->isStarted() && "an action object runs once: run a clone()");
    if (action->isStarted()) {
        log("Actions: %s was already started; run a clone() instead", action->kind().c_str());
        return;
    }
    // Creates an empty slot for an unknown node, filled just below. For a node that already has an
    // entry the paused argument is ignored, and the new action follows the entry's current state.
    TargetPtr& entry = byNode_[target];
    if (!entry) {
        entry = std::make_shared<Target>();
        entry->node = target;
        entry->paused = paused;
        // One retain per entry, not per action; prune() balances it when the entry goes.
        target->retain();
        targets_.push_back(entry);
    }
    action->managed_ = true;
    action->addedFrame_ = Clock::shared().frameIndex();
    // Filed before it starts, so the list already holds a reference if startWithTarget() calls
    // back into this class.
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void Actions::detach(Target& entry, std::size_t index)
{
    // Holds a reference across the erase, which may drop the last other one, so that stop() still
    // has a live object.
    Ref<Action> action = entry.actions[index];
    entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    // Cleared before stop(), so a remove() made from inside stop() returns at once and a running
    // pass skips the action.
    action->managed_ = false;
    if (action->isRunning()) action->stop();
}

void Actions::remove(Action* action)
{
    if (action == nullptr || !action->managed_) return;
    Target* entry = find(action->target());
    if (entry == nullptr) return;
    auto& list = entry->actions;
    auto it = std::find_if(list.begin(), list.end(), [action](const Ref<Action>& a) { return a.get() == action; });
    if (it != list.end()) detach(*entry, static_cast<std::size_t>(it - list.begin()));
    prune();
}

void Actions::removeAllFor(Node* target)
{
    Target* entry = find(target);
    if (entry == nullptr) return;
    // Shares ownership of the entry: a stop() that calls back here can prune it from both
    // structures while the loop below still reads it.
    TargetPtr keep = byNode_[target];
    while (!keep->actions.empty()) detach(*keep, 0);
    prune();
}

void Actions::removeByTag(int tag, Node* target)
{
    Target* entry = find(target);
    if (entry == nullptr) return;
    auto& list = entry->actions;
    auto it = std::find_if(list.begin(), list.end(), [tag](const Ref<Action>& a) { return a->tag() == tag; });
    if (it != list.end()) detach(*entry, static_cast<std::size_t>(it - list.begin()));
    prune();
}

Action* Actions::byTag(int tag, const Node* target) const
{
    const Target* entry = find(target);
    if (entry == nullptr) return nullptr;
    for (const Ref<Action>& a : entry->actions) {
        if (a->tag() == tag) return a.get();
    }
    return nullptr;
}

std::size_t Actions::countFor(const Node* target) const
{
    const Target* entry = find(target);
    return entry == nullptr ? 0 : entry->actions.size();
}

std::vector<Action*> Actions::runningFor(const Node* target) const
{
    std::vector<Action*> out;
    if (const Target* entry = find(target)) {
        for (const Ref<Action>& a : entry->actions) out.push_back(a.get());
    }
    return out;
}

void Actions::pause(Node* target)
{
    if (Target* entry = find(target)) entry->paused = true;
}

void Actions::resume(Node* target)
{
    Target* entry = find(target);
    // An entry that isn't paused keeps its old stamp, so a needless resume() doesn't cost it a
    // frame.
    if (entry == nullptr || !entry->paused) return;
    entry->paused = false;
    // Resumed in frame 10, the actions are held back for the rest of that frame and step again in
    // frame 11.
    entry->resumedAt = Clock::shared().frameIndex();
}

bool Actions::isPaused(const Node* target) const
{
    const Target* entry = find(target);
    return entry != nullptr && entry->paused;
}

void Actions::step(std::int64_t dtMicros)
{
    const unsigned long long frame = Clock::shared().frameIndex();
    // Scaled once for the whole pass, so every action gets the same dt even if a callback changes
    // the time scale.
    const std::int64_t dt = Scheduler::shared().scaled(dtMicros);
    ++stepping_;
    // Walk copies: callbacks may run, stop or add actions anywhere.
    std::vector<TargetPtr> targets = targets_;
    for (const TargetPtr& entry : targets) {
        // The copied references keep each action alive through its own step(), even when a
        // callback detaches it.
        scratch_.assign(entry->actions.begin(), entry->actions.end());
        for (const Ref<Action>& action : scratch_) {
            // Paused (or resumed in this frame): a target that enters during
            // frame N counts from N+1. Checked per action, since a callback
            // earlier in the pass may pause the target.
            if (entry->paused || entry->resumedAt >= frame) break;
            if (!action->managed_ || action->addedFrame_ >= frame) continue;
            action->step(dt);
            // The step itself may have removed the action, in which case detach() has already
            // stopped it.
            if (!action->managed_ || !action->done()) continue;
            auto& list = entry->actions;
            // Searched afresh because callbacks may have shifted the positions since the copy was
            // made.
            auto it = std::find(list.begin(), list.end(), action);
            if (it != list.end()) detach(*entry, static_cast<std::size_t>(it - list.begin()));
        }
    }
    scratch_.clear();
    --stepping_;
    prune();
}

void Actions::prune()
{
    // During a pass emptied entries stay in place, so an action added meanwhile joins its node's
    // old entry. The call at the end of step() clears those still empty.
    if (stepping_ > 0) return;
    std::vector<Node*> released;
    auto empty = [&](const TargetPtr& entry) {
        if (!entry->actions.empty()) return false;
        // Drops only the map's share; targets_ still owns the entry, so its node can be read on
        // the next line.
        byNode_.erase(entry->node);
        released.push_back(entry->node);
        return true;
    };
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), empty), targets_.end());
    // To the pool, not released: a node held only by its actions must
    // survive the method that stopped them.
    for (Node* node : released) node->autorelease();
}

void Actions::reset()
{
    // Walks a copy because a stop() that calls back here may prune targets_ during the loop.
    std::vector<TargetPtr> targets = targets_;
    for (const TargetPtr& entry : targets) {
        while (!entry->actions.empty()) detach(*entry, 0);
    }
    prune();
}

}  // namespace eng
