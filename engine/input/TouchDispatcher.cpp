/*
 * Turns touch phases, injected or handed straight to handle(), into handler callbacks. The
 * runner's input pump picks the injections that are due and passes them to handle(), which keeps
 * one record per finger id until the gesture ends and calls dispatch(). That offers a began to the
 * targeted handlers in priority order, later phases to those that claimed the finger, and
 * unswallowed touches to the all-at-once handlers. Removing a handler flags its shared entry at
 * once, while changes to the lists go through later() and wait for the outermost dispatch to
 * finish.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneRunner.h"

namespace eng {

const char* toString(TouchPhase phase)
{
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

TouchDispatcher& TouchDispatcher::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static TouchDispatcher* const dispatcher = new TouchDispatcher();
    return *dispatcher;
}

TouchDispatcher::TouchDispatcher()
{
    install();
}

void TouchDispatcher::install()
{
    TouchRegistrar::install(this);
    // The pump captures this without a guard, which relies on the instance never being destroyed.
    SceneRunner::shared().setInputPump([this] { pump(); });
}

// --- handlers ---------------------------------------------------------------

void TouchDispatcher::insertByPriority(std::vector<EntryPtr>& list, const EntryPtr& entry)
{
    // Before every entry of the same priority: the newest is asked first.
    auto at = std::find_if(list.begin(), list.end(), [&](const EntryPtr& e) { return e->priority >= entry->priority; });
    // With priorities -5, 0, 0, 3 a new 0 lands at index 1, ahead of both older zeros; a new 4
    // finds no match and goes to the end.
    list.insert(at, entry);
}

// Skips flagged entries, so a handler removed during a dispatch counts as unregistered although
// its entry stays in the list until the dispatch ends.
TouchDispatcher::EntryPtr TouchDispatcher::findTargeted(const TargetedTouchHandler* handler) const
{
    for (const EntryPtr& e : targeted_) {
        if (e->targeted == handler && !e->removed) return e;
    }
    return nullptr;
}

TouchDispatcher::EntryPtr TouchDispatcher::findAllAtOnce(const AllAtOnceTouchHandler* handler) const
{
    for (const EntryPtr& e : allAtOnce_) {
        if (e->allAtOnce == handler && !e->removed) return e;
    }
    return nullptr;
}

// Runs the change now, or queues it while a dispatch is under way. Queued changes run in the order
// requested, so each must look up its handler when it runs, not when it is queued.
void TouchDispatcher::later(std::function<void()> change)
{
    if (depth_ > 0) {
        pending_.push_back(std::move(change));
    } else {
        change();
    }
}

void TouchDispatcher::addTargeted(TargetedTouchHandler* handler, int priority, bool swallows)
{
    if (handler == nullptr) return;
    later([this, handler, priority, swallows] {
        if (findTargeted(handler)) {
            log("TouchDispatcher: a targeted handler registered twice; the second is ignored");
            return;
        }
        auto entry = std::make_shared<Entry>();
        entry->targeted = handler;
        entry->priority = priority;
        entry->swallows = swallows;
        insertByPriority(targeted_, entry);
    });
}

void TouchDispatcher::addAllAtOnce(AllAtOnceTouchHandler* handler, int priority)
{
    if (handler == nullptr) return;
    later([this, handler, priority] {
        if (findAllAtOnce(handler)) {
            log("TouchDispatcher: an all-at-once handler registered twice; the second is ignored");
            return;
        }
        auto entry = std::make_shared<Entry>();
        entry->allAtOnce = handler;
        entry->priority = priority;
        insertByPriority(allAtOnce_, entry);
    });
}

void TouchDispatcher::remove(TargetedTouchHandler* handler)
{
    EntryPtr entry = findTargeted(handler);
    if (entry) entry->removed = true;  // no further phase, even in this dispatch
    // The erase matches by handler and not by the flag, so it also drops an entry created by an
    // add queued earlier in the same dispatch. It only compares the pointer, so the handler may be
    // gone by then.
    later([this, handler] {
        targeted_.erase(std::remove_if(targeted_.begin(), targeted_.end(),
                                       [&](const EntryPtr& e) { return e->targeted == handler; }),
                        targeted_.end());
    });
}

void TouchDispatcher::remove(AllAtOnceTouchHandler* handler)
{
    EntryPtr entry = findAllAtOnce(handler);
    if (entry) entry->removed = true;
    later([this, handler] {
        allAtOnce_.erase(std::remove_if(allAtOnce_.begin(), allAtOnce_.end(),
                                        [&](const EntryPtr& e) { return e->allAtOnce == handler; }),
                         allAtOnce_.end());
    });
}

void TouchDispatcher::removeAll()
{
    for (const EntryPtr& e : targeted_) e->removed = true;
    for (const EntryPtr& e : allAtOnce_) e->removed = true;
    later([this] {
        auto gone = [](const EntryPtr& e) { return e->removed; };
        targeted_.erase(std::remove_if(targeted_.begin(), targeted_.end(), gone), targeted_.end());
        allAtOnce_.erase(std::remove_if(allAtOnce_.begin(), allAtOnce_.end(), gone), allAtOnce_.end());
    });
}

// Moves the existing entry instead of making a new one, which is what preserves its claims and
// swallow setting. A handler that is no longer registered when the change runs is skipped.
void TouchDispatcher::setPriority(TargetedTouchHandler* handler, int priority)
{
    later([this, handler, priority] {
        EntryPtr entry = findTargeted(handler);
        if (!entry) return;
        targeted_.erase(std::find(targeted_.begin(), targeted_.end(), entry));
        entry->priority = priority;
        insertByPriority(targeted_, entry);
    });
}

void TouchDispatcher::setPriority(AllAtOnceTouchHandler* handler, int priority)
{
    later([this, handler, priority] {
        EntryPtr entry = findAllAtOnce(handler);
        if (!entry) return;
        allAtOnce_.erase(std::find(allAtOnce_.begin(), allAtOnce_.end(), entry));
        entry->priority = priority;
        insertByPriority(allAtOnce_, entry);
    });
}

// During a dispatch a removal shows here at once, but an addition only after the dispatch.
bool TouchDispatcher::isRegistered(const TargetedTouchHandler* handler) const
{
    return findTargeted(handler) != nullptr;
}

bool TouchDispatcher::isRegistered(const AllAtOnceTouchHandler* handler) const
{
    return findAllAtOnce(handler) != nullptr;
}

std::vector<TargetedTouchHandler*> TouchDispatcher::targetedOrder() const
{
    std::vector<TargetedTouchHandler*> out;
    for (const EntryPtr& e : targeted_) {
        if (!e->removed) out.push_back(e->targeted);
    }
    return out;
}

std::vector<AllAtOnceTouchHandler*> TouchDispatcher::allAtOnceOrder() const
{
    std::vector<AllAtOnceTouchHandler*> out;
    for (const EntryPtr& e : allAtOnce_) {
        if (!e->removed) out.push_back(e->allAtOnce);
    }
    return out;
}

void TouchDispatcher::applyPending()
{
    // A change may queue no further change (nothing dispatches here), but
    // walk by index in case one does.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Moved out before the call, since a change that queued another could reallocate pending_
        // under the function being run.
        std::function<void()> change = std::move(pending_[i]);
        change();
    }
    pending_.clear();
}

// --- delivery ---------------------------------------------------------------

bool TouchDispatcher::isDelivering() const
{
    // Read again for each phase, so switching delivery off in mid-gesture also silences touches
    // that began while it was on.
    return enabled_ && SceneRunner::shared().touchesEnabled();
}

void TouchDispatcher::handle(TouchPhase phase, int id, Point location)
{
    if (phase == TouchPhase::Began) {
        if (fingers_.count(id) != 0) {
            log("TouchDispatcher: touch %d began again before it ended; the old gesture is cancelled", id);
            // This also erases the old record; otherwise the emplace below would leave it in place
            // and the new touch would not be stored. Using the finger's own last location gives
            // the cancel a zero delta.
            handle(TouchPhase::Cancelled, id, fingers_[id].touch->location());
        }
        Finger finger;
        finger.touch = Touch::create(id, location);
        finger.ignored = !isDelivering();
        // Copied out because finger is moved into the map next. The reference also keeps the touch
        // alive if a callback ends the gesture and erases its record.
        Ref<Touch> touch = finger.touch;
        bool ignored = finger.ignored;
        fingers_.emplace(id, std::move(finger));
        if (!ignored && dispatch(phase, touch, false)) {
            // Looked up again, as a callback may have ended this finger through a nested handle().
            auto it = fingers_.find(id);
            if (it != fingers_.end()) it->second.swallowed = true;
        }
        return;
    }
    auto it = fingers_.find(id);
    if (it == fingers_.end()) {
        log("TouchDispatcher: touch %d %s without having begun; ignored", id, toString(phase));
        return;
    }
    Ref<Touch> touch = it->second.touch;
    // Done for ignored touches too, so a cancel queued for the current location finds the right
    // point.
    touch->moveTo(location);
    bool last = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (!it->second.ignored && isDelivering()) {
        // Passing on the result from began keeps the touch hidden from the sets even if the
        // handler that swallowed it has since been removed.
        dispatch(phase, touch, it->second.swallowed);
    } else if (last) {
        // The gesture ends unseen: its claims end with it.
        for (const EntryPtr& e : targeted_) e->claims.erase(id);
    }
    if (last) {
        // The earlier iterator may be stale, because callbacks can erase the record during the
        // dispatch.
        it = fingers_.find(id);
        if (it != fingers_.end()) fingers_.erase(it);
    }
}

// Asks the targeted handlers first, then the all-at-once ones. Suppose A claims without
// swallowing, B claims and swallows, and C comes last: A and B get the began, while C and the sets
// never see it. Later phases reach A and B through their claims.
bool TouchDispatcher::dispatch(TouchPhase phase, Touch* touch, bool hiddenFromSets)
{
    const int id = touch->id();
    ++depth_;
    // The copies share their entries with the lists, so a removed flag set by one callback is seen
    // before the next handler is called.
    std::vector<EntryPtr> targeted = targeted_;
    std::vector<EntryPtr> allAtOnce = allAtOnce_;
    // Handlers that are engine objects stay alive through the dispatch even
    // when a callback removes them from the tree.
    std::vector<Ref<Object>> alive;
    for (const EntryPtr& e : targeted) {
        // The cast gives null for a handler that is no engine object; nothing here keeps such a
        // handler alive, so its owner must.
        if (auto* o = dynamic_cast<Object*>(e->targeted)) alive.emplace_back(o);
    }
    for (const EntryPtr& e : allAtOnce) {
        if (auto* o = dynamic_cast<Object*>(e->allAtOnce)) alive.emplace_back(o);
    }

    bool swallowed = false;
    for (const EntryPtr& e : targeted) {
        if (e->removed) continue;
        if (phase == TouchPhase::Began) {
            if (!e->targeted->ccTouchBegan(touch)) continue;
            e->claims.insert(id);
            if (e->swallows) {
                swallowed = true;
                break;
            }
            continue;
        }
        if (e->claims.count(id) == 0) continue;
        if (phase == TouchPhase::Moved) {
            e->targeted->ccTouchMoved(touch);
        } else {
            // Dropped before the callback, so a nested phase for the same finger cannot give this
            // handler a second ending.
            e->claims.erase(id);
            if (phase == TouchPhase::Ended) {
                e->targeted->ccTouchEnded(touch);
            } else {
                e->targeted->ccTouchCancelled(touch);
            }
        }
        if (e->swallows) {
            swallowed = true;
            break;
        }
    }
    if (!swallowed && !hiddenFromSets) {
        // Fingers are dispatched one at a time, so a set holds exactly one touch.
        TouchSet set{touch};
        for (const EntryPtr& e : allAtOnce) {
            if (e->removed) continue;
            switch (phase) {
                case TouchPhase::Began:
                    e->allAtOnce->ccTouchesBegan(set);
                    break;
                case TouchPhase::Moved:
                    e->allAtOnce->ccTouchesMoved(set);
                    break;
                case TouchPhase::Ended:
                    e->allAtOnce->ccTouchesEnded(set);
                    break;
                case TouchPhase::Cancelled:
                    e->allAtOnce->ccTouchesCancelled(set);
                    break;
            }
        }
    }
    // Only the outermost dispatch applies the queue; a nested one leaves it for its caller. The
    // references in alive are released after this, on return.
    if (--depth_ == 0) applyPending();
    return swallowed;
}

void TouchDispatcher::inject(TouchPhase phase, int id, Point location, unsigned framesAhead)
{
    // The due frame is fixed now: at frame 100, framesAhead 1 gives 101. With 0 the phase goes out
    // at the next pump, whichever frame that runs in.
    queue_.push_back(Injection{Clock::shared().frameIndex() + framesAhead, phase, id, location, false});
}

void TouchDispatcher::injectCancel(int id, unsigned framesAhead)
{
    queue_.push_back(Injection{Clock::shared().frameIndex() + framesAhead, TouchPhase::Cancelled, id, Point(), true});
}

void TouchDispatcher::pump()
{
    const unsigned long long now = Clock::shared().frameIndex();
    std::vector<Injection> due;
    std::vector<Injection> rest;
    for (Injection& i : queue_) (i.frame <= now ? due : rest).push_back(i);
    // Replaced before delivery, so a phase injected by a callback waits for a later pump, even
    // with framesAhead 0.
    queue_ = std::move(rest);
    for (const Injection& i : due) {
        Point at = i.location;
        if (i.atCurrentLocation) {
            // Resolved at delivery, so a move delivered earlier in this same pump counts.
            Touch* t = touch(i.id);
            if (t == nullptr) {
                log("TouchDispatcher: touch %d cancelled without having begun; ignored", i.id);
                continue;
            }
            at = t->location();
        }
        handle(i.phase, i.id, at);
    }
}

Touch* TouchDispatcher::touch(int id) const
{
    auto it = fingers_.find(id);
    return it == fingers_.end() ? nullptr : it->second.touch;
}

// --- the layers' registrar ------------------------------------------------

void TouchDispatcher::registerLayer(Layer& layer)
{
    // The mode is read only here; a layer that changes it later stays in its old list until it is
    // registered again.
    if (layer.touchMode() == TouchMode::OneByOne) {
        addTargeted(&layer, layer.touchPriority(), layer.swallowsTouches());
    } else {
        addAllAtOnce(&layer, layer.touchPriority());
    }
}

void TouchDispatcher::unregisterLayer(Layer& layer)
{
    // Both lists are tried, so the layer's current mode does not matter; the one without it is
    // left unchanged. The casts pick the overload, as a layer is both kinds of handler.
    remove(static_cast<TargetedTouchHandler*>(&layer));
    remove(static_cast<AllAtOnceTouchHandler*>(&layer));
}

void TouchDispatcher::changePriority(Layer& layer)
{
    // The call for the list that does not hold the layer finds no entry and does nothing.
    setPriority(static_cast<TargetedTouchHandler*>(&layer), layer.touchPriority());
    setPriority(static_cast<AllAtOnceTouchHandler*>(&layer), layer.touchPriority());
}

// Call this outside a dispatch: the lists are emptied directly and the depth is forced to 0, which
// a dispatch still running would then take below zero.
void TouchDispatcher::reset()
{
    targeted_.clear();
    allAtOnce_.clear();
    pending_.clear();
    fingers_.clear();
    queue_.clear();
    depth_ = 0;
    enabled_ = true;
    install();
}

}  // namespace eng
