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
    if (isObserving(target, name)) return;
    byName_[name].push_back(std::make_unique<Entry>(Entry{target, std::move(handler), filter}));
    namesOf_[target].push_back(name);
}

void Notifications::forget(Object* target, const std::string& name)
{
    auto found = byName_.find(name);
    if (found == byName_.end()) return;
    for (const auto& entry : found->second) {
        if (entry->target == target && entry->alive) {
            entry->alive = false;
            break;
        }
    }
    if (posting_ > 0) {
        dirty_.push_back(name);
    } else {
        eraseDead(name);
    }
    auto names = namesOf_.find(target);
    if (names != namesOf_.end()) {
        auto& list = names->second;
        list.erase(std::remove(list.begin(), list.end(), name), list.end());
        if (list.empty()) namesOf_.erase(names);
    }
}

void Notifications::eraseDead(const std::string& name)
{
    auto found = byName_.find(name);
    if (found == byName_.end()) return;
    Entries& entries = found->second;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto& e) { return !e->alive; }),
                  entries.end());
    if (entries.empty()) byName_.erase(found);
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
    // The list stays where it is (map values do not move) and keeps its
    // entries while posting_ > 0. Walking by index up to the size at the
    // start skips observers added meanwhile; removed ones read not alive.
    Entries& entries = found->second;
    const std::size_t count = entries.size();
    Ref<Object> keep(object);
    ++posting_;
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = entries[i].get();
        if (!entry->alive) continue;
        if (object != nullptr && entry->filter != nullptr && entry->filter != object) continue;
        entry->handler(object != nullptr ? object : entry->filter);
    }
    if (--posting_ == 0 && !dirty_.empty()) {
        std::vector<std::string> names;
        names.swap(dirty_);
        for (const std::string& n : names) eraseDead(n);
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
    return std::any_of(found->second.begin(), found->second.end(),
                       [target](const auto& e) { return e->target == target && e->alive; });
}

std::size_t Notifications::observerCount(const std::string& name) const
{
    auto found = byName_.find(name);
    if (found == byName_.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(found->second.begin(), found->second.end(), [](const auto& e) { return e->alive; }));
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
    assert(posting_ == 0 && "reset during a post");
    byName_.clear();
    namesOf_.clear();
    dirty_.clear();
    records_.clear();
}

}  // namespace eng
