#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"

namespace eng {

namespace {

std::int64_t toMicros(float seconds) { return seconds <= 0 ? 0 : std::llround(static_cast<double>(seconds) * 1e6); }

}  // namespace

Scheduler& Scheduler::shared()
{
    static Scheduler scheduler;
    return scheduler;
}

void Scheduler::addUpdate(Object* target, int priority, Callback fn)
{
    if (!target || hasUpdate(target)) return;
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->fn = std::move(fn);
    e->priority = priority;
    e->addedFrame = Clock::shared().frameIndex();
    target->retain();
    // Keep updates sorted by priority; equal priorities stay in arrival order.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const EntryPtr& x) { return p < x->priority; });
    updates_.insert(at, e);
    byTarget_[target].push_back(e);
}

void Scheduler::removeUpdate(Object* target)
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    for (const EntryPtr& e : found->second) {
        if (e->alive && e->key.empty()) {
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
    for (const EntryPtr& e : found->second) {
        if (e->alive && e->key.empty()) return true;
    }
    return false;
}

void Scheduler::addTimer(Object* target, const std::string& key, Callback fn, float interval, unsigned repeat,
                         float delay)
{
    if (!target) return;
    if (Entry* existing = findTimer(target, key)) {
        existing->interval = toMicros(interval);
        return;
    }
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->key = key.empty() ? std::string("#timer") : key;
    e->fn = std::move(fn);
    e->interval = toMicros(interval);
    e->delay = toMicros(delay);
    e->repeat = repeat;
    e->addedFrame = Clock::shared().frameIndex();
    target->retain();
    timers_.push_back(e);
    byTarget_[target].push_back(e);
}

Scheduler::Entry* Scheduler::findTimer(const Object* target, const std::string& key) const
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return nullptr;
    for (const EntryPtr& e : found->second) {
        if (e->alive && !e->key.empty() && e->key == key) return e.get();
    }
    return nullptr;
}

void Scheduler::removeTimer(Object* target, const std::string& key)
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    for (const EntryPtr& e : found->second) {
        if (e->alive && e->key == key) {
            kill(e);
            break;
        }
    }
    flushDead();
}

bool Scheduler::hasTimer(const Object* target, const std::string& key) const { return findTimer(target, key) != nullptr; }

void Scheduler::removeAllFor(Object* target)
{
    paused_.erase(target);
    resumedAt_.erase(target);
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    std::vector<EntryPtr> entries = found->second;
    for (const EntryPtr& e : entries) {
        if (e->alive) kill(e);
    }
    flushDead();
}

void Scheduler::removeAll()
{
    std::vector<EntryPtr> all = updates_;
    all.insert(all.end(), timers_.begin(), timers_.end());
    for (const EntryPtr& e : all) {
        if (e->alive) kill(e);
    }
    paused_.clear();
    resumedAt_.clear();
    flushDead();
}

void Scheduler::pause(Object* target)
{
    if (target) paused_.insert(target);
}

void Scheduler::resume(Object* target)
{
    if (paused_.erase(target) != 0) resumedAt_[target] = Clock::shared().frameIndex();
}

bool Scheduler::skips(const Entry& e, unsigned long long frame) const
{
    if (!e.alive || e.addedFrame >= frame || isPaused(e.target)) return true;
    // A target resumed (a node entering) during this frame counts from the next.
    auto resumed = resumedAt_.find(e.target);
    return resumed != resumedAt_.end() && resumed->second >= frame;
}

std::int64_t Scheduler::scaled(std::int64_t dtMicros) const
{
    if (timeScale_ == 1.0f) return dtMicros;
    return std::llround(static_cast<double>(dtMicros) * static_cast<double>(timeScale_));
}

void Scheduler::kill(EntryPtr entry)  // by value: `entry` may live in the list it is erased from
{
    entry->alive = false;
    auto& list = byTarget_[entry->target];
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    if (list.empty()) byTarget_.erase(entry->target);
    // The reference is dropped after the walk, so a target that removes its
    // own timer from inside the callback stays alive until it returns.
    pendingRelease_.push_back(entry->target);
}

void Scheduler::flushDead()
{
    if (ticking_ > 0) return;
    auto dead = [](const EntryPtr& e) { return !e->alive; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), dead), updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
    std::vector<Object*> release;
    release.swap(pendingRelease_);
    for (Object* o : release) o->release();
}

void Scheduler::runTimer(const EntryPtr& entry, std::int64_t dt)
{
    Entry& e = *entry;
    e.elapsed += dt;
    std::int64_t threshold = (e.fired == 0 && e.delay > 0) ? e.delay : e.interval;
    if (e.elapsed < threshold) return;
    auto seconds = static_cast<float>(static_cast<double>(e.elapsed) / 1e6);
    e.elapsed = threshold > 0 ? e.elapsed - threshold : 0;
    ++e.fired;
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
    std::vector<EntryPtr> updates = updates_;
    for (const EntryPtr& e : updates) {
        if (skips(*e, frame)) continue;
        e->fn(seconds);
    }
    std::vector<EntryPtr> timers = timers_;
    for (const EntryPtr& e : timers) {
        if (skips(*e, frame)) continue;
        runTimer(e, dt);
    }
    --ticking_;
    resumedAt_.clear();
    flushDead();
}

void Scheduler::reset()
{
    removeAll();
    timeScale_ = 1.0f;
}

}  // namespace eng
