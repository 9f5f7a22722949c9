#include "engine/core/Notifications.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"

namespace eng {

Notifications& Notifications::shared()
{
    static Notifications centre;
    return centre;
}

void Notifications::observe(Object* target, const std::string& name, Handler handler, Object* filter)
{
    assert(MainThread::isCurrent());
    if (isObserving(target, name)) return;
    auto& entries = byName_[name];
    entries.push_back(std::make_shared<Entry>(Entry{target, std::move(handler), filter}));
    namesOf_[target].push_back(name);
}

void Notifications::forget(Object* target, const std::string& name)
{
    auto found = byName_.find(name);
    if (found == byName_.end()) return;
    auto& entries = found->second;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->target == target && (*it)->alive) {
            (*it)->alive = false;
            entries.erase(it);
            break;
        }
    }
    if (entries.empty()) byName_.erase(found);
    auto names = namesOf_.find(target);
    if (names != namesOf_.end()) {
        auto& list = names->second;
        list.erase(std::remove(list.begin(), list.end(), name), list.end());
        if (list.empty()) namesOf_.erase(names);
    }
}

void Notifications::forgetAll(Object* target)
{
    auto names = namesOf_.find(target);
    if (names == namesOf_.end()) return;
    std::vector<std::string> list = names->second;
    for (const std::string& name : list) forget(target, name);
}

void Notifications::post(const std::string& name, Object* object)
{
    assert(MainThread::isCurrent() && "post from a worker thread: use postFromAnyThread");
    if (recording_) {
        records_.push_back(PostRecord{Clock::shared().frameIndex(), name, object,
                                      object != nullptr ? typeid(*object).name() : std::string()});
    }
    auto found = byName_.find(name);
    if (found == byName_.end()) return;
    // Walk a snapshot: observers added meanwhile are not called by this
    // post, removed ones are skipped through their alive flag.
    std::vector<EntryPtr> snapshot = found->second;
    Ref<Object> keep(object);
    for (const EntryPtr& entry : snapshot) {
        if (!entry->alive) continue;
        if (object != nullptr && entry->filter != nullptr && entry->filter != object) continue;
        entry->handler(object != nullptr ? object : entry->filter);
    }
}

void Notifications::postFromAnyThread(const std::string& name)
{
    runOnMainThread([name] { Notifications::shared().post(name); });
}

bool Notifications::isObserving(const Object* target, const std::string& name) const
{
    auto found = byName_.find(name);
    if (found == byName_.end()) return false;
    for (const EntryPtr& e : found->second) {
        if (e->target == target && e->alive) return true;
    }
    return false;
}

std::size_t Notifications::observerCount(const std::string& name) const
{
    auto found = byName_.find(name);
    return found == byName_.end() ? 0 : found->second.size();
}

void Notifications::setRecording(bool on) { recording_ = on; }

bool Notifications::wasPosted(const std::string& name) const { return postCount(name) > 0; }

std::size_t Notifications::postCount(const std::string& name) const
{
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                  [&](const PostRecord& r) { return r.name == name; }));
}

bool Notifications::postedBefore(const std::string& first, const std::string& second) const
{
    auto firstAt = std::find_if(records_.begin(), records_.end(), [&](const PostRecord& r) { return r.name == first; });
    if (firstAt == records_.end()) return false;
    return std::any_of(firstAt + 1, records_.end(), [&](const PostRecord& r) { return r.name == second; });
}

void Notifications::reset()
{
    for (auto& [name, entries] : byName_) {
        for (auto& e : entries) e->alive = false;
    }
    byName_.clear();
    namesOf_.clear();
    records_.clear();
}

}  // namespace eng
