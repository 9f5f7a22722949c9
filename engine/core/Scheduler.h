#pragma once
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

/// Per-frame updates and interval timers, stepped once a frame by the scene
/// runner with the frame's dt. Updates run first (by priority, ties in
/// registration order), then timers in registration order. Anything added
/// during frame N first counts frame N+1. Targets are retained while they
/// have entries. A paused target's entries neither run nor accumulate time;
/// a resumed one counts from the frame after its resume. The pause state
/// belongs to a target's entries: it is set by the `paused` argument when
/// the target's first entry is added, kept while it has entries, and gone
/// with its last one (so nothing remembers a destroyed object). Callbacks
/// may add or remove entries (their own included). Main thread only.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kForever = UINT_MAX;

    static Scheduler& shared();

    /// `fn(dt)` every frame. A second add for the same target is ignored.
    void addUpdate(Object* target, int priority, Callback fn, bool paused = false);
    /// Calls target->update(dt) every frame.
    template <class T>
    void addUpdate(T* target, int priority = 0, bool paused = false)
    {
        addUpdate(
            static_cast<Object*>(target), priority, [target](float dt) { target->update(dt); }, paused);
    }
    void removeUpdate(Object* target);
    bool hasUpdate(const Object* target) const;

    /// Fires `fn(elapsed)` when `delay` (first call) or `interval` has
    /// elapsed, at most once a frame, carrying the remainder; interval 0 is
    /// every frame. `repeat` extra calls after the first (kForever: until
    /// removed). Adding an existing (target, key) only changes its interval.
    void addTimer(Object* target, const std::string& key, Callback fn, float interval, unsigned repeat = kForever,
                  float delay = 0, bool paused = false);
    template <class T>
    void addTimer(T* target, void (T::*fn)(float), float interval, unsigned repeat = kForever, float delay = 0,
                  bool paused = false)
    {
        addTimer(
            static_cast<Object*>(target), keyOf(fn), [target, fn](float dt) { (target->*fn)(dt); }, interval, repeat,
            delay, paused);
    }
    /// One call after `delay`, then the timer removes itself.
    void addOnce(Object* target, const std::string& key, Callback fn, float delay, bool paused = false)
    {
        addTimer(target, key, std::move(fn), 0, 0, delay, paused);
    }
    template <class T>
    void addOnce(T* target, void (T::*fn)(float), float delay, bool paused = false)
    {
        addTimer(target, fn, 0, 0, delay, paused);
    }
    void removeTimer(Object* target, const std::string& key);
    template <class T>
    void removeTimer(T* target, void (T::*fn)(float))
    {
        removeTimer(static_cast<Object*>(target), keyOf(fn));
    }
    bool hasTimer(const Object* target, const std::string& key) const;
    template <class T>
    bool hasTimer(const T* target, void (T::*fn)(float)) const
    {
        return hasTimer(static_cast<const Object*>(target), keyOf(fn));
    }
    /// Removes the target's timers and update.
    void removeAllFor(Object* target);
    void removeAll();
    /// True while `target` has an update or a timer.
    bool hasEntries(const Object* target) const { return byTarget_.count(target) != 0; }

    /// Pauses the target's entries; nothing for a target without entries.
    void pause(Object* target);
    /// Resumes them; they count again from the next frame.
    void resume(Object* target);
    bool isPaused(const Object* target) const;

    /// Multiplies dt for updates and timers (and, through the runner, actions).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }
    /// dt after the time scale, in µs.
    std::int64_t scaled(std::int64_t dtMicros) const;

    /// Runs one frame's updates and timers; `dtMicros` is the unscaled dt.
    void tick(std::int64_t dtMicros);

    /// Everything removed, scale 1 (test isolation).
    void reset();

    /// Identity of a member-function timer.
    template <class T>
    static std::string keyOf(void (T::*fn)(float))
    {
        std::string key(typeid(T).name());
        key.push_back('#');
        char bytes[sizeof fn];
        std::memcpy(bytes, &fn, sizeof fn);
        key.append(bytes, sizeof fn);
        return key;
    }

private:
    /// Pause state shared by the entries of one target.
    struct TargetState {
        bool paused = false;
        unsigned long long resumedAt = 0;
    };
    struct Entry {
        Object* target = nullptr;
        std::shared_ptr<TargetState> state;
        std::string key;  // empty for updates
        Callback fn;
        int priority = 0;
        std::int64_t interval = 0;
        std::int64_t delay = 0;
        std::int64_t elapsed = 0;
        unsigned repeat = kForever;
        unsigned fired = 0;
        unsigned long long addedFrame = 0;
        bool alive = true;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    struct TargetEntries {
        std::shared_ptr<TargetState> state;
        std::vector<EntryPtr> entries;
    };

    EntryPtr newEntry(Object* target, bool paused);
    Entry* findTimer(const Object* target, const std::string& key) const;
    void kill(EntryPtr entry);
    void markDead(const EntryPtr& entry);
    void runTimer(const EntryPtr& entry, std::int64_t dt);
    static bool skips(const Entry& e, unsigned long long frame);
    void flushDead();

    std::vector<EntryPtr> updates_;
    std::vector<EntryPtr> timers_;
    std::unordered_map<const Object*, TargetEntries> byTarget_;
    std::vector<Object*> pendingRelease_;
    // Removed entries stay in updates_ and timers_ (marked) until they are
    // half of their list, so a removal does not sweep every entry.
    std::size_t deadUpdates_ = 0;
    std::size_t deadTimers_ = 0;
    // Removed since the last flush; their functions are dropped there.
    std::vector<EntryPtr> killed_;
    float timeScale_ = 1.0f;
    int ticking_ = 0;
};

}  // namespace eng
