#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

/// One post seen by the recorder.
struct PostRecord {
    unsigned long long frame = 0;
    std::string name;
    /// Identity only: the object may be gone after the post.
    const Object* object = nullptr;
    /// Dynamic type of the object (mangled), empty without one.
    std::string objectType;
};

/// The message bus. Observers of one name run in registration order; a
/// handler may post, add or remove observers (itself included) or destroy
/// its own target during a post. Targets are not retained. Main thread only;
/// other threads use postFromAnyThread().
class Notifications {
public:
    using Handler = std::function<void(Object*)>;

    static Notifications& shared();

    /// Registers `handler` for `name` on `target`. `filter`, when given,
    /// limits delivery to posts that carry no object or carry this one, and
    /// is passed to the handler when the post carries none. A second
    /// registration of the same (target, name) is ignored.
    void observe(Object* target, const std::string& name, Handler handler, Object* filter = nullptr);
    template <class T>
    void observe(T* target, void (T::*fn)(Object*), const std::string& name, Object* filter = nullptr)
    {
        observe(
            static_cast<Object*>(target), name, [target, fn](Object* o) { (target->*fn)(o); }, filter);
    }
    /// Removes the (target, name) registration; safe during a post.
    void forget(Object* target, const std::string& name);
    /// Removes every registration of target; safe during a post.
    void forgetAll(Object* target);
    /// Delivers synchronously; the object is retained for the post.
    void post(const std::string& name, Object* object = nullptr);
    /// Queues a post of `name` (without object) for the next frame.
    static void postFromAnyThread(const std::string& name);

    bool isObserving(const Object* target, const std::string& name) const;
    /// True while `target` has any registration left.
    bool observesAnything(const Object* target) const;
    std::size_t observerCount(const std::string& name) const;

    /// Recorder for tests: every post in order.
    void setRecording(bool on);
    const std::vector<PostRecord>& records() const { return records_; }
    void clearRecords() { records_.clear(); }
    bool wasPosted(const std::string& name) const;
    /// Number of posts of `name` recorded.
    std::size_t postCount(const std::string& name) const;
    /// True when a post of `first` was recorded before some post of `second`.
    bool postedBefore(const std::string& first, const std::string& second) const;

    /// Drops every observer (test isolation).
    void reset();

private:
    struct Entry {
        Object* target;
        Handler handler;
        Object* filter;
        bool alive = true;
    };
    /// The registrations of one name in registration order. Removed ones
    /// stay (marked) until they are at least half of the list, so removing
    /// many observers one by one costs as much as one pass over them.
    struct Observers {
        std::vector<std::unique_ptr<Entry>> entries;
        std::size_t dead = 0;
        bool dirty = false;  // queued in dirty_ for after the post
    };
    // Always hashes: the standard hash of strings makes small maps scan
    // their keys instead, so a post would cost less with few names than
    // with many. With this one it costs the same however many are observed.
    struct NameHash {
        std::size_t operator()(const std::string& name) const { return std::hash<std::string>()(name); }
    };

    void compact(const std::string& name);

    std::unordered_map<std::string, Observers, NameHash> byName_;
    // Each target's live registration of each name it observes.
    std::unordered_map<const Object*, std::unordered_map<std::string, Entry*, NameHash>> namesOf_;
    // While a post runs, removed entries are only marked; the lists are
    // looked at again when the outermost post returns.
    int posting_ = 0;
    std::vector<std::string> dirty_;
    std::vector<PostRecord> records_;
    bool recording_ = false;
};

}  // namespace eng
