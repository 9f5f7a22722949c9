/*
 * Calls per-frame updates and then interval timers on behalf of their targets. Each entry is
 * listed twice: in updates_ or timers_, which set the running order, and in byTarget_, which finds
 * it by target and holds the pause state that the target's entries share. Each entry also holds
 * one reference to its target. Removal only marks an entry dead; flushDead() drops callbacks, list
 * slots and target references once no tick is running.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"

namespace eng {

namespace {

// Times are kept as whole microseconds, so adding up frames gathers no float error: 0.25 becomes
// 250000. Negative input counts as 0.
std::int64_t toMicros(float seconds)
{
    return seconds <= 0 ? 0 : std::llround(static_cast<double>(seconds) * 1e6);
}

}  // namespace

Scheduler& Scheduler::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static Scheduler* const scheduler = new Scheduler();
    return *scheduler;
}

// Registers the entry by target only; the caller still has to fill it in and add it to updates_ or
// timers_. The paused argument matters just for a target's first entry, as later ones join the
// existing state. The retain is paid back through pendingRelease_.
Scheduler::EntryPtr Scheduler::newEntry(Object* target, bool paused)
{
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->addedFrame = Clock::shared().frameIndex();
    TargetEntries& record = byTarget_[target];
    if (!record.state) {
        record.state = std::make_shared<TargetState>();
        record.state->paused = paused;
    }
    e->state = record.state;
    record.entries.push_back(e);
    target->retain();
    return e;
}

void Scheduler::addUpdate(Object* target, int priority, Callback fn, bool paused)
{
    // One update per target: a second call is ignored, its priority included.
    if (!target || hasUpdate(target)) return;
    EntryPtr e = newEntry(target, paused);
    e->fn = std::move(fn);
    e->priority = priority;
    // Keep updates sorted by priority; equal priorities stay in arrival order.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const EntryPtr& x) { return p < x->priority; });
    updates_.insert(at, e);
}

void Scheduler::removeUpdate(Object* target)
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    for (const EntryPtr& e : found->second.entries) {
        if (e->alive && e->key.empty()) {
            // kill() erases from the list this loop walks and may erase the whole record, so the
            // loop has to end right after it.
            kill(e);
            break;
        }
    }
    flushDead();
}

bool Scheduler::hasUpdate(const Object* target) const
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return false;
    for (const EntryPtr& e : found->second.entries) {
        if (e->alive && e->key.empty()) return true;
    }
    return false;
}

void Scheduler::addTimer(Object* target, const std::string& key, Callback fn, float interval, unsigned repeat,
                         float delay, bool paused)
{
    if (!target) return;
    // An empty key is what marks an entry as an update, so a timer must have a name. Unnamed
    // timers of one target share this one and count as the same timer.
    const std::string name = key.empty() ? std::string("#timer") : key;
    if (Entry* existing = findTimer(target, name)) {
        // Adding an existing key changes just the interval; the old callback, repeat count, delay
        // and elapsed time carry on.
        existing->interval = toMicros(interval);
        return;
    }
    EntryPtr e = newEntry(target, paused);
    e->key = name;
    e->fn = std::move(fn);
    e->interval = toMicros(interval);
    e->delay = toMicros(delay);
    e->repeat = repeat;
    timers_.push_back(e);
}

Scheduler::Entry* Scheduler::findTimer(const Object* target, const std::string& key) const
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return nullptr;
    for (const EntryPtr& e : found->second.entries) {
        if (e->alive && !e->key.empty() && e->key == key) return e.get();
    }
    return nullptr;
}

void Scheduler::removeTimer(Object* target, const std::string& key)
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    for (const EntryPtr& e : found->second.entries) {
        if (e->alive && e->key == key) {
            kill(e);
            break;
        }
    }
    flushDead();
}

bool Scheduler::hasTimer(const Object* target, const std::string& key) const
{
    return findTimer(target, key) != nullptr;
}

void Scheduler::removeAllFor(Object* target)
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    // Taken out whole: killing entries one by one would search the list each time.
    std::vector<EntryPtr> entries;
    entries.swap(found->second.entries);
    // The pause state goes with the record, so an entry added later starts from its own paused
    // argument.
    byTarget_.erase(found);
    for (const EntryPtr& e : entries) {
        if (e->alive) markDead(e);
    }
    flushDead();
}

void Scheduler::removeAll()
{
    std::vector<EntryPtr> all = updates_;
    all.insert(all.end(), timers_.begin(), timers_.end());
    for (const EntryPtr& e : all) {
        // The lists can still contain dead entries, and killing one twice would release its target
        // twice.
        if (e->alive) kill(e);
    }
    flushDead();
}

void Scheduler::pause(Object* target)
{
    auto found = byTarget_.find(target);
    if (found != byTarget_.end()) found->second.state->paused = true;
}

void Scheduler::resume(Object* target)
{
    auto found = byTarget_.find(target);
    // Without the check for paused, calling resume() every frame would keep moving resumedAt
    // forward and the target would never run.
    if (found == byTarget_.end() || !found->second.state->paused) return;
    found->second.state->paused = false;
    found->second.state->resumedAt = Clock::shared().frameIndex();
}

bool Scheduler::isPaused(const Object* target) const
{
    auto found = byTarget_.find(target);
    return found != byTarget_.end() && found->second.state->paused;
}

// The alive test is needed because tick() walks copies that may contain entries removed moments
// ago. An entry added in frame 7 first runs in frame 8, and a skipped timer gains no elapsed time.
bool Scheduler::skips(const Entry& e, unsigned long long frame)
{
    // Added in this frame, paused, or resumed in this frame (a node that
    // enters during frame N counts from N+1).
    return !e.alive || e.addedFrame >= frame || e.state->paused || (e.state->resumedAt >= frame);
}

std::int64_t Scheduler::scaled(std::int64_t dtMicros) const
{
    if (timeScale_ == 1.0f) return dtMicros;
    // Rounds to the nearest microsecond, halves away from zero: 16667 at scale 0.5 gives 8334.
    return std::llround(static_cast<double>(dtMicros) * static_cast<double>(timeScale_));
}

// Expects a live entry and leaves it in its run list; the dead counters tell flushDead() when a
// sweep pays off.
void Scheduler::markDead(const EntryPtr& entry)
{
    entry->alive = false;
    ++(entry->key.empty() ? deadUpdates_ : deadTimers_);
    killed_.push_back(entry);
    // The reference is dropped after the walk, so a target that removes its
    // own timer from inside the callback stays alive until it returns.
    pendingRelease_.push_back(entry->target);
}

void Scheduler::kill(EntryPtr entry)  // by value: `entry` may live in the list it is erased from
{
    markDead(entry);
    auto found = byTarget_.find(entry->target);
    if (found != byTarget_.end()) {
        auto& list = found->second.entries;
        list.erase(std::remove(list.begin(), list.end(), entry), list.end());
        if (list.empty()) byTarget_.erase(found);
    }
}

void Scheduler::flushDead()
{
    // Clearing a callback that is still executing would destroy its captures under it, so the
    // tick's own flush does this work later.
    if (ticking_ > 0) return;
    // Outside the walk no callback runs, so what the removed ones captured
    // can go; that may destroy objects that remove more entries.
    std::vector<EntryPtr> killed;
    killed.swap(killed_);
    // Cleared by hand because a dead entry may stay in its list until the sweep, which would keep
    // its captures alive.
    for (const EntryPtr& e : killed) e->fn = nullptr;
    auto sweep = [](std::vector<EntryPtr>& list, std::size_t& dead) {
        // Of 10 entries, 4 dead ones stay (8 < 10) and 5 are swept, which spreads the cost of a
        // pass over many removals.
        if (dead == 0 || dead * 2 < list.size()) return;
        list.erase(std::remove_if(list.begin(), list.end(), [](const EntryPtr& e) { return !e->alive; }), list.end());
        dead = 0;
    };
    sweep(updates_, deadUpdates_);
    sweep(timers_, deadTimers_);
    // Releasing may destroy a target whose destructor removes more entries.
    while (!pendingRelease_.empty()) {
        std::vector<Object*> release;
        // Swapped out first, since a destructor run by release() may add to pendingRelease_ during
        // the loop.
        release.swap(pendingRelease_);
        for (Object* o : release) o->release();
    }
}

void Scheduler::runTimer(const EntryPtr& entry, std::int64_t dt)
{
    Entry& e = *entry;
    e.elapsed += dt;
    // The delay replaces the interval for the first firing only.
    std::int64_t threshold = (e.fired == 0 && e.delay > 0) ? e.delay : e.interval;
    if (e.elapsed < threshold) return;
    auto seconds = static_cast<float>(static_cast<double>(e.elapsed) / 1e6);
    // The surplus carries over, with at most one call per tick. With an interval of 100000 and a
    // dt of 250000, the callback gets 0.25 and 150000 remains, so the next tick fires again. A
    // zero threshold fires on every tick.
    e.elapsed = threshold > 0 ? e.elapsed - threshold : 0;
    ++e.fired;
    // repeat counts the calls after the first: 0 fires once, 2 fires three times.
    bool last = e.repeat != kForever && e.fired > e.repeat;
    if (last) {
        // Removed before the call so that the callback may re-add itself.
        Callback fn = e.fn;
        kill(entry);
        fn(seconds);
        return;
    }
    e.fn(seconds);
}

void Scheduler::tick(std::int64_t dtMicros)
{
    const unsigned long long frame = Clock::shared().frameIndex();
    const std::int64_t dt = scaled(dtMicros);
    const auto seconds = static_cast<float>(static_cast<double>(dt) / 1e6);
    ++ticking_;
    // Copied because a callback may insert into or reorder updates_; the shared pointers also keep
    // each entry valid through its call.
    std::vector<EntryPtr> updates = updates_;
    for (const EntryPtr& e : updates) {
        if (skips(*e, frame)) continue;
        e->fn(seconds);
    }
    // Copied after the updates have run, so it includes timers they added; skips() holds those
    // back until the next frame.
    std::vector<EntryPtr> timers = timers_;
    for (const EntryPtr& e : timers) {
        if (skips(*e, frame)) continue;
        runTimer(e, dt);
    }
    --ticking_;
    flushDead();
}

void Scheduler::reset()
{
    // Called from a callback, this only marks entries dead; the running tick skips the rest and
    // releases the targets when it ends.
    removeAll();
    timeScale_ = 1.0f;
}

}  // namespace eng
