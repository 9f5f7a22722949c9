#include "models/GuildModel.h"

#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"

namespace {
GuildModel* instance = nullptr;
}

GuildModel* GuildModel::sharedGuildModel()
{
    if (instance == nullptr) {
        instance = new GuildModel();
        instance->init();
    }
    return instance;
}

void GuildModel::purgeGuildModel()
{
    if (instance == nullptr) return;
    // Released for good even while someone still holds it: it stops
    // observing and ticking now.
    GuildModel* old = instance;
    instance = nullptr;
    eng::Notifications::shared().forgetAll(old);
    eng::Scheduler::shared().removeAllFor(old);
    old->release();
}

GuildModel::~GuildModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}
