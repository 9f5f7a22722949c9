/*
 * Delivers named posts synchronously to registered handlers and can record each post. byName_ owns
 * the entries of a name in the order they run, while namesOf_ borrows pointers to the live ones by
 * target, so a removal has to update both. A removed entry is marked not alive and counted in
 * dead; compact() later frees it. While a post runs, that step is put off through dirty_, because
 * post() is still walking the list.
 */
#include "engine/core/Notifications.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"

namespace eng {

Notifications& Notifications::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static Notifications* const centre = new Notifications();
    return *centre;
}

void Notifications::observe(Object* target, const std::string& name, Handler handler, Object* filter)
{
    assert(MainThread::isCurrent());
    auto& names = namesOf_[target];
    // A repeated registration leaves the first handler and filter in force; forget() has to come
    // first to change them.
    if (names.count(name) != 0) return;
    auto entry = std::make_unique<Entry>(Entry{target, std::move(handler), filter});
    names.emplace(name, entry.get());
    byName_[name].entries.push_back(std::move(entry));
}

void Notifications::forget(Object* target, const std::string& name)
{
    auto names = namesOf_.find(target);
    if (names == namesOf_.end()) return;
    auto registration = names->second.find(name);
    if (registration == names->second.end()) return;
    // The mark takes effect at once, even in a post already walking this list. A handler that
    // forgets and re-observes its own name gets a new entry at the end, beyond the count that post
    // took, so it does not run twice.
    registration->second->alive = false;
    names->second.erase(registration);
    if (names->second.empty()) namesOf_.erase(names);
    Observers& observers = byName_[name];
    ++observers.dead;
    if (posting_ == 0) {
        compact(name);
    } else if (!observers.dirty) {
        observers.dirty = true;
        dirty_.push_back(name);
    }
}

void Notifications::compact(const std::string& name)
{
    auto found = byName_.find(name);
    if (found == byName_.end()) return;
    Observers& observers = found->second;
    observers.dirty = false;
    if (observers.dead == observers.entries.size()) {
        byName_.erase(found);
        return;
    }
    // With 5 entries, 2 dead ones stay (4 < 5) and a third triggers the sweep (6 >= 5). Order is
    // kept because remove_if is stable for the entries it keeps.
    if (observers.dead * 2 < observers.entries.size()) return;
    auto& entries = observers.entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return !e->alive; }),
                  entries.end());
    observers.dead = 0;
}

void Notifications::forgetAll(Object* target)
{
    auto names = namesOf_.find(target);
    if (names == namesOf_.end()) return;
    // The names are copied because forget() erases from the map they come from, and still reads
    // its name argument after that erase.
    std::vector<std::string> list;
    list.reserve(names->second.size());
    for (const auto& [name, entry] : names->second) list.push_back(name);
    for (const std::string& name : list) forget(target, name);
}

void Notifications::post(const std::string& name, Object* object)
{
    assert(MainThread::isCurrent() && "post from a worker thread: use postFromAnyThread");
    // Recorded before the lookup, so a post that nobody observes counts too.
    if (recording_) {
        records_.push_back(PostRecord{Clock::shared().frameIndex(), name, object,
                                      object != nullptr ? typeid(*object).name() : std::string()});
    }
    auto found = byName_.find(name);
    if (found == byName_.end()) return;
    // The list stays where it is (map values do not move) and keeps its
    // entries while posting_ > 0. Walking by index up to the size at the
    // start skips observers added meanwhile; removed ones read not alive.
    auto& entries = found->second.entries;
    const std::size_t count = entries.size();
    Ref<Object> keep(object);
    ++posting_;
    for (std::size_t i = 0; i < count; ++i) {
        // Each Entry has its own heap allocation, so the running handler stays in place even if it
        // calls observe() and the vector reallocates.
        Entry* entry = entries[i].get();
        if (!entry->alive) continue;
        if (object != nullptr && entry->filter != nullptr && entry->filter != object) continue;
        entry->handler(object != nullptr ? object : entry->filter);
    }
    // A nested post only lowers the count; compacting there could free entries the outer loop has
    // yet to visit.
    if (--posting_ == 0 && !dirty_.empty()) {
        std::vector<std::string> names;
        names.swap(dirty_);
        for (const std::string& n : names) compact(n);
    }
}

void Notifications::postFromAnyThread(const std::string& name)
{
    // The name is captured by value, since the caller's string may be gone when the main thread
    // runs this.
    runOnMainThread([name] { Notifications::shared().post(name); });
}

bool Notifications::isObserving(const Object* target, const std::string& name) const
{
    auto names = namesOf_.find(target);
    return names != namesOf_.end() && names->second.count(name) != 0;
}

bool Notifications::observesAnything(const Object* target) const
{
    return namesOf_.count(target) != 0;
}

std::size_t Notifications::observerCount(const std::string& name) const
{
    auto found = byName_.find(name);
    if (found == byName_.end()) return 0;
    // Removed entries still waiting for a sweep are not counted.
    return found->second.entries.size() - found->second.dead;
}

void Notifications::setRecording(bool on)
{
    recording_ = on;
}

bool Notifications::wasPosted(const std::string& name) const
{
    return postCount(name) > 0;
}

std::size_t Notifications::postCount(const std::string& name) const
{
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [&](const PostRecord& r) { return r.name == name; }));
}

bool Notifications::postedBefore(const std::string& first, const std::string& second) const
{
    auto firstAt = std::find_if(records_.begin(), records_.end(), [&](const PostRecord& r) { return r.name == first; });
    if (firstAt == records_.end()) return false;
    // The search starts after the earliest post of first, so equal names need two posts to give
    // true.
    return std::any_of(firstAt + 1, records_.end(), [&](const PostRecord& r) { return r.name == second; });
}

void Notifications::reset()
{
    // A running post() holds a reference into byName_, which the clear would leave dangling.
    assert(posting_ == 0 && "reset during a post");
    byName_.clear();
    namesOf_.clear();
    dirty_.clear();
    records_.clear();
}

}  // namespace eng
