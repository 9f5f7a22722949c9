#include "models/ModelRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"

ModelRegistry& ModelRegistry::shared()
{
    // Never destroyed: a scene that ends while the process exits may still
    // build (and enlist) a model.
    static ModelRegistry* const registry = new ModelRegistry();
    return *registry;
}

void ModelRegistry::enlist(const std::string& name, Lifetime lifetime, Purge purge)
{
    if (!isEnlisted(name)) entries_.push_back(Entry{name, lifetime, purge});
}

std::vector<std::string> ModelRegistry::purgeSession(const std::vector<const char*>& order)
{
    // A copy: a purge may build another model (a destructor asking for
    // one), which enlists it while we walk.
    const std::vector<Entry> list = entries_;
    std::vector<std::string> released;
    for (const char* name : order) {
        released.emplace_back(name);
        for (const Entry& entry : list) {
            if (entry.lifetime == Lifetime::Session && entry.name == name) entry.purge();
        }
    }
    for (const Entry& entry : list) {
        if (entry.lifetime != Lifetime::Session) continue;
        if (std::find(released.begin(), released.end(), entry.name) != released.end()) continue;
        eng::log("ModelRegistry: %s has no place in the logout order; released last", entry.name.c_str());
        entry.purge();
        released.push_back(entry.name);
    }
    return released;
}

void ModelRegistry::purgeAll()
{
    const std::vector<Entry> list = entries_;
    for (auto it = list.rbegin(); it != list.rend(); ++it) it->purge();
}

bool ModelRegistry::isEnlisted(const std::string& name) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

void ModelRegistry::dismiss(eng::Object* model)
{
    eng::Notifications::shared().forgetAll(model);
    eng::Scheduler::shared().removeAllFor(model);
    model->release();
}
