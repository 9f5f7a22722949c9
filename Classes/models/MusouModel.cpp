#include "models/MusouModel.h"

#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"

namespace {
MusouModel* instance = nullptr;
}

MusouModel* MusouModel::sharedMusouModel()
{
    if (instance == nullptr) {
        instance = new MusouModel();
        instance->init();
    }
    return instance;
}

void MusouModel::purgeMusouModel()
{
    if (instance == nullptr) return;
    // Released for good even while someone still holds it: it stops
    // observing and ticking now.
    MusouModel* old = instance;
    instance = nullptr;
    eng::Notifications::shared().forgetAll(old);
    eng::Scheduler::shared().removeAllFor(old);
    old->release();
}

MusouModel::~MusouModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}
